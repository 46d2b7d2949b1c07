// LevelWatch: what the levels of a run did, seen from outside the game scene — levels loaded
// and won, frames since the last load, and a log line for each, for the headless report, the
// autoplay and the tests. Only the last kLogTail lines are kept, so a session of any length
// holds its memory flat. It drives nothing: the scene starts its levels itself, and the won
// panel's next-level button moves on.
//
// It follows the level manager of whichever game scene is loaded, so it keeps counting across
// a reload of the scene; it reaches the scene's managers through the scene's context.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Runtime;
}
namespace Managers {
class GameManager;
class LevelManager;
}  // namespace Managers

namespace vellmark {

class LevelWatch {
public:
    static constexpr std::size_t kLogTail = 200;

    // Watches the runtime's scenes from now on; the game scene may be loaded or not yet.
    explicit LevelWatch(engine::Runtime& runtime);
    ~LevelWatch();
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    // Once a frame, after the runtime's step.
    void Update();

    // As the player counts: the level manager's counter + 1 (0 without a game scene).
    int levelNumber() const;
    // Entries of the level list.
    int levelCount() const;
    // The template file of the level on the board; empty when none is.
    std::string levelPath() const;
    // The level on the board has been won and the next has not been started.
    bool levelFinished() const;
    int framesInLevel() const { return framesInLevel_; }
    int levelsLoaded() const { return levelsLoaded_; }
    int levelsWon() const { return levelsWon_; }
    // One line per level loaded or won, the last kLogTail of them; when earlier ones were let
    // go, a first line says how many.
    std::vector<std::string> log() const;
    std::size_t logLinesDropped() const { return logLinesDropped_; }
    Managers::LevelManager* levelManager() const { return levels_.Get(); }

private:
    void Follow();
    void OnLevelLoaded();
    void OnLevelWon();
    void AddLine(std::string line);
    std::string FrameText() const { return "frame " + std::to_string(frame_); }

    engine::Runtime& runtime_;
    engine::Ref<Managers::LevelManager> levels_;
    int frame_ = 0;
    int framesInLevel_ = 0;
    int levelsLoaded_ = 0;
    int levelsWon_ = 0;
    std::deque<std::string> log_;
    std::size_t logLinesDropped_ = 0;
};

}  // namespace vellmark
