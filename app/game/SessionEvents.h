// The JSON of a recorded session's input events and state digests (SessionRecording.h), both
// ways; written with the keys in the order given, so a line reads as the format describes it. A
// reader gets null and the reason for anything it cannot take as it is.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/SessionRecording.h"
#include "engine/input/Input.h"

namespace vellmark {

inline constexpr const char* kRecordingVersionKey = "vellmark-recording";

// A float as the shortest number that reads back as the same float: 0.016666668, not
// 0.01666666753590107.
nlohmann::ordered_json FloatToJson(float value);

nlohmann::ordered_json EventToJson(const engine::InputEvent& event);
std::optional<engine::InputEvent> EventFromJson(const nlohmann::json& json, std::string* why);

// [level, won, screws, tiles, gold]
nlohmann::ordered_json DigestToJson(const SessionDigest& digest);
std::optional<SessionDigest> DigestFromJson(const nlohmann::json& json, std::string* why);

}  // namespace vellmark
