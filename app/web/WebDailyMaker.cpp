/*
 * Runs each making through one page object, Module.dailyMaking: starting replaces it, the worker's
 * messages fill it between frames, and Poll copies it into status_. Its state is 0 while working,
 * 1 when text holds the level and 2 when text holds the reason for failure. The object belongs to
 * the page, so it tracks one making at a time.
 */
#include "app/web/WebDailyMaker.h"

#include <emscripten.h>

#include <vector>

namespace {

// clang-format off
EM_JS(void, vellmark_daily_start, (const char* date), {
    var making = Module.dailyMaking = {state: 0, tries: 0, max: 0, text: ''};
    var worker = making.worker = new Worker('daily-worker.js');
    worker.onmessage = function(event) {
        var message = event.data;
        if (message.progress) {
            // The third and fourth words are the counts: "a b 3 40" gives tries 3 and max 40.
            var words = message.progress.split(' ');
            making.tries = Number(words[2]);
            making.max = Number(words[3]);
        } else if (message.done !== undefined) {
            making.state = 1;
            making.text = message.done;
            worker.terminate();
        } else if (message.failed !== undefined) {
            making.state = 2;
            making.text = message.failed;
            worker.terminate();
        }
    };
    worker.onerror = function(event) {
        making.state = 2;
        making.text = 'the worker failed: ' + event.message;
    };
    worker.postMessage({date: UTF8ToString(date)});
});
// With no making on the page this reads as failed, so a poll ends instead of waiting forever.
EM_JS(int, vellmark_daily_state, (), { return Module.dailyMaking ? Module.dailyMaking.state : 2; });
EM_JS(int, vellmark_daily_tries, (), { return Module.dailyMaking ? Module.dailyMaking.tries : 0; });
EM_JS(int, vellmark_daily_max, (), { return Module.dailyMaking ? Module.dailyMaking.max : 0; });
// Counts UTF-8 bytes plus the terminator, so "abc" needs 4 and no making needs 1.
EM_JS(int, vellmark_daily_text_size, (), {
    return Module.dailyMaking ? lengthBytesUTF8(Module.dailyMaking.text) + 1 : 1;
});
EM_JS(void, vellmark_daily_text, (char* into, int size), {
    stringToUTF8(Module.dailyMaking ? Module.dailyMaking.text : '', into, size);
});
EM_JS(void, vellmark_daily_stop, (), {
    if (Module.dailyMaking) Module.dailyMaking.worker.terminate();
    Module.dailyMaking = null;
});
// clang-format on

std::string MakerText() {
    // The size cannot go stale before the copy, because worker messages are delivered only after
    // control returns to the browser.
    std::vector<char> text(static_cast<size_t>(vellmark_daily_text_size()));
    vellmark_daily_text(text.data(), static_cast<int>(text.size()));
    return text.data();
}

}  // namespace

namespace vellmark {

WebDailyMaker::~WebDailyMaker() {
    vellmark_daily_stop();
}

void WebDailyMaker::Start(const std::string& date) {
    vellmark_daily_start(date.c_str());
}

Daily::MakerStatus WebDailyMaker::Poll() {
    // Done and Failed are final: later polls return the kept status without copying the text
    // again.
    if (status_.state != Daily::MakerStatus::State::Making) return status_;
    status_.tries = vellmark_daily_tries();
    status_.maxTries = vellmark_daily_max();
    switch (vellmark_daily_state()) {
        case 1:
            status_.state = Daily::MakerStatus::State::Done;
            status_.levelText = MakerText();
            break;
        case 2:
            status_.state = Daily::MakerStatus::State::Failed;
            status_.why = MakerText();
            break;
        default:
            break;
    }
    return status_;
}

}  // namespace vellmark
