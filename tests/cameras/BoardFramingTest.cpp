// The board framed below the label's strip: on screens of every shape, with a tilted camera
// and an orthographic one, and again only when the screen size changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "cameras/BoardFraming.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace Vellmark::Cameras {
namespace {

using engine::Camera;
using engine::GameObject;

// The board of the shipped levels and the pieces on it.
constexpr glm::vec3 kCenter{0, 0, -0.45f};
constexpr glm::vec3 kSize{8, 13, 1.5f};

struct ScreenRect {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

class BoardFramingTest : public ::testing::Test {
protected:
    void Build(glm::ivec2 screen, glm::vec3 euler = {0, 0, 0}, bool orthographic = false) {
        runtime.input().SetScreenSize(screen.x, screen.y);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -20});
        go->transform()->SetEulerAngles(euler);
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 40;
        camera->orthographic = orthographic;
        framing = go->AddComponent<BoardFraming>();
        framing->boundsCenter = kCenter;
        framing->boundsSize = kSize;
        framing->Frame();  // it framed its default box when added
    }

    // The box's corners through the camera, in screen pixels from the bottom left.
    ScreenRect Projected() const {
        ScreenRect r;
        for (int i = 0; i < 8; ++i) {
            glm::vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            glm::vec3 p = camera->WorldToScreenPoint(kCenter + 0.5f * sign * kSize);
            EXPECT_GT(p.z, camera->nearClipPlane) << "corner " << i << " behind the near plane";
            EXPECT_LT(p.z, camera->farClipPlane) << "corner " << i << " beyond the far plane";
            r.min = glm::min(r.min, glm::vec2(p));
            r.max = glm::max(r.max, glm::vec2(p));
        }
        return r;
    }

    // Inside the free part of the screen, and touching it on both sides of one axis: the
    // board is as big as it can be.
    void ExpectFramed(glm::vec2 screen) {
        float pad = framing->padding * std::min(screen.x, screen.y);
        glm::vec2 lo(pad), hi(screen.x - pad, screen.y * (1 - framing->topMargin) - pad);
        ScreenRect r = Projected();
        constexpr float kSlack = 0.5f;  // pixels
        EXPECT_GE(r.min.x, lo.x - kSlack);
        EXPECT_GE(r.min.y, lo.y - kSlack);
        EXPECT_LE(r.max.x, hi.x + kSlack);
        EXPECT_LE(r.max.y, hi.y + kSlack);
        bool fillsWidth = r.min.x < lo.x + 1 && r.max.x > hi.x - 1;
        bool fillsHeight = r.min.y < lo.y + 1 && r.max.y > hi.y - 1;
        EXPECT_TRUE(fillsWidth || fillsHeight)
            << "board " << r.min.x << "," << r.min.y << " to " << r.max.x << "," << r.max.y;
        // Centred in the free part: as much room on either side.
        glm::vec2 room = (r.min - lo) - (hi - r.max);
        EXPECT_LT(std::abs(room.x), 1.0f);
        EXPECT_LT(std::abs(room.y), 1.0f);
    }

    engine::Runtime runtime;
    Camera* camera = nullptr;
    BoardFraming* framing = nullptr;
};

struct ScreenCase {
    const char* name;
    glm::ivec2 size;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name << " " << c.size.x << "x" << c.size.y;
}

const ScreenCase kScreens[] = {
    {"PortraitPhone", {1080, 1920}},  {"TallPhone", {1080, 2340}},
    {"SmallPhone", {540, 960}},       {"Square", {1000, 1000}},
    {"Landscape16By9", {1920, 1080}}, {"VeryWide", {3000, 600}},
    {"VeryTall", {300, 2400}},        {"Tiny", {120, 90}},
};

class FramingOnScreens : public BoardFramingTest,
                         public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FramingOnScreens, FillsTheFreePartOfThePerspectiveView) {
    Build(GetParam().size);
    ExpectFramed(GetParam().size);
}

TEST_P(FramingOnScreens, FillsTheFreePartOfATiltedView) {
    Build(GetParam().size, {12, -8, 0});
    ExpectFramed(GetParam().size);
}

