/*
 * Loads the game scene and one level into a runtime of their own, then either reads the settled
 * board's links into a report or lets Autoplay tap the board until it is won or the frames run
 * out. Both ways go through Stage, which also releases the level afterwards. The longest chain and
 * the widest fan rest on the same relation, HeldUpBy, followed in opposite directions. A level
 * that does not load or settle ends the analysis early, with the counts still at their defaults.
 */
#include "levelkit/LevelAnalysis.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "core/GameEventHub.h"
#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelSession.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "puzzle/BoardSolver.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"

namespace {

// The tiles that must leave before a tile can: its blockers, and the blockers of its screws.
std::vector<size_t> HeldUpBy(const BoardModel& board, size_t tile) {
    const BoardModel::TileLinks& links = board.LinksOfTile(tile);
    // A tile that blocks both this tile and one of its screws is listed twice. Neither the maximum
    // in ChainDepth nor the sets in WidestFan are changed by that.
    std::vector<size_t> out(links.blockers);
    // A tile covering its own screw is skipped here, since it would be waiting for itself;
    // FindScrewFaults reports that case.
    for (size_t screw : links.pinnedBy)
        for (size_t blocker : board.LinksOfScrew(screw).blockers)
            if (blocker != tile) out.push_back(blocker);
    return out;
}

// Depth of each tile in the "must leave first" graph; cycles count as unreachable (0).
class ChainDepth {
public:
    explicit ChainDepth(const BoardModel& board) : board_(board) {}
    // One more than the deepest tile it waits for: if A waits for B and B for C, which waits for
    // nothing, C is 1, B is 2 and A is 3.
    int Of(size_t tile) {
        if (auto it = depth_.find(tile); it != depth_.end()) return it->second;
        // The tile is already on the path being walked, so this is a cycle, and the 0 ends a
        // recursion that would not stop. Of two tiles that hold each other, the one asked first
        // gets 2 and the other 1.
        if (!visiting_.insert(tile).second) return 0;
        int deepest = 0;
        for (size_t blocker : HeldUpBy(board_, tile))
            deepest = std::max(deepest, Of(blocker));
        visiting_.erase(tile);
        return depth_[tile] = deepest + 1;
    }

private:
    // Held by reference, so the board must outlive this object.
    const BoardModel& board_;
    // Finished depths, so a tile many others wait for is worked out once.
    std::map<size_t, int> depth_;
    // Tiles whose depth is still being worked out, from the first call down to the current one.
    std::set<size_t> visiting_;
};

// Most tiles one tile holds up: those it blocks, and those with a screw it covers.
int WidestFan(const BoardModel& board) {
    // Turns HeldUpBy around: from each blocker to the tiles waiting for it. The sets count a
    // waiting tile once, even when the blocker covers two of its screws.
    std::map<size_t, std::set<size_t>> held;
    for (size_t t = 0; t < board.TileCount(); ++t)
        for (size_t blocker : HeldUpBy(board, t))
            if (blocker != t) held[blocker].insert(t);
    size_t most = 0;
    for (const auto& [tile, waiting] : held)
        most = std::max(most, waiting.size());
    return static_cast<int>(most);
}

// Leaves the chain length in the difficulty terms at 0; AnalyzeLevel must fill it in before
// Score() is read.
void Solve(LevelReport& report, const BoardModel& board) {
    SolverResult solved = BoardSolver(board).Solve();
    report.clearable = solved.clearable;
    report.difficulty.taps = static_cast<int>(board.ScrewCount());
    report.difficulty.wrongTapShare = WrongTapShare(solved.waves);
    // front() on an empty list is undefined, so a solve without waves reports 0.
    report.difficulty.freeAtStart = solved.waves.empty() ? 0 : solved.waves.front().freeScrews;
    if (report.clearable) return;
    std::string stuck;
    for (const TileController* t : solved.stuck)
        stuck += (stuck.empty() ? "" : ", ") + t->name();
    report.faults.push_back("tiles that can never leave: " + stuck);
}

void FindScrewFaults(LevelReport& report, const BoardModel& board) {
    for (size_t s = 0; s < board.ScrewCount(); ++s) {
        const BoardModel::ScrewLinks& links = board.LinksOfScrew(s);
        const std::string name = board.Screw(s)->name();
        // Such a pair is a deadlock: the tile waits for the screw to come out, and the screw waits
        // for the tile to leave.
        for (size_t pinned : links.pins)
            if (std::find(links.blockers.begin(), links.blockers.end(), pinned) !=
                links.blockers.end())
                report.faults.push_back("screw '" + name + "' is blocked by tile '" +
                                        board.Tile(pinned)->name() + "', which it pins");
        // Only a warning, as the board can still be won, but ShipProblem turns a level away for
        // warnings too.
        if (links.pins.empty()) report.warnings.push_back("screw '" + name + "' pins no tile");
    }
}

void FindFaults(LevelReport& report, const BoardModel& board) {
    FindScrewFaults(report, board);
    for (size_t i = 0; i < board.TileCount(); ++i) {
        const TileController* t = board.Tile(i);
        const BoardModel::TileLinks& links = board.LinksOfTile(i);
        if (links.pinnedBy.empty() && links.blockers.empty())
            report.faults.push_back(
                "tile '" + t->name() +
                "' is held by no screw and blocked by nothing: it can never leave");
        // Negating the comparison catches a NaN speed as well, which a test for <= 0 would let
        // through.
        if (!(t->moveSpeed > 0.0f))
            report.faults.push_back("tile '" + t->name() + "' has no speed to slide away with");
    }
    const size_t registered = board.RegisteredTileCount();
    if (registered != board.TileCount())
        report.faults.push_back(std::to_string(board.TileCount() - registered) +
                                " tiles never registered for completion");
}

// The session is built on the runtime, so the runtime is declared first: members are made in this
// order and destroyed in reverse.
struct Stage {
    engine::Runtime runtime;
    LevelSession session;
    std::vector<engine::content::Error> errors;
    std::string level;
    // The game scene's save manager reads and stores level progress: never the player's.
    explicit Stage(AnalysisContent& content) : session(runtime, content.assets()) {
        Vellmark::SaveManager::SaveManager::UseScratchStore();
    }
    ~Stage() {
        // The asset database is shared by calls and outlives this stage. Releasing the level's
        // path here lets the next call read a rewritten file.
        if (!level.empty()) session.assets().Release(level);
    }
    bool Load(const std::string& path) {
        // Noted before loading, so the destructor also releases a level whose load failed.
        level = path;
        // The scene goes first, and the level is not tried when the scene fails.
        return session.LoadScene(errors) && session.LoadLevel(path, errors);
    }
};

// Null when there is no level or its root has no BoardModel. AnalyzeLevel makes that an error, and
// Autoplay does not tap.
const BoardModel* BoardOf(const LevelSession& session) {
    const engine::GameObject* level = session.level();
    return level ? level->GetComponent<BoardModel>() : nullptr;
}

}  // namespace

