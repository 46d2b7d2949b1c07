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

}  // namespace
