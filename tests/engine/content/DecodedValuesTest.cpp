// Copies of a template built from values decoded once: every copy gets the values its file
// and overrides give, and references that lead into its own objects.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::Checker;
using contenttest::Direction;
using contenttest::Screw;
using contenttest::TempContent;
using contenttest::Tile;

namespace {

const char* kPlank = R"({"kind": "template", "objects": [
  {"id": "plank", "name": "Plank", "components": [
     {"type": "Tile", "moveSpeed": 3, "label": "wood", "tilt": [0, 30, 0],
      "settings": {"asset": "config/Settings.json"},
      "blockers": [{"ref": "plank", "component": "Tile"}], "marker": {"ref": "pin"}}],
   "children": [
     {"id": "pin", "name": "Pin", "components": [
        {"type": "Screw", "model": {"ref": "pin", "component": "Transform"}}]},
     {"name": "Checker", "components": [{"type": "Checker", "numberOfRays": 2,
        "OnHitEvent": [{"target": {"ref": "pin", "component": "Screw"},
                        "method": "AddBlockerTile"}]}]}]}]})";

const char* kSettings = R"({"kind": "asset", "type": "Settings"})";

class DecodedValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.Write("templates/Plank.json", kPlank);
        files.Write("config/Settings.json", kSettings);
    }
    std::shared_ptr<Template> Load(const std::string& path, const std::string& text) {
        files.Write(path, text);
        std::vector<Error> errors;
        auto loaded = db.Load<Template>(path, errors);
        EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors[0].ToString());
        return loaded;
    }
    static Tile* TileOf(GameObject* root, const std::string& child) {
        Transform* t = root->transform()->Find(child);
        return t ? t->gameObject()->GetComponent<Tile>() : nullptr;
    }
    // The plank's own values, and references that lead into this copy of it.
    static void ExpectOwnValues(Tile* tile,
                                const std::shared_ptr<contenttest::Settings>& settings) {
        ASSERT_TRUE(tile);
        Transform* pin = tile->transform()->Find("Pin");
        ASSERT_TRUE(pin);
        EXPECT_EQ(tile->label, "wood");
        EXPECT_NEAR(glm::eulerAngles(tile->tilt).y, glm::radians(30.0f), 1e-4f);
        EXPECT_EQ(tile->settings, settings);
        ASSERT_EQ(tile->blockers.size(), 1u);
        EXPECT_EQ(tile->blockers[0].Get(), tile);
        EXPECT_EQ(pin->gameObject()->GetComponent<Screw>()->model.Get(), pin);
        // The callback's target is this copy's screw.
        auto* checker = tile->transform()->Find("Checker")->gameObject()->GetComponent<Checker>();
        checker->OnHitEvent.Invoke(tile);
        auto* screw = pin->gameObject()->GetComponent<Screw>();
        ASSERT_EQ(screw->blockers.size(), 1u);
        EXPECT_EQ(screw->blockers[0].Get(), tile);
    }
    TempContent files;
    Runtime runtime;
    AssetDatabase db{files.root()};
};

const char* kRow = R"({"kind": "template", "objects": [{"id": "row", "name": "Row", "children": [
  {"instance": "templates/Plank.json", "name": "A"},
  {"instance": "templates/Plank.json", "name": "B", "overrides": {":Tile.moveSpeed": 7}},
  {"instance": "templates/Plank.json", "name": "C", "overrides": {":Tile.moveSpeed": 7}},
  {"instance": "templates/Plank.json", "name": "D",
   "overrides": {":Tile.moveDirection": "Left", ":Tile.marker": {"ref": "row"}}}]}]})";

