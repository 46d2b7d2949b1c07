// IdleHint: when the player has not pressed for a while, a screw that a tap takes out now
// gently pulses (a scale punch of its model, repeated kMostPulses times), then rests until the
// next press: a hint that pulsed for ever would keep a phone left on the board drawing every
// frame.
//
// The screw is the board solver's pick (puzzle/BoardSolver): one whose tap frees a plank
// when there is such a screw. The board is the one whose tiles registered last, the level
// being played. The settings asset switches the hint and sets the idle time;
// idle time counts in game time while a level is being played (as the injected IGameFlow
// says), and any press restarts it. HintNow starts the same hint at once, whatever the idle
// time and the setting (the hint the player asked for); the press that asked does not stop it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BoardModel;
class IGameFlow;
class IIdleHintSettings;
class ScrewController;
class TileController;

class IdleHint : public engine::Behaviour {
public:
    static constexpr float kPunchForce = 0.3f;     // share of the model's scale
    static constexpr float kPunchDuration = 0.5f;  // seconds of one punch
    static constexpr float kPulseEvery = 1.2f;     // seconds from punch to punch
    static constexpr int kMostPulses = 5;          // of one hint, between two presses

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The screw pulsing now, or null.
    ScrewController* Hinted() const { return hinted_.Get(); }
    // The screw a hint would pulse now, or null when none can come out or nothing is played.
    ScrewController* Choice();
    // Pulses the choice at once; false when there is none.
    bool HintNow();

    std::shared_ptr<IIdleHintSettings> vellmarkConfig;  // injected
    std::shared_ptr<IGameFlow> gameFlow;                // injected

private:
    void OnTileRegistered(TileController* tile);
    bool Playing();
    void Pulse();
    void Stop();

    float idle_ = 0.0f;
    float sincePulse_ = 0.0f;
    int pulses_ = 0;
    bool asked_ = false;         // the pulsing hint was asked for, not waited for
    uint64_t askedAtFrame_ = 0;  // the frame of the press that asked
    engine::Ref<ScrewController> hinted_;
    engine::Ref<BoardModel> board_;
    glm::vec3 restScale_{1.0f};
};
