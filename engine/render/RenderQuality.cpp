/*
 * Maps a quality request and the GL renderer string to a quality level, and converts levels and
 * requests to and from words. An explicit request decides by itself; only Auto looks at the
 * renderer string.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::render {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // These names must stay in lower case, as they are searched for in the lowered string.
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

RenderQuality ChooseQuality(QualityRequest request, std::string_view glRenderer) {
    switch (request) {
        case QualityRequest::Low:
            return RenderQuality::Low;
        case QualityRequest::High:
            return RenderQuality::High;
        case QualityRequest::Auto:
            break;
    }
    return IsSoftwareRasteriser(glRenderer) ? RenderQuality::Low : RenderQuality::High;
}

const char* QualityName(RenderQuality quality) {
    return quality == RenderQuality::Low ? "low" : "high";
}

// The match is exact and case-sensitive, so "Low" gives nothing.
std::optional<QualityRequest> ParseQualityRequest(std::string_view word) {
    if (word == "auto") return QualityRequest::Auto;
    if (word == "low") return QualityRequest::Low;
    if (word == "high") return QualityRequest::High;
    return std::nullopt;
}

}  // namespace engine::render
