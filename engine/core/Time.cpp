/*
 * Static shortcuts to the time state of the current runtime. Each call looks the runtime up again,
 * so one must be current, and values follow a change of runtime.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() {
    return Runtime::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Runtime::Current().time().unscaledDeltaTime;
}
// Summed as double and narrowed only here: beyond 262144 seconds a float moves in steps of 1/32
// second or more.
float Time::time() {
    return static_cast<float>(Runtime::Current().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Runtime::Current().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().time().realtime);
}
float Time::timeScale() {
    return Runtime::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Runtime::Current().time().SetTimeScale(scale);
}
float Time::fixedDeltaTime() {
    return Runtime::Current().time().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    Runtime::Current().time().SetFixedDeltaTime(seconds);
}
uint64_t Time::frameCount() {
    return Runtime::Current().time().frameCount;
}

}  // namespace engine
