// SetActiveFalseOnGlobalMouseClick: hides its object at the next press anywhere on the screen,
// for hints and pop-ups that close on the next tap.
//
// A press is the primary pointer button going down this frame (the mouse's left button, or
// the first finger, which drives it). Where it lands does not matter, and the press still
// reaches whatever is under it. A hidden object runs no per-frame code, so the object stays
// hidden until something activates it again; a press held from before then does not count.
#pragma once

#include "engine/core/Behaviour.h"

class SetActiveFalseOnGlobalMouseClick : public engine::Behaviour {
public:
    void Update() override;
};
