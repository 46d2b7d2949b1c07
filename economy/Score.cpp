/*
 * Keeps a count and rewrites its label after each change. Calls from code and callbacks from
 * content end in the same operations, so both refresh the label.
 */
#include "economy/Score.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Text.h"

// Exists for its initialiser, which registers the callbacks during static initialisation.
const bool Score::callbacksRegistered_ = Score::RegisterCallbacks();

bool Score::RegisterCallbacks() {
    engine::MethodRegistry& registry = engine::MethodRegistry::Instance();
    registry.Register<Score>("UpdateScore", &Score::UpdateScoreCallback);
    registry.Register<Score>("IncreaseScore", &Score::IncreaseScoreCallback);
    registry.Register<Score>("DecreaseScore", &Score::DecreaseScoreCallback);
    return true;
}

void Score::Start() {
    score = 0;
    UpdateScore();
}

// Returns the count whether or not a label could show it; a count of 15 is written as "$15".
int32_t Score::UpdateScore() {
    if (engine::Text* label = scoreText.Get())
        label->SetText("$" + std::to_string(score));
    else
        engine::Log::Warning("Score on '" + gameObject()->name() + "' has no scoreText to show " +
                             std::to_string(score) + " in");
    return score;
}

int32_t Score::IncreaseScore(int32_t amount) {
    score += amount;
    return UpdateScore();
}

int32_t Score::DecreaseScore(int32_t amount) {
    score -= amount;
    return UpdateScore();
}
