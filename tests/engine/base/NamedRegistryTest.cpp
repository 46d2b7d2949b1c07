// The clip and noise-profile tables share one registry: a name is taken once, by the first
// item, and a name nobody added finds nothing.
#include "engine/base/NamedRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// Add takes no separate key, so the registry has to read the name from the item itself.
struct Item {
    std::string name;
    int value = 0;
};

std::shared_ptr<const Item> Make(std::string name, int value) {
    return std::make_shared<const Item>(Item{std::move(name), value});
}

TEST(NamedRegistryTest, TheFirstItemOfANameStaysAndALaterOneIsRefused) {
    NamedRegistry<Item> registry;
    EXPECT_TRUE(registry.Add(Make("Pop", 1)));
    EXPECT_FALSE(registry.Add(Make("Pop", 2)));
    // Stops the test here on a null result, because the next line dereferences it.
    ASSERT_NE(registry.Find("Pop"), nullptr);
    EXPECT_EQ(registry.Find("Pop")->value, 1);
    EXPECT_EQ(registry.Names(), "Pop");
}

TEST(NamedRegistryTest, AMissingOrMisspeltNameFindsNothing) {
    NamedRegistry<Item> registry;
    EXPECT_EQ(registry.Find("Pop"), nullptr);
    EXPECT_EQ(registry.Names(), "");
    registry.Add(Make("Pop", 1));
    // Matching is exact: a change of case, a trailing space, an empty name and a mere prefix of
    // "Pop" must each miss.
    for (const char* name : {"pop", "Pop ", "", "Po"}) {
        EXPECT_EQ(registry.Find(name), nullptr) << '"' << name << '"';
        EXPECT_FALSE(registry.Has(name)) << '"' << name << '"';
    }
    // A null item is refused with false, just as a duplicate is.
    EXPECT_FALSE(registry.Add(nullptr));
}

TEST(NamedRegistryTest, NamesAreListedInNameOrderWhateverTheOrderAdded) {
    NamedRegistry<Item> registry;
    // Added as Tick, Buzz, Pop but listed sorted and joined with a comma and a space.
    for (const char* name : {"Tick", "Buzz", "Pop"})
        registry.Add(Make(name, 0));
    EXPECT_EQ(registry.Names(), "Buzz, Pop, Tick");
}

}  // namespace
}  // namespace engine
