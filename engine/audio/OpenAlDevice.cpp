/*
 * Plays clips through an OpenAL device and context that each object owns as a pair. A play finds
 * or makes the clip's buffer, attaches it to a new source and starts it; Reclaim later deletes the
 * sources that have ended, while buffers stay until destruction. OpenAL calls act on the current
 * context, so methods make their own current first.
 */
#include "engine/audio/OpenAlDevice.h"

// Emscripten's OpenAL (WebAudio) has neither the extensions header nor a loopback device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
// Loopback code is compiled only where the extension header exists; elsewhere OpenLoopback returns
// null and RenderSamples returns false.
#define ENGINE_OPENAL_LOOPBACK 1
#endif

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"

namespace engine::audio {

std::unique_ptr<AudioDevice> OpenAudioDevice(const char* deviceName) {
    if (auto device = OpenAlDevice::Open(deviceName)) return device;
    Log::Warning("No audio device: the game runs without sound");
    return std::make_unique<NullAudioDevice>();
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context goes before its device, since a device should be closed only once its
        // contexts are destroyed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, false));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate) {
#ifndef ENGINE_OPENAL_LOOPBACK
    (void)sampleRate;
    return nullptr;
#else
    // Loopback is an optional extension, so its support is queried and its entry point fetched by
    // name at run time. The device argument is null because none is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) return nullptr;
    // Key and value pairs ended by 0. Stereo float must stay in step with RenderSamples, which
    // sizes its output at two floats a frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, true));
#endif
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {}

OpenAlDevice::~OpenAlDevice() {
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first, then buffers, and the context is released before it is destroyed.
    alcMakeContextCurrent(context_);
    for (ALuint source : sources_)
        alSourceStop(source);
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [key, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Returns the clip's cached buffer or uploads one, with 0 for failure. Failures are not cached, so
// the next play tries again. The key is the clip's address, and the stored shared pointer keeps
// that address from being reused by another clip.
ALuint OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    ALuint id = 0;
    // Clears any earlier error, so the check below reports on this call alone.
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(id, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = {clip, id};
    return id;
}

void OpenAlDevice::PlayOnce(const std::shared_ptr<const AudioClip>& clip, glm::vec3 position,
                            float volume) {
    // Ended sounds count towards the limit until Reclaim removes them, so 64 short sounds in one
    // frame block a 65th even if some are over.
    if (!clip || clip->samples.empty() || sources_.size() >= kMaxSources) return;
    alcMakeContextCurrent(context_);
    ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Only negative volumes are corrected here; values above 1 are passed on to OpenAL.
    alSourcef(source, AL_GAIN, std::max(0.0f, volume));
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSourcePlay(source);
    sources_.push_back(source);
}

void OpenAlDevice::Reclaim() {
    if (sources_.empty()) return;
    alcMakeContextCurrent(context_);
    // The predicate also deletes each source it drops. The state starts as AL_STOPPED, so a source
    // whose query fails is treated as ended; paused ones are kept.
    auto ended = std::remove_if(sources_.begin(), sources_.end(), [](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED) return false;
        alDeleteSources(1, &source);
        return true;
    });
    sources_.erase(ended, sources_.end());
}

void OpenAlDevice::SetListenerVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    alcMakeContextCurrent(context_);
    alListenerf(AL_GAIN, volume_);
}

void OpenAlDevice::SetListenerPosition(glm::vec3 position) {
    position_ = position;
    alcMakeContextCurrent(context_);
    alListener3f(AL_POSITION, position.x, position.y, position.z);
}

bool OpenAlDevice::RenderSamples(int frames, std::vector<float>& out) {
    if (!loopback_ || frames <= 0) return false;
#ifndef ENGINE_OPENAL_LOOPBACK
    (void)out;
    return false;
#else
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (!render) return false;
    // Two floats a frame: 512 frames give 1024 floats. The earlier failure returns leave `out`
    // untouched.
    out.resize(static_cast<size_t>(frames) * 2);
    render(device_, out.data(), frames);
    return true;
#endif
}

}  // namespace engine::audio
