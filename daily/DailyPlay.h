// DailyPlay: the daily board's behaviour in the game scene, behind the top bar's Daily
// button.
//
// Open plays today's board from the made boards kept in the save folder
// ("daily/YYYY-MM-DD.json") when today's is there and loads; else it shows the panel and the
// streak and asks a maker the program provides (DailySetup), polled once a frame while the
// panel follows its tries;
// the board it makes is kept for the rest of the day. A damaged kept file is made again. A
// board that does not load is logged with its problem and the regular level stays; a maker
// that fails says why on the panel. The board is played as a side level labelled "Daily": its
// first win of a UTC day moves the streak and pays the reward of daily/Daily.json through the
// won panel, both in the win's write, and the daily's own reports go to analytics after it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "daily/DailyMaker.h"
#include "daily/DailyReward.h"
#include "daily/UtcDay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace CurrencySystem {
class CurrencyPanelView;
}

namespace Daily {

class DailyPanelView;

class DailyPlay : public engine::Behaviour {
public:
    static constexpr const char* kLabel = "Daily";
    static constexpr float kPanelEntrance = 0.4f;  // seconds: its slide in, and a little more

    void Update() override;
    void OnDestroy() override;

    // Bound to the Daily button.
    void Open();
    // Bound to the panel's close button: the making, if any, stops.
    void Close();

    bool Making() const { return maker_ != nullptr; }
    // The kept file of a day's board under the save folder.
    static std::filesystem::path KeptFile(const std::filesystem::path& folder,
                                          const std::string& date);

    engine::Ref<DailyPanelView> panel;
    engine::Ref<CurrencySystem::CurrencyPanelView> wonGold;
    std::shared_ptr<DailyReward> reward;

private:
    void ShowPanel();
    void HidePanel();
    // The kept board of today when it loads; a damaged one is removed.
    bool PlayKept();
    void StartMaking();
    void PollMaker();
    void MakerDone(const std::string& levelText);
    void MakerFailed(const std::string& why);
    // False (logged) when the text is not a level that builds.
    bool Play(const std::string& levelText);
    void Won();
    void ReportWon();

    std::unique_ptr<DailyMaker> maker_;
    UtcDay today_ = 0;
    std::string date_;
    std::optional<int32_t> reportStreak_;  // a win to report once its write is done
    float panelShownFor_ = -1.0f;          // seconds; negative while it is not shown
    bool hidePanel_ = false;               // asked to leave while still coming in
};

}  // namespace Daily
