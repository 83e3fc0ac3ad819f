// Scene loading: replacement of the active scene, nodes kept across loads, async progress.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

namespace {

// The id tells which registered scene an object came from.
struct Marker : Component {
    int id = 0;
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // Registering only stores the builder; it runs when the scene is loaded, and the nodes it
        // creates become that scene's content.
        engine.RegisterScene("Hall", [] { Node::Create("HallRoot")->AddComponent<Marker>()->id = 1; });
        engine.RegisterScene("Game", [] { Node::Create("GameRoot")->AddComponent<Marker>()->id = 2; });
    }
    Engine engine;
};

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsNodesMarkedToSurvive) {
    ASSERT_TRUE(SceneManager::LoadScene("Hall"));
    Ref<Node> hallRoot(engine.ActiveScene().GetRootGameObjects().at(0));
    Node* keeper = Node::Create("Keeper");
    Node* keeperChild = Node::Create("Child", keeper);
    // The mark is set on the child, yet it is the root that ends up in the kept scene, with the
    // child still below it.
    DontDestroyOnLoad(keeperChild);  // applies to the whole root

    ASSERT_TRUE(SceneManager::LoadScene("Game"));
    EXPECT_EQ(engine.ActiveScene().name(), "Game");
    EXPECT_TRUE(hallRoot == nullptr);
    ASSERT_EQ(engine.KeptScene().GetRootGameObjects().size(), 1u);
    EXPECT_EQ(engine.KeptScene().GetRootGameObjects()[0], keeper);
    EXPECT_TRUE(keeper->activeInHierarchy());
    // The Hall marker went with its scene and the keeper has none, so the one found must be from
    // Game.
    EXPECT_EQ(engine.FindObjectOfType<Marker>()->id, 2);
}

TEST_F(SceneTest, LoadInsideAFrameWaitsForTheEndOfThatFrame) {
    struct Loader : Component {
        void Update() override {
            // Asking once is enough; without the flag each further frame would request the scene
            // again.
            if (!asked) SceneManager::LoadScene("Game");
            asked = true;
            sceneDuringUpdate = SceneManager::GetActiveScene().name();
        }
        bool asked = false;
        std::string sceneDuringUpdate;
    };
    SceneManager::LoadScene("Hall");
    // The loader has to sit on a kept node, because it is read after the load has removed the Hall
    // scene's nodes.
    DontDestroyOnLoad(Node::Create("Keeper"));
    auto* loader = engine.KeptScene().GetRootGameObjects()[0]->AddComponent<Loader>();
    engine.Tick(0.1f);
    EXPECT_EQ(loader->sceneDuringUpdate, "Hall");
    // Inside Update the old scene was still active; the switch came before Tick returned.
    EXPECT_EQ(engine.ActiveScene().name(), "Game");
}

TEST_F(SceneTest, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Hall");
    // Spread over 3 frames, the loading fills the range up to 0.9 in steps of 0.3.
    auto operation = engine.LoadSceneAsync("Game", 3);
    ASSERT_NE(operation, nullptr);
    operation->allowSceneActivation = false;
    bool completed = false;
    operation->completed.push_back([&] { completed = true; });

    std::vector<float> progress;
    for (int frame = 0; frame < 5; ++frame) {
        engine.Tick(0.1f);
        progress.push_back(operation->progress);
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    // Two further frames leave the value at 0.9, since activation is still held back.
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_EQ(engine.ActiveScene().name(), "Hall");
    EXPECT_FALSE(operation->isDone);

    operation->allowSceneActivation = true;
    // Lifting the hold takes effect in the next tick, which also calls the completed callbacks.
    engine.Tick(0.1f);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.ActiveScene().name(), "Game");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    CapturingLogSink log;
    SceneManager::LoadScene("Hall");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    // One error for each of the two ways of loading.
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 2);
    EXPECT_EQ(engine.ActiveScene().name(), "Hall");
}

}  // namespace
