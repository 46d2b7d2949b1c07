// OpenAlDevice: an AudioDevice on OpenAL Soft.
//
// OpenAudioDevice (AudioSystem.h) opens one of these on the system's default output.
// A loopback device mixes only when asked (RenderSamples), which lets tests step sound
// frame by frame. Clips become OpenAL buffers the first time they play, and stay.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class OpenAlDevice final : public AudioDevice {
public:
    // Sounds beyond this many at once are dropped rather than failing.
    static constexpr size_t kMaxSources = 64;

    static std::unique_ptr<OpenAlDevice> Open(const char* deviceName);
    // Stereo float output at sampleRate, mixed by RenderSamples.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    void PlayOnce(const std::shared_ptr<const AudioClip>& clip, glm::vec3 position,
                  float volume) override;
    void Reclaim() override;
    size_t LiveSources() const override { return sources_.size(); }

    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return volume_; }
    void SetListenerPosition(glm::vec3 position) override;
    glm::vec3 ListenerPosition() const override { return position_; }

    // Loopback devices only: mixes `frames` stereo frames into `out` (2 floats a frame).
    bool RenderSamples(int frames, std::vector<float>& out);

private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback);
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);

    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // kept alive while OpenAL holds its samples
        ALuint id = 0;
    };

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::vector<ALuint> sources_;
    float volume_ = 1.0f;
    glm::vec3 position_{0.0f};
};

}  // namespace engine::audio
