// Registers the interface module with content loading: layout, canvases, images and labels,
// their fonts, and the controls (buttons, sliders, input fields).
#pragma once

namespace engine {
void RegisterUiContentTypes();
}