AnalysisContent::AnalysisContent(const std::filesystem::path& contentRoot)
    : assets_(std::make_unique<engine::content::AssetDatabase>(contentRoot)) {}

// Defined here, where AssetDatabase is a complete type; the unique_ptr could not delete the type
// the header only declares.
AnalysisContent::~AnalysisContent() = default;

LevelReport AnalyzeLevel(const std::filesystem::path& contentRoot, const std::string& path) {
    AnalysisContent content(contentRoot);
    return AnalyzeLevel(content, path);
}

AutoplayResult AutoplayLevel(const std::filesystem::path& contentRoot, const std::string& path,
                             float timeoutSeconds) {
    AnalysisContent content(contentRoot);
    return AutoplayLevel(content, path, timeoutSeconds);
}

LevelReport AnalyzeLevel(AnalysisContent& content, const std::string& path) {
    LevelReport report;
    report.path = path;
    Stage stage(content);
    if (!stage.Load(path)) {
        report.errors.push_back(engine::content::JoinErrors(stage.errors, "; "));
        return report;
    }
    // The links are found during the first frames, so nothing may be read from the board before
    // these steps. Autoplay waits the same number of frames before its first tap.
    stage.session.Step(Autoplay::kSettleFrames);
    const BoardModel* board = BoardOf(stage.session);
    if (!board || !board->Settled()) {
        report.errors.push_back("its root carries no BoardModel, or the board did not settle");
        return report;
    }
    report.screws = static_cast<int>(board->ScrewCount());
    report.tiles = static_cast<int>(board->TileCount());
    FindFaults(report, *board);
    Solve(report, *board);
    // One object serves the whole loop, so depths found for one tile are reused for the next.
    ChainDepth depth(*board);
    for (size_t t = 0; t < board->TileCount(); ++t)
        report.longestChain = std::max(report.longestChain, depth.Of(t));
    report.difficulty.longestChain = report.longestChain;
    report.widestFan = WidestFan(*board);
    return report;
}

