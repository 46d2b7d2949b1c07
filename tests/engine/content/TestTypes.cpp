/*
 * Binds the test types to the content system and gives tests a scratch folder to write content
 * into. Each macro block ties the keys of a content file to members of one type, and the method
 * registrations below them cover the methods that content may call. RegisterContentTestTypes links
 * those blocks, and a test calls it before it reads such content. TempContent stands apart: it
 * makes a folder, fills it through Write and removes it when it is destroyed.
 */
#include "tests/engine/content/TestTypes.h"

#include <random>

#include "engine/content/TypeBuilder.h"
#include "engine/core/MethodRegistry.h"

namespace contenttest {

// A string outside this list is an error when read: 'Diagonal' is reported as "not a member of
// Direction".
ENGINE_ENUM(Direction, "Direction", {Direction::Up, "Up"}, {Direction::Down, "Down"},
            {Direction::Left, "Left"}, {Direction::Right, "Right"}, {Direction::Forward, "Forward"},
            {Direction::Backward, "Backward"});

ENGINE_ASSET(Settings, "Settings") {
    type.Field("levelNoToLoopFrom", &Settings::levelNoToLoopFrom);
    type.Field("enabled", &Settings::enabled);
    type.Field("tint", &Settings::tint);
    type.Field("levelTemplate", &Settings::levelTemplate);
    type.Field("fallback", &Settings::fallback);
    type.Field("laterTemplate", &Settings::laterTemplate);
}

ENGINE_COMPONENT(Screw, "Screw") {
    type.Field("model", &Screw::model);
    type.Field("blockers", &Screw::blockers);
}

ENGINE_COMPONENT(Tile, "Tile") {
    type.Field("moveSpeed", &Tile::moveSpeed);
    type.Field("movementDelay", &Tile::movementDelay);
    type.Field("moveDirection", &Tile::moveDirection);
    type.Field("tilt", &Tile::tilt);
    type.Field("label", &Tile::label);
    type.Field("screws", &Tile::screws);
    type.Field("blockers", &Tile::blockers);
    type.Field("marker", &Tile::marker);
    type.Field("settings", &Tile::settings);
    type.Field("laterSettings", &Tile::laterSettings);
    // Inject, unlike Field, takes no value from the file, so a key in a content file does not set
    // these two.
    type.Inject("injected", &Tile::injected);
    type.Inject("sceneScrew", &Tile::sceneScrew);
}

ENGINE_COMPONENT(Checker, "Checker") {
    // Both ends are allowed. A number outside is reported as "'numberOfRays' lies in 1 to 64"; the
    // default of 5 lies inside.
    type.Field("numberOfRays", &Checker::numberOfRays).Range(1, 64);
    type.Field("OnHitEvent", &Checker::OnHitEvent);
}

ENGINE_COMPONENT(Counter, "Counter") {
    type.Field("total", &Counter::total);
    type.Field("onFire", &Counter::onFire);
    type.Field("onCount", &Counter::onCount);
}

ENGINE_RECORD(Effect, "Effect") {
    type.Field("id", &Effect::id);
    type.Field("useCustomScale", &Effect::useCustomScale);
    type.Field("scale", &Effect::scale);
    type.Field("size", &Effect::size);
    type.Field("effectTemplate", &Effect::effectTemplate);
}

ENGINE_COMPONENT(EffectList, "EffectList") {
    type.Field("effects", &EffectList::effects);
}

// One name registered for two classes with different rules: Tile drops null and itself, Screw
// appends whatever it is given.
ENGINE_REGISTER_METHOD(Tile, AddBlockerTile);
ENGINE_REGISTER_METHOD(Screw, AddBlockerTile);
ENGINE_REGISTER_METHOD(Counter, Add);
ENGINE_REGISTER_METHOD(Counter, SetAmount);
ENGINE_REGISTER_METHOD(Counter, SetText);
ENGINE_REGISTER_METHOD(Counter, Ping);
ENGINE_REGISTER_METHOD(Counter, Pick);

// A new type needs its line here as well as its block above.
void RegisterContentTestTypes() {
    ENGINE_LINK_CONTENT_TYPE(Direction);
    ENGINE_LINK_CONTENT_TYPE(Settings);
    ENGINE_LINK_CONTENT_TYPE(Screw);
    ENGINE_LINK_CONTENT_TYPE(Tile);
    ENGINE_LINK_CONTENT_TYPE(Checker);
    ENGINE_LINK_CONTENT_TYPE(Counter);
    ENGINE_LINK_CONTENT_TYPE(Effect);
    ENGINE_LINK_CONTENT_TYPE(EffectList);
}

TempContent::TempContent() {
    std::random_device seed;
    // Two random numbers keep test processes running side by side out of one folder, where the
    // first to finish would delete the other's files.
    root_ = std::filesystem::temp_directory_path() /
            ("content-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(root_);
}

TempContent::~TempContent() {
    std::error_code ignored;
    // The error_code form reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(root_, ignored);
}

void TempContent::Write(const std::string& path, const std::string& text) const {
    // The path must be relative: joining an absolute one would discard root_.
    std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text can be read once Write
    // returns.
    std::ofstream(file) << text;
}

}  // namespace contenttest
