// InterstitialHandler: asks the publisher's SDK for a full-screen advertisement at a fixed
// period of play time.
//
// A request is a level start then a level completion reported under a running event number
// of its own ("interLevelNo" in the save store, so it keeps rising across runs); the SDK's
// advertising layer decides on the completion whether anything is shown. In IncrementalLoop
// mode the countdown starts on the first frame and ticks once per second of game time (so it
// freezes at time scale 0, and a frame of several seconds at a high time scale makes each of
// their ticks); a new period is read when the counter resets, not mid-count.
// A period below 1 is taken as 1 and a stored event number out of range starts the numbering
// again, each with a warning naming the value.
// The countdown is a routine of this behaviour: it ends when the object is deactivated or
// destroyed, and only StartInterCycle begins it again. The handler's object survives scene
// loads; a handler created while a kept one exists removes itself.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Singleton.h"
#include "engine/core/Routine.h"

enum class InterLogic {
    ManualTrigger = 0,   // no countdown; requests only when a caller asks
    IncrementalLoop = 1  // countdown from the first frame, forever
};

class InterstitialHandler : public Vellmark::Core::Singleton<InterstitialHandler> {
public:
    void Awake() override;
    void Start() override;

    // One request, with or without a countdown running.
    static void ShowInterWithZenobarEvents();
    void StopInterCycle();

    bool IsCycleRunning() const { return !interCycleRoutine.alive.expired(); }

    // Stored event numbers from this on are damaged: the numbering starts again at 1.
    static constexpr int32_t kMaxEventNo = 1000000000;

    InterLogic interstitialLogic = InterLogic::ManualTrigger;
    int interstitialCallPeriod = 90;  // ticks between two requests
    int interstitialCounter = 90;     // ticks left before the next request

private:
    // The period, made 1 (with a warning, once) if it is below 1.
    int CheckedPeriod();
    void StartInterCycle();
    engine::Routine InterstitialCycle(std::shared_ptr<const void> alive);

    // The routine's frame holds `alive`, so the handle expires however the routine ends.
    struct RunningCycle {
        engine::RoutineId id = 0;
        std::weak_ptr<const void> alive;
    };
    RunningCycle interCycleRoutine;
    bool isDuplicate = false;
};
