/*
 * Asks the canvas's WebGL 2 context for its renderer name in JavaScript and brings it back through
 * a fixed buffer.
 */
#include "engine/platform/BrowserGpu.h"

#include <emscripten.h>

EM_JS(void, BrowserGpuNameInto, (char* out, int size), {
    var gl = Module.canvas && Module.canvas.getContext('webgl2');
    var name = '';
    if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
    }
    stringToUTF8(name, out, size);
});

namespace engine::platform {

std::string BrowserGpuName() {
    char name[256] = {};
    // The size includes the terminator, so a longer name is cut; without a context the result is
    // empty.
    BrowserGpuNameInto(name, sizeof(name));
    return name;
}

}  // namespace engine::platform
