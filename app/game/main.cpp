// The game program. For now it runs headless: it starts the runtime with the first
// scene of the build list, steps it for a few seconds of game time at 60 frames per
// second, and prints what happened.
#include <cstdio>
#include <string>

#include "core/GameEventHub.h"
#include "core/ManagerBase.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// A placeholder scene: a clock that reports once per second through a routine, and a
// manager whose state changes are announced.
class DemoManager : public Managers::ManagerBase<DemoManager, Managers::GameState> {};

class Heartbeat : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Beat()); }
    engine::Routine Beat() {
        for (int second = 1;; ++second) {
            co_await engine::WaitForSeconds{1.0f};
            engine::Log::Info("heartbeat " + std::to_string(second) + " s at frame " +
                              std::to_string(engine::Time::frameCount()));
            if (second == 2) DemoManager::I().SetState(Managers::GameState::Finished);
        }
    }
};

void BuildBootScene(engine::Scene&) {
    engine::GameObject::Create("Heartbeat")->AddComponent<Heartbeat>();
    DemoManager::OnStateChange.AddListener(engine::Delegate<>::FromLambda(
        [] {
            engine::Log::Info("game state is now " +
                              std::to_string(static_cast<int>(DemoManager::I().State())));
        },
        &DemoManager::OnStateChange));
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 3.0f;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--seconds") seconds = std::stof(argv[i + 1]);
    }
    engine::Runtime runtime;
    runtime.scenes().AddToBuild("Boot", BuildBootScene);
    runtime.scenes().LoadSceneNow(0);
    engine::Log::Info("scene '" + runtime.scenes().GetActiveScene().name() + "' loaded");
    const float dt = 1.0f / 60.0f;
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i)
        runtime.Step(dt);
    std::printf("ran %d frames (%.2f s of game time), %zu behaviours updating\n", frames,
                engine::Time::time(), runtime.UpdateCount());
    runtime.Quit();
    return 0;
}
