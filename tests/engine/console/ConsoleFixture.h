// A window-less runtime with the debug console started, a portrait screen, and helpers to
// script frames of input at a fixed delta.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/console/DebugConsole.h"
#include "engine/core/Runtime.h"

namespace engine {

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Events to queue before a given frame.
struct Cue {
    int frame;
    std::function<void(Input&)> events;
};

class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture();

    Input& input() { return runtime.input(); }
    void Frame() { runtime.Step(kFrame); }
    void Frames(int count);
    void Press(Key key);
    // Runs `frames` frames with the cues; how many times the console opened or closed.
    int Play(const std::vector<Cue>& cues, int frames);
    // Logs `count` info lines "line 0", "line 1", ...
    static void LogLines(int count);

    ScopedLogCapture capture;  // installed before the console, and keeps the test output quiet
    Runtime runtime;
    DebugConsole* console = nullptr;
};

}  // namespace engine
