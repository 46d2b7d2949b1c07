// content_check [content-dir]: loads every .json file under the content folder as its kind
// says, then checks that the levels can be played, prints each problem as
// "file: place: message", and exits 1 if there is any.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/content_check/PlayableCheck.h"
#include "app/content_check/RegisterTypes.h"
#include "engine/base/Log.h"
#include "engine/content/Validate.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: content_check [content-dir]\n");
        return 2;
    }
    const char* fromEnv = std::getenv("GAME_CONTENT_DIR");
    std::filesystem::path root = argc > 1 ? argv[1] : (fromEnv ? fromEnv : "content");
    engine::Log::SetConsoleFallback(false);  // the errors are printed below, once
    RegisterContentTypes();
    std::vector<engine::content::Error> errors = engine::content::ValidateContentTree(root);
    // Only content whose files all load is worth asking whether it can be played.
    if (errors.empty()) errors = CheckPlayable(root);
    for (const auto& e : errors)
        std::printf("%s\n", e.ToString().c_str());
    if (errors.empty()) {
        std::printf("%s: content is valid\n", root.string().c_str());
        return 0;
    }
    std::printf("%s: %zu problem%s\n", root.string().c_str(), errors.size(),
                errors.size() == 1 ? "" : "s");
    return 1;
}
