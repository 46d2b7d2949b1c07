/*
 * Checks how a TileColorManager dresses a board: tiles with wood models are built, the manager
 * gets its materials, a Step lets it work, and the renderers' shared materials are read back. The
 * colouring happens in that Step, so tiles and materials must be in place before it. The random
 * tests seed the engine's shared generator just before the Step and seed it again afterwards to
 * repeat the draws.
 */
#include "engine/base/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "puzzle/TileColorManager.h"
#include "puzzle/TileWoodModelController.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using MaterialPtr = std::shared_ptr<engine::render::Material>;

class ColourTest : public PuzzleWorld {
protected:
    // A tile whose wood model is a child with two renderers, as the plank templates have it.
    TileController* WoodenTile(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name, boardRoot->transform());
        // Inactive until the model, its edge and both controllers are in place, so that nothing
        // wakes on a half-built tile.
        go->SetActive(false);
        engine::GameObject* model = engine::GameObject::Create("Model", go->transform());
        model->AddComponent<engine::MeshRenderer>();
        engine::GameObject::Create("Edge", model->transform())
            ->AddComponent<engine::MeshRenderer>();
        model->AddComponent<TileWoodModelController>();
        auto* tile = go->AddComponent<TileController>();
        go->SetActive(true);
        return tile;
    }
    // The tests compare pointers, so two materials made with the same red would still count as
    // different.
    static MaterialPtr Wood(float r) {
        return std::make_shared<engine::render::Material>(
            engine::render::Material::Metal({r, 0.5f, 0.2f, 1}));
    }
    TileColorManager* Manager(std::vector<MaterialPtr> materials) {
        auto* manager = engine::GameObject::Create("Colours", boardRoot->transform())
                            ->AddComponent<TileColorManager>();
        manager->materials = std::move(materials);
        return manager;
    }
    static std::vector<MaterialPtr> Worn(TileController* tile) {
        std::vector<MaterialPtr> out;
        for (auto& r : tile->WoodModel()->Renderers())
            out.push_back(r->sharedMaterial());
        return out;
    }
};

TEST_F(ColourTest, ASingleMaterialGoesOnEveryRendererOfEveryTile) {
    MaterialPtr only = Wood(0.9f);
    std::vector<TileController*> tiles;
    for (int i = 0; i < 5; ++i)
        tiles.push_back(WoodenTile("T" + std::to_string(i)));
    Manager({only});
    Step();
    for (auto* t : tiles)
        EXPECT_EQ(Worn(t), (std::vector<MaterialPtr>{only, only})) << t->name();
}

// Each tile draws its own index from the engine's generator, in the order tiles are found.
TEST_F(ColourTest, EachTileDrawsItsOwnMaterial) {
    std::vector<MaterialPtr> set{Wood(0.1f), Wood(0.4f), Wood(0.7f)};
    for (int i = 0; i < 12; ++i)
        WoodenTile("T" + std::to_string(i));
    Manager(set);
    engine::Random::InitState(1234);
    Step();
    engine::Random::InitState(1234);
    std::set<MaterialPtr> used;
    for (TileController* t : runtime.scenes().FindObjectsOfType<TileController>()) {
        MaterialPtr expected = set[engine::Random::Range(0, 3)];
        EXPECT_EQ(Worn(t)[0], expected) << t->name();
        used.insert(Worn(t)[0]);
    }
    // Had all twelve tiles drawn the same index, one draw shared by the whole board could pass the
    // loop above; a second material rules that out.
    EXPECT_GT(used.size(), 1u);
}

TEST_F(ColourTest, WithNoTilesNothingIsDrawnOrLogged) {
    Manager({Wood(0.5f)});
    engine::Random::InitState(99);
    log->Clear();
    Step();
    // Had the Step drawn even once, this would be the second value after seed 99, not the first.
    float next = engine::Random::Value();
    engine::Random::InitState(99);
    EXPECT_EQ(next, engine::Random::Value());
    EXPECT_TRUE(log->entries.empty());
}

}  // namespace
}  // namespace puzzletest
