// LevelFlow: the driver between the game manager and the screen until the interface manager
// comes — it starts the first level, writes the level label, and after a won level keeps the
// cleared board on screen for kNextLevelDelay seconds of real time before the game manager
// starts the next one. Which level that is, and the progress, are the level manager's.
// The game only starts it and calls Update once a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "flow/LevelLabel.h"

class LevelSession;
namespace Managers {
class GameManager;
class LevelManager;
}  // namespace Managers

namespace vellmark {

class LevelFlow {
public:
    static constexpr float kNextLevelDelay = 1.5f;

    // Puts up the label and starts a level in the session's scene, which must be loaded:
    // the level the stored progress has reached, or, when `levelNumber` is above 0, that
    // level (as the player counts, looping past the list like the game), moving the stored
    // progress there. Null, with the reason in *error, when the scene has no level manager or
    // no level loads.
    static std::unique_ptr<LevelFlow> Start(LevelSession& session, int levelNumber,
                                            std::string* error);
    ~LevelFlow();
    LevelFlow(const LevelFlow&) = delete;
    LevelFlow& operator=(const LevelFlow&) = delete;

    // Once a frame, after the runtime's step: starts the next level when its time has come.
    void Update();

    int levelNumber() const;
    // Entries of the level list.
    int levelCount() const;
    // The template file of the level on the board; empty when none is.
    std::string levelPath() const;
    bool waitingForNextLevel() const { return nextLevelAt_ >= 0.0; }
    // Frames since the level on the board was loaded.
    int framesInLevel() const { return framesInLevel_; }
    int levelsLoaded() const { return levelsLoaded_; }
    int levelsWon() const { return levelsWon_; }
    // One line per level loaded or won, for the headless report.
    const std::vector<std::string>& log() const { return log_; }
    LevelLabel& label() { return label_; }
    Managers::LevelManager* levelManager() const { return levels_.Get(); }

private:
    LevelFlow() = default;
    void OnLevelStarted();
    void OnLevelLoaded();
    void OnLevelWon();
    std::string FrameText() const { return "frame " + std::to_string(frame_); }

    engine::Ref<Managers::GameManager> manager_;
    engine::Ref<Managers::LevelManager> levels_;
    LevelLabel label_;
    int frame_ = 0;
    int framesInLevel_ = 0;
    int levelsLoaded_ = 0;
    int levelsWon_ = 0;
    double nextLevelAt_ = -1.0;  // real time; negative while playing
    std::vector<std::string> log_;
};

}  // namespace vellmark
