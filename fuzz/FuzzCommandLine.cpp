// The game's command line: the input is split into words at each NUL or newline and read as
// the arguments after the program's name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game/GameOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n')
            args.emplace_back();
        else
            args.back() += c;
    }
    vellmark::ParseCommandLine(args, "content");
    return 0;
}
