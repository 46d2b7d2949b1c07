/*
 * Moves the page through its phases, one Step per frame. The tab lock, the storage and the fetch
 * finish in their own time, so while preparing, Step polls them and calls Start once all are
 * ready. Start builds everything in a single frame and leaves the app booting; Boot hands over to
 * Play when the app reports Ready. Failed and Elsewhere are final, as Step does nothing in them.
 */
#include "app/web/WebGame.h"

#include <emscripten.h>

#include <ctime>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "app/game/ContentHash.h"
#include "app/game/LevelNumber.h"
#include "app/game/RunModes.h"
#include "app/game/SaveFolder.h"
#include "app/web/TestHook.h"
#include "app/web/WebDailyMaker.h"
#include "daily/UtcDay.h"
#include "engine/base/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/haptics/HapticDevice.h"
#include "engine/platform/BrowserGpu.h"
#include "engine/platform/BrowserHapticDevice.h"
#include "engine/platform/Window.h"
#include "services/save/SaveManager.h"
#include "services/sdk/SdkSetup.h"

// Copies the address's ?level= word into `out` (at most `size` bytes, no terminator) and
// returns its length, or -1 when there is none. A character beyond ASCII is copied as DEL, which
// no number contains, so the word is refused as a whole rather than misread.
// (clang-format would split JavaScript's ===.)
// clang-format off
EM_JS(int, PageLevelWord, (char* out, int size), {
    var word = new URLSearchParams(location.search).get('level');
    if (word === null) return -1;
    var length = Math.min(word.length, size);
    for (var i = 0; i < length; ++i) {
        var code = word.charCodeAt(i);
        HEAPU8[out + i] = code < 128 ? code : 127;
    }
    return word.length;
});
// clang-format on

