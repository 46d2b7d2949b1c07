/*
 * Turns parsed JSON into the option records, checking the type and range of each member before
 * storing it. Every ReadRecord wraps its object in a MemberReader and stops at the first fault,
 * whose message is left in the caller's error string. A missing member counts as a successful
 * read, which is how a field keeps the value it had. Nothing is rolled back: members read before a
 * fault stay written.
 */
#include "services/remoteconfig/RemoteConfigRecords.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Vellmark::RemoteConfig {

namespace {

using nlohmann::json;

// Reads one member if it is there; `at` names it in the error.
class MemberReader {
public:
    MemberReader(const json& object, std::string at, std::string& error)
        : object_(object), at_(std::move(at)), error_(error) {}

    bool IsObject() {
        if (object_.is_object()) return true;
        return Fail(at_.empty() ? "the value is not an object" : "'" + at_ + "' is not an object");
    }

    bool Read(const char* name, int& out) {
        const json* member = Find(name);
        if (!member) return true;
        // A literal such as 3.0 is parsed as a float and refused here, though its value is whole.
        if (!member->is_number_integer()) return Fail(Where(name) + " is not an integer");
        // The parser keeps non-negative integers as unsigned, so each form is compared in its own
        // 64-bit type. 3000000000 fails against 2147483647 here, before the narrowing cast could
        // change it.
        bool fits = member->is_number_unsigned()
                        ? member->get<unsigned long long>() <=
                              static_cast<unsigned long long>(std::numeric_limits<int>::max())
                        : member->get<long long>() >= std::numeric_limits<int>::min() &&
                              member->get<long long>() <= std::numeric_limits<int>::max();
        if (!fits) return Fail(Where(name) + " is out of range");
        long long value = member->is_number_unsigned()
                              ? static_cast<long long>(member->get<unsigned long long>())
                              : member->get<long long>();
        out = static_cast<int>(value);
        return true;
    }

    bool Read(const char* name, float& out) {
        const json* member = Find(name);
        if (!member) return true;
        if (!member->is_number()) return Fail(Where(name) + " is not a number");
        // Tested as a double: converting one past a float's range to float is undefined.
        double value = member->get<double>();
        // The negated comparison also refuses a NaN, which compares false with everything.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
            return Fail(Where(name) + " is out of range");
        out = static_cast<float>(value);
        return true;
    }

    bool Read(const char* name, bool& out) {
        const json* member = Find(name);
        if (!member) return true;
        if (!member->is_boolean()) return Fail(Where(name) + " is not true or false");
        out = member->get<bool>();
        return true;
    }

    bool Read(const char* name, std::string& out) {
        const json* member = Find(name);
        if (!member) return true;
        if (!member->is_string()) return Fail(Where(name) + " is not a string");
        out = member->get<std::string>();
        return true;
    }

    // The pointer refers into the caller's document. A member holding JSON null is still found, so
    // it fails the type check instead of counting as absent.
    const json* Find(const char* name) const {
        auto found = object_.find(name);
        return found == object_.end() ? nullptr : &*found;
    }

    // With at_ "levelConfigs[2]" and name "isEnabled" this gives 'levelConfigs[2].isEnabled'.
    std::string Where(const char* name) const {
        return "'" + (at_.empty() ? std::string(name) : at_ + "." + name) + "'";
    }

    bool Fail(const std::string& what) {
        error_ = what;
        return false;
    }

private:
    // Borrowed, like error_: both must outlive the reader.
    const json& object_;
    std::string at_;
    std::string& error_;
};

bool ReadLevelEntry(const json& j, const std::string& at, RemoteLevelConfig& out,
                    std::string& error) {
    MemberReader reader(j, at, error);
    return reader.IsObject() && reader.Read("levelNumber", out.levelNumber) &&
           reader.Read("isEnabled", out.isEnabled);
}

}  // namespace

bool LevelConfigRemoteData::CheckIsLevelEnabled(int index) const {
    for (const RemoteLevelConfig& entry : levelConfigs) {
        // Index 4 looks for levelNumber 5.
        if (entry.levelNumber == index + 1) return entry.isEnabled;
    }
    return true;
}

bool ReadRecord(const json& j, LevelConfigRemoteData& out, std::string& error) {
    MemberReader reader(j, "", error);
    if (!reader.IsObject() || !reader.Read("levelToLoopFrom", out.levelToLoopFrom)) return false;
    const json* list = reader.Find("levelConfigs");
    // Without a list, entries already in the record stay.
    if (!list) return true;
    if (!list->is_array()) return reader.Fail("'levelConfigs' is not an array");
    // Tested before the clear, so an oversized list leaves the old entries in place.
    if (list->size() > LevelConfigRemoteData::MAX_LEVEL_CONFIGS)
        return reader.Fail("'levelConfigs' holds more than " +
                           std::to_string(LevelConfigRemoteData::MAX_LEVEL_CONFIGS) + " entries");
    out.levelConfigs.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        // Fresh for each element, so a missing member gets its default and not the previous
        // entry's value: an entry without isEnabled disables its level.
        RemoteLevelConfig entry;
        if (!ReadLevelEntry((*list)[i], "levelConfigs[" + std::to_string(i) + "]", entry, error)) {
            return false;
        }
        out.levelConfigs.push_back(entry);
    }
    return true;
}

bool ReadRecord(const json& j, SettingsOptions& out, std::string& error) {
    MemberReader reader(j, "", error);
    return reader.IsObject() && reader.Read("isSoundEnabledOnStart", out.isSoundEnabledOnStart) &&
           reader.Read("isHapticEnabledOnStart", out.isHapticEnabledOnStart);
}

bool ReadRecord(const json& j, InterstitialOptions& out, std::string& error) {
    MemberReader reader(j, "", error);
    // The field's type picks the overload: the float one takes any JSON number, so 30 and 30.0
    // read alike.
    return reader.IsObject() && reader.Read("interPlacement", out.interPlacement) &&
           reader.Read("interWinWaitTime", out.interWinWaitTime);
}

bool ReadRecord(const json& j, PopupConfig& out, std::string& error) {
    MemberReader reader(j, "", error);
    // A quoted "5" is a fault here; text is not converted to a number.
    return reader.IsObject() && reader.Read("rateUsPopupLevel", out.rateUsPopupLevel);
}

}  // namespace Vellmark::RemoteConfig