TEST_P(FramingOnScreens, FillsTheFreePartOfAnOrthographicView) {
    Build(GetParam().size, {0, 0, 0}, true);
    ExpectFramed(GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Screens, FramingOnScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardFramingTest, FollowsTheScreenOnlyWhenItsSizeChanges) {
    Build({1080, 1920});
    runtime.Step(1.0f / 60);
    glm::vec3 framed = camera->transform()->position();
    // Something else (a shake, a transition) moved the camera: a frame of the same size keeps it.
    camera->transform()->SetPosition(framed + glm::vec3(0.5f, 0, 0));
    runtime.Step(1.0f / 60);
    EXPECT_EQ(camera->transform()->position(), framed + glm::vec3(0.5f, 0, 0));

    runtime.input().SetScreenSize(1920, 1080);  // the window turned landscape while playing
    runtime.Step(1.0f / 60);
    ExpectFramed({1920, 1080});
    runtime.input().SetScreenSize(1080, 1920);  // and back
    runtime.Step(1.0f / 60);
    ExpectFramed({1080, 1920});
    EXPECT_NEAR(glm::distance(camera->transform()->position(), framed), 0, 1e-4f);
}

TEST_F(BoardFramingTest, NoRoomBelowTheMarginKeepsTheLastFraming) {
    Build({1080, 1920});
    glm::vec3 framed = camera->transform()->position();
    framing->topMargin = 1;
    framing->Frame();
    EXPECT_EQ(camera->transform()->position(), framed);
}

TEST_F(BoardFramingTest, WithoutACameraItWarnsAndMovesNothing) {
    engine::ScopedLogCapture log;
    GameObject* go = GameObject::Create("Rig");
    go->AddComponent<BoardFraming>();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "BoardFraming on 'Rig' has no Camera"));
    EXPECT_EQ(go->transform()->position(), glm::vec3(0));
}

// On a virtual camera the framing moves that camera with its lens; the brain's camera shows it.
class VirtualFramingTest : public BoardFramingTest {
protected:
    void BuildVirtual(glm::ivec2 screen, glm::vec3 euler = {0, 0, 0}) {
        runtime.input().SetScreenSize(screen.x, screen.y);
        GameObject* real = GameObject::Create("Main Camera");
        real->SetTag("MainCamera");
        camera = real->AddComponent<Camera>();
        camera->fieldOfView = 75;  // the virtual camera's lens must win
        real->AddComponent<engine::vcam::CameraBrain>();
        GameObject* go = GameObject::Create("Board Camera");
        go->SetActive(false);
        go->transform()->SetPosition({0, 0, -20});
        go->transform()->SetEulerAngles(euler);
        virtualCamera = go->AddComponent<engine::vcam::VirtualCamera>();
        virtualCamera->lens.fieldOfView = 40;
        virtualCamera->lens.farClipPlane = 20;  // too near for the board: the framing pushes it
        framing = go->AddComponent<BoardFraming>();
        framing->boundsCenter = kCenter;
        framing->boundsSize = kSize;
        go->SetActive(true);
    }
    engine::vcam::VirtualCamera* virtualCamera = nullptr;
};

TEST_F(VirtualFramingTest, FramesTheVirtualCameraWithItsLensAndTheBrainShowsIt) {
    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(size.x);
        runtime.input().SetScreenSize(size.x, size.y);
        if (!virtualCamera) BuildVirtual(size, {12, -8, 0});
        runtime.Step(1.0f / 60);  // re-framed in Update, shown in LateUpdate of the same frame
        EXPECT_EQ(camera->transform()->position(), virtualCamera->transform()->position());
        EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
        EXPECT_GT(camera->farClipPlane, 20.0f);
        ExpectFramed(size);
    }
}

TEST_F(VirtualFramingTest, TheRealCameraIsLeftAloneWhenAVirtualOneDoesTheFraming) {
    BuildVirtual({1080, 1920});
    glm::vec3 framed = virtualCamera->transform()->position();
    EXPECT_NE(framed, glm::vec3(0, 0, -20)) << "framed at creation";
    EXPECT_EQ(camera->transform()->position(), glm::vec3(0)) << "until the brain shows it";
    runtime.Step(1.0f / 60);
    EXPECT_EQ(camera->transform()->position(), framed);
}

}  // namespace
}  // namespace Vellmark::Cameras
