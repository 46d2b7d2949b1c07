// TextOf: any value as the text a log line or a debug dump shows for it.
//
// Text stays as it is; numbers and other streamable values print as a stream prints them;
// bools read "true" or "false"; an absent value (nullptr, a null pointer or C string, an
// empty optional) is the empty text, and a pointer shows what it points to.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vellmark::Helpers {

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        const char* text = value;
        return text ? text : "";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_pointer_v<T>) {
        return value ? TextOf(*value) : std::string();
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? TextOf(*value) : std::string();
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace Vellmark::Helpers
