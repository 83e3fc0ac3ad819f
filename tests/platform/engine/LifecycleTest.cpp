// The lifecycle of components pinned down by a recorder that writes every callback it gets.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by all recorders, so one list shows the order of callbacks across different components
// and nodes.
std::vector<std::string> journal;

// Each override adds its label and the callback's name to the journal, which lets a test compare a
// whole sequence at once. Cloneable lets Instantiate copy the component, including the private
// label, so a copy writes under the same label as its source.
class Recorder : public Cloneable<Recorder> {
public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    // Plain state that no callback touches; the copy test uses it to see that member values travel
    // with a clone.
    int value = 0;

protected:
    void Awake() override { journal.push_back(label_ + ".Awake"); }
    void OnEnable() override { journal.push_back(label_ + ".OnEnable"); }
    void Start() override { journal.push_back(label_ + ".Start"); }
    void Update() override { journal.push_back(label_ + ".Update"); }
    void LateUpdate() override { journal.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { journal.push_back(label_ + (paused ? ".Pause" : ".Resume")); }

private:
    std::string label_;
};

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is global, so entries left by an earlier test would otherwise show up in this
    // one.
    void SetUp() override { journal.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderAcrossFrames) {
    Node* node = Node::Create("n");
    node->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent on an active node; Start is left to the next
    // frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    engine.Tick(0.1f);
    engine.Tick(0.1f);
    // Start appears once, ahead of the first Update, although two frames have run.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate"}));

    journal.clear();
    Destroy(node);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    engine.Tick(0.1f);
    // The node still gets a full Update and LateUpdate in the frame after Destroy, and is disabled
    // and destroyed only after them.
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveNodeSleepsUntilActivatedAndDisabledComponentSkipsUpdate) {
    Node* node = Node::Create("n");
    node->SetActive(false);
    auto* recorder = node->AddComponent<Recorder>("a");
    engine.Tick(0.1f);
    // A component added to an inactive node does not even get Awake.
    EXPECT_TRUE(journal.empty());

    node->SetActive(true);
    engine.Tick(0.1f);
    // The delayed Awake and OnEnable come first, followed by the ordinary first frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

    journal.clear();
    recorder->SetEnabled(false);
    engine.Tick(0.1f);
    recorder->SetEnabled(true);
    // The tick in between leaves no Update, and enabling again repeats OnEnable but not Awake.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationCascadesThroughChildrenButRespectsTheirOwnFlag) {
    Node* root = Node::Create("root");
    Node* child = Node::Create("child", root);
    Node* sleeper = Node::Create("sleeper", root);
    // Switched off before its recorder is added, so that recorder is never woken in this test and
    // must stay out of both sequences below.
    sleeper->SetActive(false);
    root->AddComponent<Recorder>("root");
    child->AddComponent<Recorder>("child");
    sleeper->AddComponent<Recorder>("sleeper");
    journal.clear();

    root->SetActive(false);
    // On deactivation the parent is told before its child, the reverse of the order used for
    // destruction.
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child keeps its own flag while an inactive ancestor makes it inactive in the hierarchy;
    // that flag is what brings it back when the root is activated.
    EXPECT_TRUE(child->activeSelf());

    journal.clear();
    root->SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.OnEnable", "child.OnEnable"}));
    EXPECT_FALSE(sleeper->activeInHierarchy());
}

TEST_F(LifecycleTest, DetachedTreeWakesWhenAttached) {
    auto detached = Node::CreateDetached("off");
    detached->AddComponent<Recorder>("a");
    EXPECT_TRUE(journal.empty());
    Node* root = Node::Create("root");
    // The move hands ownership of the node to root. Being attached to an active parent in the
    // scene is what wakes the tree, inside this call.
    root->AddChild(std::move(detached));
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyRunsChildrenBeforeParentsAndRefsTurnNullAtTheFlush) {
    Node* root = Node::Create("root");
    Node* child = Node::Create("child", root);
    root->AddComponent<Recorder>("root");
    child->AddComponent<Recorder>("child");
    Ref<Node> rootRef(root);
    Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
    journal.clear();

    Destroy(root);
    // Destroy only marks the node, so references stay valid until the tick has flushed it.
    EXPECT_TRUE(rootRef != nullptr);
    EXPECT_TRUE(childRecorder != nullptr);
    engine.Tick(0.1f);
    EXPECT_TRUE(rootRef == nullptr);
    EXPECT_TRUE(childRecorder == nullptr);
    // The tick first writes the recorders' ordinary frame callbacks, so only the last four entries
    // are compared.
    const Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"child.OnDisable", "child.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_TRUE(engine.ActiveScene().GetRootGameObjects().empty());
}

TEST_F(LifecycleTest, DestroyImmediateAndDestroyingAComponentAlone) {
    Node* node = Node::Create("n");
    auto* first = node->AddComponent<Recorder>("first");
    node->AddComponent<Recorder>("second");
    journal.clear();

    Destroy(first);
    engine.Tick(0.1f);
    // Only the component goes; the node and its other recorder remain.
    EXPECT_EQ(node->GetComponents<Recorder>().size(), 1u);
    // The second recorder writes its frame callbacks into the same journal, so the entry is
    // searched for and no exact sequence is expected.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "first.OnDestroy"), journal.end());

    Ref<Node> ref(node);
    DestroyImmediate(node);
    // No tick is needed here: the reference is already null when DestroyImmediate returns.
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeWithComponentState) {
    Node* root = Node::Create("card");
    root->tag = "Tile";
    auto* recorder = root->AddComponent<Recorder>("card");
    // Set after construction, so a clone that was merely built anew would show 0.
    recorder->value = 42;
    Node* child = Node::Create("face", root);
    child->SetActive(false);
    child->AddComponent<Recorder>("face");
    journal.clear();

    Node* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    // The suffix goes on the copied root alone; the child is still found below under its plain
    // name.
    EXPECT_EQ(copy->name, "card(Clone)");
    EXPECT_EQ(copy->tag, "Tile");
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());
    ASSERT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Recorder>()->value, 42);
    EXPECT_NE(copy->GetComponent<Recorder>(), recorder);
    Node* copiedChild = copy->Find("face");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_FALSE(copiedChild->activeSelf());
    // The journal was cleared after the originals woke, so these entries come from the copy, which
    // carries the label of its source.
    EXPECT_EQ(journal, (Journal{"card.Awake", "card.OnEnable"})) << "the inactive copy stays asleep";
}

