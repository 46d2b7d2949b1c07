// BrowserGpu: what draws the page's WebGL (browser build only). WebGL's own renderer string
// is masked ("WebKit WebGL"), so a software rasteriser such as SwiftShader would pass for a
// GPU; the unmasked name, where the browser gives it, tells them apart.
#pragma once

#include <string>

namespace engine::platform {

// The unmasked GL renderer of the canvas's WebGL 2 context, else the masked one.
std::string BrowserGpuName();

}  // namespace engine::platform
