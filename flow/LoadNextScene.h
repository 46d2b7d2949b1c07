// LoadNextScene: the boot and loading scenes' one job — open the scene after this one in the
// build list, with a progress bar and a percentage label in the background mode, and record
// that the game has been opened.
//
// The background mode checks the load every 50 ms of game time (a step) and shows at least 20
// steps, so the screen is seen for a second even when the load is instant; the switch comes
// once the load reports 0.9 and a second of steps has passed. A load that fails shows its
// error in the label instead of waiting for ever.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

class LoadNextScene : public engine::Behaviour {
public:
    enum class LoadMode { LoadNextSceneImmediately = 0, LoadNextSceneAsync = 1 };
    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kLeastShownSeconds = 1.0f;
    static constexpr float kFakeLoadSeconds = 2.0f;

    LoadMode loadMode = LoadMode::LoadNextSceneAsync;
    // Set in content; a missing bar leaves the label alone too.
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;

    void Start() override;
    // Runs up to its first wait and returns; the rest runs as a routine.
    void LoadNext();
    // Only animates the bar over two seconds; loads nothing.
    void FakeLoad();

    // The background load under way (null before it starts and in the immediate mode).
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }
    float totalWaitTime() const { return totalWaitTime_; }
    int steps() const { return steps_; }  // display updates of the current routine

    // "{0}%" of a fill amount, rounded to the nearest percent, halves to the even one.
    static std::string PercentLabel(float fill);

private:
    engine::Routine LoadAsync();
    engine::Routine FakeLoadRoutine();
    int SetFirstScene() const;
    void FirstOpenCheck();
    void Show(float fill);
    void ShowError(const std::string& error);

    float totalWaitTime_ = 0.0f;
    int steps_ = 0;
    std::shared_ptr<engine::AsyncOperation> operation_;
};
