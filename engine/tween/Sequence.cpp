/*
 * Turns chainable timeline calls into item insertions in the tween system. Each call resolves the
 * handle first, does nothing when that fails, and passes slots and a start time to AddItem,
 * AddCallbackItem or AddInterval, which refuse a sequence that has started. The handle holds no
 * timeline state: the current end and the last start are read from the pooled records.
 */
#include "engine/tween/Sequence.h"

#include "engine/base/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {
namespace {

// Warns about a child that no longer resolves or lives in another system, since a slot number has
// meaning only inside its own pool. A sequence that has ended is refused silently.
bool Usable(const Tween& sequence, TweenData* child, TweenSystem* childSystem,
            TweenSystem* system) {
    if (!child || childSystem != system) {
        Log::Warning("Only a live tween of the same runtime can be added to a sequence.");
        return false;
    }
    return static_cast<bool>(sequence);
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    TweenData* self = Data();
    if (!self || !Usable(*this, tween.Data(), tween.System(), System())) return *this;
    // duration is the latest item end so far: with items ending at 0.5 and 0.8, the new tween
    // starts at 0.8.
    System()->AddItem(slot_, tween.slot_, self->duration, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (!Data() || !Usable(*this, tween.Data(), tween.System(), System())) return *this;
    System()->AddItem(slot_, tween.slot_, System()->Extras(slot_).lastStart, false);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (!Data() || !Usable(*this, tween.Data(), tween.System(), System())) return *this;
    System()->AddItem(slot_, tween.slot_, time, false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (!Data() || !Usable(*this, tween.Data(), tween.System(), System())) return *this;
    System()->AddItem(slot_, tween.slot_, 0.0, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Data()) System()->AddInterval(slot_, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Data()) System()->AddInterval(slot_, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenData* self = Data())
        System()->AddCallbackItem(slot_, self->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (Data()) System()->AddCallbackItem(slot_, time, std::move(callback));
    return *this;
}

}  // namespace engine::tween
