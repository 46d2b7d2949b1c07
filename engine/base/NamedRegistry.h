// NamedRegistry<Item>: shared items by their own `name`, so content can name one.
//
// The first item of a name stays; a later one of the same name is refused, so a game's
// table cannot silently replace what content was checked against. Names() lists them in
// name order, for the messages that say what a file could have named.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

template <class Item>
class NamedRegistry {
public:
    // False (and the first one kept) when the name is taken, or there is no item.
    bool Add(std::shared_ptr<const Item> item) {
        if (!item) return false;
        return items_.emplace(item->name, std::move(item)).second;
    }
    std::shared_ptr<const Item> Find(std::string_view name) const {
        auto it = items_.find(name);
        return it == items_.end() ? nullptr : it->second;
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::string Names() const {  // "A, B, C"
        std::string names;
        for (const auto& entry : items_)
            names += (names.empty() ? "" : ", ") + entry.first;
        return names;
    }

private:
    std::map<std::string, std::shared_ptr<const Item>, std::less<>> items_;
};

}  // namespace engine
