// RuntimeAssets: the asset database a runtime's game code loads from while it plays, e.g. the
// file of an AssetRef at the moment it is needed. The owner of the program's database attaches
// it to the runtime and detaches it before the database goes; a runtime with none has null.
#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/core/Runtime.h"

namespace engine::content {

class RuntimeAssets final : public RuntimeSystem {
public:
    static AssetDatabase* Of(Runtime& runtime);
    // Replaces the database attached before, if any.
    static void Attach(Runtime& runtime, AssetDatabase& assets);
    // Only while `assets` is the one attached, so a later owner keeps its own.
    static void Detach(Runtime& runtime, const AssetDatabase& assets);

private:
    AssetDatabase* assets_ = nullptr;
};

}  // namespace engine::content
