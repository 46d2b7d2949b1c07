/*
 * Start opens the next scene in build order and then records the first opening. In the background
 * mode LoadAsync polls the load and holds back the switch, while FakeLoadRoutine moves the same
 * bar by time alone. Both routines reset and advance the same time and step counters, so running
 * them together would mix their counts.
 */
#include "flow/LoadNextScene.h"

#include <cmath>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/save/SaveManager.h"

void LoadNextScene::Start() {
    LoadNext();
    FirstOpenCheck();
}

void LoadNextScene::LoadNext() {
    if (loadMode == LoadMode::LoadNextSceneImmediately) {
        gameObject()->runtime().scenes().LoadScene(SetFirstScene());
        return;
    }
    StartCoroutine(LoadAsync());
}

void LoadNextScene::FakeLoad() {
    StartCoroutine(FakeLoadRoutine());
}

engine::Routine LoadNextScene::LoadAsync() {
    totalWaitTime_ = 0.0f;
    steps_ = 0;
    operation_ = gameObject()->runtime().scenes().LoadSceneAsync(SetFirstScene());
    // Set before the first wait, so that the new scene cannot take over before the loop below
    // allows it.
    operation_->allowSceneActivation = false;
    for (;;) {
        co_await engine::WaitForSeconds{kStepSeconds};
        totalWaitTime_ += kStepSeconds;
        ++steps_;
        // A load that has ended without the switch has failed; waiting would never end.
        if (operation_->isDone) {
            ShowError(operation_->error);
            co_return;
        }
        float progress = operation_->progress;
        // The switch is allowed from 0.9 on, so the added 0.1 makes the bar read full at that
        // point: 0.9 shows as 100%, 0.45 as 55%.
        Show(progress + 0.1f);
        if (progress >= 0.9f && totalWaitTime_ >= kLeastShownSeconds) {
            operation_->allowSceneActivation = true;
            co_return;
        }
    }
}

engine::Routine LoadNextScene::FakeLoadRoutine() {
    totalWaitTime_ = 0.0f;
    steps_ = 0;
    do {
        co_await engine::WaitForSeconds{kStepSeconds};
        totalWaitTime_ += kStepSeconds;
        ++steps_;
        // Half the elapsed seconds is the fill: after 1 second the bar stands at 0.5 and the label
        // at 50%.
        Show(totalWaitTime_ * 0.5f);
    } while (totalWaitTime_ <= kFakeLoadSeconds);
}

int LoadNextScene::SetFirstScene() const {
    return gameObject()->scene()->buildIndex() + 1;
}

void LoadNextScene::FirstOpenCheck() {
    using Vellmark::SaveManager::SaveManager;
    // Only the key's presence is tested, so the value is written once and later starts leave it
    // alone.
    if (!SaveManager::HasKey(Keys::IS_NOT_FIRST_OPEN))
        SaveManager::SaveValue(Keys::IS_NOT_FIRST_OPEN, true);
}

// A fill of 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string LoadNextScene::PercentLabel(float fill) {
    // lrint rounds in the default mode: to nearest, halves to even.
    long percent = std::lrint(fill * 100.0f);
    return std::to_string(percent) + "%";
}

void LoadNextScene::Show(float fill) {
    engine::Image* bar = progressBar.Get();
    if (!bar) return;
    bar->SetFillAmount(fill);
    if (engine::Text* label = progressText.Get()) label->SetText(PercentLabel(fill));
}

void LoadNextScene::ShowError(const std::string& error) {
    // Written straight to the label and not through Show, so the error appears even when no bar is
    // set.
    std::string text = "Loading failed\n" + (error.empty() ? std::string("unknown error") : error);
    engine::Log::Error("LoadNextScene: " + text);
    if (engine::Text* label = progressText.Get()) label->SetText(text);
}
