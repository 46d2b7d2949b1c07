// The JSON of a recorded session's input events and state digests (SessionRecording.h), both
// ways. A reader gets null and the reason for anything it cannot take as it is.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/SessionRecording.h"
#include "engine/input/Input.h"

namespace vellmark {

inline constexpr const char* kRecordingVersionKey = "vellmark-recording";

nlohmann::json EventToJson(const engine::InputEvent& event);
std::optional<engine::InputEvent> EventFromJson(const nlohmann::json& json, std::string* why);

// [level, won, screws, tiles, gold]
nlohmann::json DigestToJson(const SessionDigest& digest);
std::optional<SessionDigest> DigestFromJson(const nlohmann::json& json, std::string* why);

}  // namespace vellmark
