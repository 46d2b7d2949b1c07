/*
 * Keeps a borrowed database pointer in a system of the runtime. Attach adds the system on first
 * use; Detach only clears the pointer, so the system stays for a later Attach.
 */
#include "engine/content/RuntimeAssets.h"

namespace engine::content {

AssetDatabase* RuntimeAssets::Of(Runtime& runtime) {
    auto* system = runtime.GetSystem<RuntimeAssets>();
    return system ? system->assets_ : nullptr;
}

void RuntimeAssets::Attach(Runtime& runtime, AssetDatabase& assets) {
    auto* system = runtime.GetSystem<RuntimeAssets>();
    if (!system) system = &runtime.AddSystem<RuntimeAssets>();
    system->assets_ = &assets;
}

void RuntimeAssets::Detach(Runtime& runtime, const AssetDatabase& assets) {
    auto* system = runtime.GetSystem<RuntimeAssets>();
    if (system && system->assets_ == &assets) system->assets_ = nullptr;
}

}  // namespace engine::content
