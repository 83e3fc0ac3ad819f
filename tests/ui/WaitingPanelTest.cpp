// The waiting panel through the forms manager's entry points: counted requests, release at
// the next frame, the held-back first show, the logo backdrop, the text and the spinner.
#include "UIFormsFixture.h"

#include "config/Config.h"
#include "platform/widgets/Text.h"
#include "ui/WaitingPanel.h"

#include <cmath>

namespace {

// Drives the waiting panel through the forms manager and checks what it shows after a Tick, with a
// clock the tests move by hand. Show requests act on a shared count, text and logo, while a
// release is seen only once a frame has run, so the order of request, Tick and expectation is part
// of each case. Delay cases change the clock first and then Tick, because the panel compares times
// during the frame.
class WaitingPanelTest : public UIFormsFixture {
protected:
    void SetUp() override {
        UIFormsFixture::SetUp();
        // The lambda captures the fixture, not a value, so a later change to now is what the panel
        // reads next.
        WaitingPanel::UseClock([this] { return now; });
        panel = Manager()._waitingPanel.Get();
        // A fatal failure here keeps the test body from running, so the tests can use panel
        // without checking it.
        ASSERT_NE(panel, nullptr);
    }

    // Reads the child's own flag. The path must name an existing child, since the result is used
    // directly.
    bool Shows(const char* path) { return AppHelper::FindTheChild(panel->node(), path)->activeSelf(); }

    // Counted in units of 100 nanoseconds: a second is 10'000'000, so a delay of 0.5 becomes
    // 5'000'000.
    long long now = 630'000'000'000'000'000LL;
    WaitingPanel* panel = nullptr;
};

TEST_F(WaitingPanelTest, NestedRequestsHoldThePanelUpUntilTheLastIsReleased) {
    EXPECT_FALSE(panel->node()->activeSelf()) << "nothing shows before a request";
    EXPECT_EQ(Manager().ShowWaitingPanel("Loading", false, false), panel);
    Manager().ShowWaitingPanel("Loading", false, false);
    // Two requests less one release leave a count of one, so the panel survives the Tick.
    Manager().HideWaitingPanel(false);
    Tick();
    EXPECT_TRUE(panel->node()->activeSelf());
    EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(panel->node(), "TextContent")->text, "Loading");
    Manager().HideWaitingPanel(false);
    EXPECT_TRUE(panel->node()->activeSelf()) << "a release takes effect at the next frame";
    Tick();
    EXPECT_FALSE(panel->node()->activeSelf());
    EXPECT_TRUE(panel->contentText.empty());

    // A release with nothing outstanding leaves the count at zero; a negative count would swallow
    // the next request.
    Manager().HideWaitingPanel(false);
    EXPECT_EQ(panel->reference, 0);
    for (int i = 0; i < 3; ++i) Manager().ShowWaitingPanel("", false, false);
    // Passing true drops all three requests at once instead of one.
    Manager().HideWaitingPanel(true);
    EXPECT_EQ(panel->reference, 0);
    Tick();
    EXPECT_FALSE(panel->node()->activeSelf());
}

TEST_F(WaitingPanelTest, AFirstDelayedRequestHoldsTheMaskAndSpinnerBackUntilTheDelayHasPassed) {
    Config::Instance()->displayWaitingPanelDelay = 0.5f;
    Manager().ShowWaitingPanel("Loading", false, true);
    EXPECT_EQ(panel->showTime, now + 5'000'000);
    Manager().ShowWaitingPanel("Still loading", false, true);
    EXPECT_EQ(panel->showTime, now + 5'000'000) << "later requests do not change the timing";
    Tick();
    EXPECT_FALSE(Shows("ImageMask"));
    EXPECT_FALSE(Shows("ImageLoadingGroup"));
    EXPECT_TRUE(Shows("TextContent"));
    EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(panel->node(), "TextContent")->text, "Still loading");

    // The clock now equals showTime exactly, which still counts as waiting; one unit more reveals
    // both parts.
    now += 5'000'000;
    Tick();
    EXPECT_FALSE(Shows("ImageMask")) << "only once the time lies behind the clock";
    now += 1;
    Tick();
    EXPECT_TRUE(Shows("ImageMask"));
    EXPECT_TRUE(Shows("ImageLoadingGroup"));

    Manager().HideWaitingPanel(true);
    Tick();
    EXPECT_EQ(panel->showTime, -1);
}

TEST_F(WaitingPanelTest, NothingIsHeldBackWithoutADelayOrWithoutTheAsk) {
    // Each pair switches off one of the two conditions: a zero delay that is asked for, then a
    // real delay that is not.
    for (const auto& [delay, needDelayShow] : {std::pair{0.0f, true}, std::pair{0.5f, false}}) {
        Config::Instance()->displayWaitingPanelDelay = delay;
        Manager().ShowWaitingPanel("", false, needDelayShow);
        Tick();
        EXPECT_TRUE(Shows("ImageMask")) << delay;
        EXPECT_TRUE(Shows("ImageLoadingGroup")) << delay;
        EXPECT_EQ(panel->showTime, -1) << delay;
        // Bringing the count back to zero makes the next pass a first request again.
        Manager().HideWaitingPanel(true);
        Tick();
    }
}

TEST_F(WaitingPanelTest, TheLogoBackdropShowsOnlyWhenAskedFor) {
    Manager().ShowWaitingPanel("", true, false);
    EXPECT_TRUE(Shows("ImageLogo"));
    // The first request is still open, so the latest request alone decides the logo, and does so
    // without a Tick.
    Manager().ShowWaitingPanel("", false, false);
    EXPECT_FALSE(Shows("ImageLogo"));
}

TEST_F(WaitingPanelTest, TheSpinnerTurnsClockwiseInStepsOfThirtyDegrees) {
    Manager().ShowWaitingPanel("", false, false);
    Node* spinner = AppHelper::FindTheChild(panel->node(), "ImageLoading");
    Tick(1, 0.05f);  // the spinner starts: no step yet
    Tick(1, 0.05f);
    EXPECT_FLOAT_EQ(spinner->transform()->localEulerAngles().z, -30.0f);
    // One long frame makes up several steps: three more of 30 degrees take -30 to -120.
    Tick(1, 0.25f);
    EXPECT_FLOAT_EQ(spinner->transform()->localEulerAngles().z, -120.0f);
    Tick(1, 1.0f);
    const float angle = spinner->transform()->localEulerAngles().z;
    // The angle wraps before a full turn but stays on a multiple of 30, so the remainder is zero.
    EXPECT_GT(angle, -360.0f);
    EXPECT_FLOAT_EQ(std::fmod(angle, 30.0f), 0.0f);
}

}  // namespace
