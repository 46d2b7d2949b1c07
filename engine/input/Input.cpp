#include "engine/input/Input.h"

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

void Input::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

size_t Input::Index(Key key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? i : 0;
}

void Input::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    text_.clear();
    lastPosition_ = position_;
    for (const InputEvent& e : queued_) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                position_ = e.position;
                if (Valid(e.button)) down_[e.button] = held_[e.button] = true;
                break;
            case InputEvent::Type::PointerUp:
                position_ = e.position;
                if (Valid(e.button)) {
                    up_[e.button] = true;
                    held_[e.button] = false;
                }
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
        }
    }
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
