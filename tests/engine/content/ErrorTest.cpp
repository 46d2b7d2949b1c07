// Bad content: each kind of problem is reported with its file and place, and the load
// leaves nothing in the scene.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::TempContent;

namespace {

// Feeds a table of broken scene files to the loader and checks how each is refused. Small builders
// splice JSON fragments into whole files, and kCases pairs the results with the error they should
// cause. For each row the parameterised test writes the files to a temporary content folder, loads
// scene.json through a fresh database and runtime, and searches the returned errors for the
// expected one. A separate test at the end covers a file that loads well but is refused on
// instantiation, where the error goes to the log instead of a list.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // besides scene.json
    std::string scene;                                       // the body of scene.json
    // File and place are compared for equality and the message by containment, and one and the
    // same error has to satisfy all three. Its position among the errors does not matter.
    std::string file;                                        // expected in the first error
    // A JSON pointer when the text parsed but its content is wrong, "line L, column C" when
    // parsing stopped, and empty when the error carries no place. Empty is not a wildcard: it
    // matches only an error whose place is empty too.
    std::string place;
    std::string message;  // a part of it
};

// Object "a" receives the fragments under test, so their places start with /objects/0. Object "b"
// is a sound reference target that holds a Tile and no Screw. `extra` lands after a's component
// list but still inside a, so it must begin with a comma, as in `, "colour": 3`.
std::string Scene(const std::string& components, const std::string& extra = "") {
    return R"({"kind": "scene", "objects": [{"id": "a", "name": "A", "components": [)" +
           components + "]" + extra +
           R"(}, {"id": "b", "name": "B", "components": [{"type": "Tile"}]}]})";
}

// The overrides in the table depend on these names: ":Tile.moveSpeed" addresses the Tile on the
// root, while "Nope:Tile.moveSpeed" fails because the only child is called "Child". Renaming T or
// its child changes what those rows test.
const char* kGoodTemplate = R"({"kind": "template", "objects": [{"name": "T",
    "components": [{"type": "Tile"}], "children": [{"name": "Child"}]}]})";

// `depth` objects, each the only child of the one before; the last one's children are
// `leafChildren`.
std::string Chain(int depth, const std::string& leafChildren = "") {
    // Built as two halves so that deep chains need no recursion here. Chain(2, X) gives two
    // opening pieces, then X, then "]}]}".
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        // Each level opens an object and an array, so it adds two levels of JSON nesting and 27
        // characters. The scene's head before it takes 30 characters and two levels. 63 links
        // therefore reach nesting 128 at column 1731, and the brace at column 1732 is the first
        // one too deep, which is the column expected for the chain of 20,000.
        open += R"({"name": "L", "children": [)";
        close += "]}";
    }
    return open + leafChildren + close;
}

// The place of the last object of a Chain at the top of a file.
std::string ChainPointer(int depth) {
    // The index is 0 at each step because a chain has no siblings. ChainPointer(1) is
    // "/objects/0", and ChainPointer(51) adds fifty "/children/0", naming the first object past
    // the limit of 50. With templates the depths add up: 25 levels in Deeper.json plus 26 in
    // Deep.json make 51, so the error falls on the instance below ChainPointer(25).
    std::string pointer = "/objects/0";
    for (int i = 1; i < depth; ++i)
        pointer += "/children/0";
    return pointer;
}

// `root` is pasted in unchecked and should be exactly one JSON object, since a template with two
// roots is an error of its own. The text before it is 33 characters long, which counts towards the
// column expected for -1e400: changing the spacing here moves it.
std::string TemplateFile(const std::string& root) {
    return R"({"kind": "template", "objects": [)" + root + "]}";
}

// D0 is one object; each Dk holds two copies of D(k-1), so D22 would be 8 million objects.
std::vector<std::pair<std::string, std::string>> DoublingTemplates(int levels) {
    // With its own root counted, Dk comes to 2^(k+1) - 1 objects: D12 has 8191 and D13 would have
    // 16383. The limit of 10000 is thus first crossed in D13.json, at its second child, although
    // the scene asks for D22.
    std::vector<std::pair<std::string, std::string>> files = {{"D0.json", TemplateFile("{}")}};
    for (int k = 1; k <= levels; ++k) {
        std::string half = R"({"instance": "D)" + std::to_string(k - 1) + R"(.json"})";
        // The two halves are identical, so the files grow by one short file a level while the
        // objects they stand for double.
        files.push_back({"D" + std::to_string(k) + ".json",
                         TemplateFile(R"({"children": [)" + half + ", " + half + "]}")});
    }
    return files;
}

