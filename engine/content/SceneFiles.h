// Scenes from files: loading a scene file into the active scene, and the build list.
//
// content/build.json lists the scene files in build order:
//   {"kind": "build", "scenes": ["scenes/Boot.json", "scenes/Game.json"]}
// Each scene is named after its file ("Game"). Registering loads and checks every listed
// scene first, so a bad scene stops the game before it starts instead of half-way.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Error.h"
#include "engine/content/Template.h"
#include "engine/core/SceneManager.h"

namespace engine::content {

// Builds the scene's objects into the active scene, then activates its roots in order.
bool LoadSceneInto(const Template& scene, std::vector<Error>& errors);
bool LoadSceneFile(AssetDatabase& assets, const std::string& path, std::vector<Error>& errors);

// A scene file the build list names, and where in the list it stands.
struct ListedScene {
    std::string name;  // the file's stem
    std::string path;
    std::string at;  // JSON pointer into the build list
};
// Reads the build list's scene paths, in order, without opening them; an entry that is no
// path is an error and left out. False when the file is no build list at all.
bool ReadBuildList(AssetDatabase& assets, const std::string& buildFile,
                   std::vector<ListedScene>& listed, std::vector<Error>& errors);

struct BuildEntry {
    std::string name;
    std::shared_ptr<Template> scene;
};
// Reads and checks a build list and every scene in it; empty on any error.
std::vector<BuildEntry> LoadBuildList(AssetDatabase& assets, const std::string& buildFile,
                                      std::vector<Error>& errors);
// Adds every scene of the build list to `scenes`, in order; adds nothing on any error.
bool RegisterBuildList(SceneManager& scenes, AssetDatabase& assets, std::vector<Error>& errors,
                       const std::string& buildFile = "build.json");

}  // namespace engine::content
