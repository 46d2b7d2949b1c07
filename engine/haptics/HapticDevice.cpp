/*
 * Keeps the process-wide haptic device in a function-local static, created on first use.
 */
#include "engine/haptics/HapticDevice.h"

namespace engine::haptics {
namespace {

std::shared_ptr<HapticDevice>& Slot() {
    static std::shared_ptr<HapticDevice> device = std::make_shared<NullHapticDevice>();
    return device;
}

}  // namespace

HapticDevice& Device() {
    return *Slot();
}

void SetDevice(std::shared_ptr<HapticDevice> device) {
    // Passing null restores the silent device, so Device() always has an object to dereference.
    Slot() = device ? std::move(device) : std::make_shared<NullHapticDevice>();
}

}  // namespace engine::haptics
