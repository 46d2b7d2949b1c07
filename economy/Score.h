// Score: an on-screen counter shown as "$" and the count, for editor-bound callbacks.
//
// It is not saved and has nothing to do with the currencies: the count starts at 0 on the
// component's first frame, so it starts again whenever its scene is loaded. It may go below
// zero ("$-15"). Content callbacks may call the three operations by name. With no label set the
// count still changes, and each write of the label is skipped with a warning.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class Score : public engine::Behaviour {
public:
    void Start() override;

    int32_t UpdateScore();
    int32_t IncreaseScore(int32_t amount);
    int32_t DecreaseScore(int32_t amount);

    int32_t score = 0;
    engine::Ref<engine::Text> scoreText;

private:
    // Callbacks bound in content take no result, so these stand in for the three above
    // under the same names.
    static bool RegisterCallbacks();
    void UpdateScoreCallback() { UpdateScore(); }
    void IncreaseScoreCallback(int amount) { IncreaseScore(amount); }
    void DecreaseScoreCallback(int amount) { DecreaseScore(amount); }
    static const bool callbacksRegistered_;
};
