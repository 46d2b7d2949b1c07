// The coin shower of the won screen: when the reward is paid, when the coins appear, where
// they scatter, when they land and go, when the count-up runs, and how the gold icon punches.
#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/MethodRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "tests/economy/WonScreenFixture.h"

namespace economytest {
namespace {

constexpr float kDelay = 0.5f;    // the claim's delay, D
constexpr float kLanded = 1e-3f;  // pixels from the target that count as arrived

// One coin followed frame by frame from its first frame.
struct CoinTrack {
    // Reads as null once the coin has been destroyed, which is how TrackedFrame learns that the
    // coin is gone.
    engine::Ref<engine::Transform> coin;
    // Like the optional times below, this is in seconds since the claim, read at the end of a
    // frame.
    double appeared = 0.0;
    std::optional<double> scattered;  // first frame at full size
    std::optional<double> landed;
    std::optional<double> gone;
    glm::vec3 scatterPoint{0.0f};  // local, at `scattered`
    // World position on the last frame the coin was alive. It keeps its value after the coin is
    // destroyed, so a test can still ask where the flight ended.
    glm::vec3 lastWorld{0.0f};
};

// Adds a timeline of the coins and the count-up to the won screen fixture. A test calls Open, then
// Claim, then Track or TrackedFrame. Frames run through plain Frame are not recorded, and the
// recorded times mean nothing before Claim has set their zero.
class CurrencyAnimationHandlerTest : public WonScreenTest {
protected:
    // Claims by name, as the won panel's content does, and remembers when.
    void Claim(float delay) {
        // The method is found by its name as a string, so renaming it in the handler breaks this
        // lookup without a compile error. A failed ASSERT here leaves Claim but not the test that
        // called it.
        const engine::MethodInfo* method = engine::MethodRegistry::Instance().Find(
            *Handler(), "ClaimCurrencyGroupAnimationDelayed");
        ASSERT_NE(method, nullptr);
        ASSERT_EQ(method->argKind, engine::MethodArgKind::Float);
        // The zero of the timeline: Since() subtracts this from the current time.
        claimed = now;
        method->call(*Handler(), delay);
    }
    double Since() const { return now - claimed; }
    CoinTrack Follow(engine::Transform* coin) const {
        CoinTrack track;
        track.coin = coin;
        track.appeared = Since();
        return track;
    }

    // One frame, then what it did to the coins and the count-up.
    void TrackedFrame() {
        // The frame runs first and the sampling follows, so a recorded time is that of the end of
        // the frame in which the event became visible. New coins are added before the sampling
        // loop, so a coin is already sampled on the frame it appears.
        Frame();
        for (engine::Transform* coin : Coins()) {
            if (std::none_of(tracks.begin(), tracks.end(),
                             [coin](const CoinTrack& t) { return t.coin == coin; }))
                tracks.push_back(Follow(coin));
        }
        // Looked up anew on each tracked frame because a test may destroy the icon in mid-flight.
        // Without an icon there is no target, and `landed` stays empty.
        engine::Transform* icon = TransformOf("goldIcon");
        const std::optional<glm::vec3> target =
            icon ? std::optional(icon->position()) : std::nullopt;
        for (CoinTrack& t : tracks) {
            // The first frame without the coin sets `gone`. The `continue` keeps the destroyed
            // coin from being dereferenced and leaves lastWorld at its last living value.
            if (!t.coin) {
                if (!t.gone) t.gone = Since();
                continue;
            }
            t.lastWorld = t.coin->position();
            // Exact equality, so a coin that is still growing does not count. The local position
            // has to be taken on this same frame, because the flight then carries the coin away
            // from its scatter point.
            if (!t.scattered && t.coin->localScale() == glm::vec3(1.5f)) {
                t.scattered = Since();
                t.scatterPoint = t.coin->localPosition();
            }
            // Measured against where the icon is now, not where the coin was sent. If a test moves
            // the icon during the flight, `landed` can stay empty, and lastWorld is the value to
            // check.
            if (!t.landed && target && glm::distance(t.lastWorld, *target) < kLanded)
                t.landed = Since();
        }
        const std::string text = GoldText();
        // A balance is shown with a leading '$' and the count-up writes bare digits, so the first
        // text without the sign marks its start. Text that is still empty does not count.
        if (!countStarted && !text.empty() && text[0] != '$') countStarted = Since();
        // 500 is the 480 that Open stores plus the reward of 20. A test with other amounts would
        // never see this set.
        if (!countEnded && text == "500") countEnded = Since();
    }
    void Track(float seconds) {
        // Rounded rather than truncated, because a quotient a hair under a whole number would
        // otherwise lose a frame.
        for (auto frames = static_cast<int>(std::lround(seconds / kDt)); frames > 0; --frames)
            TrackedFrame();
    }

