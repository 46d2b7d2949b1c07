// Content paths stay beneath the content folder: symbolic links are followed one component at
// a time and may not lead out, and a control character in a path is an error of the file that
// names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::TempContent;
namespace fs = std::filesystem;

namespace {

const char* kTemplate = R"({"kind": "template", "objects": [{"name": "T"}]})";

std::string AllErrors(const std::vector<Error>& errors) {
    std::string all;
    for (const Error& e : errors)
        all += e.ToString() + "\n";
    return all;
}

// A content folder with templates/T.json, and beside it a folder the content may not reach.
class ContentPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.Write("templates/T.json", kTemplate);
        outside.Write("Secret.json", kTemplate);
    }
    void Link(const std::string& name, const fs::path& target) const {
        fs::create_directories((files.root() / name).parent_path());
        fs::create_symlink(target, files.root() / name);
    }
    // The path from the content folder to the folder beside it, through "..".
    fs::path OutsideFromInside() const { return fs::relative(outside.root(), files.root()); }

    TempContent files;
    TempContent outside;
};

struct LinkCase {
    const char* name;
    const char* link;
    // "$IN" and "$OUT" stand for the absolute content folder and the folder beside it, "$UP"
    // for the relative way from one to the other.
    const char* target;
    const char* load;
    const char* error;  // empty: loads
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

const LinkCase kLinks[] = {
    {"ALinkToTheWholeDisk", "root", "/", "root/etc/hostname", "leads outside the content folder"},
    {"AnAbsoluteLinkOutside", "out", "$OUT", "out/Secret.json", "leads outside"},
    {"ARelativeLinkOutside", "out", "$UP", "out/Secret.json", "leads outside"},
    {"ALinkThatClimbsWithDots", "sub/up", "../..", "sub/up/x/Secret.json", "leads outside"},
    {"ALinkInALoop", "loop", "loop", "loop/T.json", "symbolic links"},
    {"ARelativeFolderLinkInside", "alias", "templates", "alias/T.json", ""},
    {"AnAbsoluteFolderLinkInside", "alias", "$IN/templates", "alias/T.json", ""},
    {"AFileLinkInside", "templates/U.json", "T.json", "templates/U.json", ""},
    {"ALinkUpAndBackDown", "sub/back", "../templates", "sub/back/T.json", ""},
};

class ContentLinkTest : public ContentPathTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ContentLinkTest, FollowsLinksThatStayInsideOnly) {
    const LinkCase& c = GetParam();
    std::string target = c.target;
    if (target == "$OUT") target = outside.root().string();
    if (target == "$UP") target = OutsideFromInside().string();
    if (target.rfind("$IN", 0) == 0) target = files.root().string() + target.substr(3);
    Link(c.link, target);
    std::string load = c.load;
    if (load.find("/x/") != std::string::npos)  // the folder beside, by its own name
        load.replace(load.find("/x/") + 1, 1, outside.root().filename().string());
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    auto loaded = db.Load<Template>(load, errors);
    if (*c.error == '\0') {
        EXPECT_TRUE(loaded) << AllErrors(errors);
        return;
    }
    EXPECT_FALSE(loaded);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].message.find(c.error), std::string::npos) << AllErrors(errors);
}

INSTANTIATE_TEST_SUITE_P(Links, ContentLinkTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that names a path through a link out is the one the error is about.
TEST_F(ContentPathTest, ALinkOutNamedByASceneIsTheScenesError) {
    Link("root", "/");
    files.Write("scene.json", R"({"kind": "scene", "objects": [{"name": "A",
        "children": [{"instance": "root/etc/hostname"}]}]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    EXPECT_FALSE(LoadSceneFile(db, "scene.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "scene.json") << AllErrors(errors);
    EXPECT_NE(errors[0].message.find("'root/etc/hostname' leads outside the content folder"),
              std::string::npos)
        << AllErrors(errors);
}

// Content reached through a link to the folder itself (as a build tree may have) loads.
TEST_F(ContentPathTest, TheFolderItselfMayBeALink) {
    TempContent holder;
    fs::create_symlink(files.root(), holder.root() / "content");
    AssetDatabase db(holder.root() / "content");
    std::vector<Error> errors;
    EXPECT_TRUE(db.Load<Template>("templates/T.json", errors)) << AllErrors(errors);
}

struct ControlCase {
    const char* name;
    const char* jsonPath;  // as written in the scene file
    const char* printed;
    int byte;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

const ControlCase kControls[] = {
    {"ANul", R"(templates/T.json\u0000.txt)", R"('templates/T.json\x00.txt')", 16},
    {"ANewline", R"(templates/\nT.json)", R"('templates/\x0aT.json')", 10},
    {"ATab", R"(\ttemplates/T.json)", R"('\x09templates/T.json')", 0},
    {"ADelete", R"(templates/T\u007f.json)", R"('templates/T\x7f.json')", 11},
};

class ContentControlTest : public ContentPathTest,
                           public ::testing::WithParamInterface<ControlCase> {};

// The part before a NUL is a file that exists: it must not be what loads.
TEST_P(ContentControlTest, IsAnErrorOfTheFileThatNamesIt) {
    const ControlCase& c = GetParam();
    files.Write("scene.json", std::string(R"({"kind": "scene", "objects": [{"name": "A",
        "children": [{"instance": ")") +
                                  c.jsonPath + R"("}]}]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    EXPECT_FALSE(LoadSceneFile(db, "scene.json", errors));
    EXPECT_FALSE(db.IsLoaded("templates/T.json"));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "scene.json") << AllErrors(errors);
    EXPECT_NE(errors[0].message.find(std::string(c.printed) + " has a control character at byte " +
                                     std::to_string(c.byte)),
              std::string::npos)
        << AllErrors(errors);
}

INSTANTIATE_TEST_SUITE_P(Controls, ContentControlTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
