/*
 * Drives the runtime one fixed step at a time: input is queued first, then Frame lets the console
 * see it, and Play compares isOpen around each step.
 */
#include "ConsoleFixture.h"

#include "engine/base/Log.h"

namespace engine {

ConsoleFixture::ConsoleFixture() {
    runtime.input().SetScreenSize(kWidth, kHeight);
    console = &DebugConsole::Start(runtime);
}

void ConsoleFixture::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

void ConsoleFixture::Press(Key key) {
    input().KeyDown(key);
    Frame();
    input().KeyUp(key);
    Frame();
}

int ConsoleFixture::Play(const std::vector<Cue>& cues, int frames) {
    int changes = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // Cues fire before the step of their frame, in list order, so a down and an up on frame 0
        // both land in one step.
        for (const Cue& cue : cues)
            if (cue.frame == frame) cue.events(input());
        bool was = console->isOpen();
        Frame();
        if (console->isOpen() != was) ++changes;
    }
    return changes;
}

void ConsoleFixture::LogLines(int count) {
    for (int i = 0; i < count; ++i)
        Log::Info("line " + std::to_string(i));
}

}  // namespace engine
