// Loading scenes, templates and assets from files, saving them back, and the build list.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneFiles.h"
#include "engine/content/Snapshot.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::Checker;
using contenttest::Direction;
using contenttest::EffectList;
using contenttest::Screw;
using contenttest::Settings;
using contenttest::TempContent;
using contenttest::Tile;

namespace {

// The tint ends in the alpha byte 80 in hex, which is 128, so the scene test expects an alpha of
// 128/255. Settings names a fallback asset in turn, so loading this one file reads two.
const char* kSettings = R"({"kind": "asset", "type": "Settings", "levelNoToLoopFrom": 4,
                            "tint": "#FF000080", "fallback": {"asset": "config/Fallback.json"}})";
const char* kFallback = R"({"kind": "asset", "type": "Settings", "enabled": true})";

// References run ahead of their targets: t1 names t2 and s1 before either appears, so they cannot
// be resolved in one pass from top to bottom. The screws entry gives no component and leaves the
// choice to the type of the field, while blockers and model name theirs. Names and ids differ
// here, which lets the save test show which of the two a saved id is made from.
const char* kBoardScene = R"({"kind": "scene", "objects": [
  {"id": "board", "name": "Board", "children": [
    {"id": "t1", "name": "Tile 1", "tag": "Tile", "layer": 6, "position": [1, 2.5, 0],
     "rotation": [0, 0, 90], "scale": [2, 1, 1],
     "components": [
       {"type": "Tile", "moveSpeed": 5, "moveDirection": "Left", "label": "first",
        "tilt": [0, 45, 0], "screws": [{"ref": "s1"}],
        "blockers": [{"ref": "t2", "component": "Tile"}], "marker": {"ref": "board"},
        "settings": {"asset": "config/Settings.json"}},
       {"type": "Checker", "numberOfRays": 3,
        "OnHitEvent": [{"target": {"ref": "t1", "component": "Tile"}, "method": "AddBlockerTile"}]}]},
    {"id": "t2", "name": "Tile 2", "active": false, "components": [{"type": "Tile", "enabled": false}]},
    {"id": "s1", "name": "Screw", "components": [
       {"type": "Screw", "model": {"ref": "s1model", "component": "Transform"}}],
     "children": [{"id": "s1model", "name": "Model"}]}]},
  {"name": "Effects", "components": [{"type": "EffectList", "effects": [
     {"id": "boom", "useCustomScale": true, "scale": [2, 2, 2], "size": [0.1, 0.2]}]}]}]})";

// The first root with the given name decides: if the child is not under it, the result is null
// even when a later root has the same name. Without a child name the root itself is returned.
GameObject* FindPath(Scene& scene, const std::string& rootName, const std::string& child = "") {
    for (const auto& root : scene.roots()) {
        if (root->name() != rootName) continue;
        if (child.empty()) return root.get();
        Transform* t = root->transform()->Find(child);
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}

// Loads a scene file into a fresh runtime and saves the result.
Json LoadAndSave(const std::filesystem::path& root, const std::string& path) {
    // A fresh runtime and database for each call keep the second half of a round trip from
    // borrowing objects or cached assets from the first, so it has to work from the files alone.
    Runtime runtime;
    AssetDatabase db(root);
    std::vector<Error> errors;
    EXPECT_TRUE(LoadSceneFile(db, path, errors));
    for (const Error& e : errors)
        ADD_FAILURE() << e.ToString();
    // The same error list goes on into the save, so the check for an empty list covers both
    // loading and saving. Load errors are printed one by one before it, which tells the two apart.
    Json saved = SaveScene(runtime.scenes().GetActiveScene(), errors);
    EXPECT_TRUE(errors.empty());
    return saved;
}

// GoogleTest makes a new fixture object for each test, so files added by one test are not seen by
// another. Paths inside the JSON are relative to the content root, not to the file that names
// them: scenes/Board.json says config/Settings.json, without climbing out of its own folder.
class LoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.Write("config/Settings.json", kSettings);
        files.Write("config/Fallback.json", kFallback);
        files.Write("scenes/Board.json", kBoardScene);
    }
    TempContent files;
};

