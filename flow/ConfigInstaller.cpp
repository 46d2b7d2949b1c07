/*
 * Binds the settings assets that are set and skips the others, so no null is bound.
 */
#include "flow/ConfigInstaller.h"

#include "engine/inject/Container.h"
#include "services/remoteconfig/RemoteConfigData.h"

void ConfigInstaller::InstallBindings(engine::inject::Container& container) {
    if (vellmarkConfig) {
        // One object serves both types, so a change to it shows through either.
        container.BindInstance<VellmarkConfig>(vellmarkConfig);
        container.BindInstance<IIdleHintSettings>(vellmarkConfig);
    }
    if (levelConfig) container.BindInstance<Vellmark::SO::LevelConfig>(levelConfig);
    if (defaultRemoteConfigDataTemplate)
        container.BindLazyFromTemplate<Vellmark::RemoteConfig::RemoteConfigData>(
            defaultRemoteConfigDataTemplate);
}