    // The won screen with 480 gold stored and a first level paying 20, past its first frame.
    void Open(const WonScreen& screen = {}) {
        // The order matters: the manager takes its balances from the store when it is created, and
        // the panel reads the store as the screen loads, so the gold has to be saved before both.
        SaveManager::SaveValue("gold", 480.0f);
        Manager();
        Load(screen);
        Frame();
    }

    double claimed = 0.0;
    std::vector<CoinTrack> tracks;
    std::optional<double> countStarted;
    std::optional<double> countEnded;
};

TEST_F(CurrencyAnimationHandlerTest, WithDefaultsTheCoinsLandAsTheCountUpStarts) {
    Open();
    Claim(kDelay);
    EXPECT_EQ(StoredGold(), 500.0f) << "paid at the claim";

    // Stops two frames short of the delay, so rounding cannot let a coin in before the check for
    // none.
    Track(kDelay - 2 * kDt);
    EXPECT_TRUE(tracks.empty());
    Track(4.5f);

    ASSERT_EQ(tracks.size(), 5u);
    for (const CoinTrack& t : tracks) {
        // Events are seen only at frame ends, so a time can be up to a frame late. The extra half
        // frame absorbs rounding.
        EXPECT_NEAR(t.appeared, kDelay, 1.5 * kDt);
        ASSERT_TRUE(t.scattered && t.landed && t.gone);
        EXPECT_NEAR(*t.scattered, kDelay + 1.0, 1.5 * kDt);
        // One second of scatter and two of flight follow the delay, and the arrivals may spread
        // over a further 0.2 s: between 3.5 and 3.7 s after the claim for a delay of 0.5.
        EXPECT_GE(*t.landed, kDelay + 3.0 - 1.5 * kDt);
        EXPECT_LE(*t.landed, kDelay + 3.2 + 1.5 * kDt);
        EXPECT_NEAR(*t.gone - *t.landed, 0.15, 1.5 * kDt);
    }
    EXPECT_TRUE(Coins().empty());
    ASSERT_TRUE(countStarted && countEnded);
    EXPECT_NEAR(*countStarted, kDelay + 3.0, 1.5 * kDt);
    EXPECT_NEAR(*countEnded, kDelay + 3.5, 1.5 * kDt);
    EXPECT_EQ(StoredGold(), 500.0f);
    EXPECT_EQ(TransformOf("goldIcon")->localScale(), glm::vec3(1.2f));
}

TEST_F(CurrencyAnimationHandlerTest,
       ACoinStartsInvisibleAtTheStartPointAndGrowsToTheReferenceSize) {
    Open();
    Claim(0.0f);
    TrackedFrame();
    ASSERT_EQ(tracks.size(), 5u);
    for (const CoinTrack& t : tracks) {
        EXPECT_EQ(t.coin->localScale(), glm::vec3(0.0f));
        EXPECT_EQ(t.coin->localPosition(), TransformOf("start")->localPosition());
        EXPECT_EQ(t.coin->parent(), TransformOf("canvas"));
    }
    EXPECT_FALSE(Named("coin")->activeSelf()) << "the reference stays hidden";
    // Halfway through the one-second scatter. The wide bounds ask only that the coin has grown and
    // is not yet full size, whatever the easing curve.
    Track(0.5f);
    for (const CoinTrack& t : tracks) {
        const float s = t.coin->localScale().x;
        EXPECT_GT(s, 0.5f);
        EXPECT_LT(s, 1.5f);
    }
}

TEST_F(CurrencyAnimationHandlerTest, NoCoinsStillPaysAndCountsUp) {
    Open({.handler = {{"levelEndClaimedIconCount", 0}}});
    Claim(kDelay);
    EXPECT_EQ(StoredGold(), 500.0f);
    Track(4.0f);
    EXPECT_TRUE(tracks.empty());
    ASSERT_TRUE(countStarted && countEnded);
    // The count-up is timed by the durations and not by a coin landing, so it starts at 0.5 + 3.0
    // = 3.5 s even without coins.
    EXPECT_NEAR(*countStarted, kDelay + 3.0, 1.5 * kDt);
    EXPECT_EQ(GoldText(), "500");
}

TEST_F(CurrencyAnimationHandlerTest, TheDelaysAddUpWithTheAuthoredDurations) {
    Open({.handler = {{"explodeAnimDuration", 0.5}, {"moveToTargetAnimDuration", 1.0}}});
    Claim(0.25f);
    Track(2.5f);
    ASSERT_EQ(tracks.size(), 5u);
    for (const CoinTrack& t : tracks) {
        ASSERT_TRUE(t.landed);
        // 0.25 delay + 0.5 scatter + 1.0 flight = 1.75 s. The 0.2 s spread of the arrivals does
        // not shrink with the shorter durations, hence 1.95 as the upper end.
        EXPECT_GE(*t.landed, 1.75 - 1.5 * kDt);
        EXPECT_LE(*t.landed, 1.95 + 1.5 * kDt);
    }
    ASSERT_TRUE(countStarted);
    EXPECT_NEAR(*countStarted, 1.75, 1.5 * kDt);
}

struct ScatterCase {
    const char* name;
    glm::vec3 offset;
    glm::vec3 expected;  // canvas units, in the coins' parent
};

void PrintTo(const ScatterCase& c, std::ostream* out) {
    *out << c.name;
}

class ZeroForceTest : public CurrencyAnimationHandlerTest,
                      public ::testing::WithParamInterface<ScatterCase> {};

// The start point is at (-100, -300); the offset moves the scatter against it, never in z.
TEST_P(ZeroForceTest, ScattersEveryCoinOntoTheStartPointLessTheOffset) {
    const ScatterCase& c = GetParam();
    // Zero force takes the randomness out of the scatter, so the points can be compared exactly.
    Open({.handler = {{"explodeAnimForceAmount", 0.0},
                      {"goldPosOffset", {c.offset.x, c.offset.y, c.offset.z}}}});
    Claim(0.0f);
    Track(1.2f);
    ASSERT_EQ(tracks.size(), 5u);
    for (const CoinTrack& t : tracks) {
        ASSERT_TRUE(t.scattered);
        EXPECT_EQ(t.scatterPoint, c.expected);
    }
    // The interface follows the moved transform instead of laying the coin out anew.
    auto* rect = tracks[0].coin->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(tracks[0].coin->localPosition()));
}

// With the offset (30, -40, 7) the point is -100 - 30 = -130 and -300 + 40 = -260, and the 7 in z
// has no effect.
INSTANTIATE_TEST_SUITE_P(Offsets, ZeroForceTest,
                         ::testing::Values(ScatterCase{"NoOffset", {0, 0, 0}, {-100, -300, 0}},
                                           ScatterCase{"Offset", {30, -40, 7}, {-130, -260, 0}}),
                         [](const ::testing::TestParamInfo<ScatterCase>& info) {
                             return info.param.name;
                         });

TEST_F(CurrencyAnimationHandlerTest, CoinsScatterRandomlyWithinTheForceAroundTheStartPoint) {
    Open({.handler = {{"explodeAnimForceAmount", 150.0}, {"levelEndClaimedIconCount", 12}}});
    Claim(0.0f);
    Track(1.2f);
    ASSERT_EQ(tracks.size(), 12u);
    const glm::vec3 start(-100.0f, -300.0f, 0.0f);
    float farthest = 0.0f;
    for (const CoinTrack& t : tracks) {
        ASSERT_TRUE(t.scattered);
        EXPECT_EQ(t.scatterPoint.z, 0.0f);
        const float distance = glm::distance(t.scatterPoint, start);
        EXPECT_LE(distance, 150.0f + 1e-3f);
        farthest = std::max(farthest, distance);
    }
    // It takes just one coin beyond a third of the force to pass, so the larger number of coins
    // makes a chance failure less likely.
    EXPECT_GT(farthest, 50.0f) << "the force scales the scatter";
    EXPECT_NE(tracks[0].scatterPoint, tracks[1].scatterPoint);
}

TEST_F(CurrencyAnimationHandlerTest, CoinsFlyToWhereTheIconIsWhenTheirFlightStarts) {
    Open();
    auto* icon = Named("goldIcon")->GetComponent<engine::RectTransform>();
    Claim(0.0f);
    Track(0.5f);  // scattering
    icon->SetAnchoredPosition({-200.0f, 600.0f});
    const glm::vec3 destination = icon->transform()->position();
    // Half the 1080-wide reference on a 540-wide screen: the canvas centre plus half the units.
    EXPECT_EQ(destination, glm::vec3(270.0f - 100.0f, 480.0f + 300.0f, 0.0f));
    // Brings the time to 1.5 s, half a second after the flight began. The icon's second move must
    // not change the destination.
    Track(1.0f);  // flying
    icon->SetAnchoredPosition({300.0f, 800.0f});
    Track(2.0f);
    ASSERT_EQ(tracks.size(), 5u);
    for (const CoinTrack& t : tracks) {
        ASSERT_TRUE(t.gone);
        // Uses the last living position, because `landed` compares with the icon's present place,
        // which is no longer the destination.
        EXPECT_LT(glm::distance(t.lastWorld, destination), kLanded);
    }
}

TEST_F(CurrencyAnimationHandlerTest, TheIconPunchesAndEndsAtTheScaleItHadAtCreation) {
    Open();
    engine::Transform* icon = TransformOf("goldIcon");
    Claim(0.0f);
    // Ends a tenth of a second before the earliest landing at 3.0 s, so the scale and the tween
    // set below are in place when the punch begins.
    Track(2.9f);
    bool stretched = false;
    icon->SetLocalScale(glm::vec3(2.0f));  // whatever the icon is doing before the coins land
    engine::tween::ScaleLocal(icon, glm::vec3(3.0f), 10.0f).OnComplete([&] { stretched = true; });
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        TrackedFrame();
        // Until a coin has landed the icon is at the 2.0 or more set above, which would swamp the
        // peak of the punch.
        if (std::any_of(tracks.begin(), tracks.end(), [](const CoinTrack& t) { return t.landed; }))
            largest = std::max(largest, icon->localScale().x);
    }
    EXPECT_FALSE(stretched) << "the punch kills, it does not complete";
    // The peak must lie between 1.32 and 1.44, that is 10 to 20 percent above the 1.2 the icon was
    // created with. A punch based on the current scale of 2.0 would exceed this.
    EXPECT_GT(largest, 1.2f * 1.1f);
    EXPECT_LT(largest, 1.2f * 1.2f + 1e-4f);
    EXPECT_EQ(icon->localScale(), glm::vec3(1.2f));
    EXPECT_FALSE(tweens.IsTweening(icon));
}

