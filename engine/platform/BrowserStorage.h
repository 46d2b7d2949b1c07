// BrowserStorage: a folder that outlives the page (browser build only).
//
// The folder is the browser's IndexedDB mounted into emscripten's file system. Mount() starts
// reading it back, which the browser does in the background: nothing may read the folder
// until Ready(). From then on the game writes it as any folder, in memory, and Flush() copies
// it to IndexedDB: call it once a frame and it copies when a file there changed (a durable
// save, an analytics line); the page also copies it when it is hidden or closed. Copies do not
// overlap: a change during one is copied after it. A failed read or copy is a warning in the
// console and the game goes on in memory.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/FolderWatch.h"

namespace engine::platform {

class BrowserStorage {
public:
    // One folder per page.
    static std::unique_ptr<BrowserStorage> Mount(const std::filesystem::path& folder);

    bool Ready() const;
    void Flush();
    // Copies finished since the page loaded, and whether one is under way: after a Flush()
    // with none under way, IndexedDB holds the folder as it is (the browser test waits for
    // that before a reload).
    int copies() const;
    bool Copying() const;

private:
    explicit BrowserStorage(std::filesystem::path folder) : watch_(std::move(folder)) {}
    FolderWatch watch_;
};

}  // namespace engine::platform