TEST_F(LifecycleTest, HierarchyQueriesAndSiblingOrder) {
    Node* root = Node::Create("root");
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", root);
    Node* deep = Node::Create("deep", b);
    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(root->Find("deep"), nullptr) << "Find looks at direct children, or follows a path";
    EXPECT_EQ(deep->Path(), "root/b/deep");

    // Starting from a, b this gives b, a; SetAsFirstSibling turns it back to a, b, and
    // SetAsLastSibling ends at b, a, where a has index 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    a->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), a);
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 1);

    deep->SetParent(a);
    EXPECT_EQ(deep->parent(), a);
    EXPECT_EQ(b->childCount(), 0);
    // By now deep sits under a, which sits under root, so this would make root its own ancestor;
    // the call leaves root without a parent.
    root->SetParent(deep);  // a cycle is refused
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // The flag limits the spawning to one recorder, however many frames run.
            if (!spawned) node()->AddComponent<Recorder>("late");
            spawned = true;
        }
        bool spawned = false;
    };
    Node* node = Node::Create("n");
    node->AddComponent<Spawner>();
    engine.Tick(0.1f);
    // The new recorder wakes at once inside the running Update, yet gets neither Start nor
    // LateUpdate in that frame.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndResumeReachActiveComponentsOncePerChange) {
    Node::Create("awake")->AddComponent<Recorder>("on");
    Node* sleeping = Node::Create("asleep");
    sleeping->AddComponent<Recorder>("off");
    sleeping->SetActive(false);
    journal.clear();

    engine.SetApplicationPaused(true);
    // Repeating the current state is no change, so it adds no second Pause.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(journal, (Journal{"on.Pause", "on.Resume"}));
}

}  // namespace
