/*
 * Takes the daily board from the button press to the paid win. Open fixes the date, tries the kept
 * file and otherwise starts a maker; Update polls that maker, and its finished text is written to
 * disk and then handed to Play. Play starts a side level whose win callback stores the streak,
 * sets the payout and leaves a report for a later Update. The date fixed in Open names the file,
 * the level and the analytics events and also dates the win, so a board finished after midnight
 * still counts for the day it was opened.
 */
#include "daily/DailyPlay.h"

#include <vector>

#include "daily/DailyPanelView.h"
#include "daily/DailySetup.h"
#include "daily/DailyStreak.h"
#include "economy/CurrencyPanelView.h"
#include "engine/base/Log.h"
#include "engine/content/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "flow/GameLevelData.h"
#include "flow/GameManager.h"
#include "services/save/DurableFile.h"
#include "services/sdk/PublisherSdk.h"

namespace Daily {

namespace {

DailySetup* SetupOf(engine::Behaviour& behaviour) {
    return DailySetup::Of(behaviour.gameObject()->runtime());
}

std::string MakingCaption(const MakerStatus& status) {
    if (status.maxTries <= 0) return "Making today's board...";
    return "Making today's board: try " + std::to_string(status.tries) + " of " +
           std::to_string(status.maxTries);
}

}  // namespace

std::filesystem::path DailyPlay::KeptFile(const std::filesystem::path& folder,
                                          const std::string& date) {
    return folder / "daily" / (date + ".json");
}

void DailyPlay::Update() {
    if (maker_) PollMaker();
    if (reportStreak_) ReportWon();
    // With a board ready 0.1 s after the panel opens, HidePanel only raises hidePanel_; the count
    // runs on here until 0.4 s, and the next line then hides the panel for real. Unscaled time
    // keeps this wait independent of the game speed.
    if (panelShownFor_ >= 0.0f) panelShownFor_ += engine::Time::unscaledDeltaTime();
    if (hidePanel_ && panelShownFor_ >= kPanelEntrance) HidePanel();
}

void DailyPlay::ShowPanel() {
    if (DailyPanelView* view = panel.Get()) view->Show();
    panelShownFor_ = 0.0f;
    hidePanel_ = false;
}

// A panel still coming in would come back after leaving: it leaves once it is in.
void DailyPlay::HidePanel() {
    hidePanel_ = panelShownFor_ >= 0.0f && panelShownFor_ < kPanelEntrance;
    if (hidePanel_) return;
    panelShownFor_ = -1.0f;
    // The panel may already be inactive by now, and hiding is asked only of one that is still
    // active.
    if (DailyPanelView* view = panel.Get())
        if (view->gameObject()->activeSelf()) view->Hide();
}

void DailyPlay::OnDestroy() {
    maker_.reset();
}

void DailyPlay::Open() {
    // Nothing happens while a board is being made or a side level is on, which also keeps today_
    // and date_ from changing under a running board.
    if (maker_ || Managers::GameManager::I().PlayingSideLevel()) return;
    DailySetup* setup = SetupOf(*this);
    if (!setup) {
        ShowPanel();
        engine::Log::Warning("no daily board on this platform: the program set none up");
        if (DailyPanelView* view = panel.Get())
            view->ShowProgress(0.0f, "The daily board is not available here");
        return;
    }
    today_ = setup->today();
    date_ = FormatUtcDay(today_);
    // Tried before ShowPanel, so a kept board starts without the panel appearing.
    if (PlayKept()) return;
    ShowPanel();
    if (DailyPanelView* view = panel.Get()) {
        view->ShowStreak(StreakShownOn(LoadStreak(), today_));
        view->ShowProgress(0.0f, "Making today's board...");
    }
    StartMaking();
}

void DailyPlay::Close() {
    maker_.reset();
    HidePanel();
}

bool DailyPlay::PlayKept() {
    // The setup is used unchecked here: Open has already returned when there is none.
    const std::filesystem::path file = KeptFile(SetupOf(*this)->cacheFolder(), date_);
    const Vellmark::SaveManager::ReadResult kept = Vellmark::SaveManager::ReadWholeFile(file);
    // A missing file is the normal case for the day's first opening, so it is not logged. Another
    // read failure, or text that Play turns down, goes on to the warning and the removal.
    if (kept.status == Vellmark::SaveManager::ReadStatus::Missing) return false;
    if (kept.status == Vellmark::SaveManager::ReadStatus::Ok && Play(kept.text)) return true;
    engine::Log::Warning("the kept daily board " + file.string() + " is damaged: it is made again");
    Vellmark::SaveManager::RemoveFileDurably(file);
    return false;
}

void DailyPlay::StartMaking() {
    maker_ = SetupOf(*this)->NewMaker();
    if (!maker_) return MakerFailed("no maker on this platform");
    maker_->Start(date_);
}

void DailyPlay::PollMaker() {
    // The status is held by value, so its text outlives the maker that the cases below destroy.
    const MakerStatus status = maker_->Poll();
    switch (status.state) {
        case MakerStatus::State::Making:
            if (DailyPanelView* view = panel.Get())
                view->ShowProgress(
                    status.maxTries > 0 ? float(status.tries) / status.maxTries : 0.0f,
                    MakingCaption(status));
            return;
        case MakerStatus::State::Done:
            maker_.reset();
            // A board usually comes well before the last try: the bar fills as it leaves.
            if (DailyPanelView* view = panel.Get())
                view->ShowProgress(1.0f, "Today's board is ready");
            return MakerDone(status.levelText);
        case MakerStatus::State::Failed:
            maker_.reset();
            return MakerFailed(status.why);
    }
}

// Kept before it is played, so a game that ends during the board does not make it again.
void DailyPlay::MakerDone(const std::string& levelText) {
    const std::filesystem::path file = KeptFile(SetupOf(*this)->cacheFolder(), date_);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // A failed write costs only the kept copy: the board is still played from the text in memory.
    if (std::string problem = Vellmark::SaveManager::WriteFileAtomically(file, levelText);
        !problem.empty())
        engine::Log::Warning("the daily board could not be kept: " + problem);
    if (!Play(levelText)) Vellmark::SaveManager::RemoveFileDurably(file);
    HidePanel();
}

void DailyPlay::MakerFailed(const std::string& why) {
    engine::Log::Warning("the daily board of " + date_ + " could not be made: " + why);
    // The panel stays open with the reason. No maker is held at this point, so pressing the Daily
    // button again starts a new attempt.
    if (DailyPanelView* view = panel.Get())
        view->ShowProgress(0.0f, "Today's board could not be made: " + why);
}

bool DailyPlay::Play(const std::string& levelText) {
    const std::string name = "daily/" + date_ + ".json";
    std::vector<engine::content::Error> errors;
    auto board = Vellmark::SO::GameLevelData::TemplateFromText(levelText, name, errors);
    if (!board) {
        engine::Log::Error("the daily board " + name +
                           " does not load: " + engine::content::JoinErrors(errors));
        return false;
    }
    // The callback holds a Ref and tests it, so a win that arrives after this behaviour is gone
    // does nothing.
    engine::Ref<DailyPlay> self(this);
    Managers::GameManager::SideLevel level{kLabel, [self] {
                                               if (self) self->Won();
                                           }};
    if (!Managers::GameManager::I().StartSideLevel(*board, name, std::move(level))) return false;
    Vellmark::Sdk::PublisherSdk::I().DailyEvent("daily_started", {{"date", date_}});
    return true;
}

// Inside the win's write; a second win on the same day pays nothing more.
void DailyPlay::Won() {
    const StreakState before = LoadStreak();
    const StreakState after = StreakAfterWin(before, today_);
    // StreakAfterWin moves lastWon only for a later day. With day 100 stored, a win on 100 or 99
    // leaves it equal and pays 0, while a win on 101 changes it and pays the reward.
    const bool firstWinToday = after.lastWon != before.lastWon;
    SaveStreak(after);
    // The call is made even when the amount is 0, because a repeat win must replace the level's
    // own reward with nothing.
    if (CurrencySystem::CurrencyPanelView* gold = wonGold.Get())
        gold->PayNextInstead(firstWinToday && reward ? reward->gold : 0);
    // Only noted here; the next Update sends it, outside the win's write. A repeat win is reported
    // too, with its unchanged streak.
    reportStreak_ = after.streak;
}

void DailyPlay::ReportWon() {
    Vellmark::Sdk::PublisherSdk::I().DailyEvent(
        "daily_completed", {{"date", date_}, {"streak", std::to_string(*reportStreak_)}});
    reportStreak_.reset();
}

}  // namespace Daily
