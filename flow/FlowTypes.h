// Registers the flow's content types (level list and data, settings, installer, managers,
// the scene's bindings) with content loading.
#pragma once

void RegisterFlowContentTypes();
