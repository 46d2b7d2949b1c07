/*
 * Turns raw pointer, key, text, touch and wheel events into per-frame state. The feeding methods
 * only append to one queue; no button, key or touch state changes until BeginFrame clears the last
 * frame's edges, ages the touches and runs Apply on each event in arrival order. Touch events also
 * drive pointer button 0 through PressPointer and ReleasePointer, so fingers and mouse share the
 * same arrays and position.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

void Input::PointerDown(glm::vec2 position, int button) {
    Queue({InputEvent::Type::PointerDown, button, position});
}
void Input::PointerUp(glm::vec2 position, int button) {
    Queue({InputEvent::Type::PointerUp, button, position});
}
void Input::PointerMove(glm::vec2 position) {
    Queue({InputEvent::Type::PointerMove, 0, position});
}
void Input::KeyDown(Key key) {
    Queue({InputEvent::Type::KeyDown, static_cast<int>(key)});
}
void Input::KeyUp(Key key) {
    Queue({InputEvent::Type::KeyUp, static_cast<int>(key)});
}
void Input::TypeText(unsigned codepoint) {
    Queue({InputEvent::Type::Text, 0, {}, codepoint});
}
void Input::TouchDown(int fingerId, glm::vec2 position) {
    Queue({InputEvent::Type::TouchDown, fingerId, position});
}
void Input::TouchMove(int fingerId, glm::vec2 position) {
    Queue({InputEvent::Type::TouchMove, fingerId, position});
}
void Input::TouchUp(int fingerId, glm::vec2 position) {
    Queue({InputEvent::Type::TouchUp, fingerId, position});
}
void Input::Scroll(float steps) {
    Queue({.type = InputEvent::Type::Scroll, .scroll = steps});
}

void Input::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// Keys outside the table, negative ones included because the cast makes them huge, share slot 0
// with Key::None. BeginFrame clears that slot, so they read as not pressed.
size_t Input::Index(Key key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? i : 0;
}

const Touch* Input::FindTouch(int fingerId) const {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// The result points into touches_, so it may dangle once an element is added or erased.
Touch* Input::FindTouchMutable(int fingerId) {
    return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId));
}

bool Input::touchBeganThisFrame() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.began; });
}

// Last frame's lifted fingers leave; the rest hold still until an event says otherwise.
void Input::AgeTouches() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.began = false;
    }
}

void Input::PressPointer(glm::vec2 position, int button) {
    position_ = position;
    // An invalid button still moves the pointer; only the press is ignored. held_ outlasts the
    // frame because BeginFrame clears just the edges.
    if (Valid(button)) down_[button] = held_[button] = true;
}

void Input::ReleasePointer(glm::vec2 position, int button) {
    position_ = position;
    if (!Valid(button)) return;
    up_[button] = true;
    held_[button] = false;
}

void Input::ApplyTouchDown(const InputEvent& e) {
    Touch* touch = FindTouchMutable(e.button);
    if (touch && touch->phase != TouchPhase::Ended) {
        ApplyTouchMove(e);
        return;
    }
    // Must run before the new entry is added: a fresh Touch has phase Began and would count itself
    // as another finger down.
    bool othersDown = std::any_of(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase != TouchPhase::Ended; });
    // A finger that lifted and landed again in one frame reuses its ended entry, so an id is
    // listed once.
    if (!touch) touch = &touches_.emplace_back();
    *touch = {e.button, e.position, e.position, TouchPhase::Began, true};
    if (!othersDown) {
        primary_ = e.button;
        PressPointer(e.position, 0);
    }
}

void Input::ApplyTouchMove(const InputEvent& e) {
    Touch* touch = FindTouchMutable(e.button);
    if (!touch || touch->phase == TouchPhase::Ended) return;
    touch->position = e.position;
    // Began survives moves in the same frame; otherwise a reader checking the phase would miss the
    // landing.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    if (primary_ == e.button) position_ = e.position;
}

void Input::ApplyTouchUp(const InputEvent& e) {
    Touch* touch = FindTouchMutable(e.button);
    if (!touch || touch->phase == TouchPhase::Ended) return;
    touch->position = e.position;
    touch->phase = TouchPhase::Ended;
    if (primary_ != e.button) return;
    // No remaining finger inherits the role: with fingers 1 and 2 down, lifting 1 leaves primary_
    // empty until a finger lands with none down.
    primary_.reset();
    ReleasePointer(e.position, 0);
}

bool Input::ImitatedByPlatform(const InputEvent& e) const {
    bool pointer = e.type == InputEvent::Type::PointerDown ||
                   e.type == InputEvent::Type::PointerUp || e.type == InputEvent::Type::PointerMove;
    // Tested per event, so a touch applied earlier in the same queue already counts, and an ended
    // one counts until the next AgeTouches.
    return pointer && !touches_.empty();
}

void Input::Apply(const InputEvent& e) {
    if (ImitatedByPlatform(e)) return;
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            PressPointer(e.position, e.button);
            break;
        case InputEvent::Type::PointerUp:
            ReleasePointer(e.position, e.button);
            break;
        case InputEvent::Type::PointerMove:
            position_ = e.position;
            break;
        case InputEvent::Type::KeyDown:
            keyDown_[Index(Key(e.button))] = keyHeld_[Index(Key(e.button))] = true;
            break;
        case InputEvent::Type::KeyUp:
            keyUp_[Index(Key(e.button))] = true;
            keyHeld_[Index(Key(e.button))] = false;
            break;
        case InputEvent::Type::Text:
            text_.push_back(e.codepoint);
            break;
        case InputEvent::Type::TouchDown:
            ApplyTouchDown(e);
            break;
        case InputEvent::Type::TouchMove:
            ApplyTouchMove(e);
            break;
        case InputEvent::Type::TouchUp:
            ApplyTouchUp(e);
            break;
        case InputEvent::Type::Scroll:
            scroll_ += e.scroll;
            break;
    }
}

void Input::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    text_.clear();
    scroll_ = 0.0f;
    AgeTouches();
    // Taken before the events apply, so motion_ is the frame's net travel: from x 100 to 130 gives
    // 30, which GetAxis reports as about 3.
    lastPosition_ = position_;
    // The watcher sees the events before ImitatedByPlatform filters them, as a view of queued_
    // that must not be kept past the call.
    if (watcher_) watcher_(queued_);
    for (const InputEvent& e : queued_)
        Apply(e);
    keyDown_[0] = keyHeld_[0] = keyUp_[0] = false;
    queued_.clear();
    motion_ = position_ - lastPosition_;
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return motion_.x * kAxisSensitivity;
    if (name == "Mouse Y") return motion_.y * kAxisSensitivity;
    return 0.0f;
}

}  // namespace engine
