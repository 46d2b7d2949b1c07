// Loading a scene file in the background: the preparation a build-list entry hands to
// SceneManager::LoadSceneAsync, and a build list whose scenes are read when they are loaded.
//
// The work, in the order it is done and the share of progress each has:
//   reading and parsing the file  0    to 0.3   on a worker thread (no live objects there)
//   checking it into a Template   0.3  to 0.45  on the worker, with the files it names
//   making the objects            0.45 to 0.8   main thread, sliced by node
//   setting their fields          0.8  to 1     main thread, sliced by node
// The check runs on a fork of the asset database (AssetDatabase::Fork), taken in when it is
// done; should the main thread have loaded one of the same files meanwhile, the scene is
// checked again on the main thread, in one slice, so that a path keeps one shared object.
// A slice stops at the first step past its deadline, so a frame is held up by at most the
// budget plus one step: taking the worker's result, taking in the fork, the check and each
// node are steps of their own. The budget is a twentieth of the load as measured so far (the
// worker's time and the main thread's), within SceneManager's: a frame stays under a tenth
// of what the load would cost in one go, however large the scene. A scene the asset
// database already holds skips the worker. Nothing is awake before the switch: the objects
// are built inactive into the scene being prepared, and activated at the switch.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Error.h"
#include "engine/content/Template.h"
#include "engine/content/TreeReadContext.h"
#include "engine/core/SceneManager.h"

namespace engine::content {

class SceneFileLoad final : public ScenePreparation {
public:
    // `assets` must outlive the load.
    SceneFileLoad(AssetDatabase& assets, std::string path);
    ~SceneFileLoad() override;

    bool Advance(std::chrono::steady_clock::time_point deadline) override;
    float Progress() const override { return progress_; }
    std::chrono::microseconds SliceBudget() const override;
    const std::string& Error() const override { return error_; }
    void Activate() override;

private:
    enum class Stage { Start, Parsing, Adopting, Checking, Making, Reading, Ready, Failed };
    struct Parsed {
        std::shared_ptr<Template> scene;      // checked on the fork
        std::unique_ptr<AssetDatabase> fork;  // what the check loaded
        std::vector<content::Error> errors;
        std::chrono::steady_clock::duration took{};  // the worker's time
    };

    void StartParsing();
    bool PollParsed(bool wait);
    void AdoptParsed();
    void Check();
    void MakeNode(size_t index);
    void ReadNode(size_t index);
    void Fail();
    size_t NodeCount() const { return scene_->nodes.size(); }

    AssetDatabase& assets_;
    std::string path_;
    Stage stage_ = Stage::Start;
    float progress_ = 0.0f;
    std::string error_;
    std::vector<content::Error> errors_;
    std::future<Parsed> parsing_;
    Parsed parsed_;
    std::chrono::steady_clock::duration measured_{};  // the worker's and our steps' time
    std::shared_ptr<std::atomic<float>> workerProgress_;
    std::shared_ptr<Template> scene_;
    std::unique_ptr<TreeReadContext> reader_;
    std::vector<GameObject*> roots_;
    size_t next_ = 0;  // the node the current stage goes on with
};

// Reads the build list and registers its scenes, each loaded from its file when it is
// opened: at the switch for LoadScene and LoadSceneNow, in the background for LoadSceneAsync.
// The build list and the first scene (the one the program opens at once) are checked here;
// the others report their problems when they are loaded. Adds nothing on any error.
bool RegisterBuildListLoadedOnDemand(SceneManager& scenes, AssetDatabase& assets,
                                     std::vector<Error>& errors,
                                     const std::string& buildFile = "build.json");

}  // namespace engine::content
