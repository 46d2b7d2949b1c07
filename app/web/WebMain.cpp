// vellmark in the browser: the page's canvas, the browser's frame callback for the loop, the
// packed content folder, and the save folder in IndexedDB (WebGame.h). The page's script reads
// the game's state through vellmark_test_state (TestHook.h). The browser's console has the
// command record.download(), which saves the session recorded so far (SessionRecorder.h).
// Started with --make-daily (a Web Worker does so, with the module's arguments), it makes the
// daily board instead and returns, with no canvas, WebGL context or main loop (DailyMode.h):
// its lines come through Module.print, and once "daily done FILE" is printed the worker reads
// FILE from the module's FS.
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/game/DailyMode.h"
#include "app/web/WebGame.h"
#include "engine/base/Log.h"

// (clang-format would split JavaScript's ===.)
// clang-format off
EM_JS(void, SaveAsDownload, (const char* bytes, int size), {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'application/jsonl'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'vellmark-session-' + new Date().toISOString().replace(/[:.]/g, '-') + '.jsonl';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
});
EM_JS(void, DefineRecordCommand, (), {
    globalThis.record = {download: function() { Module._vellmark_record_download(); }};
});
// clang-format on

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

// The console command: the recording, as a file the browser downloads through a Blob link.
extern "C" EMSCRIPTEN_KEEPALIVE void vellmark_record_download() {
    const std::string* text = game ? game->Recording() : nullptr;
    if (!text) {
        engine::Log::Warning("record.download: nothing is recorded before the game has started");
        return;
    }
    SaveAsDownload(text->data(), static_cast<int>(text->size()));
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (vellmark::WantsMakeDaily(args)) return vellmark::RunMakeDaily(args, "/content");
    engine::Log::AddSink(std::make_shared<BrowserConsoleSink>());
    DefineRecordCommand();
    game = new vellmark::WebGame();
    emscripten_set_main_loop([] { game->Step(); }, 0, false);
    return 0;
}
