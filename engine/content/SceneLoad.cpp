#include "engine/content/SceneLoad.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/content/ContentPath.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Limits.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::content {
namespace {

constexpr float kParsed = 0.3f;
constexpr float kChecked = 0.45f;
constexpr float kMade = 0.8f;
// Twice the tenth a frame may take: a slice can run one step past its budget.
constexpr int kSlicesPerLoad = 20;

// A browser build without threads parses in the frame that asks for the result.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kParseLaunch = std::launch::deferred;
#else
// Asked for outright because the default policy may defer the task, which would then run on the
// thread that collects the result.
constexpr std::launch kParseLaunch = std::launch::async;
#endif

// Spreads a stage's share of progress evenly over its nodes: with 50 of 100 nodes made, 0.45 to
// 0.8 gives 0.625. A total of zero counts as done, which also avoids dividing by zero.
float Between(float from, float to, size_t done, size_t total) {
    return total == 0 ? to : from + (to - from) * static_cast<float>(done) / total;
}

}  // namespace

SceneFileLoad::SceneFileLoad(AssetDatabase& assets, std::string path)
    : assets_(assets), path_(AssetDatabase::Normalize(path)) {}

// The future of std::async waits for the worker, which touches nothing of ours.
SceneFileLoad::~SceneFileLoad() {
    // A finished load is left alone, since its objects belong to the scene by then. Any other
    // stage is cleaned up through Fail, which may safely run a second time.
    if (stage_ != Stage::Ready) Fail();
}

bool SceneFileLoad::Advance(std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    // A budget of nothing asks for one step a frame, the same steps on every run: the parse
    // then counts as one step, waited for, whatever the worker's speed. A budget of its own
    // that has run out by now only ends the slice after a step.
    Clock::time_point now = Clock::now();
    const bool stepwise = deadline == kOneStep;
    bool waiting = false;
    // At least one step per slice, so a load moves on however small the budget.
    do {
        const Clock::time_point stepStart = now;
        // The worker's time comes with its result; waiting for it is no part of the load.
        const bool worker = stage_ == Stage::Parsing;
        switch (stage_) {
            case Stage::Start:
                StartParsing();
                break;
            case Stage::Parsing:
                waiting = !PollParsed(stepwise);
                break;
            case Stage::Adopting:
                AdoptParsed();
                break;
            case Stage::Checking:
                Check();
                break;
            case Stage::Making:
                MakeNode(next_++);
                break;
            case Stage::Reading:
                ReadNode(next_++);
                break;
            case Stage::Ready:
            case Stage::Failed:
                break;
        }
        now = Clock::now();
        if (!worker) measured_ += now - stepStart;
    } while (!waiting && stage_ != Stage::Ready && stage_ != Stage::Failed && now < deadline);
    return stage_ == Stage::Ready || stage_ == Stage::Failed;
}

std::chrono::microseconds SceneFileLoad::SliceBudget() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(measured_ / kSlicesPerLoad);
}

void SceneFileLoad::StartParsing() {
    if (assets_.IsLoaded(path_)) {
        stage_ = Stage::Checking;
        return;
    }
    std::string why;
    std::optional<std::filesystem::path> resolved = assets_.FileOf(path_, why);
    if (!resolved) {
        errors_.push_back({PrintablePath(path_), "", why});
        Fail();
        return;
    }
    std::filesystem::path file = *resolved;
    std::string name = path_;
    auto progress = std::make_shared<std::atomic<float>>(0.0f);
    workerProgress_ = progress;
    parsing_ = std::async(kParseLaunch, [file, name, progress, fork = assets_.Fork()]() mutable {
        const auto start = std::chrono::steady_clock::now();
        Parsed parsed;
        {
            // The document goes here, on the worker: freeing it is no frame's work.
            nlohmann::ordered_json doc;
            if (ReadContentFile(file, name, doc, parsed.errors)) {
                progress->store(kParsed);
                std::shared_ptr<Asset> asset = fork->LoadParsed(name, doc, parsed.errors);
                parsed.scene = std::dynamic_pointer_cast<Template>(asset);
            }
        }
        parsed.fork = std::move(fork);
        parsed.took = std::chrono::steady_clock::now() - start;
        return parsed;
    });
    stage_ = Stage::Parsing;
}

bool SceneFileLoad::PollParsed(bool wait) {
    if (wait) parsing_.wait();
    // A deferred parse runs in get(), now.
    if (parsing_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        progress_ = std::max(progress_, workerProgress_->load());
        return false;
    }
    parsed_ = parsing_.get();
    measured_ += parsed_.took;
    progress_ = kParsed;
    if (!parsed_.errors.empty()) {
        errors_ = std::move(parsed_.errors);
        Fail();
        return true;
    }
    stage_ = Stage::Adopting;
    return true;
}

void SceneFileLoad::AdoptParsed() {
    // Should the main thread have loaded one of its files meanwhile, Check reads the scene
    // again against that one.
    if (assets_.Adopt(*parsed_.fork)) scene_ = parsed_.scene;
    parsed_ = {};
    stage_ = Stage::Checking;
}

