// LevelFlow: which level of the level list is on the board, and when the next one comes.
//
// It plays the list in order, and after the last the first again. When the game manager
// reports a won level the cleared board stays on screen for kNextLevelDelay seconds of
// real time; then the level is unloaded, the game manager reset and the next level loaded,
// with its number on the level label. The level manager will replace this walk: the game
// only starts it and calls Update once a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "flow/LevelLabel.h"

class LevelSession;
namespace Managers {
class GameManager;
}

namespace vellmark {

class LevelFlow {
public:
    static constexpr float kNextLevelDelay = 1.5f;

    // Reads the level list, puts up the label and loads level `first` (counted from 1) into
    // the session's scene, which must be loaded. Null, with the reason in *error, when the
    // list, the label or that level does not load.
    static std::unique_ptr<LevelFlow> Start(LevelSession& session, int first, std::string* error);
    ~LevelFlow();
    LevelFlow(const LevelFlow&) = delete;
    LevelFlow& operator=(const LevelFlow&) = delete;

    // Once a frame, after the runtime's step: brings the next level in when its time has come.
    void Update();

    int levelNumber() const { return levelIndex_ + 1; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    const std::string& levelPath() const { return levels_[static_cast<size_t>(levelIndex_)]; }
    bool waitingForNextLevel() const { return nextLevelAt_ >= 0.0; }
    // Frames since the level on the board was loaded.
    int framesInLevel() const { return framesInLevel_; }
    int levelsLoaded() const { return levelsLoaded_; }
    int levelsWon() const { return levelsWon_; }
    // One line per level loaded or won, for the headless report.
    const std::vector<std::string>& log() const { return log_; }
    LevelLabel& label() { return label_; }

private:
    explicit LevelFlow(LevelSession& session) : session_(session) {}
    bool LoadLevel(int index);
    void OnLevelWon();
    std::string FrameText() const { return "frame " + std::to_string(frame_); }

    LevelSession& session_;
    engine::Ref<Managers::GameManager> manager_;
    LevelLabel label_;
    std::vector<std::string> levels_;
    int levelIndex_ = 0;
    int frame_ = 0;
    int framesInLevel_ = 0;
    int levelsLoaded_ = 0;
    int levelsWon_ = 0;
    double nextLevelAt_ = -1.0;  // real time; negative while playing
    std::vector<std::string> log_;
};

}  // namespace vellmark
