// Registers the light component with content loading.
#pragma once

namespace engine {
void RegisterGraphicsContentTypes();
}
