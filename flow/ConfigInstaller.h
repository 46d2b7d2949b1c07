// ConfigInstaller: the game's one set of bindings — the settings assets handed out as shared
// instances, and the remote-config holder made from its template the first time anything
// asks for it (never looked for in the scene).
#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/inject/Installer.h"
#include "flow/LevelConfig.h"
#include "flow/VellmarkConfig.h"

class ConfigInstaller : public engine::content::Asset, public engine::inject::Installer {
public:
    void InstallBindings(engine::inject::Container& container) override;

    std::shared_ptr<VellmarkConfig> vellmarkConfig;
    std::shared_ptr<Vellmark::SO::LevelConfig> levelConfig;
    // Used if there is no Remote Config data found in Scene.
    std::shared_ptr<engine::content::Template> defaultRemoteConfigDataTemplate;
};
