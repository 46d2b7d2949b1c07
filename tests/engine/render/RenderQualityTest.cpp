// The render quality chosen from the GL renderer string and the player's request.
#include <gtest/gtest.h>

#include "engine/render/GlRenderer.h"
#include "engine/render/RenderQuality.h"

namespace engine::render {
namespace {

struct QualityCase {
    const char* renderer;
    QualityRequest request;
    RenderQuality expected;
};

constexpr QualityRequest kAuto = QualityRequest::Auto;
constexpr RenderQuality kLow = RenderQuality::Low;
constexpr RenderQuality kHigh = RenderQuality::High;

// Software renderers get low quality, wherever their name stands in the string and in whatever
// case. The Radeon row also contains "LLVM", so a match on that word alone would wrongly put a
// real GPU on low.
const QualityCase kCases[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", kAuto, kLow},
    {"softpipe", kAuto, kLow},
    {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
     "driver)",
     kAuto, kLow},
    {"Google SwiftShader", kAuto, kLow},
    {"LLVMPIPE", kAuto, kLow},
    {"Mali-G78", kAuto, kHigh},
    {"Adreno (TM) 650", kAuto, kHigh},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kAuto, kHigh},
    {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", kAuto, kHigh},
    {"", kAuto, kHigh},  // unknown: a GPU is the likelier
    // The request wins either way.
    {"llvmpipe (LLVM 15.0.6, 256 bits)", QualityRequest::High, kHigh},
    {"Adreno (TM) 650", QualityRequest::Low, kLow},
    {"Adreno (TM) 650", QualityRequest::High, kHigh},
    {"softpipe", QualityRequest::Low, kLow},
};

TEST(RenderQuality, ChosenFromTheRendererUnlessRequested) {
    for (const QualityCase& c : kCases) {
        // The request is cast because a scoped enum cannot be streamed as it is.
        EXPECT_EQ(ChooseQuality(c.request, c.renderer), c.expected)
            << "'" << c.renderer << "' asked " << static_cast<int>(c.request);
    }
}

TEST(RenderQuality, RequestsReadFromTheirWords) {
    EXPECT_EQ(ParseQualityRequest("auto"), QualityRequest::Auto);
    EXPECT_EQ(ParseQualityRequest("low"), QualityRequest::Low);
    EXPECT_EQ(ParseQualityRequest("high"), QualityRequest::High);
    // Words must match exactly: a capital letter or a trailing space is enough to get an empty
    // result, which the caller can tell apart from a valid request.
    for (const char* word : {"", "Low", "medium", "high "})
        EXPECT_FALSE(ParseQualityRequest(word)) << "'" << word << "'";
}

TEST(RenderQuality, LowDropsMultisamplingAndShrinksTheShadowHighRestoresThem) {
    GlRendererConfig low = ForQuality({.width = 10, .height = 20}, RenderQuality::Low);
    EXPECT_EQ(low.width, 10);
    EXPECT_EQ(low.msaaSamples, 0);
    // Low is held only to being cheaper than high, so its shadow values can be tuned freely, while
    // the high values below are fixed exactly.
    EXPECT_LT(low.shadowMapSize, 2048);
    EXPECT_LT(low.shadowTaps, 9);
    // High is derived from the low configuration, not from a fresh one. This shows that ForQuality
    // writes all three settings itself; if it left them alone for high, the low values would
    // survive here.
    GlRendererConfig high = ForQuality(low, RenderQuality::High);
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_EQ(high.shadowMapSize, 2048);
    EXPECT_EQ(high.shadowTaps, 9);
}

}  // namespace
}  // namespace engine::render
