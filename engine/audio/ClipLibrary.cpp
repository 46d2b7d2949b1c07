/*
 * Turns clip fields in content into shared clips and back: Read looks the name up in the one
 * process-wide library, and Write stores only the clip's name, or null for no clip.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/content/ReadContext.h"

namespace engine::audio {

ClipLibrary& ClipLibrary::Instance() {
    static ClipLibrary library;
    return library;
}

}  // namespace engine::audio

namespace engine::content {

bool Codec<std::shared_ptr<const audio::AudioClip>>::Read(
    std::shared_ptr<const audio::AudioClip>& out, const Json& j, ReadContext& ctx,
    const std::string& ptr) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return ctx.Fail(ptr, "expected a clip name or null");
    out = audio::ClipLibrary::Instance().Find(j.get<std::string>());
    // The lookup has already replaced `out`, so an unknown name leaves it null, while a value of
    // the wrong type leaves it as it was.
    if (!out)
        return ctx.Fail(ptr, "no clip named '" + j.get<std::string>() +
                                 "' (known: " + audio::ClipLibrary::Instance().Names() + ")");
    return true;
}

Json Codec<std::shared_ptr<const audio::AudioClip>>::Write(
    const std::shared_ptr<const audio::AudioClip>& v, WriteContext&) {
    return v ? Json(v->name) : Json();
}

}  // namespace engine::content
