/*
 * Walks a small key table each frame and, for a key that went down, plays its haptic and logs it.
 */
#include "devtools/HapticTest.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "feedback/HapticManager.h"

void HapticTest::Update() {
    struct Entry {
        engine::Key key;
        const char* haptic;
        const char* logged;
    };
    // The logged text is its own column because the third differs from the haptic's name; its
    // leading space parts it from the object's name.
    static constexpr Entry kEntries[] = {
        {engine::Key::Num1, "Haptic1", " Haptic1"},
        {engine::Key::Num2, "Haptic2", " Haptic2"},
        {engine::Key::Num3, "ContinuousHaptic3", " ContinuousHaptic"}};
    const engine::Input& input = gameObject()->runtime().input();
    for (const Entry& entry : kEntries) {
        if (!input.GetKeyDown(entry.key)) continue;
        VellmarkHapticManager::HapticManager::I().Haptic(entry.haptic);
        engine::Log::Info(gameObject()->name() + entry.logged);
    }
}
