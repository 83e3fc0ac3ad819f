// Deferred notice actions by view type, and notices that open the next one as they go.
#include "UIFormsFixture.h"

#include "ui/PopUpManager.h"
#include "ui/UINoticeBase.h"

namespace {

using PopUpManagerTest = UIFormsFixture;

// A notice written as the game's notice screens are.
class NoticeForm : public UINoticeBase {
public:
    // Type and show mode are set before Redisplay, which builds and attaches the view. The form is
    // already held by a shared_ptr at that point, as CreateAndAttachRoot requires.
    static std::shared_ptr<NoticeForm> Create(const std::string& popType, bool popNext = true) {
        auto form = std::make_shared<NoticeForm>();
        form->uiPopType = popType;
        form->needPopNext = popNext;
        form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
        form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
        form->Redisplay();
        return form;
    }
    void Redisplay() override { CreateAndAttachRoot("HintUI"); }
};

// MailView has nothing queued, so its run takes "first" from Global and leaves one action there.
// Of the three League runs, the first takes "league", the second finds League empty and takes
// "second" from Global, and the third finds both queues empty and does nothing.
TEST_F(PopUpManagerTest, AnEmptyQueueFallsBackOnGlobalAndEachRunTakesOneAction) {
    PopUpManager& popUps = *PopUpManager::Instance();
    std::vector<std::string> ran;
    popUps.RegisterAction("Global", [&] { ran.push_back("first"); });
    popUps.RegisterAction("Global", [&] { ran.push_back("second"); });
    popUps.DoPopAction("MailView");
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_EQ(popUps.QueuedCount("Global"), 1);

    popUps.RegisterAction("League", [&] { ran.push_back("league"); });
    popUps.DoPopAction("League");
    popUps.DoPopAction("League");
    popUps.DoPopAction("League");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "league", "second"}));
    EXPECT_EQ(popUps.QueuedCount("Global"), 0);
}

// The outer action queues the inner one under the type being run. That run takes a single action
// and does not go on to the new one, so the count is 1 and later is still 0 until the second run.
TEST_F(PopUpManagerTest, AnActionThatQueuesAnotherLeavesTheNewOneQueued) {
    PopUpManager& popUps = *PopUpManager::Instance();
    int later = 0;
    popUps.RegisterAction("Ladder", [&] { popUps.RegisterAction("Ladder", [&] { ++later; }); });
    popUps.DoPopAction("Ladder");
    EXPECT_EQ(popUps.QueuedCount("Ladder"), 1);
    popUps.DoPopAction("Ladder");
    EXPECT_EQ(later, 1);
}

TEST_F(PopUpManagerTest, MissingAndUnknownViewTypesAreWarnedAndRunNothing) {
    PopUpManager& popUps = *PopUpManager::Instance();
    int runs = 0;
    popUps.RegisterAction("Global", [&] { ++runs; });
    popUps.RegisterAction("", [&] { ++runs; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ViewType can not be null"));
    popUps.RegisterAction("Shop", [&] { ++runs; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown ViewType [Shop]"));
    popUps.DoPopAction("");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown ViewType []"));
    // An unknown type is refused before the fallback is considered, so the Global action stays
    // queued. Only a known type with an empty queue falls back on Global.
    popUps.DoPopAction("Shop");
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(popUps.QueuedCount("Global"), 1);
}

// Closing the first notice runs an action for its type, League. That queue is empty, so the Global
// action runs and creates the next notice.
TEST_F(PopUpManagerTest, ClosingANoticeOpensTheNextQueuedOne) {
    std::shared_ptr<NoticeForm> next;
    PopUpManager::Instance()->RegisterAction("Global", [&] { next = NoticeForm::Create("League"); });
    auto first = NoticeForm::Create("League");
    first->Close();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->IsShowing());
    // The closed notice has left the stack by the time the new one is looked at, so the new one
    // stands there alone.
    EXPECT_EQ(PopUpStack(), (std::vector<UIManager::UIBasePtr>{next}));

    // A notice that does not chain leaves the queue alone.
    int runs = 0;
    PopUpManager::Instance()->RegisterAction("League", [&] { ++runs; });
    auto last = NoticeForm::Create("League", false);
    last->Close();
    // Clearing the flag after creation is enough, because it is read when the notice closes.
    // Without this, closing the notice would run the queued League action.
    next->needPopNext = false;
    next->Close();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(PopUpManager::Instance()->QueuedCount("League"), 1);
}

}  // namespace
