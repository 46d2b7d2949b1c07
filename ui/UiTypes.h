// Registers the interface's components with content loading.
#pragma once

void RegisterUiContentTypes();
