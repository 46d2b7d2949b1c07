// Autoplay: a player that taps the screws that can come out, one after another, at their
// heads on screen, so each tap travels the same input path and picking as a person's.
//
// The game's --autoplay and the level checker both play with it: what the checker proves
// winnable is what the game's autoplay wins. A screw is tapped only where a tap at its head
// reaches it (no interface element on top, nothing in front on the tap layers). Between
// levels it presses a button only as a player could: drawn wholly on screen, visible, and
// the top-most thing that takes a press at its centre. When after a win no such way on shows
// within kWayOnSeconds it gives up, with a failure that starts with kNoWayOn.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"
#include "puzzle/InputController.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine
class BoardModel;
class ScrewController;

class Autoplay {
public:
    static constexpr int kSettleFrames = 30;       // screws find their tiles and blockers first
    static constexpr int kTapInterval = 6;         // a tap every tenth of a second at most
    static constexpr float kWayOnSeconds = 10.0f;  // game time after a win
    static constexpr const char* kNoWayOn = "no visible way on: ";

    // The runtime outlives the player.
    explicit Autoplay(engine::Runtime& runtime) : runtime_(runtime) {}

    // The game's touch input, whose layers and reach a tap is judged by; its owner hands it
    // over (the scene's context binds it). Without one, a tap is judged on the picker's
    // default layers.
    void UseInput(InputController* input) { input_ = engine::Ref<InputController>(input); }

    // Called before each frame of a level, with the frames since the level was loaded and
    // the level's board (null when there is none): taps a screw when a tap is due. True when
    // it tapped.
    bool BeforeFrame(int framesInLevel, const BoardModel* board);
    // Taps the board's first screw that can come out and that a tap at its head reaches;
    // false when there is none. The tap lands in the next frame.
    bool TapFreeScrew(const BoardModel& board);

    // Where a screw's head shows on screen (pixels, origin bottom left).
    static glm::vec2 ScreenPointOf(const ScrewController& screw);
    // Whether a tap at the screw's head reaches it, judged by the picking a tap gets.
    bool TapReaches(const ScrewController& screw) const;

    // Why a tap at the button's centre would not press it as a player sees it: shown,
    // interactable, of some size, wholly on screen, drawn with some alpha and the top-most
    // taker of a press there. Empty when it would.
    std::string WhyNotPressable(const engine::Button& button) const;

    // A player watches the coins land before pressing on: 2.5 s of a still button.
    static constexpr int kStillFrames = 150;
    // Taps the centre of the button's rectangle once the rectangle has kept still for
    // kStillFrames frames and the button is pressable there. True when it tapped; it taps
    // again only after the button has moved or gone.
    bool TapButtonWhenStill(const engine::Button& button);

    // Each frame after a win, with the button that leads on (null when there is none): taps
    // it as TapButtonWhenStill does, and gives up once kWayOnSeconds of game time have passed
    // since the first call of this win without a tap. BeforeFrame starts the watch afresh.
    bool PressWayOn(const engine::Button* button);
    // Why it gave up ("no visible way on: ..."); empty while it plays on.
    const std::string& failure() const { return failure_; }

private:
    static std::string NameOf(const engine::Button& button);

    engine::Runtime& runtime_;
    engine::Ref<InputController> input_;
    engine::UiRect lastRect_{};
    int stillFrames_ = 0;
    bool tapped_ = false;
    double wonAt_ = -1.0;
    std::string lastWhy_;
    std::string failure_;
};
