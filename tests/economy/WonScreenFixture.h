// The won screen as content builds it, from files in a temporary content folder: a 540x960
// screen (half the 1080x1920 reference, so canvas units and pixels differ), the gold panel
// with its texts and icons, the coin template, the start point and the coin handler.
//
// Canvas layout (canvas units, from the canvas centre): the gold icon at (300, 800) scaled
// 1.2, the hidden reference coin at (400, -500) scaled 1.5, the start point at (-100, -300).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "economy/CurrencyAnimationHandler.h"
#include "economy/CurrencyPanelView.h"
#include "engine/content/AssetDatabase.h"
#include "engine/tween/TweenSystem.h"
#include "tests/economy/CurrencyFixture.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace economytest {

using Json = nlohmann::ordered_json;

constexpr float kDt = 1.0f / 60.0f;

// The icon of a shipped currency definition ("Gold", "Gem"), to give code-made ones real icons.
decltype(CurrencySO::icon) ShippedIcon(const std::string& currency);

struct WonScreen {
    std::vector<int> levelCoinList{20};
    int infiniteCoinAmount = 100;
    // Merged into the handler's component (null removes a field); its defaults are 5 coins
    // and every reference set.
    Json handler = Json::object();
    Json panel = Json::object();
};

class WonScreenTest : public CurrencyWorld {
protected:
    WonScreenTest();

    // Writes a file of the temporary content folder.
    void Write(const std::string& path, const std::string& text);
    // Writes the won screen's files and loads its scene; the manager should exist by then.
    void Load(const WonScreen& screen = {});
    void LoadSceneFile(const std::string& path);

    // Frames of kDt; `now` follows them.
    void Run(float seconds);
    void Frame();

    engine::GameObject* Named(const std::string& name);
    engine::Transform* TransformOf(const std::string& name);
    engine::Text* TextOf(const std::string& name);
    engine::Image* ImageOf(const std::string& name);
    std::string GoldText();
    CurrencyPanelView* Panel();
    CurrencyAnimationHandler* Handler();
    // The live copies of the reference coin.
    std::vector<engine::Transform*> Coins();
    float StoredGold() { return SaveManager::LoadValue("gold", -1.0f); }

    engine::tween::TweenSystem& tweens = runtime.AddSystem<engine::tween::TweenSystem>(runtime);
    std::filesystem::path contentDir = dir / "content";
    engine::content::AssetDatabase assets{contentDir};
    double now = 0.0;
};

}  // namespace economytest
