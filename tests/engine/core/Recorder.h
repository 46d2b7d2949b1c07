// A behaviour that writes each lifecycle call it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::testing {

class Recorder : public Behaviour {
public:
    // The journal is borrowed and must outlive the behaviour, because OnDisable and OnDestroy
    // still write to it during teardown.
    explicit Recorder(std::vector<std::string>* journal, std::string label = "")
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    // Counted but never written, so fixed steps don't disturb exact comparisons of the journal.
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    void Ping() { Note("Ping"); }

    int updates = 0;
    int fixedUpdates = 0;
    // Off by default to keep per-frame calls out of the journal; the updates counter runs either
    // way.
    bool recordUpdates = false;

private:
    // With the label "child", Awake is written as "child.Awake"; with an empty label, as plain
    // "Awake".
    void Note(const char* call) {
        journal_->push_back(label_.empty() ? std::string(call) : label_ + "." + call);
    }
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace engine::testing