// Fk names F(k-1), down to F0: a chain of files nested `count` deep.
std::vector<std::pair<std::string, std::string>> FileChain(int count) {
    // `count` includes F0, so the last file is F(count - 1). For 40 files, scene.json is the first
    // in the nesting, F39 the second and F9 the 32nd. The error is therefore expected in F9.json,
    // at its mention of F8.json.
    std::vector<std::pair<std::string, std::string>> files = {{"F0.json", TemplateFile("{}")}};
    for (int k = 1; k < count; ++k)
        files.push_back(
            {"F" + std::to_string(k) + ".json",
             TemplateFile(R"({"instance": "F)" + std::to_string(k - 1) + R"(.json"})")});
    return files;
}

// A component with `count` empty entries in its list of screws.
std::string LongList(int count) {
    // The first item stands outside the loop so that no comma is left over; a count below 1 still
    // gives one item. The entries are null so that the length of the list is the only thing to
    // complain about.
    std::string items = "null";
    for (int i = 1; i < count; ++i)
        items += ", null";
    return Scene(R"({"type": "Tile", "screws": [)" + items + "]}");
}

// Empty objects keep the text short and leave their number as the only problem. With 10001 of them
// the first one too many has index 10000, hence the expected place "/objects/10000".
std::string ManyObjects(int count) {
    std::string objects = "{}";
    for (int i = 1; i < count; ++i)
        objects += ", {}";
    return R"({"kind": "scene", "objects": [)" + objects + "]}";
}

