// What a tap answers where nothing can move: the screw twists and settles, the "Blocked"
// haptic and sound play, a plank held only by its blockers nudges toward its way and back,
// and nothing that decides what can come out is touched.
#include <glm/gtc/quaternion.hpp>

#include "core/Keys.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "feedback/GameSounds.h"
#include "feedback/SFXManager.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using D = FrontChecker::DirectionEnum;
using engine::haptics::HapticTypes;

// Keeps the names of the clips it is asked to play.
class RecordingAudioDevice final : public engine::audio::AudioDevice {
public:
    void PlayOnce(const std::shared_ptr<const engine::audio::AudioClip>& clip, glm::vec3,
                  float) override {
        clips.push_back(clip->name);
    }
    void Reclaim() override {}
    size_t LiveSources() const override { return 0; }
    void SetListenerVolume(float volume) override { volume_ = volume; }
    float ListenerVolume() const override { return volume_; }
    void SetListenerPosition(glm::vec3 position) override { position_ = position; }
    glm::vec3 ListenerPosition() const override { return position_; }
    std::vector<std::string> Clips() const { return clips; }

    std::vector<std::string> clips;

private:
    float volume_ = 1.0f;
    glm::vec3 position_{0.0f};
};

// Screw S pins the small tile Under and lies beneath the plank Stuck, which has no screw of
// its own but cannot slide up while the plank Pin, held by screw P, is in its way.
class BlockedTap : public PuzzleWorld {
protected:
    BlockedTap() {
        AddFeedback();
        AddInput();
        pin = Tile("Pin", Spec({0, 3, 0}, {3, 0.9f, 0.25f}, D::Right));
        p = Screw("P", {0, 3, 0});
        under = Tile("Under", Spec({0, 0, 0}, {1, 1, 0.25f}, D::Right));
        s = Screw("S", {0, 0, 0});
        stuck = Tile("Stuck", Spec({0, 0, -0.5f}, {3, 0.9f, 0.25f}, D::Up));
        stuckModel = engine::GameObject::Create("Model", stuck->transform())->transform();
        stuckModel->SetLocalPosition({0, 0, 0.125f});
        stuck->AddBlockerTile(pin);
        s->AddBlockerTile(stuck);
        Settle();
        rest = s->model->localRotation();
        stuckHome = stuck->transform()->localPosition();
    }

    static TileSpec Spec(glm::vec3 position, glm::vec3 size, D direction) {
        TileSpec desc;
        desc.position = position;
        desc.size = size;
        desc.direction = direction;
        return desc;
    }

    void AddFeedback() {
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        auto settings = std::make_shared<VellmarkHapticManager::HapticSettings>();
        VellmarkHapticManager::HapticData screw, blocked;
        screw.hapticName = Keys::Haptics::SCREW;
        screw.hapticType = HapticTypes::LightImpact;
        blocked.hapticName = Keys::Haptics::BLOCKED;
        blocked.hapticType = HapticTypes::Selection;
        settings->hapticData = {screw, blocked};
        VellmarkHapticManager::HapticManager::I().hapticSettings = settings;

        sound = static_cast<RecordingAudioDevice*>(
            &runtime.AddSystem<engine::audio::AudioSystem>(std::make_unique<RecordingAudioDevice>())
                 .device());
        auto config = std::make_shared<Vellmark::SO::SoundConfig>();
        auto clip = std::make_shared<engine::audio::AudioClip>();
        clip->name = GameSounds::BLOCKED;
        clip->samples.assign(10, 100);
        config->allSounds = {{GameSounds::BLOCKED, 0.5f, engine::Key::None, clip}};
        SFXManager::I().soundConfig = config;
        SFXManager::I().audioListenerTr = camera->transform();
    }

    std::vector<HapticTypes> Presets() const {
        std::vector<HapticTypes> out;
        for (const auto& call : haptics->calls)
            out.push_back(call.type);
        return out;
    }
    float TwistDegrees() const {
        return glm::degrees(glm::angle(glm::inverse(rest) * s->model->localRotation()));
    }
    // How far Stuck's model is out toward its way (its local up).
    float NudgeOut() const { return stuckModel->localPosition().y; }

    TileController* pin;
    TileController* under;
    TileController* stuck;
    ScrewController* p;
    ScrewController* s;
    engine::Transform* stuckModel;
    RecordingAudioDevice* sound = nullptr;
    glm::quat rest;
    glm::vec3 stuckHome;
};

TEST_F(BlockedTap, ABlockedScrewTwistsGivesTheHapticAndSoundAndEndsAsItWas) {
    ClickLog clicks;
    const glm::vec3 position = s->transform()->position();
    const glm::quat rotation = s->transform()->rotation();

    s->OnTouch();
    EXPECT_EQ(Presets(), std::vector<HapticTypes>{HapticTypes::Selection});
    EXPECT_EQ(sound->Clips(), std::vector<std::string>{GameSounds::BLOCKED});
    float most = 0.0f;
    for (int i = 0; i < Frames(ScrewController::kWiggleDuration) + 2; ++i) {
        Step();
        most = std::max(most, TwistDegrees());
        EXPECT_EQ(s->transform()->position(), position) << "the colliders' object stays put";
        EXPECT_EQ(s->transform()->rotation(), rotation);
    }
    EXPECT_GT(most, ScrewController::kWiggleDegrees / 3) << "a twist the player can see";
    EXPECT_FALSE(s->Wiggling());
    EXPECT_EQ(s->model->localRotation(), rest);

    EXPECT_TRUE(clicks.screws.empty()) << "the guides and the autoplay hear nothing";
    EXPECT_FALSE(s->CanComeOut());
    EXPECT_FALSE(s->Unscrewing());
    for (const auto& collider : s->colliders_)
        EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(under->Screws().size(), 1u);
    EXPECT_EQ(s->Blockers().size(), 1u);
}

