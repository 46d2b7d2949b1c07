// DailyMaker: what makes the daily board somewhere other than the game's own thread (another
// instance of the program on the desktop, a worker in the browser, a stand-in in tests).
//
// Start begins making the board of a date ("YYYY-MM-DD"); Poll, called once a frame, says how
// far it got. Once Done or Failed it stays so. Destroying a maker stops what it started.
#pragma once

#include <string>

namespace Daily {

struct MakerStatus {
    enum class State { Making, Done, Failed };
    State state = State::Making;
    int tries = 0;
    int maxTries = 0;       // 0 until the maker knows it
    std::string levelText;  // Done: the level file's text
    std::string why;        // Failed: the reason, for the player and the log
};

class DailyMaker {
public:
    virtual ~DailyMaker() = default;
    virtual void Start(const std::string& date) = 0;
    virtual MakerStatus Poll() = 0;
};

}  // namespace Daily
