// The virtual-camera types from a scene file: fields by name, the noise profile by its name,
// and an unknown profile refused at its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Runtime.h"
#include "engine/vcam/BasicMultiChannelPerlin.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VcamTypes.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine::vcam {
namespace {

// Each test writes its scene into a folder of its own and loads it through the real asset
// database, so parsing, type lookup and references are all exercised together.
class VcamContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names its components by type, so the types have to be registered before a file
        // is loaded.
        RegisterVcamContentTypes();
        // The test's name is part of the path, which keeps the tests of this class from sharing a
        // folder.
        root =
            std::filesystem::temp_directory_path() /
            ("vcam-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "scenes");
    }
    // This also runs after a failed ASSERT in the test body, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(root); }

    bool Load(const std::string& text, std::vector<content::Error>& errors) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the database reads it.
        std::ofstream(root / "scenes/Test.json") << text;
        content::AssetDatabase db(root);
        return content::LoadSceneFile(db, "scenes/Test.json", errors);
    }

    std::filesystem::path root;
    // Load is not handed the runtime, yet the loaded objects are found in its scenes, so it has to
    // exist before a scene is loaded.
    Runtime runtime;
};

TEST_F(VcamContentTest, ReadsTheCamerasTheNoiseAndTheBrainsBlend) {
    std::vector<content::Error> errors;
    // The object's id "target" differs from its name "Target" in case. The references go by the id
    // and the check below reads the name, which shows that the link was resolved to the object.
    ASSERT_TRUE(Load(R"({"kind": "scene", "objects": [
      {"name": "Brain", "components": [
        {"type": "CameraBrain", "defaultBlend": {"style": "HardIn", "time": 0.5}}]},
      {"id": "target", "name": "Target"},
      {"name": "Board Camera", "components": [
        {"type": "VirtualCamera", "priority": 12,
         "lens": {"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 80},
         "followTarget": {"ref": "target", "component": "Transform"}, "followOffset": [0, 0, -9],
         "followDamping": [0.25, 0, 1], "aimTarget": {"ref": "target", "component": "Transform"},
         "aimOffset": [0, 1, 0]},
        {"type": "BasicMultiChannelPerlin", "amplitudeGain": 0.5, "frequencyGain": 3,
         "noiseProfile": "6D Shake", "seed": 4}]}]})",
                     errors))
        << (errors.empty() ? "" : errors[0].message);
    auto* brain = runtime.scenes().FindObjectOfType<CameraBrain>();
    auto* v = runtime.scenes().FindObjectOfType<VirtualCamera>();
    auto* noise = runtime.scenes().FindObjectOfType<BasicMultiChannelPerlin>();
    // The pointers are checked together before use, since each lookup finds nothing if its
    // component was not created.
    ASSERT_TRUE(brain && v && noise);
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::HardIn);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.5f);
    EXPECT_EQ(v->priority, 12);
    EXPECT_FLOAT_EQ(v->lens.fieldOfView, 40);
    EXPECT_FLOAT_EQ(v->lens.farClipPlane, 80);
    EXPECT_EQ(v->followTarget.Get()->gameObject()->name(), "Target");
    EXPECT_EQ(v->followOffset, glm::vec3(0, 0, -9));
    EXPECT_EQ(v->followDamping, glm::vec3(0.25f, 0, 1));
    EXPECT_EQ(v->aimOffset, glm::vec3(0, 1, 0));
    // The name in the file must lead to the shared built-in profile itself, so pointers are
    // compared.
    EXPECT_EQ(noise->noiseProfile, NoiseProfile::SixDShake());
    EXPECT_EQ(noise->seed, 4);
}

// The load as a whole must fail: a wrong profile name is not skipped or replaced by an empty one.
TEST_F(VcamContentTest, AnUnknownProfileIsAnErrorAtItsPlace) {
    std::vector<content::Error> errors;
    EXPECT_FALSE(Load(R"({"kind": "scene", "objects": [{"name": "Cam", "components": [
        {"type": "BasicMultiChannelPerlin", "noiseProfile": "Handheld"}]}]})",
                      errors));
    ASSERT_FALSE(errors.empty());
    // The message lists the known profiles, so this text has to change when another one is added
    // to the library.
    EXPECT_NE(errors[0].message.find("no noise profile named 'Handheld' (known: 6D Shake)"),
              std::string::npos)
        << errors[0].message;
    // The place has to name the field, so that an author can find the mistake in a large scene.
    EXPECT_NE(errors[0].place.find("noiseProfile"), std::string::npos) << errors[0].place;
}

}  // namespace
}  // namespace engine::vcam