TEST_F(DecodedValuesTest, EveryCopyGetsItsOwnValuesAndReferencesInsideItself) {
    auto row = Load("templates/Row.json", kRow);
    ASSERT_TRUE(row);
    std::vector<Error> errors;
    auto settings = db.Load<contenttest::Settings>("config/Settings.json", errors);
    // The second build takes everything from what the first one decoded and recorded.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        GameObject* root = Instantiate(*row);
        ASSERT_TRUE(root);
        for (const char* name : {"A", "B", "C", "D"}) {
            SCOPED_TRACE(name);
            ExpectOwnValues(TileOf(root, name), settings);
        }
        EXPECT_FLOAT_EQ(TileOf(root, "A")->moveSpeed, 3.0f);
        EXPECT_FLOAT_EQ(TileOf(root, "B")->moveSpeed, 7.0f);
        EXPECT_FLOAT_EQ(TileOf(root, "C")->moveSpeed, 7.0f);
        EXPECT_FLOAT_EQ(TileOf(root, "D")->moveSpeed, 3.0f);
        EXPECT_EQ(TileOf(root, "A")->moveDirection, Direction::Up);
        EXPECT_EQ(TileOf(root, "D")->moveDirection, Direction::Left);
        // An override's reference leads where the outer file means, not into the instance.
        EXPECT_EQ(TileOf(root, "A")->marker.Get(),
                  TileOf(root, "A")->transform()->Find("Pin")->gameObject());
        EXPECT_EQ(TileOf(root, "D")->marker.Get(), root);

        // A copy's values are its own: changing one leaves the next copy as the file says.
        TileOf(root, "A")->label = "painted";
        TileOf(root, "A")->blockers.clear();
    }
}

// Later copies take their references from the first copy's values: they must still lead
// into each copy once the first is gone and its memory reused.
TEST_F(DecodedValuesTest, CopiesMadeAfterTheFirstIsDestroyedStillLeadIntoThemselves) {
    auto row = Load("templates/Row.json", kRow);
    ASSERT_TRUE(row);
    std::vector<Error> errors;
    auto settings = db.Load<contenttest::Settings>("config/Settings.json", errors);
    GameObject* first = Instantiate(*row);
    ASSERT_TRUE(first);
    Destroy(first);
    runtime.Step(1.0f / 60.0f);  // freed at the end of the frame
    std::vector<GameObject*> later;
    for (int i = 0; i < 3; ++i)
        later.push_back(Instantiate(*row));
    for (GameObject* root : later) {
        ASSERT_TRUE(root);
        for (const char* name : {"A", "B", "C", "D"}) {
            SCOPED_TRACE(name);
            ExpectOwnValues(TileOf(root, name), settings);
        }
    }
}

TEST_F(DecodedValuesTest, InstancesWithEqualOverridesShareOneSetOfValues) {
    auto row = Load("templates/Row.json", kRow);
    ASSERT_TRUE(row);
    // The Tile of each instance's root: the root's children are the instances, in order.
    std::vector<const TemplateComponent*> tiles;
    for (const TemplateNode& node : row->nodes)
        if (node.parent == 0) tiles.push_back(&node.components.at(0));
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[1]->decoded, tiles[2]->decoded);  // both moveSpeed 7
    EXPECT_NE(tiles[0]->decoded, tiles[1]->decoded);
    EXPECT_NE(tiles[0]->decoded, tiles[3]->decoded);
    // Another file naming the template with the same override shares that set too.
    auto other = Load("templates/Other.json", R"({"kind": "template", "objects": [
      {"instance": "templates/Plank.json", "overrides": {":Tile.moveSpeed": 7}}]})");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->nodes[0].components.at(0).decoded, tiles[1]->decoded);
}

TEST_F(DecodedValuesTest, OuterReferencesInOverridesLeadToEachInstancesOwnTarget) {
    // The same override text in two files of different shapes: no record of the first may
    // be followed in the second.
    auto first = Load("templates/First.json", R"({"kind": "template", "objects": [
      {"id": "r", "name": "R", "children": [
        {"id": "x", "name": "X"},
        {"instance": "templates/Plank.json", "name": "P", "overrides": {":Tile.marker": {"ref": "x"}}}]}]})");
    auto second = Load("templates/Second.json", R"({"kind": "template", "objects": [
      {"id": "r", "name": "R", "children": [
        {"instance": "templates/Plank.json", "name": "P", "overrides": {":Tile.marker": {"ref": "x"}}},
        {"name": "Spacer"}, {"name": "Spacer"},
        {"id": "x", "name": "X"}]}]})");
    ASSERT_TRUE(first && second);
    for (const auto& level : {first, second, first}) {
        GameObject* root = Instantiate(*level);
        ASSERT_TRUE(root);
        EXPECT_EQ(TileOf(root, "P")->marker.Get(), root->transform()->Find("X")->gameObject());
    }
}

}  // namespace
