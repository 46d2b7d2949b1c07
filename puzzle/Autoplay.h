// Autoplay: a player that taps the screws that can come out, one after another, at their
// heads on screen, so each tap travels the same input path and tap ray as a person's.
//
// The game's --autoplay and the level checker both play with it: what the checker proves
// winnable is what the game's autoplay wins. Between levels it presses the interface's
// buttons the same way, at their rectangles on screen, once they have come to rest.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine
class ScrewController;

class Autoplay {
public:
    static constexpr int kSettleFrames = 30;  // screws find their tiles and blockers first
    static constexpr int kTapInterval = 6;    // a tap every tenth of a second at most

    // The runtime outlives the player.
    explicit Autoplay(engine::Runtime& runtime) : runtime_(runtime) {}

    // Called before each frame of a level, with the frames since the level was loaded: taps
    // a screw when a tap is due. True when it tapped.
    bool BeforeFrame(int framesInLevel);
    // Taps the first screw that can come out and that a tap at its head reaches; false when
    // there is none. The tap lands in the next frame.
    bool TapFreeScrew();

    // Where a screw's head shows on screen (pixels, origin bottom left).
    static glm::vec2 ScreenPointOf(const ScrewController& screw);
    // Whether a tap at the screw's head reaches it, judged by the ray a tap casts.
    bool TapReaches(const ScrewController& screw) const;

    // A player watches the coins land before pressing on: 2.5 s of a still button.
    static constexpr int kStillFrames = 150;
    // Taps the centre of the button's rectangle once the rectangle has kept still for
    // kStillFrames frames and the interface would give a tap there to this button. True when
    // it tapped; it taps again only after the button has moved or gone.
    bool TapButtonWhenStill(const engine::Button& button);

private:
    engine::Runtime& runtime_;
    engine::UiRect lastRect_{};
    int stillFrames_ = 0;
    bool tapped_ = false;
};
