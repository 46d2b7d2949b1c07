/*
 * Turns window events into calls on the engine's input, one by one in the order they came,
 * flipping y and translating keys on the way. It keeps no state of its own: the screen height used
 * for the flip is read from the input, which Resize events update.
 */
#include "app/game/WindowInput.h"

namespace vellmark {

using engine::platform::InputEventType;
using PKey = engine::platform::Key;

engine::Key ToEngineKey(PKey key) {
    // The three range cases need both enums to list these keys without gaps and in the same order.
    // PKey::C lies 2 after PKey::A, so it becomes engine::Key::A + 2.
    auto offset = [](PKey k, PKey first) { return static_cast<int>(k) - static_cast<int>(first); };
    if (key >= PKey::A && key <= PKey::Z)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + offset(key, PKey::A));
    if (key >= PKey::Num0 && key <= PKey::Num9)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) +
                                        offset(key, PKey::Num0));
    if (key >= PKey::F1 && key <= PKey::F12)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::F1) + offset(key, PKey::F1));
    switch (key) {
        case PKey::Escape:
            return engine::Key::Escape;
        case PKey::Enter:
            return engine::Key::Enter;
        case PKey::Space:
            return engine::Key::Space;
        case PKey::Backspace:
            return engine::Key::Backspace;
        case PKey::Tab:
            return engine::Key::Tab;
        case PKey::Left:
            return engine::Key::Left;
        case PKey::Right:
            return engine::Key::Right;
        case PKey::Up:
            return engine::Key::Up;
        case PKey::Down:
            return engine::Key::Down;
        // A key without a counterpart becomes None, and FeedInput still passes that None on.
        default:
            return engine::Key::None;
    }
}

bool FeedInput(const std::vector<engine::platform::InputEvent>& events, engine::Input& input) {
    bool close = false;
    // On a screen 960 pixels high, an event at y = 100 from the top becomes y = 860 from the
    // bottom.
    for (const auto& e : events) {
        // Flip against the size in force when the event came, which a Resize earlier in the
        // same batch may have changed.
        glm::vec2 point{e.x, static_cast<float>(input.ScreenHeight()) - e.y};
        int button = static_cast<int>(e.button);
        switch (e.type) {
            case InputEventType::MouseDown:
                input.PointerDown(point, button);
                break;
            case InputEventType::MouseUp:
                input.PointerUp(point, button);
                break;
            case InputEventType::MouseMove:
                input.PointerMove(point);
                break;
            case InputEventType::KeyDown:
                // Repeats are dropped, so a key held down gives one KeyDown until it is released.
                if (!e.repeat && e.key != PKey::Unknown) input.KeyDown(ToEngineKey(e.key));
                break;
            case InputEventType::KeyUp:
                if (e.key != PKey::Unknown) input.KeyUp(ToEngineKey(e.key));
                break;
            case InputEventType::Resize:
                // A size with a zero side is ignored and the last usable one stays in force for
                // the flip.
                if (e.width > 0 && e.height > 0) input.SetScreenSize(e.width, e.height);
                break;
            case InputEventType::Close:
                // Does not end the loop: events after the Close are still fed, so a release in the
                // same batch is not lost.
                close = true;
                break;
        }
    }
    return close;
}

}  // namespace vellmark
