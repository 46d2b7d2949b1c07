#include "engine/content/ReadContext.h"

namespace engine::content {

bool ReadContext::Fail(const std::string& pointer, std::string message) {
    errors_.push_back({file_, pointer.empty() ? "/" : pointer, std::move(message)});
    return false;
}

}  // namespace engine::content
