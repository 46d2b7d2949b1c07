#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Event.h"

using ::testing::ElementsAre;

namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void Hear(int v) { journal->push_back(name + std::to_string(v)); }
    void Other(int v) { journal->push_back(name + "other" + std::to_string(v)); }
};

// Listeners named a, b, c, ...
std::vector<Listener> Lettered(std::vector<std::string>& journal, int count) {
    std::vector<Listener> listeners;
    for (int i = 0; i < count; ++i)
        listeners.push_back({&journal, std::string(1, static_cast<char>('a' + i))});
    return listeners;
}

TEST(EventTest, AppendOrderDuplicatesAndRemovalOfEveryEqualPair) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    engine::Event<int> event;
    event.AddListener(&a, &Listener::Hear);
    event.AddListener(&b, &Listener::Hear);
    event.AddListener(&a, &Listener::Hear);
    event.AddListener(&a, &Listener::Other);
    event.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("a1", "b1", "a1", "aother1"));
    journal.clear();
    event.RemoveListener(&a, &Listener::Hear);
    event.RemoveListener(&b, &Listener::Other);  // not present: nothing happens
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("b2", "aother2"));
}

TEST(EventTest, RaiseUsesTheListAsItStoodAndMayNest) {
    std::vector<std::string> journal;
    engine::Event<int> event;
    Listener late{&journal, "late"};
    int depth = 0;
    int token = 0;
    event.AddListener(engine::Delegate<int>::FromLambda(
        [&](int v) {
            journal.push_back("first" + std::to_string(v));
            event.AddListener(&late, &Listener::Hear);
            if (depth++ == 0) event.Invoke(v + 10);  // nested raise runs to completion
        },
        &token));
    event.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("first1", "first11", "late11"));
}

TEST(EventTest, ThrowingListenerStopsTheRaise) {
    std::vector<std::string> journal;
    Listener after{&journal, "after"};
    int token = 0;
    engine::Event<int> event;
    event.AddListener(
        engine::Delegate<int>::FromLambda([](int) { throw std::runtime_error("x"); }, &token));
    event.AddListener(&after, &Listener::Hear);
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST(EventTest, RemoveLastListenerDropsOnlyTheNewestEqualEntry) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    engine::Event<int> event;
    event.AddListener(&a, &Listener::Hear);
    event.AddListener(&a, &Listener::Hear);
    event.RemoveLastListener(engine::Delegate<int>(&a, &Listener::Hear));
    event.Invoke(3);
    EXPECT_THAT(journal, ElementsAre("a3"));
}

// Many listeners leaving in the order they came, the newest first, or while a raise is under
// way: the rest keep their order and count, before and after the list is tidied up.
TEST(EventTest, ListenersLeavingInAnyOrderKeepTheOthersInOrder) {
    std::vector<std::string> journal;
    std::vector<Listener> listeners = Lettered(journal, 10);
    engine::Event<int> event;
    for (Listener& l : listeners)
        event.AddListener(&l, &Listener::Hear);
    event.RemoveListener(&listeners[0], &Listener::Hear);  // the oldest
    event.RemoveListener(&listeners[9], &Listener::Hear);  // the newest
    event.RemoveListener(&listeners[9], &Listener::Hear);  // gone already
    event.RemoveLastListener(engine::Delegate<int>(&listeners[4], &Listener::Hear));
    EXPECT_EQ(event.ListenerCount(), 7u);
    event.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("b1", "c1", "d1", "f1", "g1", "h1", "i1"));

    // More than half gone: the survivors, and one added after, still run in order.
    for (int i : {1, 2, 3})
        event.RemoveListener(&listeners[i], &Listener::Hear);
    event.AddListener(&listeners[0], &Listener::Hear);
    journal.clear();
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("f2", "g2", "h2", "i2", "a2"));
    EXPECT_EQ(event.ListenerCount(), 5u);
}

TEST(EventTest, ListenersRemovedDuringARaiseStillHearIt) {
    std::vector<std::string> journal;
    std::vector<Listener> listeners = Lettered(journal, 4);
    engine::Event<int> event;
    int token = 0;
    // First in the list, it takes out three of the four after it: more than half of all.
    event.AddListener(engine::Delegate<int>::FromLambda(
        [&](int) {
            for (int i : {0, 1, 3})
                event.RemoveListener(&listeners[i], &Listener::Hear);
        },
        &token));
    for (Listener& l : listeners)
        event.AddListener(&l, &Listener::Hear);
    event.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("a1", "b1", "c1", "d1"));
    journal.clear();
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("c2"));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

}  // namespace
