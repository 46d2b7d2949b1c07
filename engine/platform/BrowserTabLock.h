// BrowserTabLock: one tab per game store (browser build only).
//
// Two tabs of the game share one IndexedDB, and the one that copies its folder last would
// write its stale progress over the other's. Each page asks for a Web Lock named for its store
// before it reads any of it and holds it for as long as the page lives (the browser lets it go
// when the tab closes or navigates away). A page that cannot have it is Elsewhere: the game is
// open in another tab, and this one must neither read nor write the store. The page asks a few
// times over about a second first, since a reloaded page may ask before the page it replaces
// has let go. A browser without Web Locks is told so in the console and plays unguarded.
#pragma once

#include <memory>
#include <string>

namespace engine::platform {

class BrowserTabLock {
public:
    enum class State { Asking, Held, Elsewhere };

    // One lock per page.
    static std::unique_ptr<BrowserTabLock> Request(const std::string& name);

    State state() const;

private:
    BrowserTabLock() = default;
};

}  // namespace engine::platform