TEST_F(LoadTest, SceneFileBuildsObjectsFieldsAndReferences) {
    Runtime runtime;
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    ASSERT_TRUE(LoadSceneFile(db, "scenes/Board.json", errors)) << errors[0].ToString();
    Scene& scene = runtime.scenes().GetActiveScene();
    ASSERT_EQ(scene.roots().size(), 2u);

    GameObject* t1 = FindPath(scene, "Board", "Tile 1");
    GameObject* t2 = FindPath(scene, "Board", "Tile 2");
    GameObject* screwObject = FindPath(scene, "Board", "Screw");
    // Stop here if an object is missing, since everything below dereferences these pointers.
    ASSERT_TRUE(t1 && t2 && screwObject);
    EXPECT_EQ(t1->tag(), "Tile");
    EXPECT_EQ(t1->layer(), 6);
    EXPECT_FLOAT_EQ(t1->transform()->localPosition().y, 2.5f);
    // Angles get 1e-3 of slack, where EXPECT_FLOAT_EQ would allow only 4 units in the last place,
    // about 0.00003 at 90.
    EXPECT_NEAR(t1->transform()->localEulerAngles().z, 90.0f, 1e-3);
    EXPECT_FLOAT_EQ(t1->transform()->localScale().x, 2.0f);

    auto* tile = t1->GetComponent<Tile>();
    EXPECT_FLOAT_EQ(tile->moveSpeed, 5.0f);
    EXPECT_FLOAT_EQ(tile->movementDelay, 1.0f);  // the class's own default
    EXPECT_EQ(tile->moveDirection, Direction::Left);
    EXPECT_EQ(tile->label, "first");
    ASSERT_EQ(tile->screws.size(), 1u);
    // The file says only s1, which is an object, yet the field must end up holding the Screw
    // component on it.
    EXPECT_EQ(tile->screws[0].Get(), screwObject->GetComponent<Screw>());
    ASSERT_EQ(tile->blockers.size(), 1u);
    EXPECT_EQ(tile->blockers[0].Get(), t2->GetComponent<Tile>());
    EXPECT_EQ(tile->marker.Get(), FindPath(scene, "Board"));
    // This compares pointers: the tile must hold the very object the database hands out for that
    // path, not an equal copy.
    EXPECT_EQ(tile->settings, db.Load<Settings>("config/Settings.json"));
    EXPECT_EQ(tile->settings->levelNoToLoopFrom, 4);
    EXPECT_FLOAT_EQ(tile->settings->tint.a, 128.0f / 255.0f);
    ASSERT_TRUE(tile->settings->fallback);
    // Only the fallback's own file sets this flag, so it shows that the nested asset was read and
    // not just created empty.
    EXPECT_TRUE(tile->settings->fallback->enabled);
    EXPECT_EQ(screwObject->GetComponent<Screw>()->model.Get(),
              screwObject->transform()->Find("Model"));

    EXPECT_FALSE(t2->activeSelf());
    EXPECT_FALSE(t2->GetComponent<Tile>()->enabled());
    EXPECT_EQ(t2->GetComponent<Tile>()->awakeCount, 0);  // inactive: not awoken yet
    EXPECT_EQ(tile->awakeCount, 1);

    auto* effects = FindPath(scene, "Effects")->GetComponent<EffectList>();
    ASSERT_EQ(effects->effects.size(), 1u);
    EXPECT_EQ(effects->effects[0].id, "boom");
    EXPECT_TRUE(effects->effects[0].useCustomScale);
    EXPECT_FLOAT_EQ(effects->effects[0].scale.z, 2.0f);
    EXPECT_FLOAT_EQ(effects->effects[0].size.y, 0.2f);
}

TEST_F(LoadTest, SavedSceneLoadsBackToTheSameTree) {
    // Two saves are compared, not the save with kBoardScene, because saving rewrites the text: ids
    // are made anew and references gain their component. Saving what was already saved must change
    // nothing more.
    Json first = LoadAndSave(files.root(), "scenes/Board.json");
    // The copy goes under the same root, so its path to config/Settings.json still leads to the
    // asset.
    files.Write("scenes/Saved.json", first.dump(2));
    Json second = LoadAndSave(files.root(), "scenes/Saved.json");
    EXPECT_EQ(first, second) << first.dump(2) << "\n---\n" << second.dump(2);

    // The save is a readable file: values as written, defaults left out, ids only where named.
    const Json& tile1 = first["objects"][0]["children"][0];
    // The source file called this object t1. That id is not kept: the save makes one from the
    // object's name.
    EXPECT_EQ(tile1["id"], "Tile 1");
    EXPECT_EQ(tile1["position"], Json::parse("[1, 2.5, 0]"));
    EXPECT_EQ(tile1["rotation"], Json::parse("[0, 0, 90]"));
    const Json& tileComponent = tile1["components"][0];
    EXPECT_EQ(tileComponent["moveSpeed"], 5);
    EXPECT_EQ(tileComponent["moveDirection"], "Left");
    EXPECT_FALSE(tileComponent.contains("movementDelay"));
    // The source wrote only {"ref": "s1"}; the save spells out the component as well.
    EXPECT_EQ(tileComponent["screws"][0], Json::parse(R"({"ref": "Screw", "component": "Screw"})"));
    EXPECT_EQ(tileComponent["settings"], Json::parse(R"({"asset": "config/Settings.json"})"));
    // Nothing refers to the Effects object, so it gets no id, unlike Tile 1, which the callback on
    // its own Checker names.
    EXPECT_FALSE(first["objects"][1].contains("id"));
}

