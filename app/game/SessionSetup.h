// SessionSetup: what --record and --replay add to a run.
//
// A replay is read whole before the save folder is touched. It is refused (exit code 2) when it
// cannot be read or was recorded on other content: its taps would land on other boards. Its
// header then stands in for the command line: the level, the size, the quality and the
// developer tools are the recorded ones.
#pragma once

#include <string>

#include "app/game/GameApp.h"
#include "app/game/GameOptions.h"

namespace vellmark {

inline constexpr int kReplayRefusedExit = 2;

// Reads options.replay into options.replaying and takes its options; false, with the message
// to print, when the recording cannot be replayed here.
bool LoadReplay(GameOptions& options, std::string* message);

// The recorder or the replay the options ask for; false with the reason when the recording
// cannot be written.
bool AddSession(GameAppSetup& setup, const GameOptions& options, std::string* error);

}  // namespace vellmark
