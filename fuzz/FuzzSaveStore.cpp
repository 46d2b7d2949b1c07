// The save store's file reader. A store that reads must write back and read again to the
// same values: otherwise a save would lose what the file held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/save/SaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vellmark::SaveManager;
    DecodeResult decoded = DecodeStore(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.error.empty()) return 0;
    EncodeResult encoded = EncodeStore(decoded.values);
    if (!encoded.error.empty()) std::abort();
    DecodeResult again = DecodeStore(encoded.text);
    if (!again.error.empty() || again.values.size() != decoded.values.size()) std::abort();
    for (const auto& [key, value] : decoded.values) {
        auto it = again.values.find(key);
        if (it == again.values.end() || !SameValue(it->second, value)) std::abort();
    }
    return 0;
}