TEST_F(LoadTest, AssetsAreLoadedOnceAndSharedByEveryHolder) {
    files.Write("templates/A.json", R"({"kind": "template", "objects": [{"name": "A",
        "components": [{"type": "Tile", "settings": {"asset": "config/Settings.json"}}]}]})");
    // This file spells the path with a leading ./ and a doubled slash. Both spellings must come
    // down to one cache entry, or Settings would be read twice and the two tiles would hold
    // different objects.
    files.Write("templates/B.json", R"({"kind": "template", "objects": [{"name": "B",
        "components": [{"type": "Tile", "settings": {"asset": "./config//Settings.json"}}]}]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    auto a = db.Load<Template>("templates/A.json");
    auto b = db.Load<Template>("templates/B.json");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(db.fileReads(), 4u);  // A, Settings, its Fallback, B: Settings is read once
    auto* tileA = Instantiate(*a)->GetComponent<Tile>();
    auto* tileB = Instantiate(*b)->GetComponent<Tile>();
    ASSERT_EQ(tileA->settings, tileB->settings);
    // Instantiate copies the objects of a template but not the assets they refer to, so a change
    // made through one tile shows through the other and in what the database returns.
    tileA->settings->levelNoToLoopFrom = 9;
    EXPECT_EQ(tileB->settings->levelNoToLoopFrom, 9);
    EXPECT_EQ(db.Load<Settings>("config/Settings.json")->levelNoToLoopFrom, 9);
    EXPECT_EQ(db.fileReads(), 4u);
}

