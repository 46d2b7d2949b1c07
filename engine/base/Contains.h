// Contains(list, value): whether any element of a list compares equal to the value, for the
// short lists (a screw's tiles, a panel's view types, level numbers) where a scan is enough.
// Elements and value need only `==` between them, so a list of handles can be asked about a
// plain pointer.
#pragma once

#include <algorithm>
#include <iterator>

namespace engine {

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::any_of(std::begin(list), std::end(list),
                       [&](const auto& element) { return element == value; });
}

}  // namespace engine
