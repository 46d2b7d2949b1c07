/*
 * Connects profile names in content with shared profile objects: reading looks a name up in the
 * one process-wide library, and writing puts the profile's own name back.
 */
#include "engine/vcam/NoiseProfileLibrary.h"

#include "engine/content/ReadContext.h"

namespace engine::vcam {

NoiseProfileLibrary& NoiseProfileLibrary::Instance() {
    // Built at the first call, constructor included, so "6D Shake" is already listed before any
    // lookup can run.
    static NoiseProfileLibrary library;
    return library;
}

NoiseProfileLibrary::NoiseProfileLibrary() {
    Add(NoiseProfile::SixDShake());
}

}  // namespace engine::vcam

namespace engine::content {

bool Codec<std::shared_ptr<const vcam::NoiseProfile>>::Read(
    std::shared_ptr<const vcam::NoiseProfile>& out, const Json& j, ReadContext& ctx,
    const std::string& ptr) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return ctx.Fail(ptr, "expected a noise profile's name or null");
    auto& library = vcam::NoiseProfileLibrary::Instance();
    // An unknown name leaves `out` null as well as failing, while a value of the wrong kind fails
    // before `out` is touched.
    out = library.Find(j.get<std::string>());
    if (!out)
        return ctx.Fail(ptr, "no noise profile named '" + j.get<std::string>() +
                                 "' (known: " + library.Names() + ")");
    return true;
}

Json Codec<std::shared_ptr<const vcam::NoiseProfile>>::Write(
    const std::shared_ptr<const vcam::NoiseProfile>& v, WriteContext&) {
    return v ? Json(v->name) : Json();
}

}  // namespace engine::content
