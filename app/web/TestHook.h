// TestHook: the game's state as the browser test reads it, as one line of JSON.
//
// The test taps with real touch events, so it needs to know where to tap: the screws that a
// tap takes out now (those the game's own autoplay would tap, at their heads as the game's
// camera projects them) and the won panel's next-level button once it would take a tap. To
// check that what it taps is drawn where the game says, it also gives the button's rectangle
// whenever the button is active, taking a tap or not, and the won panel's while it is up.
// Positions are canvas pixels with the origin at the top left; rectangles [left,top,w,h].
//
//   {"level":1,"levelsLoaded":1,"levelsWon":0,"finished":false,"canvas":[1170,2532],
//    "freeScrews":[[x,y],...],"screwsLeft":4,"next":[x,y] or null,
//    "nextRect":[l,t,w,h] or null,"wonPanel":[l,t,w,h] or null,
//    "shop":{"button":[x,y] or null,"open":false,"close":[x,y] or null,"gold":"45",
//            "rows":[{"look":"BoardWalnut","price":40,"state":"for sale","tap":[x,y] or null}]}}
//
// A shop button, close button or row is given a tap point only while a tap there would press
// it (shown, interactable, on screen and on top), as a player could.
//
// The page adds its own fields (WebGame.h).
#pragma once

#include <nlohmann/json.hpp>

namespace vellmark {

class GameApp;

// The game scene's state, once the game is playing.
nlohmann::json DescribeForTest(GameApp& app);

}  // namespace vellmark