// A tap in the middle of a twist starts it again from rest: the model never drifts, however
// often the player taps, and the twist is never wider than one.
TEST_F(BlockedTap, RepeatedTapsRestartTheTwistAndNeverAddUp) {
    float most = 0.0f;
    for (int tap = 0; tap < 4; ++tap) {
        s->OnTouch();
        for (int i = 0; i < 5; ++i) {  // a quarter of the way: mid-swing
            Step();
            most = std::max(most, TwistDegrees());
        }
        ASSERT_TRUE(s->Wiggling());
    }
    ASSERT_GT(TwistDegrees(), 0.5f) << "the last tap leaves it mid-swing";
    Wait(ScrewController::kWiggleDuration);
    EXPECT_EQ(s->model->localRotation(), rest);
    EXPECT_LE(most, ScrewController::kWiggleDegrees + 0.01f);
}

TEST_F(BlockedTap, AFreeScrewComesOutWithoutATwist) {
    ClickLog clicks;
    p->OnTouch();
    EXPECT_FALSE(p->Wiggling());
    EXPECT_EQ(Presets(), std::vector<HapticTypes>{HapticTypes::LightImpact});
    EXPECT_TRUE(sound->Clips().empty());
    EXPECT_EQ(clicks.screws, std::vector<ScrewController*>{p});
}

// A twist cut short by the screw coming out leaves the spin to start from rest.
TEST_F(BlockedTap, AScrewFreedMidTwistComesOutFromRest) {
    s->OnTouch();
    Step(2);
    ASSERT_GT(TwistDegrees(), 0.5f);
    p->OnTouch();  // Pin leaves, so Stuck does, so S is free
    ASSERT_TRUE(stuck->IsRemoved());
    s->OnTouch();
    EXPECT_FALSE(s->Wiggling());
    EXPECT_EQ(s->model->localRotation(), rest);
    EXPECT_TRUE(s->Unscrewing());
    EXPECT_TRUE(under->IsRemoved());
}

TEST_F(BlockedTap, AStuckPlankOverABlockedScrewNudgesTowardItsWayAndBack) {
    ASSERT_TRUE(stuck->Stuck());
    s->OnTouch();
    float most = 0.0f;
    for (int i = 0; i < Frames(TileController::kNudgeDuration) + 2; ++i) {
        Step();
        most = std::max(most, NudgeOut());
        EXPECT_EQ(stuck->transform()->localPosition(), stuckHome) << "its collider stays";
        EXPECT_EQ(stuckModel->localPosition().x, 0.0f) << "only along its way";
    }
    EXPECT_GT(most, TileController::kNudgeDistance / 2);
    EXPECT_EQ(stuckModel->localPosition(), glm::vec3(0, 0, 0.125f));
    EXPECT_FALSE(stuck->IsRemoved());
    EXPECT_FALSE(pin->Nudging()) << "a plank still pinned stays still";
}

// A tap on the plank itself, through the tap ray: the same answer; on a pinned plank none.
TEST_F(BlockedTap, ATapOnAStuckPlankNudgesItAndATapOnAPinnedOneDoesNothing) {
    TapObject(stuck);
    EXPECT_TRUE(stuck->Nudging());
    EXPECT_EQ(Presets(), std::vector<HapticTypes>{HapticTypes::Selection});
    EXPECT_EQ(sound->Clips(), std::vector<std::string>{GameSounds::BLOCKED});
    Wait(TileController::kNudgeDuration + 0.05f);
    EXPECT_EQ(stuckModel->localPosition(), glm::vec3(0, 0, 0.125f));

    Tap(ScreenPointOf(pin->gameObject()) + glm::vec2(60, 0));  // on Pin, off its screw
    EXPECT_FALSE(pin->Nudging());
    EXPECT_EQ(haptics->calls.size(), 1u);
    EXPECT_EQ(sound->clips.size(), 1u);
    EXPECT_FALSE(p->Unscrewing());
}

// Freed in the middle of a nudge, the plank slides from where it sat, its model back home.
TEST_F(BlockedTap, APlankFreedMidNudgeSlidesFromItsOwnPlace) {
    TapObject(stuck);
    Step(4);
    ASSERT_GT(NudgeOut(), 0.01f);
    p->OnTouch();
    ASSERT_TRUE(stuck->IsRemoved());
    EXPECT_FALSE(stuck->Nudging());
    EXPECT_EQ(stuckModel->localPosition(), glm::vec3(0, 0, 0.125f));
    Wait(stuck->movementDelay + 0.2f);
    const glm::vec3 moved = stuck->transform()->localPosition() - stuckHome;
    EXPECT_GT(moved.y, 0.0f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-5f);
    EXPECT_EQ(stuckModel->localPosition(), glm::vec3(0, 0, 0.125f));
}

}  // namespace
}  // namespace puzzletest