struct MissingCase {
    const char* field;
    bool coins;  // whether coins still fly
    // Gold in the store afterwards: 480 if nothing was paid, 500 if the reward was.
    float stored;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.field;
}

class MissingReferenceTest : public CurrencyAnimationHandlerTest,
                             public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingReferenceTest, IsNamedInAWarningAndOnlyItsPartIsSkipped) {
    const MissingCase& c = GetParam();
    // Opened before the screen loads, so a warning counts whether it comes from loading or from
    // the claim.
    engine::ScopedLogCapture log;
    Open({.handler = {{c.field, nullptr}}});
    Claim(0.0f);
    // Outlasts the latest coin, which lands by 3.2 s and is gone 0.15 s later.
    Track(3.5f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.field));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(!tracks.empty(), c.coins);
    EXPECT_EQ(StoredGold(), c.stored);
    EXPECT_TRUE(Coins().empty());
}

// The reward goes through the currency panel, so that is the one field whose absence costs the
// payment while the coins still fly. Without any of the other three there are no coins, but the
// gold is paid.
INSTANTIATE_TEST_SUITE_P(Fields, MissingReferenceTest,
                         ::testing::Values(MissingCase{"currencyPanelView", true, 480.0f},
                                           MissingCase{"animStartPoint", false, 500.0f},
                                           MissingCase{"refCurrencyIconOnScene", false, 500.0f},
                                           MissingCase{"targetCurrencyIconOnScene", false, 500.0f}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.field);
                         });

TEST_F(CurrencyAnimationHandlerTest, ATargetDestroyedMidFlightLeavesTheCoinsToFinishAlone) {
    Open();
    Claim(0.0f);
    Track(1.5f);
    // At 1.5 s the coins are in flight, so they lose their target on the way and still have to
    // remove themselves.
    engine::Destroy(Named("goldIcon"));
    engine::ScopedLogCapture log;
    Track(2.0f);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(Coins().empty());
}

}  // namespace
}  // namespace economytest