// Numbers sit just past a limit or where a careless conversion would hide the mistake: 4294967299
// is 2^32 + 3 and would wrap to 3, 4294967296 would wrap to 0, and -2147483649 is one below the
// smallest 32-bit int. For a number too large for a double, the expected column is that of its
// last character, so 1e999 ending at character 53 gives column 53. Places and columns depend on
// the exact text of the builders above.
const std::vector<BadCase> kCases = {
    {"DoesNotParse",
     {},
     R"({"kind": "scene",
  "objects": [}})",
     "scene.json",
     "line 2, column 15",
     "unexpected '}'"},
    {"UnknownComponent",
     {},
     Scene(R"({"type": "Nope"})"),
     "scene.json",
     "/objects/0/components/0/type",
     "unknown component type 'Nope'"},
    {"UnknownField",
     {},
     Scene(R"({"type": "Tile", "speed": 1})"),
     "scene.json",
     "/objects/0/components/0/speed",
     "Tile has no field 'speed'"},
    {"WrongValueType",
     {},
     Scene(R"({"type": "Tile", "moveSpeed": "fast"})"),
     "scene.json",
     "/objects/0/components/0/moveSpeed",
     "expected a number"},
    {"IntegerExpected",
     {},
     Scene(R"({"type": "Checker", "numberOfRays": 2.5})"),
     "scene.json",
     "/objects/0/components/0/numberOfRays",
     "expected an integer"},
    {"BadColour",
     {{"config/S.json", R"({"kind": "asset", "type": "Settings", "tint": "#12345"})"}},
     Scene(R"({"type": "Tile", "settings": {"asset": "config/S.json"}})"),
     "config/S.json",
     "/tint",
     "expected a colour"},
    {"DanglingReference",
     {},
     Scene(R"({"type": "Tile", "screws": [{"ref": "nope"}]})"),
     "scene.json",
     "/objects/0/components/0/screws/0",
     "no object with id 'nope'"},
    {"ReferenceToAMissingComponent",
     {},
     Scene(R"({"type": "Tile", "screws": [{"ref": "b"}]})"),
     "scene.json",
     "/objects/0/components/0/screws/0",
     "'b' has no component that fits a Screw"},
    {"ReferenceNamingTheWrongType",
     {},
     Scene(R"({"type": "Tile", "screws": [{"ref": "b", "component": "Tile"}]})"),
     "scene.json",
     "/objects/0/components/0/screws/0",
     "is not a Screw"},
    {"MissingAsset",
     {},
     Scene(R"({"type": "Tile", "settings": {"asset": "config/None.json"}})"),
     "scene.json",
     "/objects/0/components/0/settings/asset",
     "asset 'config/None.json' could not be loaded"},
    {"AssetOfTheWrongType",
     {{"T.json", kGoodTemplate}},
     Scene(R"({"type": "Tile", "settings": {"asset": "T.json"}})"),
     "scene.json",
     "/objects/0/components/0/settings/asset",
     "'T.json' is a Template, not a Settings"},
    {"UnknownEnumMember",
     {},
     Scene(R"({"type": "Tile", "moveDirection": "Sideways"})"),
     "scene.json",
     "/objects/0/components/0/moveDirection",
     "'Sideways' is not a member of Direction"},
    {"MissingTemplate",
     {},
     Scene("", R"(, "children": [{"instance": "T/None.json"}])"),
     "scene.json",
     "/objects/0/children/0/instance",
     "template 'T/None.json' could not be loaded"},
    {"TemplateCycle",
     {{"A.json", R"({"kind": "template", "objects": [{"instance": "B.json"}]})"},
      {"B.json",
       R"({"kind": "template", "objects": [{"name": "B", "children": [{"instance": "A.json"}]}]})"}},
     Scene("", R"(, "children": [{"instance": "A.json"}])"),
     "B.json",
     "",
     "reference cycle: A.json -> B.json -> A.json"},
    {"BadOverridePath",
     {{"T.json", kGoodTemplate}},
     Scene("",
           R"(, "children": [{"instance": "T.json", "overrides": {"Nope:Tile.moveSpeed": 1}}])"),
     "scene.json",
     "/objects/0/children/0/overrides/Nope:Tile.moveSpeed",
     "no child 'Nope' under 'T'"},
    {"OverrideOfAnUnknownField",
     {{"T.json", kGoodTemplate}},
     Scene("", R"(, "children": [{"instance": "T.json", "overrides": {":Tile.speed": 1}}])"),
     "scene.json",
     "/objects/0/children/0/overrides/:Tile.speed",
     "Tile has no field 'speed'"},
    {"OverrideWithAWrongValue",
     {{"T.json", kGoodTemplate}},
     Scene("", R"(, "children": [{"instance": "T.json", "overrides": {":Tile.moveSpeed": true}}])"),
     "scene.json",
     "/objects/0/children/0/overrides/:Tile.moveSpeed",
     "expected a number"},
    {"UnknownMethod",
     {},
     Scene(
         R"({"type": "Checker", "OnHitEvent": [{"target": {"ref": "b", "component": "Tile"}, "method": "Explode"}]})"),
     "scene.json",
     "/objects/0/components/0/OnHitEvent/0/method",
     "\"Tile\" offers no method 'Explode'"},
    {"MethodOfAnotherType",
     {},
     Scene(
         R"({"type": "Checker", "OnHitEvent": [{"target": {"ref": "b", "component": "Tile"}, "method": "SetText"}]})"),
     "scene.json",
     "/objects/0/components/0/OnHitEvent/0/method",
     "offers no method 'SetText'"},
    {"ConstantOfTheWrongKind",
     {},
     Scene(
         R"({"type": "Counter", "onFire": [{"target": {"ref": "a", "component": "Counter"}, "method": "Add", "argument": "x"}]})"),
     "scene.json",
     "/objects/0/components/0/onFire/0/argument",
     "method 'Add' takes an int"},
    {"MethodNeedsAnArgumentTheCallbackLacks",
     {},
     Scene(
         R"({"type": "Counter", "onFire": [{"target": {"ref": "a", "component": "Counter"}, "method": "Add"}]})"),
     "scene.json",
     "/objects/0/components/0/onFire/0/method",
     "give it an \"argument\""},
    {"UnknownAssetField",
     {{"config/S.json", R"({"kind": "asset", "type": "Settings", "levels": 3})"}},
     Scene(R"({"type": "Tile", "settings": {"asset": "config/S.json"}})"),
     "config/S.json",
     "/levels",
     "Settings has no field 'levels'"},
    {"UnknownObjectKey",
     {},
     Scene("", R"(, "colour": 3)"),
     "scene.json",
     "/objects/0/colour",
     "unknown key 'colour' in an object"},
    {"DuplicateId",
     {},
     R"({"kind": "scene", "objects": [{"id": "x"}, {"id": "x"}]})",
     "scene.json",
     "/objects/1/id",
     "the id 'x' is used twice"},
    {"TemplateWithTwoRoots",
     {{"T2.json", R"({"kind": "template", "objects": [{"name": "1"}, {"name": "2"}]})"}},
     Scene("", R"(, "children": [{"instance": "T2.json"}])"),
     "T2.json",
     "/objects",
     "exactly one root object"},
    {"RecordWithAnUnknownField",
     {},
     Scene(R"({"type": "EffectList", "effects": [{"id": "x", "colour": 1}]})"),
     "scene.json",
     "/objects/0/components/0/effects/0/colour",
     "Effect has no field 'colour'"},
    {"NumberBeyondADouble",
     {},
     "{\"kind\": \"scene\", \"objects\": [\n  {\"components\": [{\"type\": \"Tile\", "
     "\"moveSpeed\": "
     "1e999}]}]}",
     "scene.json",
     "line 2, column 53",
     "number overflow parsing '1e999'"},
    {"NumberBeyondADoubleInANestedTemplate",
     {{"T.json", TemplateFile(R"({"position": [0, -1e400, 0]})")}},
     Scene("", R"(, "children": [{"instance": "T.json"}])"),
     "T.json",
     "line 1, column 56",
     "number overflow parsing '-1e400'"},
    {"KindNotAString",
     {{"T.json", R"({"kind": ["template"], "objects": []})"}},
     Scene("", R"(, "children": [{"instance": "T.json"}])"),
     "T.json",
     "/kind",
     "expected \"kind\": \"template\", \"scene\" or \"asset\""},
    {"FloatTooLargeFor32Bits",
     {},
     Scene(R"({"type": "Tile", "moveSpeed": 1e39})"),
     "scene.json",
     "/objects/0/components/0/moveSpeed",
     "expected a number within the range of a float"},
    {"VectorComponentTooLargeForAFloat",
     {},
     R"({"kind": "scene", "objects": [{"scale": [1, -3.5e38, 1]}]})",
     "scene.json",
     "/objects/0/scale",
     "expected a number within the range of a float"},
    {"IntPast32Bits",
     {},
     Scene(R"({"type": "Counter", "total": 4294967299})"),
     "scene.json",
     "/objects/0/components/0/total",
     "expected an integer that fits in 32 bits"},
    {"LayerThatWouldWrapIntoRange",
     {},
     R"({"kind": "scene", "objects": [{"layer": 4294967299}]})",
     "scene.json",
     "/objects/0/layer",
     "expected an integer that fits in 32 bits"},
    {"CallbackArgumentPast32Bits",
     {},
     Scene(
         R"({"type": "Counter", "onFire": [{"target": {"ref": "a", "component": "Counter"}, "method": "Add", "argument": -2147483649}]})"),
     "scene.json",
     "/objects/0/components/0/onFire/0/argument",
     "expected an integer that fits in 32 bits"},
    {"ComponentIndexPast32Bits",
     {},
     Scene(
         R"({"type": "Tile", "screws": [{"ref": "b", "component": "Tile", "index": 4294967296}]})"),
     "scene.json",
     "/objects/0/components/0/screws/0/index",
     "expected an integer that fits in 32 bits"},
    {"RayCountThatWouldHangTheGame",
     {},
     Scene(R"({"type": "Checker", "numberOfRays": 1000000000})"),
     "scene.json",
     "/objects/0/components/0/numberOfRays",
     "'numberOfRays' lies in 1 to 64"},
    {"RayCountOutOfRangeInAnOverride",
     {{"C.json", TemplateFile(R"({"name": "C", "components": [{"type": "Checker"}]})")}},
     Scene("",
           R"(, "children": [{"instance": "C.json", "overrides": {":Checker.numberOfRays": 0}}])"),
     "scene.json",
     "/objects/0/children/0/overrides/:Checker.numberOfRays",
     "'numberOfRays' lies in 1 to 64"},
    // 20,000 deep overflowed the stack; the nesting is refused before a tree is built.
    {"ChildrenNestedTwentyThousandDeep",
     {},
     R"({"kind": "scene", "objects": [)" + Chain(20000) + "]}",
     "scene.json",
     "line 1, column 1732",
     "nested deeper than 128 levels"},
    {"ObjectsNestedPastTheLimit",
     {},
     R"({"kind": "scene", "objects": [)" + Chain(51) + "]}",
     "scene.json",
     ChainPointer(51),
     "objects nest deeper than 50 levels"},
    {"ObjectsNestedPastTheLimitThroughTemplates",
     {{"Deep.json", TemplateFile(Chain(26))},
      {"Deeper.json", TemplateFile(Chain(25, R"({"instance": "Deep.json"})"))}},
     Scene("", R"(, "children": [{"instance": "Deeper.json"}])"),
     "Deeper.json",
     ChainPointer(25) + "/children/0/instance",
     "objects nest deeper than 50 levels"},
    {"TemplatesThatDoubleAtEachLevel", DoublingTemplates(22),
     Scene("", R"(, "children": [{"instance": "D22.json"}])"), "D13.json",
     "/objects/0/children/1/instance", "more than 10000 objects"},
    {"TooManyObjectsInOneFile",
     {},
     ManyObjects(10001),
     "scene.json",
     "/objects/10000",
     "more than 10000 objects"},
    {"ListPastTheLimit",
     {},
     LongList(10001),
     "scene.json",
     "/objects/0/components/0/screws",
     "a list holds at most 10000 items, not 10001"},
    // The column is that of the string's 65,537th byte.
    {"NamePastTheStringLimit",
     {},
     R"({"kind": "scene", "objects": [{"name": ")" + std::string(70000, 'x') + R"("}]})",
     "scene.json",
     "line 1, column 65578",
     "a string longer than 64 KiB"},
    {"KeyPastTheStringLimit",
     {},
     R"({"kind": "scene", "objects": [{")" + std::string(70000, 'k') + R"(": 1}]})",
     "scene.json",
     "line 1, column 65570",
     "a string longer than 64 KiB"},
    {"FilesNestedPastTheLimit", FileChain(40),
     Scene("", R"(, "children": [{"instance": "F39.json"}])"), "F9.json", "",
     "files name each other more than 32 deep, down to 'F8.json'"},
    {"InstanceByAbsolutePath",
     {},
     Scene("", R"(, "children": [{"instance": "/etc/hostname"}])"),
     "scene.json",
     "",
     "'/etc/hostname' is not a path inside the content folder"},
    {"InstanceClimbingOutOfTheFolder",
     {},
     Scene("", R"(, "children": [{"instance": "templates/../../T.json"}])"),
     "scene.json",
     "",
     "'templates/../../T.json' is not a path inside the content folder"},
    {"AssetClimbingOutOfTheFolder",
     {},
     Scene(R"({"type": "Tile", "settings": {"asset": "../config/S.json"}})"),
     "scene.json",
     "",
     "'../config/S.json' is not a path inside the content folder"},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BadCase. It keeps failure output to the name, where some rows hold tens of thousands of
// characters.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state: each test makes its own folder, runtime and database. The parameterised tests
// run under the suite name BadContent/ErrorTest, which leaves plain ErrorTest free for the TEST at
// the end.
class ErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ErrorTest, ReportsFileAndPlaceAndBuildsNothing) {
    const BadCase& c = GetParam();
    TempContent files;
    files.Write("scene.json", c.scene);
    // All files have to be on disk before the load, since scene.json may name them and they may
    // name each other.
    for (const auto& [path, text] : c.files)
        files.Write(path, text);
    Runtime runtime;
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    // An expectation and not an assertion, so that a load that wrongly succeeds still goes on to
    // the checks below and shows which errors were collected.
    EXPECT_FALSE(LoadSceneFile(db, "scene.json", errors));
    std::string all;
    bool found = false;
    for (const Error& e : errors) {
        all += e.ToString() + "\n";
        // Once set, the flag survives later errors that do not match, so extra errors are
        // tolerated. All of them are gathered in `all` for the failure message.
        found = found || (e.file == c.file && e.place == c.place &&
                          e.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.place << ": ..." << c.message
                       << "...\ngot:\n"
                       << all;
    // In most rows object "b" is sound, and it must not appear either: one mistake refuses the
    // whole scene.
    EXPECT_TRUE(runtime.scenes().GetActiveScene().roots().empty());
    // A refused file must not count as loaded. This asks about scene.json alone and says nothing
    // of the other files the row wrote.
    EXPECT_FALSE(db.IsLoaded("scene.json"));
}

// The last argument names each test after its row instead of its index, so adding a row does not
// rename the others.
INSTANTIATE_TEST_SUITE_P(BadContent, ErrorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading a scene file as a Template succeeds; the demand for a template with one root comes only
// with Instantiate, which returns null and logs the reason.
TEST(ErrorTest, TemplateFileMustHoldATemplateWhenInstantiated) {
    TempContent files;
    files.Write("scene.json", R"({"kind": "scene", "objects": [{"name": "1"}, {"name": "2"}]})");
    Runtime runtime;
    AssetDatabase db(files.root());
    auto scene = db.Load<Template>("scene.json");
    // Stops the test here on null, because the pointer is dereferenced below.
    ASSERT_TRUE(scene);
    // Has to exist before the first Instantiate, whose message it is to catch.
    ScopedLogCapture log;
    EXPECT_EQ(content::Instantiate(*scene), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "is not a template with one root object"));
    // The file that names it is where the mistake is.
    EXPECT_EQ(content::Instantiate(*scene, nullptr, "levels/data/L.json: /levelTemplate"), nullptr);
    // The capture still holds the message of the first call, so the text searched for includes the
    // place passed as third argument, which only the second call was given.
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "levels/data/L.json: /levelTemplate: 'scene.json' is not a template "
                              "with one root object"));
}

}  // namespace