namespace {

// Follows removals: how many tiles one tap freed, and when the last removal came.
struct RemovalWatch {
    // Set back to 0 by AutoplayLevel before each step.
    int thisFrame = 0;
    int most = 0;
    // -1 until the first tile goes.
    double lastRemoval = -1;
    int completions = 0;
    double completedAt = -1;
    // Counts up within a frame and keeps the highest count: three removals in one frame leave
    // `most` at 3 or more.
    void OnRemoved(TileController*) {
        lastRemoval = engine::Time::realtimeSinceStartup();
        most = std::max(most, ++thisFrame);
    }
};

}  // namespace

AutoplayResult AutoplayLevel(AnalysisContent& content, const std::string& path,
                             float timeoutSeconds) {
    AutoplayResult result;
    Stage stage(content);
    if (!stage.Load(path)) {
        result.failure = engine::content::JoinErrors(stage.errors, "; ");
        return result;
    }
    RemovalWatch watch;
    // Only its address matters: it is the key under which both listeners are added and later
    // removed.
    int token = 0;
    // The listeners capture `watch` by reference while the hub's events outlast this call, so both
    // must be removed before the function returns.
    GameEventHub::TileRemovedEvent.AddListener(engine::Delegate<TileController*>::FromLambda(
        [&](TileController* t) { watch.OnRemoved(t); }, &token));
    GameEventHub::GameSuccessEvent.AddListener(engine::Delegate<>::FromLambda(
        [&] {
            ++watch.completions;
            watch.completedAt = engine::Time::realtimeSinceStartup();
        },
        &token));
    Autoplay player(stage.runtime);
    // With the scene's own controller, Autoplay checks a screw's reach by the same lookup the
    // controller offers.
    player.UseInput(GameSceneContext::ActiveBound<InputController>(stage.runtime));
    // The timeout is counted in game frames, not in time on the wall clock, so a slow machine
    // plays as many frames as a fast one.
    int frames = static_cast<int>(timeoutSeconds / LevelSession::kFrame);
    // The frame number starts at 0 with the loaded level, as BeforeFrame expects for its settling
    // wait. The loop ends after the step in which the level completes.
    for (int f = 0; f < frames && watch.completions == 0; ++f) {
        if (player.BeforeFrame(f, BoardOf(stage.session))) ++result.taps;
        watch.thisFrame = 0;  // a tap's removals all happen in the frame it lands
        stage.session.Step();
    }
    stage.session.Step(static_cast<int>(3.0f / LevelSession::kFrame));  // no second completion
    // The function is null because removal goes by the token.
    GameEventHub::TileRemovedEvent.RemoveListener(
        engine::Delegate<TileController*>::FromLambda(nullptr, &token));
    GameEventHub::GameSuccessEvent.RemoveListener(engine::Delegate<>::FromLambda(nullptr, &token));
    result.completions = watch.completions;
    result.won = watch.completions > 0;
    result.longestCascade = watch.most;
    // Both times are real time since startup, so the difference is in real seconds. It stays 0
    // when the level is not won.
    if (result.won) result.completionDelay = watch.completedAt - watch.lastRemoval;
    if (!result.won) result.failure = "no tappable screw left and the level is not complete";
    return result;
}

// One line of measures, then one indented line for each fault and warning. A level that did not
// load gets its first error alone, since its measures were not taken.
std::string FormatReport(const LevelReport& r) {
    std::ostringstream out;
    out << r.path << ": ";
    if (!r.errors.empty()) {
        out << "does not load: " << r.errors.front();
        return out.str();
    }
    out << r.screws << " screws, " << r.tiles << " tiles, "
        << (r.clearable ? "can be cleared" : "CANNOT be cleared") << ", longest chain "
        << r.longestChain;
    char measure[160];
    // snprintf cuts the text to the buffer rather than writing past it.
    std::snprintf(measure, sizeof measure,
                  ", widest fan %d, %d free at start, wrong-tap share %.2f, difficulty %.2f",
                  r.widestFan, r.difficulty.freeAtStart, r.difficulty.wrongTapShare,
                  r.difficulty.Score());
    out << measure;
    for (const auto& f : r.faults)
        out << "\n  fault: " << f;
    for (const auto& w : r.warnings)
        out << "\n  warning: " << w;
    return out.str();
}
