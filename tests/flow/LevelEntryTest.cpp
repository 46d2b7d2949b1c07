// The level list's entries as the list file names them: the paths kept, in their normal form,
// and the paths refused, each with the place in the file, before any level file is looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/content/ReadContext.h"
#include "flow/LevelEntry.h"

namespace {

using Vellmark::SO::LevelEntry;

struct EntryCase {
    const char* name;
    const char* json;
    const char* path;  // kept; null when refused
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

const EntryCase kCases[] = {
    {"Plain", R"({"asset": "levels/data/Level01.json"})", "levels/data/Level01.json"},
    {"Null", "null", ""},
    {"DotAndDoubleSlash", R"({"asset": "levels/./data//Level01.json"})",
     "levels/data/Level01.json"},
    {"UpAndBackIn", R"({"asset": "levels/x/../data/Level01.json"})", "levels/data/Level01.json"},
    {"Absolute", R"({"asset": "/etc/passwd"})", nullptr},
    {"OutOfTheFolder", R"({"asset": "../levels/Level01.json"})", nullptr},
    {"ControlCharacter", "{\"asset\": \"levels/L\\u00010.json\"}", nullptr},
    {"Empty", R"({"asset": ""})", nullptr},
    {"NotAnAsset", R"({"path": "levels/data/Level01.json"})", nullptr},
};

// The list's own reading names no scene objects or assets: an entry must not ask for either.
class ListContext final : public engine::content::ReadContext {
public:
    using ReadContext::ReadContext;
    bool ResolveRef(const engine::content::Json&, const engine::content::RefRequest&,
                    const std::string& pointer, engine::Object*&) override {
        return Fail(pointer, "asked for a scene object");
    }
    bool ResolveAsset(const std::string&, const std::string& pointer,
                      std::shared_ptr<engine::content::Asset>&) override {
        return Fail(pointer, "asked for an asset");
    }
};

class LevelEntryRead : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LevelEntryRead, KeepsContentPathsNormalAndRefusesTheRestAtTheirPlace) {
    const EntryCase& c = GetParam();
    std::vector<engine::content::Error> errors;
    ListContext ctx(errors, "levels/levels.json");
    LevelEntry entry(std::string("left over"));
    const bool read = engine::content::Codec<LevelEntry>::Read(
        entry, engine::content::Json::parse(c.json), ctx, "/LevelSOList/0");
    if (c.path) {
        ASSERT_TRUE(read) << engine::content::JoinErrors(errors);
        EXPECT_EQ(entry.path(), c.path);
        return;
    }
    EXPECT_FALSE(read);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "levels/levels.json");
    EXPECT_EQ(errors[0].place.rfind("/LevelSOList/0", 0), 0u) << errors[0].place;
}

INSTANTIATE_TEST_SUITE_P(Entries, LevelEntryRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
