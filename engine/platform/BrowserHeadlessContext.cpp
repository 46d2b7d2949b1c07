// The browser has no context without a canvas: offscreen runs are the desktop's.
#include "engine/platform/HeadlessContext.h"

namespace engine::platform {

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string* error) {
    if (error) *error = "no headless GL context in the browser";
    return nullptr;
}

HeadlessContext::~HeadlessContext() = default;

bool HeadlessContext::MakeCurrent() {
    return false;
}

std::string HeadlessContext::RendererName() const {
    return {};
}

}  // namespace engine::platform
