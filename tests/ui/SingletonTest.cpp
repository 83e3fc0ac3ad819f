// The singleton bases and the keyed container as the managers use them.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "ui/base/AllSceneSingletonSet.h"
#include "ui/base/Map.h"
#include "ui/base/PersistentSingleton.h"
#include "ui/base/SceneSingleton.h"
#include "ui/base/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Its value tells a fresh object from a used one: a new Counter starts at 0.
class Counter : public Singleton<Counter> {
public:
    int value = 0;
};

class Keeper : public PersistentSingleton<Keeper> {};

class Helper : public SceneSingleton<Helper> {};

TEST(SingletonTest, ConcurrentFirstCallsMakeOneObjectAndDestoryMakesAFreshOne) {
    // Sized before the threads start, so each one writes to its own element and the vector never
    // reallocates under them.
    std::vector<Counter*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = Counter::Instance(); });
    for (auto& thread : threads) thread.join();
    // A set merges equal pointers: eight calls that got the same object leave one element.
    EXPECT_EQ(std::set<Counter*>(seen.begin(), seen.end()).size(), 1u);

    Counter* old = Counter::Instance();
    old->value = 7;
    // Lets go of the shared object without freeing it, so pointers taken earlier can still be
    // read: old keeps its 7 while the next Instance() makes another object.
    Counter::Destory();
    Counter* fresh = Counter::Instance();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(old->value, 7) << "the old object stays valid";
}

class SceneObjectSingletonTest : public ::testing::Test {
protected:
    SceneObjectSingletonTest() {
        // An empty scene to change to; a test then sees what the change does to the singleton
        // nodes and nothing else.
        engine.RegisterScene("Next", [] {});
    }
    Engine engine;
};

TEST_F(SceneObjectSingletonTest, PersistentInstanceIsCreatedKeptAndListed) {
    Keeper* keeper = Keeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_EQ(keeper->node()->scene(), &engine.KeptScene());
    EXPECT_EQ(keeper->node()->hideFlags, HIDE_AND_DONT_SAVE);
    ASSERT_FALSE(AllSceneSingletonSet::Objects().empty());
    // The set lists the node, not the component, and the newest entry is at the back.
    EXPECT_EQ(AllSceneSingletonSet::Objects().back().Get(), keeper->node());

    engine.LoadScene("Next");
    EXPECT_EQ(Keeper::Instance(), keeper);

    AllSceneSingletonSet::DestroyAll();
    // The checks are made after a frame, when the destroyed node has gone and both the list and
    // the shared reference are empty.
    engine.Tick(0.1f);
    EXPECT_TRUE(AllSceneSingletonSet::Objects().empty());
    EXPECT_FALSE(Keeper::HasInstance());
}

// Two components are added by hand, without Instance(). The first becomes the shared one; the
// second removes its own node, and its tear-down clears the shared reference although the first is
// still alive.
TEST_F(SceneObjectSingletonTest, DuplicateDestroysItselfAndTheNextInstanceSearchesAgain) {
    Keeper* first = Node::Create("first")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    Node::Create("second")->AddComponent<Keeper>();
    engine.Tick(0.1f);  // the duplicate's node goes; its tear-down clears the shared reference
    EXPECT_FALSE(Keeper::HasInstance());
    // With the reference empty, Instance() searches before it creates, so it finds the surviving
    // first component and makes no third.
    EXPECT_EQ(Keeper::Instance(), first);
    DestroyImmediate(first->node());
}

TEST_F(SceneObjectSingletonTest, SceneSingletonIsNamedAfterItsTypeAndGoesWithTheScene) {
    Helper* helper = Helper::Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_NE(helper->node()->name.find("Helper"), std::string::npos);
    EXPECT_EQ(helper->node()->scene(), &engine.ActiveScene());
    engine.LoadScene("Next");
    Helper* next = Helper::Instance();
    EXPECT_NE(next, nullptr);
    // The helper made after the change belongs to the new active scene; a persistent singleton
    // sits in the kept scene instead.
    EXPECT_EQ(next->node()->scene(), &engine.ActiveScene());
}

// A manager whose own tear-down does not reach the base's.
class Forgetful : public SceneSingleton<Forgetful> {
protected:
    // Does not call the base, so nothing here clears the shared reference. HasInstance() must turn
    // false just because the node was destroyed.
    void OnDestroy() override {}
};

TEST_F(SceneObjectSingletonTest, TheSharedInstanceReadsNullOnceDestroyedEvenWhenItsTearDownSkipsTheBase) {
    Forgetful* first = Forgetful::Instance();
    ASSERT_NE(first, nullptr);
    DestroyImmediate(first->node());
    EXPECT_FALSE(Forgetful::HasInstance());
    Forgetful* next = Forgetful::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->node()->activeSelf()) << "the look-up made a live one";
}

// The two constructors let a test see how Map built the value: "default" without arguments, "made"
// when the string was passed on.
struct Slot {
    Slot() = default;
    explicit Slot(std::string text) : label(std::move(text)) {}
    std::string label = "default";
};

TEST(MapTest, GetCreatesOnDemandOnceAndPutRefusesDuplicatesUnlessOverriding) {
    CapturingLogSink log;
    Map<std::string, std::shared_ptr<Slot>> map;
    EXPECT_EQ(map.GetFirst(), nullptr);
    // With false a missing key gives null and adds nothing, so the next Get really creates the
    // entry.
    EXPECT_EQ(map.Get("a", false), nullptr);

    auto created = map.Get("a", true, std::string("made"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->label, "made");
    // The key exists now, so the stored object comes back although creation was asked for.
    EXPECT_EQ(map.Get("a", true), created);

    auto other = std::make_shared<Slot>();
    EXPECT_FALSE(map.Put("a", other, false));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "same key"));
    // The refused Put reported an error and left the old value in place; only the override flag
    // replaces it.
    EXPECT_EQ(map["a"], created);
    EXPECT_TRUE(map.Put("a", other, true));
    EXPECT_EQ(map["a"], other);

    map.Set("b", created);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(map.Remove("a"), other);
    // Remove hands back the value it took out, so a second removal of the same key gives null.
    EXPECT_EQ(map.Remove("a"), nullptr);
    EXPECT_EQ(map.Size(), 1);
    EXPECT_TRUE(map.NotEmpty());
    map.Clear();
    EXPECT_TRUE(map.Empty());
}

TEST(MapTest, NoneKeyOrMissingConstructorIsAnErrorAndGivesNone) {
    CapturingLogSink log;
    Map<std::shared_ptr<int>, std::shared_ptr<Slot>> byPointer;
    EXPECT_EQ(byPointer.Get(nullptr, true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none key"));

    Map<int, std::shared_ptr<Slot>> byNumber;
    // Slot cannot be built from three ints. This still compiles, and the failure shows at run time
    // as a logged error and a null result.
    EXPECT_EQ(byNumber.Get(1, true, 1, 2, 3), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no constructor"));
    // A failed creation leaves no entry behind, not even a null one.
    EXPECT_FALSE(byNumber.Contains(1));
}

}  // namespace
