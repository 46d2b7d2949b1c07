// Registers the remote-configuration holder and its records with content loading, so that a
// template (content/templates/RemoteConfigDefaults.json) carries the keys and default records.
#pragma once

namespace Vellmark::RemoteConfig {

void RegisterRemoteConfigContentTypes();

}  // namespace Vellmark::RemoteConfig
