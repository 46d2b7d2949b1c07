#include "engine/platform/BrowserTabLock.h"

#include <emscripten.h>

// The state lives on Module.vellmarkTabLock: 0 asking, 1 held, 2 elsewhere. The lock's
// callback returns a promise that never settles, which keeps the lock until the page goes.
// (clang-format would split JavaScript's === and !==.)
// clang-format off
EM_JS(void, BrowserTabLockRequest, (const char* name), {
    var lockName = UTF8ToString(name);
    var state = {value : 0, tries : 0};
    Module.vellmarkTabLock = state;
    var unguarded = function(why) {
        console.warn('vellmark: ' + why + '; another tab of the game could overwrite the ' +
                     'progress of this one');
        state.value = 1;
    };
    if (!navigator.locks) return unguarded('this browser has no Web Locks');
    var ask = function() {
        navigator.locks.request(lockName, {ifAvailable : true}, function(lock) {
            if (lock) {
                state.value = 1;
                return new Promise(function() {});
            }
            if (++state.tries < 6)
                setTimeout(ask, 200);
            else
                state.value = 2;
            return null;
        }).catch(function(error) { unguarded('cannot take the tab lock: ' + error); });
    };
    ask();
});

EM_JS(int, BrowserTabLockState, (), { return Module.vellmarkTabLock.value; });
// clang-format on

namespace engine::platform {

std::unique_ptr<BrowserTabLock> BrowserTabLock::Request(const std::string& name) {
    BrowserTabLockRequest(name.c_str());
    return std::unique_ptr<BrowserTabLock>(new BrowserTabLock());
}

BrowserTabLock::State BrowserTabLock::state() const {
    switch (BrowserTabLockState()) {
        case 1:
            return State::Held;
        case 2:
            return State::Elsewhere;
        default:
            return State::Asking;
    }
}

}  // namespace engine::platform
