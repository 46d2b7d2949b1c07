// vellmark in the browser: the page's canvas, the browser's frame callback for the loop, the
// packed content folder, and the save folder in IndexedDB (WebGame.h). The page's script reads
// the game's state through vellmark_test_state (TestHook.h).
#include <emscripten.h>

#include <string>

#include "app/web/WebGame.h"
#include "engine/base/Log.h"

namespace {

// Info to the console's log, warnings and errors to its own levels, so the page's console
// shows a failure as one.
class BrowserConsoleSink final : public engine::LogSink {
public:
    void Write(const engine::LogEntry& entry) override {
        int flags = EM_LOG_CONSOLE;
        if (entry.level == engine::LogLevel::Warning) flags |= EM_LOG_WARN;
        if (entry.level == engine::LogLevel::Error) flags |= EM_LOG_ERROR;
        emscripten_log(flags, "%s", entry.text.c_str());
    }
};

vellmark::WebGame* game = nullptr;  // lives as long as the page
std::string lastState;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* vellmark_test_state() {
    lastState = game ? game->Describe() : std::string("{\"phase\":\"preparing\"}");
    return lastState.c_str();
}

int main() {
    engine::Log::AddSink(std::make_shared<BrowserConsoleSink>());
    game = new vellmark::WebGame();
    emscripten_set_main_loop([] { game->Step(); }, 0, false);
    return 0;
}