TEST_F(LoadTest, NestedTemplatesWithOverrides) {
    // The two references here form a loop inside the template: the root's Screw points at model,
    // and the checker's callback points back at the root. Each placed copy needs its own pair of
    // links.
    files.Write("templates/Screw.json", R"({"kind": "template", "objects": [
      {"id": "root", "name": "Screw", "tag": "Screw",
       "components": [{"type": "Screw", "model": {"ref": "model", "component": "Transform"}}],
       "children": [
         {"id": "model", "name": "Model", "scale": [0.5, 0.5, 0.5]},
         {"id": "checker", "name": "Checker", "components": [{"type": "Checker",
           "OnHitEvent": [{"target": {"ref": "root", "component": "Screw"}, "method": "AddBlockerTile"}]}]}]}]})");
    files.Write("templates/Plank.json", R"({"kind": "template", "objects": [
      {"name": "Plank", "components": [{"type": "Tile", "moveSpeed": 1}],
       "children": [{"instance": "templates/Screw.json", "id": "s", "name": "Screw A",
                     "position": [0.5, 0, 0]}]}]})");
    // References use ids joined by slashes: p1/s/checker is p1 in this file, then s inside
    // Plank.json, then checker inside Screw.json. Override keys use object names instead, then a
    // colon, the component and the field; an empty path, as in :Tile.moveSpeed, means the root of
    // the instance. The rename to Screw X comes last, after the keys that go through Screw A.
    files.Write("templates/Level.json", R"({"kind": "template", "objects": [
      {"name": "Level", "components": [{"type": "Tile", "marker": {"ref": "p1/s/checker"}}],
       "children": [
        {"instance": "templates/Plank.json", "id": "p1", "name": "Plank 1", "position": [0, 1, 0],
         "overrides": {":Tile.moveSpeed": 5, ":Tile.moveDirection": "Right",
                       "Screw A/Model:Transform.scale": [2, 2, 2],
                       "Screw A/Checker:Checker.numberOfRays": 1,
                       "Screw A:GameObject.name": "Screw X"}},
        {"instance": "templates/Plank.json", "id": "p2", "name": "Plank 2", "position": [0, 2, 0]},
        {"instance": "templates/Screw.json", "name": "Loose Screw",
         "overrides": {"Checker:Checker.OnHitEvent": [
           {"target": {"ref": "p2", "component": "Tile"}, "method": "AddBlockerTile"}]}}]}]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    auto level = db.Load<Template>("templates/Level.json", errors);
    ASSERT_TRUE(level) << errors[0].ToString();
    GameObject* root = Instantiate(*level);
    ASSERT_TRUE(root);
    Transform* p1 = root->transform()->Find("Plank 1");
    Transform* p2 = root->transform()->Find("Plank 2");
    ASSERT_TRUE(p1 && p2);
    EXPECT_FLOAT_EQ(p2->localPosition().y, 2.0f);

    // Overrides reach only the instance they are written on.
    auto* tile1 = p1->gameObject()->GetComponent<Tile>();
    auto* tile2 = p2->gameObject()->GetComponent<Tile>();
    EXPECT_FLOAT_EQ(tile1->moveSpeed, 5.0f);
    EXPECT_EQ(tile1->moveDirection, Direction::Right);
    EXPECT_FLOAT_EQ(tile2->moveSpeed, 1.0f);
    // No file sets a direction for Plank 2, so Up is the class's own default. It would be Right if
    // the override had leaked into the shared template.
    EXPECT_EQ(tile2->moveDirection, Direction::Up);
    // The rename was an override on Plank 1 alone, so the same screw answers to a different name
    // under each plank.
    Transform* screwX = p1->Find("Screw X");
    Transform* screwA = p2->Find("Screw A");
    ASSERT_TRUE(screwX && screwA);
    EXPECT_FLOAT_EQ(screwX->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(screwX->Find("Model")->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(screwA->Find("Model")->localScale().x, 0.5f);
    EXPECT_EQ(screwX->Find("Checker")->gameObject()->GetComponent<Checker>()->numberOfRays, 1);
    EXPECT_EQ(screwA->Find("Checker")->gameObject()->GetComponent<Checker>()->numberOfRays, 5);

    // References inside each instance stay inside it.
    auto* screw1 = screwX->gameObject()->GetComponent<Screw>();
    auto* screw2 = screwA->gameObject()->GetComponent<Screw>();
    EXPECT_EQ(screw1->model.Get(), screwX->Find("Model"));
    EXPECT_EQ(screw2->model.Get(), screwA->Find("Model"));
    auto* checker2 = screwA->Find("Checker")->gameObject()->GetComponent<Checker>();
    // Invoke calls AddBlockerTile on the target the callback was bound to, with tile1 as the
    // argument. The blocker must land on the screw of Plank 2, although the argument comes from
    // Plank 1: only the binding decides who receives the call.
    checker2->OnHitEvent.Invoke(tile1);
    EXPECT_TRUE(screw1->blockers.empty());
    ASSERT_EQ(screw2->blockers.size(), 1u);
    EXPECT_EQ(screw2->blockers[0].Get(), tile1);

    // The outer file reaches into instances by prefixed ids, and rewires their callbacks.
    EXPECT_EQ(root->GetComponent<Tile>()->marker.Get(), screwX->Find("Checker")->gameObject());
    Transform* loose = root->transform()->Find("Loose Screw");
    // The override replaces the template's callback list and does not add to it. The call reaches
    // the Tile on Plank 2, and the loose screw, which the template had as its target, hears
    // nothing.
    loose->Find("Checker")->gameObject()->GetComponent<Checker>()->OnHitEvent.Invoke(tile1);
    ASSERT_EQ(tile2->blockers.size(), 1u);
    EXPECT_EQ(tile2->blockers[0].Get(), tile1);
    EXPECT_TRUE(loose->gameObject()->GetComponent<Screw>()->blockers.empty());

    // The level holds no copy of a value its templates wrote without references; a value
    // naming objects is its own, renamed for its instance.
    auto plank = db.Load<Template>("templates/Plank.json", errors);
    auto screw = db.Load<Template>("templates/Screw.json", errors);
    ASSERT_TRUE(plank && screw);
    // Gives the stored pointer of the first match in node order, or a null one, so the comparisons
    // below test identity and not equal text. A loaded template holds its nested instances in one
    // node list, each under its final name.
    auto valueOf = [](const Template& t, const std::string& node, const std::string& field) {
        for (const TemplateNode& n : t.nodes)
            for (const TemplateComponent& c : n.components)
                for (const FieldValue& v : c.values)
                    if (n.name == node && v.field->name == field) return v.json;
        return std::shared_ptr<const nlohmann::ordered_json>();
    };
    EXPECT_EQ(valueOf(*level, "Plank 2", "moveSpeed"), valueOf(*plank, "Plank", "moveSpeed"));
    // In the level, Screw A can only be the screw of Plank 2, since the one in Plank 1 was
    // renamed. Its reference was plain model in Screw.json; placed as s and then as p2, it becomes
    // p2/s/model.
    auto model = valueOf(*level, "Screw A", "model");
    ASSERT_TRUE(model);
    EXPECT_NE(model, valueOf(*screw, "Screw", "model"));
    EXPECT_EQ(model->at("ref"), "p2/s/model");
}

TEST_F(LoadTest, InstanceKeepsItsLocalPoseUnderTheParent) {
    files.Write("templates/T.json", R"({"kind": "template", "objects": [{"name": "T",
        "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [3, 3, 3]}]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    auto t = db.Load<Template>("templates/T.json");
    GameObject* parent = GameObject::Create("Parent");
    // A moved and turned parent tells a local pose from a world one. If the template's position
    // were taken as a world position, the local x would come out near -6.4 and not 1.
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 0, 45});
    GameObject* copy = Instantiate(*t, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 1.0f);
    EXPECT_NEAR(copy->transform()->localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().y, 3.0f);

    // The given position and rotation take the place of the template's own: y is 5 and not 0, and
    // the angle about y is 0 and not 90.
    GameObject* placed = Instantiate(*t, {0, 5, 0}, EulerToQuat({0, 0, 0}));
    EXPECT_FLOAT_EQ(placed->transform()->position().y, 5.0f);
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 0.0f, 1e-3);
}

