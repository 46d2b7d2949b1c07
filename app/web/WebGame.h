// WebGame: the game in a browser page, one step per animation frame.
//
// The page cannot block, so what the desktop program does in order happens across frames:
// first the page takes the tab lock on its store (BrowserTabLock.h); a page that cannot, as
// the game is open in another tab, says so and stops there, having read and written nothing
// of the store. Then the save folder is read back from IndexedDB and remote-config.json is fetched
// from the page's origin (absent is fine); then the save store, the remote values and the analytics
// file are set up on that folder, the canvas's window and renderer made and the boot scene opened;
// then the boot and loading scenes run a frame at a time until the game scene has its level; then
// the game plays, and the save folder is copied to IndexedDB after every frame that changed it. A
// failure is logged once (an error in the console) and the page stops there.
//
// The session is recorded in memory from the game scene's first frame, for the console's
// record.download(); a replay of it starts from the store as the page read it.
//
// The page's address may name a level to start at (?level=N, as the desktop's --level). For the
// test hook it keeps when the first frame was drawn and what the game's frames cost.
#pragma once

#include <memory>
#include <string>

#include "app/game/GameApp.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/BrowserTabLock.h"

namespace vellmark {

class WebGame {
public:
    static constexpr const char* kSaveFolder = "/save";
    static constexpr const char* kRemoteConfig = "/web/remote-config.json";
    // IndexedDB's database is named for the folder, and the tab lock for the database.
    static constexpr const char* kTabLock = "vellmark:/save";
    static constexpr const char* kOpenElsewhere =
        "Vellmark is open in another tab. Play there, or close it and reload this page.";

    WebGame();
    void Step();
    // The test hook's view (TestHook.h).
    std::string Describe();
    // The session's recording so far; null before the game has started.
    const std::string* Recording() const;

private:
    enum class Phase { Preparing, Booting, Playing, Failed, Elsewhere };
    void AskForTheStore();
    bool Prepared() const;
    void Start();
    void Boot();
    void Fail(const std::string& why);
    void Play();

    Phase phase_ = Phase::Preparing;
    std::unique_ptr<engine::platform::BrowserTabLock> tabLock_;
    std::unique_ptr<engine::platform::BrowserStorage> storage_;  // once the tab lock is held
    std::unique_ptr<GameApp> app_;
    enum class Fetch { Waiting, Fetched, Absent };
    static void OnRemoteConfig(void* self, void* bytes, int size);
    static void OnNoRemoteConfig(void* self);
    Fetch remoteConfig_ = Fetch::Waiting;
    double firstFrameMs_ = -1.0;  // since the page's navigation started
    // The game's own work per frame (stepping, drawing calls) while playing, and the time
    // between frames the browser gave, summed over the last kFrameWindow frames.
    static constexpr int kFrameWindow = 120;
    double stepMs_ = 0.0, intervalMs_ = 0.0, lastFrameAt_ = -1.0;
    int windowFrames_ = 0;
    double lastStepMs_ = 0.0, lastIntervalMs_ = 0.0;
};

}  // namespace vellmark
