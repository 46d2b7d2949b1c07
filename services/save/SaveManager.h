// SaveManager: the game's facade over its one save store.
//
// SaveValue writes through, except inside a Transaction, whose end writes all its values at
// once (one game event, such as a won level). On the desktop the game's store writes on its
// own thread (SaveStore.h, SaveWrites::Background), so a win's write costs the frame only its
// encoding; Flush waits for it, and the game flushes at quit, when the game scene goes and
// before an act that needs the last win on disk. The browser, without threads, writes in the
// call, as the page copies the folder to IndexedDB after the frame that changed it. LoadValue
// returns the stored value or the caller's default (never writing it). The store is the file
// save.json in the save directory (see SaveDirectory.h: --save-dir flag, VELLMARK_SAVE_DIR, XDG
// data home), opened on first use; UseStore points the facade at another file (tests, tools). The
// store's messages go to the engine log; VELLMARK_SAVE_FAULT can crash it on demand (SaveFault.h).
//
// The instance (a component of the game scene) holds the player's usage counters. Nothing
// in the game advances them or reads their keys back: a caller sets a counter, then calls
// its save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "services/save/LevelProgress.h"
#include "services/save/SaveStore.h"
#include "services/save/SaveTransaction.h"

namespace Vellmark::SaveManager {

// How the game's own store writes: on its thread, but in the browser in the call, since the
// page copies the save folder to IndexedDB after each frame that changed it and a build
// without threads has no writer to hand the bytes to.
inline constexpr SaveWrites DEFAULT_WRITES =
#ifdef __EMSCRIPTEN__
    SaveWrites::Immediate;
#else
    SaveWrites::Background;
#endif

class SaveManager : public Vellmark::Core::Singleton<SaveManager> {
public:
    template <SaveValueType T>
    static bool SaveValue(std::string_view key, const T& value) {
        return Store().Save(key, value);
    }
    static bool SaveValue(std::string_view key, const char* value) {
        return Store().Save(key, value);
    }

    template <SaveValueType T>
    static T LoadValue(std::string_view key, const T& defaultValue) {
        return Store().Load(key, defaultValue);
    }

    // Everything saved while the returned transaction lives is written at its end, at once.
    [[nodiscard]] static SaveTransaction Transaction() { return SaveTransaction(Store()); }

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    // Waits until every save made so far is on disk or has failed (and said so).
    static void Flush();
    static bool DeleteAll() { return Store().DeleteAll(); }

    // Where the default store lives: from the command-line flag if given; it writes as
    // DEFAULT_WRITES says. Returns the save directory it resolved, where the game keeps its
    // other files too.
    static std::filesystem::path OpenDefaultStore(
        std::optional<std::string> saveDirFlag = std::nullopt);
    // Tests and tools write in the call unless they ask otherwise: their folders go at once.
    static void UseStore(const std::filesystem::path& file,
                         SaveWrites writes = SaveWrites::Immediate);
    // A store in a fresh folder of its own under the temporary directory, removed when another
    // store replaces it or the program ends: for tools, tests and benchmarks, which play levels
    // and must neither read nor overwrite a player's progress.
    static void UseScratchStore(SaveWrites writes = SaveWrites::Immediate);
    static SaveStore& Store();

    // The level manager's progress: read at creation, stored at quit.
    void Awake() override { LoadOnAwake(); }
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override { Flush(); }
    void LoadOnAwake();
    void SaveOnExit();

    void SaveLifeTimeElapsedTime();
    // The eight flags in the order 5, 10, 15, 20, 25, 30, 40, 50 minutes.
    void SaveTimeSpentEvent();
    void SaveWatchedRewardedCount();
    void SaveWatchedInterCount();

    int32_t watchedInterCount = 0;
    int32_t watchedRewardedCount = 0;
    float lifeTimeElapsedTime = 0.0f;
    bool timeSpentEventSentMin5 = false;
    bool timeSpentEventSentMin10 = false;
    bool timeSpentEventSentMin15 = false;
    bool timeSpentEventSentMin20 = false;
    bool timeSpentEventSentMin25 = false;
    bool timeSpentEventSentMin30 = false;
    bool timeSpentEventSentMin40 = false;
    bool timeSpentEventSentMin50 = false;

    // The level manager, an ILevelProgress (services/ cannot name it); the game scene's
    // bindings fill it before Awake.
    engine::Ref<engine::Behaviour> levelManager;

private:
    ILevelProgress* Progress() const { return dynamic_cast<ILevelProgress*>(levelManager.Get()); }
};

}  // namespace Vellmark::SaveManager