void SceneFileLoad::Check() {
    if (!scene_) scene_ = assets_.Load<Template>(path_, errors_);
    if (scene_ && scene_->kind != TemplateKind::Scene) {
        errors_.push_back({path_, "/kind", "expected a scene file"});
        scene_.reset();
    }
    // The whole scene is measured before its first object is made, as the later stages handle one
    // node at a time and do not test these limits.
    if (scene_ && (NodeCount() > kMaxTemplateObjects || scene_->Depth() > kMaxObjectDepth))
        errors_.push_back({path_, "",
                           "a scene holds at most " + std::to_string(kMaxTemplateObjects) +
                               " objects nested at most " + std::to_string(kMaxObjectDepth) +
                               " deep"});
    if (!scene_ || !errors_.empty()) {
        // Gives a reason here, because Fail would otherwise describe the load as abandoned.
        if (errors_.empty()) errors_.push_back({path_, "", "could not be loaded"});
        Fail();
        return;
    }
    // The reader reports into errors_, which is how ReadNode learns that a field could not be
    // read.
    reader_ = std::make_unique<TreeReadContext>(*scene_, errors_, false, nullptr);
    reader_->objects.resize(NodeCount());
    reader_->components.Reserve(NodeCount(), scene_->SlotCount());
    progress_ = kChecked;
    next_ = 0;
    // An empty scene is ready at once; MakeNode would index a node that does not exist.
    stage_ = NodeCount() == 0 ? Stage::Ready : Stage::Making;
}

// As Instantiate builds a copy: roots inactive until the switch, every field set first.
void SceneFileLoad::MakeNode(size_t index) {
    const TemplateNode& node = scene_->nodes[index];
    Transform* under = node.parent < 0 ? nullptr : reader_->objects[node.parent]->transform();
    GameObject* object = MakeNodeObject(node, under, reader_->components);
    if (node.parent < 0) roots_.push_back(object);
    reader_->objects[index] = object;
    progress_ = Between(kChecked, kMade, index + 1, NodeCount());
    // Reading starts only when the last node exists, because a reference may lead to any node of
    // the scene, including a later one.
    if (index + 1 == NodeCount()) {
        next_ = 0;
        stage_ = Stage::Reading;
    }
}

void SceneFileLoad::ReadNode(size_t index) {
    const TemplateNode& node = scene_->nodes[index];
    for (size_t k = 0; k < node.components.size(); ++k) {
        const TemplateComponent& c = node.components[k];
        // Slot 0 is the Transform, so a node with two components has them in slots 1 and 2.
        Object* target = reader_->components[index][k + 1].object;
        if (!target) continue;
        void* self = c.type->fromObject(target);
        for (const FieldValue& v : c.values) {
            // Values of one component can come from different files, so the file is set for each
            // value and an error names the right one.
            reader_->SetFile(v.file);
            v.field->read(self, v.value(), *reader_, *v.pointer);
        }
    }
    progress_ = Between(kMade, 1.0f, index + 1, NodeCount());
    // Tested after the whole node, so all errors reported by its fields are kept; later nodes are
    // not read.
    if (!errors_.empty()) {
        Fail();
        return;
    }
    if (index + 1 == NodeCount()) stage_ = Stage::Ready;
}

// Nothing of a failed scene stays: its objects go at once, before anyone could see them.
void SceneFileLoad::Fail() {
    for (GameObject* root : roots_)
        DestroyImmediate(root);
    roots_.clear();
    // The reader holds plain pointers to the objects just destroyed, so it goes with them.
    reader_.reset();
    // A repeated call, such as the one from the destructor, keeps the first error text.
    if (stage_ == Stage::Failed) return;
    stage_ = Stage::Failed;
    if (errors_.empty()) errors_.push_back({path_, "", "the load was abandoned"});
    error_ = JoinErrors(errors_);
}

void SceneFileLoad::Activate() {
    if (stage_ != Stage::Ready) return;
    ActivateRoots(*scene_, roots_);
    // With the list empty, a second call wakes nothing. The stage stays Ready, so the destructor
    // does not destroy the live objects.
    roots_.clear();
}

namespace {

bool CheckListed(AssetDatabase& assets, const std::string& buildFile, const std::string& at,
                 const std::string& path, std::vector<Error>& errors) {
    std::error_code ec;
    std::string why;
    std::optional<std::filesystem::path> file = assets.FileOf(path, why);
    if (!file) {
        errors.push_back({buildFile, at, why});
        return false;
    }
    if (!std::filesystem::is_regular_file(*file, ec)) {
        errors.push_back(
            {buildFile, at, "scene '" + path + "' is not a file of the content folder"});
        return false;
    }
    return true;
}

}  // namespace

bool RegisterBuildListLoadedOnDemand(SceneManager& scenes, AssetDatabase& assets,
                                     std::vector<Error>& errors, const std::string& buildFile) {
    size_t before = errors.size();
    std::vector<ListedScene> listed;
    if (!ReadBuildList(assets, buildFile, listed, errors)) return false;
    std::vector<ListedScene> paths;
    for (const ListedScene& entry : listed)
        if (CheckListed(assets, buildFile, entry.at, entry.path, errors)) paths.push_back(entry);
    if (errors.size() > before) return false;
    if (!paths.empty()) {
        auto first = assets.Load<Template>(paths[0].path, errors);
        if (first && first->kind != TemplateKind::Scene)
            errors.push_back({buildFile, "/scenes/0", "'" + paths[0].path + "' is not a scene"});
        if (errors.size() > before) return false;
    }
    for (const ListedScene& entry : paths) {
        AssetDatabase* db = &assets;
        const std::string& path = entry.path;
        scenes.AddToBuild(
            entry.name,
            [db, path](Scene&) {
                std::vector<Error> loadErrors;
                if (!LoadSceneFile(*db, path, loadErrors)) LogErrors(loadErrors);
            },
            [db, path] { return std::make_unique<SceneFileLoad>(*db, path); });
    }
    return true;
}

}  // namespace engine::content
