// The score counter: "$" and the count in its label from the first frame, changes that may go
// below zero, a fresh start with each load, and the names content callbacks call it by.
#include <gtest/gtest.h>

#include "engine/contenttypes/EngineContentTypes.h"

#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/Score.h"
#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "tests/services/save/TempDir.h"

using engine::GameObject;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Puts the label and the counter on one object. The runtime is a member, so it exists before the
// constructor body creates that object.
class ScoreTest : public ::testing::Test {
protected:
    ScoreTest() {
        GameObject* object = GameObject::Create("Score");
        label = object->AddComponent<engine::Text>();
        score = object->AddComponent<Score>();
        score->scoreText = engine::Ref<engine::Text>(label);
    }

    engine::Runtime runtime;
    engine::Text* label = nullptr;
    Score* score = nullptr;
};

TEST_F(ScoreTest, TheFirstFrameShowsZeroWhateverTheCountWas) {
    // Set before the first frame, which resets the count, so the 70 must disappear from both the
    // field and the label.
    score->score = 70;
    runtime.Step(kDt);
    EXPECT_EQ(score->score, 0);
    EXPECT_EQ(label->text(), "$0");
}

TEST_F(ScoreTest, ChangesReturnTheNewCountAndShowIt) {
    // Each row continues from the count the row before it left, so the order of the rows matters.
    struct Step {
        bool increase;
        int amount;
        int count;
        const char* shown;
    };
    // Traced from zero: 0 + 25 = 25, 25 - 40 = -15, -15 - (-5) = -10, -10 + 0 = -10, -10 + 1010 =
    // 1000. A negative decrease therefore adds, and the minus sign comes after the "$".
    const Step steps[] = {
        {true, 25, 25, "$25"},  {false, 40, -15, "$-15"},    {false, -5, -10, "$-10"},
        {true, 0, -10, "$-10"}, {true, 1010, 1000, "$1000"},
    };
    // The first frame has to pass before any change, because it sets the count back to zero.
    runtime.Step(kDt);
    for (const Step& s : steps) {
        int returned = s.increase ? score->IncreaseScore(s.amount) : score->DecreaseScore(s.amount);
        EXPECT_EQ(returned, s.count);
        EXPECT_EQ(score->score, s.count);
        EXPECT_EQ(label->text(), s.shown);
    }
    // Writing the field directly does not touch the label. UpdateScore writes the current count to
    // it and returns that count without changing it.
    score->score = 7;
    EXPECT_EQ(score->UpdateScore(), 7);
    EXPECT_EQ(label->text(), "$7");
}

TEST_F(ScoreTest, WithoutALabelTheCountStillChangesAndEachWriteWarns) {
    engine::ScopedLogCapture log;
    // Cleared before the first frame, so the very first write already finds no label.
    score->scoreText = nullptr;
    runtime.Step(kDt);
    EXPECT_EQ(score->IncreaseScore(3), 3);
    // One warning comes from the first frame's write and one from IncreaseScore. The count changes
    // to 3 all the same.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "scoreText"));
}

TEST_F(ScoreTest, ContentCallbacksReachTheOperationsByName) {
    runtime.Step(kDt);
    // A method name as content would spell it, the argument to pass and the count expected
    // afterwards. An empty argument is for a method that takes none.
    struct Call {
        const char* method;
        engine::MethodArg argument;
        int count;
    };
    // The calls build on each other: 25, then 25 - 40 = -15, which UpdateScore leaves as it is.
    const std::vector<Call> calls = {
        {"IncreaseScore", 25, 25}, {"DecreaseScore", 40, -15}, {"UpdateScore", {}, -15}};
    for (const Call& c : calls) {
        // The lookup takes the object as well as the name, and the entry found is then called on
        // that same object.
        const engine::MethodInfo* method =
            engine::MethodRegistry::Instance().Find(*score, c.method);
        ASSERT_NE(method, nullptr) << c.method;
        method->call(*score, c.argument);
        EXPECT_EQ(score->score, c.count) << c.method;
    }
    EXPECT_EQ(label->text(), "$-15");
}

// A scene file with the counter, built twice as a scene load would: each starts at zero.
TEST(ScoreContentTest, EachLoadStartsAgainAtZero) {
    // Both sets of types must be registered before the load, since the template names Text and
    // Score by string.
    engine::RegisterEngineContentTypes();  // the label
    CurrencySystem::RegisterEconomyContentTypes();
    Vellmark::SaveManager::Testing::TempDir dir;
    // The label sits on the same object as the counter, so the ref points back to the object's own
    // id. The count of 12 is there to be overwritten by the first frame.
    Vellmark::SaveManager::Testing::WriteBytes(dir / "Score.json",
                                               R"({"kind": "template", "objects": [
        {"name": "Score", "id": "score", "components": [
            {"type": "Text"},
            {"type": "Score", "score": 12, "scoreText": {"ref": "score", "component": "Text"}}
        ]}
    ]})");
    engine::content::AssetDatabase assets{dir.Path()};
    std::vector<engine::content::Error> errors;
    auto source = assets.Load<engine::content::Template>("Score.json", errors);
    for (const auto& e : errors)
        ADD_FAILURE() << e.ToString();
    ASSERT_NE(source, nullptr);

    for (int load = 0; load < 2; ++load) {
        // Each pass gets its own runtime, so nothing from the first scene is alive in the second.
        // The loaded template is shared by both passes.
        engine::Runtime runtime;
        GameObject* object = engine::content::Instantiate(*source);
        ASSERT_NE(object, nullptr);
        auto* score = object->GetComponent<Score>();
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->score, 12) << "as the file says, until the first frame";
        runtime.Step(kDt);
        EXPECT_EQ(object->GetComponent<engine::Text>()->text(), "$0");
        // Leaves a count of 30 behind, so a second pass that took over the first one's state or
        // changed the template would fail the check for 12.
        score->IncreaseScore(30);
    }
}

}  // namespace
