// The notice forms: the hint that closes itself after two seconds or when the next one
// comes, and the confirm dialog answering its callback.
#include "PopUpFormsFixture.h"

#include "screens/ConfirmDialogUI.h"
#include "screens/GetGoldUI.h"
#include "screens/HintUI.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessageType.h"

#include <vector>

namespace {

using NoticePopUpsTest = PopUpFormsFixture;

// Makes hints and confirm dialogs, then lets time pass or taps a button and checks what is left. A
// hint ends by its own timer or when a later one is made, and gives up its HINT_UI listener as it
// closes. A dialog stands on the pop-up stack, leaves it on either button and then hands true or
// false to its callback, if it has one. An empty root marks a form as closed.
TEST_F(NoticePopUpsTest, AHintShowsItsTextForTwoSeconds) {
    auto hint = HintUI::Create("Copied to clipboard");
    EXPECT_EQ(TextOf(hint, "Content"), "Copied to clipboard");
    EXPECT_TRUE(PopUpStack().empty()) << "a hint is no pop-up: nothing below it is hidden or masked";
    TickSeconds(1.9f);
    EXPECT_TRUE(hint->IsShowing());
    TickSeconds(0.2f);
    EXPECT_FALSE(hint->root);
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::HINT_UI), 0);
}

TEST_F(NoticePopUpsTest, ANewHintClosesTheOneShowingAndStaysItsFullTwoSeconds) {
    auto first = HintUI::Create("first");
    TickSeconds(1.5f);
    auto second = HintUI::Create("second");
    Tick();
    EXPECT_FALSE(first->root) << "the first closes at once";
    // The first hint would now be 2.5 seconds old, past its two-second limit, while the second is
    // only about one second old.
    TickSeconds(1.0f);
    EXPECT_TRUE(second->IsShowing()) << "the first hint's timer must not close the second";
    // With the single frame run earlier, this takes the second hint just past its own two seconds.
    TickSeconds(1.0f);
    EXPECT_FALSE(second->root);
}

TEST_F(NoticePopUpsTest, HintsMadeInOneFrameLeaveOnlyTheLastShowing) {
    auto first = HintUI::Create("one");
    auto second = HintUI::Create("two");
    auto third = HintUI::Create("three");
    Tick();
    EXPECT_FALSE(first->root);
    EXPECT_FALSE(second->root);
    ASSERT_TRUE(third->IsShowing()) << "a hint already closed must not close its successor by name";
    EXPECT_EQ(TextOf(third, "Content"), "three");
    // Three hints were made, so a count of 1 shows that the two closed ones took their listeners
    // with them.
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::HINT_UI), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0) << "each hint is closed once, by its own name";
    TickSeconds(2.1f);
    EXPECT_FALSE(third->root);
}

TEST_F(NoticePopUpsTest, EitherButtonClosesTheDialogAndThenAnswers) {
    struct Answer {
        const char* button;
        bool confirmed;
    };
    for (const Answer& expected : {Answer{"BtnConfirm", true}, Answer{"BtnClose", false}}) {
        SCOPED_TRACE(expected.button);
        std::vector<bool> answers;
        // Starts as true so that a callback that never runs fails the check; it turns false only
        // if the stack is already empty when the answer arrives.
        bool openWhenAnswered = true;
        auto dialog = ConfirmDialogUI::Create()->SetTitle("RESTART")->SetContent("Start the level again?")->SetCallBack(
            [&](bool confirmed) {
                answers.push_back(confirmed);
                openWhenAnswered = !PopUpStack().empty();
            });
        EXPECT_EQ(TextOf(dialog, "TextTitle"), "RESTART");
        EXPECT_EQ(TextOf(dialog, "TextContent"), "Start the level again?");
        TapOn(dialog, expected.button);
        // Comparing whole vectors also checks the number of calls: BtnConfirm must give exactly
        // {true}, so a second answer would fail.
        EXPECT_EQ(answers, std::vector<bool>{expected.confirmed});
        EXPECT_FALSE(openWhenAnswered);
        Tick();
    }
}

TEST_F(NoticePopUpsTest, ADialogWithoutACallbackOnlyCloses) {
    // Drops what the set-up logged, so the counts at the end cover only the two dialogs.
    log.Clear();
    for (const char* button : {"BtnClose", "BtnConfirm"}) {
        SCOPED_TRACE(button);
        auto dialog = ConfirmDialogUI::Create();
        TapOn(dialog, button);
        EXPECT_TRUE(PopUpStack().empty());
        Tick();
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(NoticePopUpsTest, TheDialogKeepsItsTextsWhenItComesBackFromUnderAnotherPopUp) {
    auto dialog = ConfirmDialogUI::Create()->SetTitle("DELETE")->SetContent("Remove this picture set?");
    // The second pop-up hides the dialog until a tap closes it. The texts are set once, before
    // that, so they must outlast the hiding and showing.
    auto gain = GetGoldUI::Create(5);
    Tick();
    EXPECT_FALSE(dialog->IsShowing());
    TapOnView(gain);
    Tick();
    ASSERT_TRUE(dialog->IsShowing());
    EXPECT_EQ(TextOf(dialog, "TextTitle"), "DELETE");
    EXPECT_EQ(TextOf(dialog, "TextContent"), "Remove this picture set?");
}

}  // namespace