namespace vellmark {
namespace {

constexpr const char* kContent = "/content";

// 0 resumes the stored progress: no ?level=, or one --level would refuse (with a warning).
int PageLevel() {
    char word[32];
    // The length is that of the whole word even when fewer bytes were copied. "12" returns 2 and
    // is parsed; a 40-character word returns 40 with 32 copied, so it is refused unparsed and its
    // start only quoted in the warning.
    int length = PageLevelWord(word, static_cast<int>(sizeof word));
    if (length < 0) return 0;
    bool whole = length <= static_cast<int>(sizeof word);
    std::string_view text(word, whole ? static_cast<size_t>(length) : sizeof word);
    std::optional<int> level = whole ? ParseLevelNumber(text) : std::nullopt;
    if (level) return *level;
    engine::Log::Warning("?level= wants a level number from 1 to " +
                         std::to_string(kMaxLevelNumber) + ", not '" + std::string(text) +
                         (whole ? "" : "...") + "'; resuming the stored progress");
    return 0;
}

// What a replay of this page's session starts from: the store as read, the fetched remote
// values, the level the address asked for.
SessionHeader SessionHeaderHere(engine::render::QualityRequest quality) {
    SessionHeader header;
    header.contentHash = HashContentFolder(kContent);
    header.options.level = PageLevel();
    // Start has replaced Auto with Low or High before it asks for the header, so these two names
    // cover what the renderer was given.
    header.options.quality = quality == engine::render::QualityRequest::Low ? "low" : "high";
    // The clock is read once here and Start takes the app's day back from the header, so the game
    // and its recording agree even if midnight passes in between.
    header.options.date = Daily::FormatUtcDay(Daily::UtcDayOfUnixTime(std::time(nullptr)));
    // Read before the app is created, so the recorded store holds nothing the game scenes have
    // written.
    header.save = ReadStoreText();
    // The file exists only if the fetch succeeded; otherwise remoteConfig stays unset, which is
    // distinct from a fetched but empty file.
    std::ifstream remote(WebGame::kRemoteConfig, std::ios::binary);
    if (remote)
        header.remoteConfig.emplace(std::istreambuf_iterator<char>(remote),
                                    std::istreambuf_iterator<char>());
    return header;
}

}  // namespace

WebGame::WebGame() : tabLock_(engine::platform::BrowserTabLock::Request(kTabLock)) {
    // The callbacks get a bare pointer to this object, so it must outlive the request. The fetch
    // does not wait for the tab lock; Prepared brings the two together.
    emscripten_async_wget_data("remote-config.json", this, OnRemoteConfig, OnNoRemoteConfig);
}

void WebGame::OnRemoteConfig(void* self, void* bytes, int size) {
    auto* game = static_cast<WebGame*>(self);
    std::filesystem::path file = kRemoteConfig;
    std::filesystem::create_directories(file.parent_path());
    // The bytes must be written out now, since Emscripten frees the buffer when the callback
    // returns. The temporary stream closes at the end of the statement, so the file is complete
    // before the state says Fetched.
    std::ofstream(file, std::ios::binary).write(static_cast<const char*>(bytes), size);
    game->remoteConfig_ = Fetch::Fetched;
}

void WebGame::OnNoRemoteConfig(void* self) {
    // Absent counts as an answer too: it lets Prepared pass, and Start then hands over an empty
    // path.
    static_cast<WebGame*>(self)->remoteConfig_ = Fetch::Absent;
}

// Called on every preparing frame until storage_ is set, so an undecided lock just means asking
// again next frame.
void WebGame::AskForTheStore() {
    switch (tabLock_->state()) {
        case engine::platform::BrowserTabLock::State::Asking:
            return;
        case engine::platform::BrowserTabLock::State::Held:
            // Mounting waits for the lock so that two tabs never work on the same stored folder.
            storage_ = engine::platform::BrowserStorage::Mount(kSaveFolder);
            return;
        case engine::platform::BrowserTabLock::State::Elsewhere:
            engine::Log::Info(std::string("vellmark: ") + kOpenElsewhere);
            EM_ASM({ document.getElementById('status').textContent = UTF8ToString($0); },
                   kOpenElsewhere);
            phase_ = Phase::Elsewhere;
            return;
    }
}

bool WebGame::Prepared() const {
    return storage_ && storage_->Ready() && remoteConfig_ != Fetch::Waiting;
}

void WebGame::Step() {
    switch (phase_) {
        case Phase::Preparing:
            if (!storage_) AskForTheStore();
            // If the lock turned out to be held elsewhere, storage_ is still null, so Prepared is
            // false and Start cannot run after the phase has changed.
            if (Prepared()) Start();
            return;
        case Phase::Booting:
            Boot();
            return;
        case Phase::Playing:
            Play();
            return;
        case Phase::Failed:
        case Phase::Elsewhere:
            return;
    }
}

void WebGame::Start() {
    // The store is set up before the session header is made further down, which reads the store's
    // text.
    Vellmark::Sdk::ConfigureFromSaveDir(
        Vellmark::SaveManager::SaveManager::OpenDefaultStore(std::string(kSaveFolder)),
        remoteConfig_ == Fetch::Fetched ? std::filesystem::path(kRemoteConfig)
                                        : std::filesystem::path());
    engine::haptics::SetDevice(std::make_shared<engine::platform::BrowserHapticDevice>());
    std::string why;
    auto window = engine::platform::Window::Create({}, &why);
    std::unique_ptr<engine::render::GlRenderer> renderer;
    engine::render::QualityRequest quality = engine::render::QualityRequest::Auto;
    if (window) {
        // Auto would judge by WebGL's masked name, which hides a software rasteriser.
        const std::string gpu = engine::platform::BrowserGpuName();
        engine::Log::Info("WebGL renderer: " + gpu);
        quality = engine::render::IsSoftwareRasteriser(gpu) ? engine::render::QualityRequest::Low
                                                            : engine::render::QualityRequest::High;
        renderer = CreateWindowRenderer(*window, quality, &why);
    }
    // One check covers both failures: without a window the renderer was never made, and why holds
    // the reason from whichever step failed.
    if (!renderer) return Fail("no WebGL 2 canvas (" + why + ")");
    GameAppSetup setup;
    setup.content = kContent;
    setup.recorder = SessionRecorder::InMemory(SessionHeaderHere(quality));
    setup.window = std::move(window);
    setup.renderer = std::move(renderer);
    setup.realTime = true;
    // Level and day come from the recorder's header rather than being worked out again, so the app
    // starts from exactly what a replay will read. This must precede the move of setup.
    setup.level = setup.recorder->header().options.level;
    setup.dailyToday = *Daily::ParseUtcDay(setup.recorder->header().options.date);
    setup.dailyMakers = [] { return std::make_unique<WebDailyMaker>(); };
    app_ = GameApp::CreateBooting(std::move(setup), &why);
    if (!app_) return Fail(why);
    phase_ = Phase::Booting;
}

void WebGame::Boot() {
    std::string why;
    GameApp::Boot boot = app_->BootStep(&why);
    // Negative means not yet set, so only the first boot step is timed, whatever its result.
    if (firstFrameMs_ < 0.0) firstFrameMs_ = emscripten_get_now();
    switch (boot) {
        case GameApp::Boot::Running:
            return;
        case GameApp::Boot::Ready:
            phase_ = Phase::Playing;
            storage_->Flush();  // the boot scene's first-open mark
            return;
        case GameApp::Boot::Failed:
            Fail(why);
            return;
    }
}

void WebGame::Fail(const std::string& why) {
    engine::Log::Error("vellmark: " + why);
    EM_ASM(
        {
            document.getElementById('status').textContent =
                'The game cannot start: ' + UTF8ToString($0);
        },
        why.c_str());
    // Set last and never left again. After a failed boot app_ is kept, so Recording can still
    // return what was recorded.
    phase_ = Phase::Failed;
}

void WebGame::Play() {
    const double start = emscripten_get_now();
    app_->Frame();
    // Inside the timed span, so the reported step cost includes starting a save copy as well as
    // the frame itself.
    storage_->Flush();
    const double end = emscripten_get_now();
    stepMs_ += end - start;
    // The first played frame has no predecessor and adds no interval.
    if (lastFrameAt_ >= 0.0) intervalMs_ += start - lastFrameAt_;
    lastFrameAt_ = start;
    if (++windowFrames_ < kFrameWindow) return;
    // Averages are published once per full window and stay 0 until the first one: 240 ms of work
    // over 120 frames gives 2 ms.
    lastStepMs_ = stepMs_ / windowFrames_;
    lastIntervalMs_ = intervalMs_ / windowFrames_;
    // lastFrameAt_ is not reset, so the gap between two windows is counted in the later one.
    stepMs_ = intervalMs_ = 0.0;
    windowFrames_ = 0;
}

const std::string* WebGame::Recording() const {
    const SessionRecorder* recorder = app_ ? app_->recorder() : nullptr;
    return recorder ? &recorder->text() : nullptr;
}

std::string WebGame::Describe() {
    // Indexed by the value of Phase, so the names must keep the enum's order.
    static const char* const names[] = {"preparing", "booting", "playing", "failed", "elsewhere"};
    // The scene is described only while playing; in other phases an empty object takes the page's
    // fields below, so they are always present.
    nlohmann::json state =
        phase_ == Phase::Playing ? DescribeForTest(*app_) : nlohmann::json::object();
    state["phase"] = names[static_cast<int>(phase_)];
    state["storageCopies"] = storage_ ? storage_->copies() : 0;
    state["storageCopying"] = storage_ && storage_->Copying();
    state["firstFrameMs"] = firstFrameMs_;
    state["frameStepMs"] = lastStepMs_;
    state["frameIntervalMs"] = lastIntervalMs_;
    // Still frames do no GL work, so this stands while nothing on the page moves.
    if (app_) state["framesDrawn"] = app_->render().framesDrawn();
    return state.dump();
}

}  // namespace vellmark
