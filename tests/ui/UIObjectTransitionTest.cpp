/*
 * Steps a UI transition component through scale, fade and slide entrances and exits, checking its
 * pose, alpha, active flag and log output at chosen frames. Each fixture test passes its settings
 * to `Make`, which applies them while the element is inactive; activation then works out the slide
 * points and puts the element in its starting pose. From there a test calls the turn-on and
 * turn-off methods itself, or sets `turnOnAtStart` and lets activation schedule the entrance.
 * `Run` advances time in steps of 1/60 s, so a default half-second transition takes 30 frames, and
 * checks just before or after an event are placed by single frames.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "TransitionFixture.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/MethodRegistry.h"
#include "engine/tween/Curve.h"
#include "engine/ui/Image.h"
#include "ui/UiTypes.h"

using engine::LogLevel;
using engine::tween::Curve;
using engine::tween::Ease;
using uitest::TransitionFixture;

namespace {

// The expected warning texts, matched against the log with their exact wording and spacing, so a
// change to the component's messages has to be repeated here.
constexpr char kNoInPoint[] = "Assign a 'customSlideInPoint' to use custom slide mode !";
constexpr char kNoImage[] =
    "If you want to fade this object, you need to add image component on it!";

// Created at world (540, 300, 0): 660 below the centre of the 1920-high canvas.
constexpr glm::vec2 kAt{0.0f, -660.0f};
// The same point as `kAt` in world units: x = 1080 / 2 = 540 and y = 1920 / 2 - 660 = 300.
constexpr glm::vec3 kWorldAt{540.0f, 300.0f, 0.0f};

// Reads x alone, which is enough for following progress; tests that care about all three axes
// compare the whole vector.
float ScaleOf(const UIObjectTransition* t) {
    return t->transform()->localScale().x;
}
glm::vec3 PosOf(const UIObjectTransition* t) {
    return t->transform()->position();
}
// Needs an element made with `withImage` set, since the component pointer is used without a null
// check.
float AlphaOf(const UIObjectTransition* t) {
    return t->GetComponent<engine::Image>()->color().a;
}
bool Active(const UIObjectTransition* t) {
    return t->gameObject()->activeSelf();
}

// Compares axis by axis so that a failure names the axis. Near 2420, the farthest coordinate used
// here, neighbouring floats are about 0.00024 apart, so the tolerance leaves room for only a few
// rounding steps.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// --- Scale ---------------------------------------------------------------------------

TEST_F(TransitionFixture, DefaultsWaitAtZeroScaleThenGrowToOneInHalfASecond) {
    auto* t = Make(kAt, {400, 800}, nullptr);
    EXPECT_EQ(t->transform()->localScale(), glm::vec3(0.0f));
    // Well past the one-second delay of a scheduled entrance, so an unwanted one would have shown
    // by now.
    Run(3.0f);
    EXPECT_EQ(t->transform()->localScale(), glm::vec3(0.0f));  // nothing scheduled

    t->TurnOnTransition();
    Run(0.25f);
    EXPECT_GT(ScaleOf(t), 0.1f);
    EXPECT_LT(ScaleOf(t), 1.0f);
    Run(0.25f);
    ExpectNear(t->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(TransitionFixture, TurnOnAtStartBeginsAfterTheDelayAndEndsHalfASecondLater) {
    // Moves the clock off zero first, which proves the delay is counted from activation and not
    // from the start of the runtime.
    Run(0.5f);  // activated at t = 0.5 s
    auto* t = Make(kAt, {400, 800}, [](UIObjectTransition& s) {
        s.turnOnAtStart = true;
        s.turnOnScaleValue = 1.5f;
    });
    // 59 frames, one short of the delay, so the scale must still be exactly zero.
    Run(1.0f - uitest::kDt);
    EXPECT_EQ(ScaleOf(t), 0.0f);
    // Three frames carry the clock to frame 62 after activation, just past the one-second mark
    // with room for the frame on which the call fires. The next 30 frames then cover the whole
    // growth.
    Run(3 * uitest::kDt);
    EXPECT_GT(ScaleOf(t), 0.0f);
    Run(0.5f);
    EXPECT_NEAR(ScaleOf(t), 1.5f, 1e-4f);
}

TEST_F(TransitionFixture, ScaleExitShrinksToZeroAndStaysActive) {
    auto* t = Make(kAt, {400, 800}, nullptr);
    t->TurnOnTransition();
    Run(0.5f);
    t->TurnOffTransition();
    Run(0.5f);
    EXPECT_EQ(t->transform()->localScale(), glm::vec3(0.0f));
    EXPECT_TRUE(Active(t));
}

TEST_F(TransitionFixture, SecondScheduledTurnOnSnapsToZeroAndGrowsAgain) {
    auto* t = Make(kAt, {400, 800}, nullptr);
    // Deactivated first so that the flag set next is already in place when `TurnOnTransition`
    // enables the element again; enabling is what schedules the second call.
    t->gameObject()->SetActive(false);
    t->turnOnAtStart = true;
    t->TurnOnTransition();  // enables (scheduling another call in 1 s) and grows at once
    Run(0.5f);
    EXPECT_NEAR(ScaleOf(t), 1.0f, 1e-4f);
    // Ends at frame 61 after enabling. The first growth finished at frame 30, so a scale below one
    // half can only come from a restart.
    Run(0.5f + uitest::kDt);
    EXPECT_LT(ScaleOf(t), 0.5f);  // the scheduled call restarted the growth from zero
    Run(0.5f);
    EXPECT_NEAR(ScaleOf(t), 1.0f, 1e-4f);
}

// --- Eases ---------------------------------------------------------------------------

TEST_F(TransitionFixture, CustomCurveReplacesTheEaseOfScaleTweens) {
    // Reaches the end value at half time and holds it.
    Curve early({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // Both elements share the linear ease and the one-second duration, leaving the curve as the
    // only difference: at half time the curve gives 1 while the plain ease gives 0.5.
    auto* curved = Make(kAt, {400, 800}, [&](UIObjectTransition& s) {
        s.animEase = Ease::Linear;
        s.useCustomAnimCurve = true;
        s.customAnimCurve = early;
        s.turnOnDuration = 1.0f;
    });
    auto* linear = Make(kAt, {400, 800}, [](UIObjectTransition& s) {
        s.animEase = Ease::Linear;
        s.turnOnDuration = 1.0f;
    });
    curved->TurnOnTransition();
    linear->TurnOnTransition();
    Run(0.5f);
    EXPECT_NEAR(ScaleOf(curved), 1.0f, 1e-3f);
    EXPECT_NEAR(ScaleOf(linear), 0.5f, 1e-3f);
}

TEST_F(TransitionFixture, FadeKeepsTheDefaultEaseWhateverAnimEaseSays) {
    auto* t = Make(
        kAt, {400, 800},
        [](UIObjectTransition& s) {
            s.turnOnTransition = TransitionType::Fade;
            s.animEase = Ease::Linear;
            s.turnOnDuration = 1.0f;
        },
        true);
    t->TurnOnTransition();
    Run(0.5f);
    // The eased value is compared with the alpha directly, without scaling, because this fade runs
    // from 0 to the default end value of 1.
    EXPECT_NEAR(AlphaOf(t), engine::tween::EaseValue(engine::tween::kBuiltInDefaultEase, 0.5f),
                1e-3f);
}

// --- Fade ----------------------------------------------------------------------------

TEST_F(TransitionFixture, FadeInStartsTransparentAtFullScaleAndKeepsTheColour) {
    auto* t = Make(
        kAt, {400, 800},
        [](UIObjectTransition& s) {
            s.turnOnTransition = TransitionType::Fade;
            s.turnOffTransition = TransitionType::Fade;
            s.turnOnFadeValue = 0.8f;
        },
        true);
    // A fade entrance hides the element by alpha alone, so its scale stays at one, unlike the zero
    // scale of a waiting scale entrance. The image's own half alpha is replaced by zero while its
    // red is kept.
    EXPECT_EQ(t->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(t->GetComponent<engine::Image>()->color(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));

    t->TurnOnTransition();
    Run(0.25f);
    EXPECT_GT(AlphaOf(t), 0.0f);
    EXPECT_LT(AlphaOf(t), 0.8f);
    Run(0.25f);
    EXPECT_NEAR(AlphaOf(t), 0.8f, 1e-4f);

    t->TurnOffTransition();
    Run(0.5f);
    EXPECT_NEAR(AlphaOf(t), 0.0f, 1e-4f);
    EXPECT_TRUE(Active(t));
}

TEST_F(TransitionFixture, FadeWithoutAnImageWarnsAndLeavesTheElementAsItIs) {
    auto* t = Make(kAt, {400, 800}, [](UIObjectTransition& s) {
        s.turnOnTransition = TransitionType::Fade;
        s.turnOffTransition = TransitionType::Fade;
    });
    t->TurnOnTransition();
    t->TurnOffTransition();
    Run(1.0f);
    // One warning for each call; activation adds none, although the entrance is already a fade
    // then.
    EXPECT_EQ(log->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, kNoImage));
    EXPECT_TRUE(Active(t));
    EXPECT_EQ(t->transform()->localScale(), glm::vec3(1.0f));
}

// --- Slide ---------------------------------------------------------------------------

struct SlideCase {
    SlideDirection direction;
    glm::vec2 size;
    // Screen extent plus element extent along the direction: 1920 + 800 = 2720 vertically and 1080
    // + 600 = 1680 horizontally. For Down the point is y = 300 - 2720 = -2420.
    glm::vec3 offset;  // from the creation point
};

// Has no default case, so a compiler can point out an enumerator that is added later. The results
// also serve as test name suffixes, which GoogleTest requires to be unique and made of letters,
// digits or underscores.
const char* DirectionName(SlideDirection d) {
    switch (d) {
        case SlideDirection::Down:
            return "Down";
        case SlideDirection::Up:
            return "Up";
        case SlideDirection::Left:
            return "Left";
        case SlideDirection::Right:
            return "Right";
        case SlideDirection::Custom:
            return "Custom";
    }
    return "Unknown";
}

// Has to stay in the namespace of `SlideCase`, because GoogleTest finds it by argument-dependent
// lookup; otherwise a failure would print the raw bytes of the case.
void PrintTo(const SlideCase& c, std::ostream* out) {
    *out << DirectionName(c.direction);
}

// Takes only the parameter interface, since the fixture already derives from `::testing::Test` and
// `TestWithParam` would bring in that base a second time.
class SlidePoints : public TransitionFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlidePoints, LieOneScreenAndOneRectangleAwayInTheirDirection) {
    const SlideCase c = GetParam();
    auto* t = Make(kAt, c.size, [&](UIObjectTransition& s) {
        s.turnOnTransition = TransitionType::Slide;
        s.slideInFrom = c.direction;
        s.slideOutTo = c.direction;
    });
    ExpectNear(t->InitPos(), kWorldAt);
    ExpectNear(t->BeforeSlidePos(), kWorldAt + c.offset);
    ExpectNear(t->AfterSlidePos(), kWorldAt + c.offset);
    ExpectNear(PosOf(t), kWorldAt + c.offset);  // parked for the entrance
}

// The widths differ between vertical and horizontal cases, so using the wrong dimension changes
// the result. The Custom case assigns no points and therefore expects a zero offset: both slide
// points fall back to the creation point.
INSTANTIATE_TEST_SUITE_P(
    Directions, SlidePoints,
    ::testing::Values(SlideCase{SlideDirection::Down, {400, 800}, {0, -2720, 0}},
                      SlideCase{SlideDirection::Up, {400, 800}, {0, 2720, 0}},
                      SlideCase{SlideDirection::Left, {600, 800}, {-1680, 0, 0}},
                      SlideCase{SlideDirection::Right, {600, 800}, {1680, 0, 0}},
                      SlideCase{SlideDirection::Custom, {600, 800}, {0, 0, 0}}),
    [](const auto& info) { return std::string(DirectionName(info.param.direction)); });

TEST_F(TransitionFixture, CustomSlideWithoutPointsWarnsForEach) {
    // The result is ignored because activation alone gives the warnings. The entrance keeps its
    // default kind, which shows that slide points are worked out even when no slide is selected.
    Make(kAt, {400, 800}, [](UIObjectTransition& s) {
        s.slideInFrom = SlideDirection::Custom;
        s.slideOutTo = SlideDirection::Custom;
    });
    EXPECT_EQ(log->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, kNoInPoint));
}

TEST_F(TransitionFixture, CustomSlidePointsAreTheirTransformsPositions) {
    auto* from = engine::GameObject::Create("From")->transform();
    auto* to = engine::GameObject::Create("To")->transform();
    // Placed before `Make`, so the points are already where they belong when activation looks at
    // them.
    from->SetPosition({10, 20, 0});
    to->SetPosition({-30, 40, 0});
    auto* t = Make(kAt, {400, 800}, [&](UIObjectTransition& s) {
        s.turnOnTransition = TransitionType::Slide;
        s.slideInFrom = SlideDirection::Custom;
        s.customSlideInPoint = from;
        s.slideOutTo = SlideDirection::Custom;
        s.customSlideOutPoint = to;
    });
    ExpectNear(t->BeforeSlidePos(), {10, 20, 0});
    ExpectNear(t->AfterSlidePos(), {-30, 40, 0});
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
}

TEST_F(TransitionFixture, SlideInReturnsToTheCreationPoint) {
    auto* t = Make(kAt, {400, 800}, [](UIObjectTransition& s) {
        s.turnOnTransition = TransitionType::Slide;
        s.slideInFrom = SlideDirection::Down;
    });
    t->TurnOnTransition();
    Run(0.25f);
    // Halfway through, y must lie strictly between the entrance point at -2420 and the creation
    // point at 300, which rules out both a jump to the end and a slide that never started.
    EXPECT_LT(PosOf(t).y, kWorldAt.y);
    EXPECT_GT(PosOf(t).y, kWorldAt.y - 2720.0f);
    Run(0.25f);
    ExpectNear(PosOf(t), kWorldAt);
}

TEST_F(TransitionFixture, SlideExitEndsOffScreenThenParksInactiveAtTheEntrancePoint) {
    auto* t = Make(kAt, {600, 800}, [](UIObjectTransition& s) {
        s.turnOnTransition = TransitionType::Slide;
        s.turnOffTransition = TransitionType::Slide;
        s.slideInFrom = SlideDirection::Down;
        s.slideOutTo = SlideDirection::Left;
    });
    t->TurnOnTransition();
    Run(0.5f);
    t->TurnOffTransition();
    // Stops at frame 29 of 30: still active and already left of the start. The single frame that
    // follows must finish the slide, deactivate the element and move it to the entrance point.
    Run(0.5f - uitest::kDt);
    EXPECT_TRUE(Active(t));
    EXPECT_LT(PosOf(t).x, kWorldAt.x);
    Run(uitest::kDt);
    EXPECT_FALSE(Active(t));
    ExpectNear(PosOf(t), t->BeforeSlidePos());
    // Parking moves the element but not the stored exit point, which stays at x = 540 - 1680 =
    // -1140.
    ExpectNear(t->AfterSlidePos(), kWorldAt - glm::vec3(1680, 0, 0));
}

// The won and lost panels come in by scale and leave by slide: the second entrance of a
// session must bring them back where they belong, not leave them parked off-screen.
const char* KindName(TransitionType kind) {
    return kind == TransitionType::Scale  ? "Scale"
           : kind == TransitionType::Fade ? "Fade"
                                          : "Slide";
}

}  // namespace

// Found by GoogleTest beside the enum, so the test list names the kind instead of its bytes.
void PrintTo(TransitionType kind, std::ostream* out) {
    *out << KindName(kind);
}

namespace {

class EntranceAfterSlideExit : public TransitionFixture,
                               public ::testing::WithParamInterface<TransitionType> {};

TEST_P(EntranceAfterSlideExit, StartsFromTheCreationPoint) {
    const TransitionType entrance = GetParam();
    auto* t = Make(
        kAt, {600, 800},
        [entrance](UIObjectTransition& s) {
            s.turnOnTransition = entrance;
            s.turnOffTransition = TransitionType::Slide;
            s.slideInFrom = SlideDirection::Down;
            s.slideOutTo = SlideDirection::Up;
        },
        /*withImage=*/true);
    // The first round enters from a fresh element; the second and third enter after a slide exit
    // has parked it below the screen at y = -2420.
    for (int round = 0; round < 3; ++round) {
        t->TurnOnTransition();
        Run(0.5f);
        ExpectNear(PosOf(t), kWorldAt);
        EXPECT_NEAR(ScaleOf(t), 1.0f, 1e-3f) << "round " << round;
        t->TurnOffTransition();
        Run(0.5f);
        // Fatal, because reactivating an element that never went inactive would prove nothing
        // about the next entrance.
        ASSERT_FALSE(Active(t));
        t->gameObject()->SetActive(true);  // the view shows it again
        // Checked before the next `TurnOnTransition`: reactivation alone has to undo the parking,
        // since a scale or fade entrance does not move the element.
        ExpectNear(PosOf(t), kWorldAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EntranceAfterSlideExit,
                         ::testing::Values(TransitionType::Scale, TransitionType::Fade),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST_F(TransitionFixture, SlidePointsAreKeptWhenTheScreenChanges) {
    auto* t = Make(kAt, {400, 800}, [](UIObjectTransition& s) {
        s.turnOnAtStart = true;
        s.turnOnTransition = TransitionType::Slide;
        s.slideInFrom = SlideDirection::Down;
    });
    // One second of delay plus half a second of sliding.
    Run(1.5f);
    ExpectNear(PosOf(t), kWorldAt);
    const glm::vec3 before = t->BeforeSlidePos();

    t->gameObject()->SetActive(false);
    // The size changes while the element is inactive, and a few frames pass before it returns, so
    // its next activation happens under the new size. Points worked out afresh for 1280 high would
    // not match the saved one.
    runtime.input().SetScreenSize(720, 1280);
    Run(0.1f);
    t->gameObject()->SetActive(true);
    ExpectNear(t->BeforeSlidePos(), before);
    ExpectNear(PosOf(t), before);  // slides in again from the same point
    // `turnOnAtStart` is still set, so the reactivation scheduled another entrance with the same
    // timing as the first.
    Run(1.5f);
    ExpectNear(PosOf(t), t->InitPos());
}

// --- Values outside the enums ---------------------------------------------------------

TEST_F(TransitionFixture, UnknownKindsLogAnErrorNamingTheValue) {
    auto* t = Make(kAt, {400, 800}, [](UIObjectTransition& s) {
        s.turnOnTransition = static_cast<TransitionType>(7);
        s.turnOffTransition = static_cast<TransitionType>(-1);
    });
    // Fatal, because the next check reads the last log entry, which has to exist.
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);  // from the start pose
    EXPECT_NE(log->entries.back().text.find("turnOnTransition 7"), std::string::npos);
    // Recorded instead of assumed, as the requirement is only that the two calls leave the scale
    // unchanged.
    const glm::vec3 scale = t->transform()->localScale();

    t->TurnOnTransition();
    t->TurnOffTransition();
    Run(1.0f);
    // One error from activation and one from each call. The exit ran last, so the newest entry
    // must name its value, -1.
    ASSERT_EQ(log->Count(LogLevel::Error), 3u);
    EXPECT_NE(log->entries.back().text.find("turnOffTransition -1"), std::string::npos);
    EXPECT_EQ(t->transform()->localScale(), scale);
    EXPECT_TRUE(Active(t));
}

// --- Registration --------------------------------------------------------------------

TEST(UiContentTypes, NameTheTransitionAndItsDelayedCall) {
    // Has to come before the lookups, which search registries shared by the whole process; no
    // fixture or runtime is needed.
    RegisterUiContentTypes();
    const auto* type = engine::content::TypeRegistry::Instance().Find("UIObjectTransition");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& field : type->fields)
        names.push_back(field.name);
    // Compares names and order, so renaming, adding or moving a registered field fails here and
    // this list has to follow.
    EXPECT_EQ(names,
              (std::vector<std::string>{"turnOnAtStart", "turnOnDelayTime", "animEase",
                                        "useCustomAnimCurve", "customAnimCurve", "turnOnTransition",
                                        "turnOnScaleValue", "slideInFrom", "customSlideInPoint",
                                        "turnOnFadeValue", "turnOnDuration", "turnOffTransition",
                                        "slideOutTo", "customSlideOutPoint", "turnOffDuration"}));
    // Belongs to no game object; it serves only to tell the registry which type to search for the
    // method name.
    UIObjectTransition loose;
    EXPECT_NE(engine::MethodRegistry::Instance().Find(loose, "TurnOnTransition"), nullptr);
}

}  // namespace
