// A scene with a fresh save store in a temporary folder and the game's three currencies
// defined in code: gold and dollar (soft), gem (hard).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyManager.h"
#include "economy/CurrencySO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"
#include "tests/services/save/TempDir.h"

namespace economytest {

using namespace CurrencySystem;
using Vellmark::SaveManager::SaveManager;

inline std::shared_ptr<CurrencySO> Definition(CurrencyType type, SoftCurrencyType soft,
                                              HardCurrencyType hard, std::string key,
                                              float initialAmount = 0.0f) {
    auto definition = std::make_shared<CurrencySO>();
    definition->currencyType = type;
    definition->softCurrencyType = soft;
    definition->hardCurrencyType = hard;
    definition->uniqueSaveKey = std::move(key);
    definition->initialAmount = initialAmount;
    return definition;
}

class CurrencyWorld : public ::testing::Test {
protected:
    CurrencyWorld() { SaveManager::UseStore(file); }

    // A manager over `list`, created as the scene creates it: the list is set before Awake.
    CurrencyManager* Manager(std::vector<std::shared_ptr<CurrencySO>> list) {
        engine::GameObject* object = engine::GameObject::Create("Currencies");
        object->SetActive(false);
        auto* manager = object->AddComponent<CurrencyManager>();
        manager->currencySOList = std::move(list);
        object->SetActive(true);
        return manager;
    }
    CurrencyManager* Manager() { return Manager({gold, dollar, gem}); }

    Vellmark::SaveManager::Testing::TempDir dir;
    std::filesystem::path file = dir / "save.json";
    engine::Runtime runtime;
    std::shared_ptr<CurrencySO> gold =
        Definition(CurrencyType::Soft, SoftCurrencyType::Gold, HardCurrencyType::Null, "gold");
    std::shared_ptr<CurrencySO> dollar =
        Definition(CurrencyType::Soft, SoftCurrencyType::Dollar, HardCurrencyType::Null, "dollar");
    std::shared_ptr<CurrencySO> gem =
        Definition(CurrencyType::Hard, SoftCurrencyType::Null, HardCurrencyType::Gem, "gem", 5.0f);
};

}  // namespace economytest
