// The device that makes vibrations: preset patterns, constant vibration, stop.
//
// The platform picks the device: the desktop has none (NullHapticDevice), tests record
// what was asked (RecordingHapticDevice), and a browser build will bring its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::haptics {

// The preset patterns, with the values content files store.
enum class HapticTypes : int {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void PlayPreset(HapticTypes type) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    virtual void Stop() = 0;
};

class NullHapticDevice final : public HapticDevice {
public:
    void PlayPreset(HapticTypes) override {}
    void PlayConstant(float, float, float) override {}
    void Stop() override {}
};

class RecordingHapticDevice final : public HapticDevice {
public:
    struct Call {
        std::string what;  // "preset", "constant" or "stop"
        HapticTypes type = HapticTypes::None;
        float amplitude = 0, frequency = 0, duration = 0;
    };
    void PlayPreset(HapticTypes type) override { calls.push_back({"preset", type}); }
    void PlayConstant(float a, float f, float d) override {
        calls.push_back({"constant", HapticTypes::None, a, f, d});
    }
    void Stop() override { calls.push_back({"stop"}); }
    std::vector<Call> calls;
};

// The process's device; the null device until the platform sets another.
HapticDevice& Device();
void SetDevice(std::shared_ptr<HapticDevice> device);

}  // namespace engine::haptics
