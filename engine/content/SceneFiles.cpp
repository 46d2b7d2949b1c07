/*
 * Turns scene files and the build list into live objects and SceneManager entries.
 * RegisterBuildList goes through LoadBuildList, which has ReadBuildList gather the paths and then
 * loads each scene. Errors are appended to the caller's list, so several functions judge success
 * by whether it grew, and one run can report problems in several entries. Each registered callback
 * later builds its scene from the template it holds, without loading that template again.
 */
#include "engine/content/SceneFiles.h"

#include <filesystem>

#include "engine/content/DocumentReader.h"
#include "engine/content/Instantiate.h"

namespace engine::content {

bool LoadSceneInto(const Template& scene, std::vector<Error>& errors) {
    size_t before = errors.size();
    std::vector<GameObject*> roots = BuildInactive(scene, nullptr, errors);
    // The root list can't tell failure here: a scene with no nodes builds no roots and still
    // succeeds.
    if (errors.size() > before) return false;
    ActivateRoots(scene, roots);
    return true;
}

bool LoadSceneFile(AssetDatabase& assets, const std::string& path, std::vector<Error>& errors) {
    std::shared_ptr<Template> scene = assets.Load<Template>(path, errors);
    if (!scene) return false;
    if (scene->kind != TemplateKind::Scene) {
        errors.push_back({path, "/kind", "expected a scene file"});
        return false;
    }
    return LoadSceneInto(*scene, errors);
}

bool ReadBuildList(AssetDatabase& assets, const std::string& buildFile,
                   std::vector<ListedScene>& listed, std::vector<Error>& errors) {
    Json doc;
    if (!assets.ReadDocument(buildFile, doc, errors)) return false;
    if (DocumentKind(doc) != "build") {
        errors.push_back({buildFile, "/kind", "expected \"kind\": \"build\""});
        return false;
    }
    // The contains test comes first because operator[] on a non-const document would insert a
    // missing key as null.
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
        errors.push_back({buildFile, "/scenes", "expected a list of scene files"});
        return false;
    }
    const Json& list = doc["scenes"];
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = PointerJoin("/scenes", i);
        if (!list[i].is_string()) {
            errors.push_back({buildFile, at, "expected a scene file path"});
            continue;
        }
        std::string path = list[i].get<std::string>();
        // "scenes/levels/Intro.json" is listed as "Intro"; folders drop out, so equal file names
        // in two folders give equal scene names.
        listed.push_back({std::filesystem::path(path).stem().string(), path, at});
    }
    return true;
}

std::vector<BuildEntry> LoadBuildList(AssetDatabase& assets, const std::string& buildFile,
                                      std::vector<Error>& errors) {
    size_t before = errors.size();
    std::vector<ListedScene> listed;
    if (!ReadBuildList(assets, buildFile, listed, errors)) return {};
    std::vector<BuildEntry> entries;
    for (const ListedScene& entry : listed) {
        std::shared_ptr<Template> scene = assets.Load<Template>(entry.path, errors);
        if (!scene) {
            errors.push_back(
                {buildFile, entry.at, "scene '" + entry.path + "' could not be loaded"});
            continue;
        }
        if (scene->kind != TemplateKind::Scene) {
            errors.push_back(
                {buildFile, entry.at, "'" + entry.path + "' is a template, not a scene"});
            continue;
        }
        entries.push_back({entry.name, scene});
    }
    // One bad entry discards the good ones too; the loop went on past it only to collect further
    // errors.
    if (errors.size() > before) return {};
    return entries;
}

bool RegisterBuildList(SceneManager& scenes, AssetDatabase& assets, std::vector<Error>& errors,
                       const std::string& buildFile) {
    size_t before = errors.size();
    std::vector<BuildEntry> entries = LoadBuildList(assets, buildFile, errors);
    // A build list with no scenes gives no entries and no errors, so the error count decides, not
    // whether entries is empty.
    if (errors.size() > before) return false;
    for (BuildEntry& entry : entries) {
        // The callback captures its own shared_ptr, which keeps the template alive after entries
        // is gone.
        std::shared_ptr<Template> scene = entry.scene;
        scenes.AddToBuild(entry.name, [scene](Scene&) {
            std::vector<Error> loadErrors;
            if (!LoadSceneInto(*scene, loadErrors)) LogErrors(loadErrors);
        });
    }
    return true;
}

}  // namespace engine::content
