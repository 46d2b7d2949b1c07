// The injection container: marked fields are filled before Awake, single instances are
// shared, and a lazily made instance is made once, on the first request only.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/inject/Container.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::Screw;
using contenttest::Settings;
using contenttest::TempContent;
using contenttest::Tile;

namespace {

// Counts the active scene and the surviving scene together, because a lazily made instance lands
// in the latter and would otherwise be missed.
size_t CountObjects(Runtime& runtime) {
    size_t n = 0;
    auto count = [&](GameObject&) { ++n; };
    runtime.scenes().GetActiveScene().ForEachObject(count);
    runtime.scenes().DontDestroyScene().ForEachObject(count);
    return n;
}

// Each test gets fresh templates and a container already attached to the runtime but with nothing
// bound, so a test binds just what it needs and can leave a binding out to see the failure.
class InjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The speed of 2 written here is the value the first test expects the component to have by
        // the time of Awake.
        files.Write("Tile.json", R"({"kind": "template", "objects": [{"name": "Tile",
            "components": [{"type": "Tile", "moveSpeed": 2}]}]})");
        // The Screw sits on a child and not on the root, so resolving it from this template means
        // searching below the root.
        files.Write("Holder.json", R"({"kind": "template", "objects": [{"name": "Holder",
            "children": [{"name": "Inner", "components": [{"type": "Screw"}]}]}]})");
        tileTemplate = db.Load<Template>("Tile.json");
        holderTemplate = db.Load<Template>("Holder.json");
        settings = std::make_shared<Settings>();
        container.Attach(runtime);
    }

    TempContent files;
    Runtime runtime;
    // Built from the folder of the files member, so it has to be declared after it.
    AssetDatabase db{files.root()};
    std::shared_ptr<Template> tileTemplate;
    std::shared_ptr<Template> holderTemplate;
    std::shared_ptr<Settings> settings;
    // Declared last and so destroyed first, while the runtime it is attached to still exists.
    inject::Container container;
};

TEST_F(InjectTest, AwakeSeesInjectedAndLoadedFields) {
    container.BindInstance<Settings>(settings);
    Screw* screw = GameObject::Create("Screw")->AddComponent<Screw>();
    container.BindFromScene<Screw>(screw);

    // The template's Tile needs both bindings made above: the Settings go to its injected field
    // and the Screw to its sceneScrew field.
    auto* tile = Instantiate(*tileTemplate)->GetComponent<Tile>();
    EXPECT_TRUE(tile->injectedAtAwake);
    EXPECT_FLOAT_EQ(tile->speedAtAwake, 2.0f);
    EXPECT_EQ(tile->injected, settings);
    EXPECT_EQ(tile->sceneScrew.Get(), screw);

    // Components added from code on an active object are filled the same way.
    auto* added = GameObject::Create("Added")->AddComponent<Tile>();
    EXPECT_TRUE(added->injectedAtAwake);
}

TEST_F(InjectTest, SingleInstanceIsSharedByEveryReceiver) {
    container.BindInstance<Settings>(settings);
    container.BindFromScene<Screw>(GameObject::Create("Screw")->AddComponent<Screw>());
    auto* a = Instantiate(*tileTemplate)->GetComponent<Tile>();
    auto* b = Instantiate(*tileTemplate)->GetComponent<Tile>();
    ASSERT_EQ(a->injected, b->injected);
    // Written through one receiver and read through the other, which shows a shared object and not
    // two equal copies.
    a->injected->levelNoToLoopFrom = 7;
    EXPECT_EQ(b->injected->levelNoToLoopFrom, 7);
}

TEST_F(InjectTest, MissingBindingLogsComponentFieldAndTypeAndLeavesTheFieldEmpty) {
    // Only Settings is bound; the Screw is left out so that exactly one of the Tile's two fields
    // fails.
    container.BindInstance<Settings>(settings);
    ScopedLogCapture log;
    auto* tile = Instantiate(*tileTemplate)->GetComponent<Tile>();
    // A failed injection does not stop the component: Awake still runs once and the other field is
    // filled.
    EXPECT_EQ(tile->awakeCount, 1);
    EXPECT_EQ(tile->sceneScrew, nullptr);
    EXPECT_EQ(tile->injected, settings);
    // Exactly one error also means that the bound field logged nothing, and it makes reading entry
    // 0 below valid.
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_EQ(log->entries[0].text,
              "Injection into Tile.sceneScrew on 'Tile' failed: contenttest.Screw is not bound");
}

