/*
 * Raises events through three kinds of dispatcher and checks who hears them: typed hub events
 * bound to an object and a member function, a currency event bound to a lambda delegate, and a
 * manager that maps string names to listeners taking a message map. Listeners are added, the event
 * is raised, and they are removed again. The hub and currency events are static members that
 * outlive a test, so a listener left behind would point at locals of a test that has ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CurrencyEvents.h"
#include "core/EventManager.h"
#include "core/GameEventHub.h"

using ::testing::ElementsAre;

// Stand-in for the tile: listens while enabled and frees a neighbour when told.
class TileController {
public:
    TileController(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    // Subscribes the pair of this object and OnRemoved; Disable has to pass the same pair to take
    // it out again.
    void Enable() { GameEventHub::TileRemovedEvent.AddListener(this, &TileController::OnRemoved); }
    void Disable() {
        GameEventHub::TileRemovedEvent.RemoveListener(this, &TileController::OnRemoved);
    }
    void OnRemoved(TileController* removed) {
        journal_->push_back(name_ + " heard " + removed->name_);
        // The flag is set before the nested raise, so hearing the blocker again while that raise
        // is still running cannot start another one.
        if (removed == blocker && !removedSelf) {
            removedSelf = true;
            GameEventHub::TileRemovedEvent.Invoke(this);  // nested raise
        }
    }
    TileController* blocker = nullptr;
    bool removedSelf = false;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

namespace {

TEST(GameEventHubTest, RemovalChainsRaiseNestedAndOnlyEnabledListenersHear) {
    std::vector<std::string> journal;
    TileController a(&journal, "a"), b(&journal, "b"), c(&journal, "c");
    b.blocker = &a;
    for (auto* t : {&a, &b, &c})
        t->Enable();
    c.Disable();  // a disabled tile is not told
    GameEventHub::TileRemovedEvent.Invoke(&a);
    // b frees itself inside the first raise; that nested raise runs to completion first.
    EXPECT_THAT(journal, ElementsAre("a heard a", "b heard a", "a heard b", "b heard b"));
    for (auto* t : {&a, &b})
        t->Disable();
    EXPECT_FALSE(GameEventHub::TileRemovedEvent.HasListeners());
    GameEventHub::TileRemovedEvent.Invoke(&a);  // nobody listening: nothing happens
}

TEST(CurrencyEventsTest, CarriesCurrencyAndNewBalance) {
    float seen = 0;
    int token = 0;
    // The delegate is kept in a variable because the same one is needed later for RemoveListener.
    auto listener = engine::Delegate<CurrencySystem::CurrencySO*, float>::FromLambda(
        [&](CurrencySystem::CurrencySO*, float amount) { seen = amount; }, &token);
    CurrencySystem::EventManager::OnCurrencyChanged.AddListener(listener);
    CurrencySystem::EventManager::OnCurrencyChanged.Invoke(nullptr, 42.5f);
    CurrencySystem::EventManager::OnCurrencyChanged.RemoveListener(listener);
    EXPECT_FLOAT_EQ(seen, 42.5f);
}

struct Heard {
    int count = 0;
    // A message must hold an int under "n": at() throws when the key is missing and any_cast
    // throws for another type.
    void On(const Managers::EventManager::Message& m) { count += std::any_cast<int>(m.at("n")); }
};

TEST(EventManagerTest, DoubleSubscriptionRunsTwiceAndOneStopLeavesOne) {
    engine::Runtime runtime;
    using Managers::EventManager;
    Heard heard;
    EventManager::Listener listener(&heard, &Heard::On);
    EventManager::StartListening("score", listener);
    EventManager::StartListening("score", listener);
    // Two subscriptions add 1 twice, giving 2; after one stop the next trigger adds 1 for a total
    // of 3.
    EventManager::TriggerEvent("score", {{"n", 1}});
    EXPECT_EQ(heard.count, 2);
    EventManager::StopListening("score", listener);
    EventManager::TriggerEvent("score", {{"n", 1}});
    EXPECT_EQ(heard.count, 3);
    EventManager::StopListening("score", listener);
    EventManager::TriggerEvent("score", {{"n", 1}});
    EXPECT_EQ(heard.count, 3);
    EXPECT_EQ(EventManager::I().NameCount(), 1u);  // the name stays registered

    EventManager::StopListening("never", listener);  // unknown name: nothing at all
    EventManager::TriggerEvent("never", {});
    EXPECT_EQ(EventManager::I().NameCount(), 1u);
}

}  // namespace
