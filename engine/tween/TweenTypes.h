// Registers the tween eases by name ("OutBack") with content loading.
#pragma once

namespace engine {
void RegisterTweenContentTypes();
}