TEST_F(LoadTest, AwakeSeesFieldsFromTheFile) {
    files.Write("templates/T.json", R"({"kind": "template", "objects": [{"name": "T",
        "children": [{"name": "C", "components": [{"type": "Tile", "moveSpeed": 7}]}]}]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    GameObject* copy = Instantiate(*db.Load<Template>("templates/T.json"));
    auto* tile = copy->transform()->Find("C")->gameObject()->GetComponent<Tile>();
    EXPECT_EQ(tile->awakeCount, 1);
    // The tile notes its speed when it wakes, so this is 7 only if the fields were filled before
    // Awake ran. The tile sits on a child, so objects below the root are covered too.
    EXPECT_FLOAT_EQ(tile->speedAtAwake, 7.0f);
}

TEST_F(LoadTest, BuildListRegistersScenesInOrder) {
    files.Write("scenes/Boot.json", R"({"kind": "scene", "objects": [{"name": "Loader"}]})");
    files.Write("build.json",
                R"({"kind": "build", "scenes": ["scenes/Boot.json", "scenes/Board.json"]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    ASSERT_TRUE(RegisterBuildList(runtime.scenes(), db, errors));
    ASSERT_EQ(runtime.scenes().sceneCountInBuildSettings(), 2);
    // The scene text holds no name, so the entry takes it from the path, without folder and
    // extension.
    EXPECT_EQ(runtime.scenes().BuildEntry(0)->name, "Boot");
    EXPECT_EQ(runtime.scenes().BuildEntry(1)->name, "Board");

    runtime.scenes().LoadSceneNow(0);
    EXPECT_EQ(runtime.scenes().GetActiveScene().roots().size(), 1u);
    runtime.scenes().LoadScene(1);
    // LoadSceneNow(0) can be checked straight away, but LoadScene(1) only asks for a switch that a
    // Step carries out, so this has to run before the active scene is looked up.
    runtime.Step(1.0f / 60.0f);
    Scene& board = runtime.scenes().GetActiveScene();
    EXPECT_EQ(board.name(), "Board");
    ASSERT_NE(FindPath(board, "Board", "Tile 1"), nullptr);
    EXPECT_FLOAT_EQ(FindPath(board, "Board", "Tile 1")->GetComponent<Tile>()->moveSpeed, 5.0f);
}

TEST_F(LoadTest, BuildListWithABadSceneRegistersNothing) {
    files.Write("scenes/Broken.json", R"({"kind": "scene", "objects": [{"name": "X",
        "components": [{"type": "NoSuchThing"}]}]})");
    // The good scene comes first, so a count of 0 shows that an entry before the broken one is not
    // left registered either.
    files.Write("build.json",
                R"({"kind": "build", "scenes": ["scenes/Board.json", "scenes/Broken.json"]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    EXPECT_FALSE(RegisterBuildList(runtime.scenes(), db, errors));
    EXPECT_EQ(runtime.scenes().sceneCountInBuildSettings(), 0);
    // The scene file reports its own error first, and the build list then adds which entry failed,
    // counted from 0: /scenes/1 is the second.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "scenes/Broken.json");
    EXPECT_EQ(errors[1].ToString(),
              "build.json: /scenes/1: scene 'scenes/Broken.json' could not be loaded");
}

}  // namespace
