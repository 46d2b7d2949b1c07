// layering_content: holds calls made by name through content to the layering table.
//
// A callback in a content file names a component type and a method; the component holding
// the callback list calls it. Such a call is a use of the target's module by the caller's,
// as an include would be, so it must be one the caller's row of the table allows. Each
// type's module is the folder of the source file that registers it for content
// (ENGINE_COMPONENT, ENGINE_ASSET, ENGINE_RECORD, and the engine's ComponentType<T>(name)). An
// engine component's callbacks are the content's wiring, not the engine's own use (the engine names
// no game type), so they are not held to the engine's row. A call named with --allow
// Caller.field>Target.method passes.
//
// Usage: layering_content SOURCE_ROOT CONTENT_DIR [--allow CALL]... LAYER...
//   where each LAYER is "folder:used,used,..." as in cmake/Layering.cmake.
// Prints one line per violation and exits 1 when there is any, 2 on bad arguments.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Layer {
    std::string folder;
    std::set<std::string> uses;
};

struct Table {
    std::vector<Layer> layers;

    // The most specific row for a path (app/game before app), or null.
    const Layer* RowOf(const std::string& path) const {
        const Layer* best = nullptr;
        for (const Layer& l : layers) {
            bool within = path == l.folder || path.rfind(l.folder + "/", 0) == 0;
            if (within && (!best || l.folder.size() > best->folder.size())) best = &l;
        }
        return best;
    }
};

Layer ParseLayer(const std::string& entry) {
    Layer layer;
    size_t colon = entry.find(':');
    layer.folder = entry.substr(0, colon);
    std::stringstream uses(colon == std::string::npos ? "" : entry.substr(colon + 1));
    for (std::string u; std::getline(uses, u, ',');)
        layer.uses.insert(u);
    return layer;
}

std::string TopFolder(const std::string& folder) {
    return folder.substr(0, folder.find('/'));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names a source file registers: the first string literal on the line of each
// registration macro or call.
std::vector<std::string> RegisteredNames(const std::string& text) {
    static const char* const kMarks[] = {"ENGINE_COMPONENT(", "ENGINE_ASSET(", "ENGINE_RECORD(",
                                         "ComponentType<"};
    std::vector<std::string> names;
    for (const char* mark : kMarks) {
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            size_t eol = text.find('\n', at);
            size_t open = text.find('"', at);
            if (open == std::string::npos || open > eol) continue;  // the macro's own definition
            size_t close = text.find('"', open + 1);
            if (close == std::string::npos || close > eol) continue;
            names.push_back(text.substr(open + 1, close - open - 1));
        }
    }
    return names;
}

// Content type name -> the table row (module) of the file that registers it.
std::map<std::string, std::string> RegisteredTypes(const fs::path& root, const Table& table) {
    // Types the tests and benchmarks register for themselves are no module's.
    static const std::set<std::string> kNotModules = {"tests", "bench", "fuzz"};
    std::map<std::string, std::string> modules;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        std::string rel = fs::relative(it->path(), root).generic_string();
        std::string top = TopFolder(rel);
        if (it->is_directory() && (kNotModules.count(top) || !table.RowOf(top))) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".cpp") continue;
        const Layer* row = table.RowOf(fs::path(rel).parent_path().generic_string());
        if (!row) continue;
        for (const std::string& name : RegisteredNames(ReadFile(it->path())))
            modules[name] = row->folder;
    }
    return modules;
}

class Checker {
public:
    Checker(const Table& table, std::map<std::string, std::string> types,
            std::set<std::string> allowed)
        : table_(table), types_(std::move(types)), allowed_(std::move(allowed)) {}

    void CheckFile(const fs::path& file, const std::string& shown) {
        Json doc = Json::parse(ReadFile(file), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) return;  // content_check reports files that do not parse
        file_ = shown;
        Walk(doc, "");
    }

    const std::vector<std::string>& Violations() const { return violations_; }

private:
    void Walk(const Json& j, const std::string& at) {
        if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i)
                Walk(j[i], at + "/" + std::to_string(i));
            return;
        }
        if (!j.is_object()) return;
        if (auto c = j.find("components"); c != j.end() && c->is_array()) {
            for (size_t i = 0; i < c->size(); ++i) {
                const Json& component = (*c)[i];
                if (!component.is_object() || !component.contains("type") ||
                    !component["type"].is_string())
                    continue;
                for (const auto& [field, value] : component.items())
                    CheckCallbacks(component["type"], field, value,
                                   at + "/components/" + std::to_string(i) + "/" + field);
            }
        }
        if (auto o = j.find("overrides"); o != j.end() && o->is_object()) {
            // "Child/Path:Type.field"
            for (const auto& [key, value] : o->items()) {
                size_t colon = key.rfind(':'), dot = key.rfind('.');
                if (colon == std::string::npos || dot == std::string::npos || dot < colon) continue;
                CheckCallbacks(key.substr(colon + 1, dot - colon - 1), key.substr(dot + 1), value,
                               at + "/overrides/" + key);
            }
        }
        for (const auto& [key, value] : j.items())
            Walk(value, at + "/" + key);
    }

    void CheckCallbacks(const std::string& caller, const std::string& field, const Json& list,
                        const std::string& at) {
        if (!list.is_array()) return;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            if (!entry.is_object() || !entry.contains("method") || !entry.contains("target"))
                continue;
            const Json& target = entry["target"];
            if (!target.is_object() || !target.contains("component")) continue;  // an object
            CheckCall(caller, field, target["component"].get<std::string>(),
                      entry["method"].is_string() ? entry["method"].get<std::string>() : "?",
                      at + "/" + std::to_string(i));
        }
    }

    void CheckCall(const std::string& caller, const std::string& field, const std::string& callee,
                   const std::string& method, const std::string& at) {
        std::string call = caller + "." + field + ">" + callee + "." + method;
        auto from = types_.find(caller), to = types_.find(callee);
        if (from == types_.end() || to == types_.end()) {
            Report(at,
                   call + ": no source file registers " + (from == types_.end() ? caller : callee));
            return;
        }
        const std::string& fromModule = from->second;
        const std::string& toModule = to->second;
        if (TopFolder(fromModule) == "engine" || allowed_.count(call)) return;
        if (TopFolder(fromModule) == TopFolder(toModule)) return;
        const Layer* row = table_.RowOf(fromModule);
        if (row && row->uses.count(TopFolder(toModule))) return;
        Report(at, caller + " (" + fromModule + ") calls " + callee + "." + method + " of " +
                       toModule + " through '" + field + "', but " + fromModule + " may not use " +
                       toModule);
    }

    void Report(const std::string& at, const std::string& what) {
        violations_.push_back(file_ + ": " + at + ": " + what);
    }

    const Table& table_;
    std::map<std::string, std::string> types_;
    std::set<std::string> allowed_;
    std::string file_;
    std::vector<std::string> violations_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: layering_content SOURCE_ROOT CONTENT_DIR [--allow CALL]... LAYER...\n";
        return 2;
    }
    fs::path root = argv[1], content = argv[2];
    Table table;
    std::set<std::string> allowed;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--allow" && i + 1 < argc)
            allowed.insert(argv[++i]);
        else
            table.layers.push_back(ParseLayer(arg));
    }
    Checker checker(table, RegisteredTypes(root, table), allowed);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(content))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        checker.CheckFile(f, fs::relative(f, content).generic_string());
    for (const std::string& v : checker.Violations())
        std::cout << v << "\n";
    std::cout << checker.Violations().size() << " content call violation(s) in " << files.size()
              << " files\n";
    return checker.Violations().empty() ? 0 : 1;
}