TEST_F(InjectTest, DestroyedSceneBindingCountsAsUnbound) {
    container.BindInstance<Settings>(settings);
    GameObject* screwObject = GameObject::Create("Screw");
    container.BindFromScene<Screw>(screwObject->AddComponent<Screw>());
    // The binding itself stays in the container but now refers to a dead object, which is reported
    // with its own message and not as a type that was never bound.
    DestroyImmediate(screwObject);
    ScopedLogCapture log;
    Instantiate(*tileTemplate);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "bound to a scene object that has been destroyed"));
}

// A scene's authored bindings hand the binder plain components: each is bound under its own
// type, so receivers and lookups of that type find it, and a look under a base type does not.
TEST_F(InjectTest, ASceneObjectBoundAsItsTypeServesThatType) {
    container.BindInstance<Settings>(settings);
    Screw* screw = GameObject::Create("Screw")->AddComponent<Screw>();
    // Through this reference the static type is just Component, so the container has to take the
    // binding's type from the object itself.
    Component& plain = *screw;
    container.BindFromSceneAsItsType(plain);

    auto* tile = Instantiate(*tileTemplate)->GetComponent<Tile>();
    EXPECT_EQ(tile->sceneScrew.Get(), screw);
    EXPECT_EQ(container.ResolveObject<Screw>(), screw);
    EXPECT_EQ(container.ResolveObject<Component>(), nullptr);
    // The binding does not keep the object alive: once it is destroyed, the lookup gives null and
    // not a stale pointer.
    DestroyImmediate(screw->gameObject());
    EXPECT_EQ(container.ResolveObject<Screw>(), nullptr);
}

TEST_F(InjectTest, LazyTemplateInstanceIsMadeOnlyOnRequestAndOnlyOnce) {
    container.BindInstance<Settings>(settings);
    container.BindLazyFromTemplate<Screw>(holderTemplate);
    // Binding alone makes no object, not even an inactive one.
    EXPECT_EQ(CountObjects(runtime), 0u);
    GameObject::Create("Unrelated");
    EXPECT_EQ(CountObjects(runtime), 1u);  // nothing asked: nothing made

    // Injecting the first tile asks for a Screw and so makes the Holder; the second tile gets the
    // same one.
    auto* first = Instantiate(*tileTemplate)->GetComponent<Tile>();
    auto* second = Instantiate(*tileTemplate)->GetComponent<Tile>();
    ASSERT_NE(first->sceneScrew, nullptr);
    EXPECT_EQ(first->sceneScrew, second->sceneScrew);
    EXPECT_EQ(first->sceneScrew->gameObject()->name(), "Inner");
    // The made instance has been through its own Awake as well, so a receiver does not end up with
    // a half-started component.
    EXPECT_TRUE(first->sceneScrew->awoken());
    EXPECT_EQ(CountObjects(runtime), 5u);  // Unrelated, two tiles, Holder and Inner
    // Made under the root that survives scene loads.
    EXPECT_EQ(first->sceneScrew->transform()->root()->gameObject()->scene(),
              &runtime.scenes().DontDestroyScene());
}

TEST_F(InjectTest, FirstBindingOfATypeStays) {
    // A separate object, so the pointer comparison at the end can tell which of the two bindings
    // was kept.
    auto other = std::make_shared<Settings>();
    container.BindInstance<Settings>(settings);
    ScopedLogCapture log;
    container.BindInstance<Settings>(other);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "already bound"));
    EXPECT_EQ(container.ResolveInstance<Settings>(), settings);
}

TEST_F(InjectTest, DetachRestoresTheRuntimesHook) {
    container.Detach();
    // The runtime reaches the container through this hook, so once it is empty new components
    // awake without injection.
    EXPECT_FALSE(runtime.beforeAwake);
    // The container still accepts bindings when detached; they just no longer reach components
    // made on the runtime.
    container.BindInstance<Settings>(settings);
    auto* tile = Instantiate(*tileTemplate)->GetComponent<Tile>();
    EXPECT_FALSE(tile->injectedAtAwake);
}

// A group of bindings in one object: Install is given the installer, whose InstallBindings then
// registers its Settings with the container it receives.
class ConfigInstaller : public inject::Installer {
public:
    explicit ConfigInstaller(std::shared_ptr<Settings> s) : settings(std::move(s)) {}
    void InstallBindings(inject::Container& c) override { c.BindInstance<Settings>(settings); }
    std::shared_ptr<Settings> settings;
};

TEST_F(InjectTest, InstallerRegistersItsBindings) {
    ConfigInstaller installer(settings);
    container.Install(installer);
    EXPECT_EQ(container.ResolveInstance<Settings>(), settings);
    // A type that no installer bound resolves to null.
    EXPECT_EQ(container.ResolveObject<Screw>(), nullptr);
}

}  // namespace
