// Sequence: a tween that plays other tweens, callbacks and intervals on a timeline.
//
// Append places an item after everything so far; Join runs it alongside the item
// added last; Insert puts it at a given time; Prepend pushes everything back to make
// room at the start. An item's slot is its delay plus all of its loops (an endless
// child counts one loop). Items must not have started and must not belong to
// another sequence; the sequence itself must not have started yet.
//
// Children capture their start values when the sequence first reaches them, so a
// move appended after another starts from where the first one left the object.
// The sequence drives its children: they are not updated on their own, and the
// sequence's own delay, loops (Restart, Yoyo; Incremental plays as Restart), time
// type, pause and kill apply to them all; a sequence maps time linearly (SetEase is
// ignored on it) and its children keep their own eases. Callback items run when the timeline
// passes their time going forwards.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    friend class TweenSystem;
    Sequence(uint32_t system, uint32_t slot, uint32_t generation)
        : Tween(system, slot, generation) {}
};

}  // namespace engine::tween
