/*
 * Mounts a folder backed by IndexedDB and copies it out when FolderWatch reports a change. The
 * copy flags and the copy function live in one JavaScript object made by Mount(), so the other
 * calls need Mount() to have run. Flush() and the page's hide handlers share that copy function.
 */
#include "engine/platform/BrowserStorage.h"

#include <emscripten.h>

// The state lives on Module.vellmarkStorage, where the page's hide handlers reach it too.
// (clang-format would split JavaScript's === and !==.)
// clang-format off
EM_JS(void, BrowserStorageMount, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = {ready : false, copying : false, again : false, copies : 0};
    Module.vellmarkStorage = state;
    state.copy = function() {
        // A sync outward makes IndexedDB match memory, so running it before the first read has
        // finished could delete the stored saves.
        if (!state.ready) return;
        if (state.copying) {
            // Three requests during one copy set the same flag and lead to a single further copy.
            state.again = true;
            return;
        }
        state.copying = true;
        FS.syncfs(
            false, function(error) {
                state.copying = false;
                if (error)
                    console.warn('vellmark: cannot write the save folder to IndexedDB: ' + error);
                else
                    state.copies++;
                if (state.again) {
                    // Cleared before the restart, and copying is already false, so the call starts
                    // a sync instead of being put off again.
                    state.again = false;
                    state.copy();
                }
            });
    };
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(error) {
            if (error)
                console.warn('vellmark: cannot read the save folder from IndexedDB: ' + error);
            // Set after a failed read too, so a caller waiting for Ready() is not stuck.
            state.ready = true;
        });
    document.addEventListener(
        'visibilitychange', function() {
            if (document.visibilityState === 'hidden') state.copy();
        });
    window.addEventListener(
        'pagehide', function() { state.copy(); });
});

EM_JS(int, BrowserStorageReady, (), { return Module.vellmarkStorage.ready ? 1 : 0; });
EM_JS(void, BrowserStorageCopy, (), { Module.vellmarkStorage.copy(); });
EM_JS(int, BrowserStorageCopies, (), { return Module.vellmarkStorage.copies; });
EM_JS(int, BrowserStorageCopying, (), { return Module.vellmarkStorage.copying ? 1 : 0; });
// clang-format on

namespace engine::platform {

std::unique_ptr<BrowserStorage> BrowserStorage::Mount(const std::filesystem::path& folder) {
    BrowserStorageMount(folder.c_str());
    return std::unique_ptr<BrowserStorage>(new BrowserStorage(folder));
}

bool BrowserStorage::Ready() const {
    return BrowserStorageReady() != 0;
}

void BrowserStorage::Flush() {
    // Ready() is tested first because Changed() adopts the new listing: asked too early, it would
    // use up a change that copy() then ignores.
    if (Ready() && watch_.Changed()) BrowserStorageCopy();
}

int BrowserStorage::copies() const {
    return BrowserStorageCopies();
}

bool BrowserStorage::Copying() const {
    return BrowserStorageCopying() != 0;
}

}  // namespace engine::platform
