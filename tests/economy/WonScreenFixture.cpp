/*
 * Builds the won screen as JSON, writes it to the temporary content folder and loads it through
 * the engine's scene loader, so tests run on parsed content rather than objects made in code. The
 * constructor registers the content types, which has to happen before a load. Load() then writes
 * the reward list and the scene before opening the scene, since the panel refers to the list by
 * path. After that, Run() and Frame() move time on, and the lookups search the active scene by
 * name, giving null or a placeholder when nothing matches.
 */
#include "tests/economy/WonScreenFixture.h"

#include <filesystem>
#include <fstream>

#include "economy/EconomyTypes.h"
#include "engine/base/Random.h"
#include "engine/content/SceneFiles.h"
#include "engine/contenttypes/EngineContentTypes.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/UiTypes.h"

namespace economytest {

namespace {

// The id and the name are the same, so the name a test searches for is also the one that
// references use. The components have to be a JSON array, because insert() at a position throws on
// an object.
Json Ui(const char* id, glm::vec2 at, Json components = Json::array()) {
    components.insert(components.begin(),
                      Json{{"type", "RectTransform"}, {"anchoredPosition", {at.x, at.y}}});
    return {{"id", id}, {"name", id}, {"components", components}};
}

Json WithImage(const char* id, glm::vec2 at, float scale) {
    // Json::array keeps the outer braces a list. Left to itself, a braced pair that starts with a
    // string is read as an object's key and value.
    Json object = Ui(id, at, Json::array({{{"type", "Image"}}}));
    object["scale"] = {scale, scale, scale};
    return object;
}

Json WithText(const char* id, glm::vec2 at) {
    return Ui(id, at, Json::array({{{"type", "Text"}}}));
}

Json PanelComponent(const Json& overrides) {
    Json panel = {{"type", "CurrencyPanelView"},
                  {"softCurrencyImage", {{"ref", "goldIcon"}}},
                  {"softCurrencyText", {{"ref", "goldText"}}},
                  {"softCurrencyPrefix", "$"},
                  {"hardCurrencyImage", {{"ref", "gemIcon"}}},
                  {"hardCurrencyText", {{"ref", "gemText"}}},
                  {"hardCurrencyPrefix", "G"},
                  {"levelGoldContainer", {{"asset", "config/Coins.json"}}}};
    // Top-level keys in the overrides replace these one by one: {"softCurrencyPrefix": "#"}
    // changes the prefix and leaves the other fields as they are.
    panel.merge_patch(overrides);
    return panel;
}

Json HandlerComponent(const Json& overrides) {
    Json handler = {
        {"type", "CurrencyAnimationHandler"},
        {"currencyPanelView", {{"ref", "wonPanel"}}},
        {"levelEndClaimedIconCount", 5},
        {"animStartPoint", {{"ref", "start"}, {"component", "Transform"}}},
        {"refCurrencyIconOnScene", {{"ref", "coin"}, {"component", "Transform"}}},
        {"targetCurrencyIconOnScene", {{"ref", "goldIcon"}, {"component", "Transform"}}}};
    // The merge goes into nested objects too: {"animStartPoint": {"ref": "coin"}} moves the
    // reference and keeps its "component": "Transform".
    handler.merge_patch(overrides);
    return handler;
}

// The whole screen is one tree under the canvas. The coin hangs directly from the canvas, beside
// the panel, and Coins() relies on that level when it looks for copies.
Json Scene(const WonScreen& screen) {
    Json panel = Ui("wonPanel", {0, 0}, Json::array({PanelComponent(screen.panel)}));
    panel["children"] = {WithImage("goldIcon", {300, 800}, 1.2f), WithText("goldText", {300, 700}),
                         WithImage("gemIcon", {-300, 800}, 1.0f), WithText("gemText", {-300, 700})};
    Json coin = WithImage("coin", {400, -500}, 1.5f);
    // Hidden, so Coins() can tell the template from its live copies, which carry the same name.
    coin["active"] = false;
    Json canvas = {
        {"id", "canvas"},
        {"name", "canvas"},
        {"components",
         {{{"type", "RectTransform"}}, {{"type", "CanvasScaler"}}, {{"type", "Canvas"}}}},
        {"children",
         {panel, coin, Ui("start", {-100, -300}),
          Ui("coins", {0, 0}, Json::array({HandlerComponent(screen.handler)}))}}};
    return {{"kind", "scene"}, {"objects", {canvas}}};
}

// Depth first, with the object itself checked before its children. The first match wins when names
// repeat, and inactive objects are found as well.
engine::GameObject* Search(engine::GameObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children()) {
        if (engine::GameObject* found = Search(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

decltype(CurrencySO::icon) ShippedIcon(const std::string& currency) {
    // Registers here because callers such as the money panel's tests do not do so themselves. It
    // runs on each call, so repeated registration has to be harmless.
    RegisterEconomyContentTypes();
    engine::content::AssetDatabase shipped{GAME_CONTENT_DIR};
    auto definition = shipped.Load<CurrencySO>("currencies/" + currency + ".json");
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function with
    // a result cannot do. A failed load therefore goes on and gives an empty icon.
    EXPECT_TRUE(definition) << currency;
    return definition ? definition->icon : decltype(CurrencySO::icon){};
}

WonScreenTest::WonScreenTest() {
    engine::RegisterEngineContentTypes();
    RegisterUiContentTypes();  // the ease enum
    RegisterEconomyContentTypes();
    // A fixed seed makes the engine's random draws the same from run to run.
    engine::Random::InitState(20240611);
    runtime.input().SetScreenSize(540, 960);
    // The tween system is a member with an initializer, so it was added before this body ran and
    // comes ahead of the UI system.
    runtime.AddSystem<engine::UiSystem>(runtime);
}

void WonScreenTest::Write(const std::string& path, const std::string& text) {
    std::filesystem::path file = contentDir / path;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as given, and an earlier file of that path is replaced. The
    // stream closes with the statement, so the text is on disk when Write returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void WonScreenTest::Load(const WonScreen& screen) {
    Json coins = {{"kind", "asset"},
                  {"type", "LevelCoinContainer"},
                  {"LevelCoinList", screen.levelCoinList},
                  {"InfiniteCoinAmount", screen.infiniteCoinAmount}};
    Write("config/Coins.json", coins.dump(2));
    Write("scenes/Won.json", Scene(screen).dump(2));
    LoadSceneFile("scenes/Won.json");
}

void WonScreenTest::LoadSceneFile(const std::string& path) {
    std::vector<engine::content::Error> errors;
    // A failed load does not stop here, so the loop below still reports each error with its own
    // text.
    EXPECT_TRUE(engine::content::LoadSceneFile(assets, path, errors));
    for (const auto& e : errors)
        ADD_FAILURE() << e.ToString();
}

void WonScreenTest::Run(float seconds) {
    // Rounds to the nearest frame, since the division may land just under a whole number: 0.5 s is
    // 30 frames even at 29.9999. Less than half a frame, or a negative time, steps nothing.
    for (auto frames = static_cast<int>(std::lround(seconds / kDt)); frames > 0; --frames)
        Frame();
}

void WonScreenTest::Frame() {
    runtime.Step(kDt);
    now += kDt;
}

engine::GameObject* WonScreenTest::Named(const std::string& name) {
    for (const auto& root : runtime.scenes().GetActiveScene().roots()) {
        if (engine::GameObject* found = Search(*root, name)) return found;
    }
    return nullptr;
}

engine::Transform* WonScreenTest::TransformOf(const std::string& name) {
    engine::GameObject* object = Named(name);
    return object ? object->transform() : nullptr;
}

engine::Text* WonScreenTest::TextOf(const std::string& name) {
    engine::GameObject* object = Named(name);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

engine::Image* WonScreenTest::ImageOf(const std::string& name) {
    engine::GameObject* object = Named(name);
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

std::string WonScreenTest::GoldText() {
    engine::Text* text = TextOf("goldText");
    // A missing label gives a text that no amount produces, so the comparison fails readably
    // instead of following a null pointer.
    return text ? text->text() : "<no text>";
}

CurrencyPanelView* WonScreenTest::Panel() {
    engine::GameObject* object = Named("wonPanel");
    return object ? object->GetComponent<CurrencyPanelView>() : nullptr;
}

CurrencyAnimationHandler* WonScreenTest::Handler() {
    engine::GameObject* object = Named("coins");
    return object ? object->GetComponent<CurrencyAnimationHandler>() : nullptr;
}

std::vector<engine::Transform*> WonScreenTest::Coins() {
    std::vector<engine::Transform*> coins;
    engine::GameObject* canvas = Named("canvas");
    if (!canvas) return coins;
    for (const auto& child : canvas->children()) {
        // Looks at direct children of the canvas only. The active check leaves out the template,
        // and the last one drops coins already destroyed but still listed under their parent.
        if (child->name() == "coin" && child->activeSelf() && !child->IsDestroyed())
            coins.push_back(child->transform());
    }
    return coins;
}

}  // namespace economytest
