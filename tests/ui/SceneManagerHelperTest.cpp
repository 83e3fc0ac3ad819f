// SceneManagerHelper: the shown progress of a scene load, frame by frame, behind the real
// waiting panel of the forms manager, and the scene change at its end.
#include "support/GameFixture.h"
#include "ui/SceneManagerHelper.h"
#include "ui/UIManager.h"
#include "ui/WaitingPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

class SceneManagerHelperTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.RegisterScene("Hall", [this] { ++hallBuilds; });
        helper = SceneManagerHelper::Instance();
    }
    static WaitingPanel* Panel() { return UIManager::GetInstance()->_waitingPanel.Get(); }

    SceneManagerHelper* helper = nullptr;
    int hallBuilds = 0;
};

TEST_F(SceneManagerHelperTest, ProgressCreepsBehindTheLoaderThenFillsBeforeTheSceneActivates) {
    engine.Tick(0.1f);  // the helper's first frame keeps its node across scenes
    helper->StartLoadScene("Hall");
    EXPECT_EQ(helper->sceneName, "Hall");
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->reference, 1);
    EXPECT_EQ(Panel()->contentText, "加载中……");
    EXPECT_FLOAT_EQ(helper->currentProgress, 0.0f) << "the loader has done nothing yet";

    // The loader climbs 0.3 a frame to 0.9 and holds; the display follows 0.05 a frame.
    std::vector<float> shown;
    while (hallBuilds == 0 && shown.size() < 100) {
        engine.Tick(0.1f);
        shown.push_back(helper->currentProgress);
        if (helper->currentProgress <= 0.9f + 1e-6f) {
            EXPECT_LE(helper->currentProgress, helper->async->progress + 1e-6f) << "never ahead of the loader";
        }
        if (hallBuilds == 0) {
            EXPECT_FALSE(helper->async->isDone);
            EXPECT_EQ(Panel()->reference, 1) << "the panel stays up until the scene may activate";
        }
    }

    std::vector<float> expected;
    for (int step = 1; step <= 18; ++step) expected.push_back(0.05f * static_cast<float>(step));
    expected.push_back(0.9f);  // the loader holds at 0.9: one frame's wait before it is asked again
    for (int step = 1; step <= 10; ++step) expected.push_back(0.9f + 0.01f * static_cast<float>(step));
    expected.push_back(1.0f);  // the frame that allows activation; the scene changes at its end
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(shown[i], expected[i], 1e-5f) << "frame " << i + 1;

    EXPECT_EQ(hallBuilds, 1);
    EXPECT_TRUE(helper->async->isDone);
    EXPECT_EQ(engine.ActiveScene().name(), "Hall");
    EXPECT_EQ(Panel()->reference, 0);
    EXPECT_EQ(SceneManagerHelper::Instance(), helper) << "the helper outlived the old scene";
}

TEST_F(SceneManagerHelperTest, AnUnknownSceneReleasesThePanelAtOnce) {
    helper->StartLoadScene("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(Panel()->reference, 0);
}

}  // namespace
