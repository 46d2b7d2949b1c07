// Registers the save manager's component with content loading.
#pragma once

void RegisterSaveManagerContentTypes();
