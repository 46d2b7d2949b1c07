#include "services/save/SaveManagerTypes.h"

#include "engine/content/TypeBuilder.h"
#include "services/save/SaveManager.h"

using SaveManager = Vellmark::SaveManager::SaveManager;

// The counters start every run at zero; the scene sets nothing on them.
ENGINE_COMPONENT(SaveManager, "SaveManager") {}

void RegisterSaveManagerContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(SaveManager);
}
