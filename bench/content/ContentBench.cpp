// Load time of a 1,000-object scene file and the cost of instantiating a 50-object template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneFiles.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

namespace {

// Covers float, vector and reference fields. There is no Update, so the component only adds data
// to build and copy.
class Spinner : public engine::Behaviour {
public:
    float speed = 1.0f;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Transform> target;
};

class Label : public engine::Behaviour {
public:
    int value = 0;
    std::string text;
};

// The type name and the field names here must match the strings that Object() writes into the
// JSON, so change both sides together.
ENGINE_COMPONENT(Spinner, "BenchSpinner") {
    type.Field("speed", &Spinner::speed);
    type.Field("axis", &Spinner::axis);
    type.Field("target", &Spinner::target);
}

ENGINE_COMPONENT(Label, "BenchLabel") {
    type.Field("value", &Label::value);
    type.Field("text", &Label::text);
}

using engine::content::Json;

std::string Id(int i) {
    return std::string("o").append(std::to_string(i));
}

// One object with a transform and the two small components; its spinner points at `target`.
Json Object(int i, const std::string& target) {
    // The digits of i become the position, so objects below 1,000 each get a place of their own: i
    // = 234 gives position {4, 3, 2} and a y rotation of 234.
    Json o = {{"id", Id(i)},
              {"name", "Object " + std::to_string(i)},
              {"position", {i % 10, i / 10 % 10, i / 100}},
              {"rotation", {0, i % 360, 0}}};
    // Speed cycles from 0.5 to 6.5 with i % 7, so i = 234 gives 3.5. The target is written as an
    // object id plus a component type, not as a nested object.
    o["components"] = Json::array(
        {{{"type", "BenchSpinner"},
          {"speed", 0.5 + i % 7},
          {"axis", {0, 1, 0}},
          {"target", {{"ref", target}, {"component", "Transform"}}}},
         {{"type", "BenchLabel"}, {"value", i}, {"text", "label " + std::to_string(i)}}});
    return o;
}

// `count` objects: roots of ten children each; each spinner points at its root.
Json Document(const char* kind, int count) {
    Json objects = Json::array();
    // Each step of ten makes one root and up to nine children: i = 0 gives o0 holding o1 to o9, so
    // a count of 1000 yields 100 roots. A root's own spinner points at itself.
    for (int i = 0; i < count; i += 10) {
        Json root = Object(i, Id(i));
        root["children"] = Json::array();
        // The second bound cuts the last group short: with a count of 49, root o40 gets only o41
        // to o48.
        for (int k = i + 1; k < i + 10 && k < count; ++k)
            root["children"].push_back(Object(k, Id(i)));
        objects.push_back(std::move(root));
    }
    // Converting to std::string compares the text, where comparing two char pointers would compare
    // addresses. A template gets one extra object above all the roots, so a count of 49 makes 50
    // objects.
    if (std::string(kind) == "template") {
        Json top = {{"name", "Template Root"}, {"children", objects}};
        objects = Json::array({top});
    }
    return {{"kind", kind}, {"objects", objects}};
}

// Owns the generated files for one benchmark run. Each benchmark declares it first, so the
// directory is removed only after the database and the runtime declared later are destroyed.
struct Files {
    Files() {
        root = std::filesystem::temp_directory_path() / "content-bench";
        std::filesystem::create_directories(root);
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before anything loads it.
        std::ofstream(root / "Scene.json") << Document("scene", 1000).dump(1);
        std::ofstream(root / "Template.json") << Document("template", 49).dump(1);
    }
    ~Files() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

// Destroys roots from the back until none remain. The loop ends only because DestroyImmediate
// takes the root out of the list before it returns; a deferred destroy would spin here forever.
void Clear(engine::Runtime& runtime) {
    auto& scene = runtime.scenes().GetActiveScene();
    while (!scene.roots().empty())
        engine::DestroyImmediate(scene.roots().back().get());
}

// Read, parse, check and build the scene: what a scene switch costs the first time.
void BM_LoadScene1000FromFile(benchmark::State& state) {
    Files files;
    engine::Runtime runtime;
    for (auto _ : state) {
        // A new database in each iteration keeps the reading and parsing inside the measured time,
        // instead of reusing what an earlier iteration loaded.
        engine::content::AssetDatabase db(files.root);
        std::vector<engine::content::Error> errors;
        if (!engine::content::LoadSceneFile(db, "Scene.json", errors)) state.SkipWithError("load");
        state.PauseTiming();
        Clear(runtime);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadScene1000FromFile)->Unit(benchmark::kMillisecond);

// Build the scene again from the already loaded file (a reload of the same scene).
void BM_BuildScene1000FromLoadedFile(benchmark::State& state) {
    Files files;
    engine::Runtime runtime;
    engine::content::AssetDatabase db(files.root);
    // Loaded once, outside the loop, so that only the building is timed.
    auto scene = db.Load<engine::content::Template>("Scene.json");
    for (auto _ : state) {
        std::vector<engine::content::Error> errors;
        engine::content::LoadSceneInto(*scene, errors);
        state.PauseTiming();
        Clear(runtime);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BuildScene1000FromLoadedFile)->Unit(benchmark::kMillisecond);

// 100 instances of a 50-object template.
void BM_Instantiate50ObjectTemplate100Times(benchmark::State& state) {
    Files files;
    engine::Runtime runtime;
    engine::content::AssetDatabase db(files.root);
    auto tmpl = db.Load<engine::content::Template>("Template.json");
    // The 50 nodes are the 49 generated objects plus the root that Document() puts above them.
    // After SkipWithError the loop below runs zero times, so a null template is not dereferenced
    // there.
    if (!tmpl || tmpl->nodes.size() != 50) state.SkipWithError("template");
    for (auto _ : state) {
        // One pause covers a batch of 100 instances, which keeps the cost of stopping and starting
        // the timer small beside the work.
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(engine::content::Instantiate(*tmpl));
        state.PauseTiming();
        Clear(runtime);
        state.ResumeTiming();
    }
    // Items are whole instances here, not the 50 objects in each.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Instantiate50ObjectTemplate100Times)->Unit(benchmark::kMillisecond);

// Copying a live 50-object tree 100 times (snapshot, then the same build).
void BM_Copy50ObjectLiveTree100Times(benchmark::State& state) {
    Files files;
    engine::Runtime runtime;
    engine::content::AssetDatabase db(files.root);
    auto tmpl = db.Load<engine::content::Template>("Template.json");
    // This instance stays alive through the whole run as the source of every copy.
    engine::GameObject* original = engine::content::Instantiate(*tmpl);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(engine::content::Instantiate(*original));
        state.PauseTiming();
        auto& roots = runtime.scenes().GetActiveScene().roots();
        // Stops at one root rather than calling Clear(), which would destroy the original too.
        // This relies on copies being added after the original, so that the original stays first.
        while (roots.size() > 1)
            engine::DestroyImmediate(roots.back().get());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Copy50ObjectLiveTree100Times)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
