#include "services/ads/InterstitialHandler.h"

#include <string>
#include <utility>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"

using Vellmark::SaveManager::SaveManager;

void InterstitialHandler::Awake() {
    // Reloading the game scene brings a second handler next to the kept one; two countdowns
    // would send twice the requests, so the newcomer leaves before its first frame.
    const InterstitialHandler& kept = I();
    if (&kept != this &&
        kept.gameObject()->scene() == &gameObject()->runtime().scenes().DontDestroyScene()) {
        isDuplicate = true;
        engine::Destroy(this);
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
}

void InterstitialHandler::Start() {
    if (isDuplicate) return;
    if (interstitialLogic == InterLogic::IncrementalLoop) StartInterCycle();
}

void InterstitialHandler::StartInterCycle() {
    StopInterCycle();
    auto alive = std::make_shared<const bool>(true);
    interCycleRoutine.alive = alive;
    interCycleRoutine.id = StartCoroutine(InterstitialCycle(std::move(alive)));
}

void InterstitialHandler::StopInterCycle() {
    if (!IsCycleRunning()) return;
    StopCoroutine(interCycleRoutine.id);
    interCycleRoutine = {};
}

engine::Routine InterstitialHandler::InterstitialCycle(std::shared_ptr<const void> /*alive*/) {
    engine::Log::Warning("Inter counter has begun!");
    interstitialCounter = CheckedPeriod();
    // Ticks are due on a fixed schedule of game time, and a frame longer than a second (a
    // high time scale) makes every tick it passed: waiting a second from each resume would
    // lose up to a frame a tick, and all but one a frame at time scale 100.
    // Game time in single precision, as the routine's waits count it.
    const engine::Time::State& time = gameObject()->runtime().time();
    double due = static_cast<float>(time.time) + 1.0;
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(due - static_cast<float>(time.time))};
        while (static_cast<float>(time.time) >= due - 1e-6) {
            due += 1.0;
            --interstitialCounter;
            if (interstitialCounter <= 0) {
                ShowInterWithZenobarEvents();
                interstitialCounter = CheckedPeriod();
            }
        }
    }
}

int InterstitialHandler::CheckedPeriod() {
    // Below 1 it means a request every tick, as 1 does; counting down from far below would
    // overflow.
    if (interstitialCallPeriod < 1) {
        engine::Log::Warning("'interstitialCallPeriod' " + std::to_string(interstitialCallPeriod) +
                             " is below 1: a request comes every tick");
        interstitialCallPeriod = 1;
    }
    return interstitialCallPeriod;
}

void InterstitialHandler::ShowInterWithZenobarEvents() {
    int32_t stored = SaveManager::LoadValue<int32_t>(Keys::INTER_LEVEL_NO, 0);
    // The next number must fit: a damaged one starts the numbering again.
    if (stored < 0 || stored >= kMaxEventNo) {
        engine::Log::Warning("'interLevelNo' " + std::to_string(stored) +
                             " in the save store is outside 0 to " +
                             std::to_string(kMaxEventNo - 1) + ": event numbers start again at 1");
        stored = 0;
    }
    int32_t eventNo = stored + 1;
    Vellmark::Sdk::PublisherSdk& sdk = Vellmark::Sdk::PublisherSdk::I();
    sdk.LevelStarted(eventNo);
    sdk.LevelCompleted(eventNo);
    SaveManager::SaveValue(Keys::INTER_LEVEL_NO, eventNo);
    engine::Log::Warning("Inter has been shown! EventNo: " + std::to_string(eventNo));
}
