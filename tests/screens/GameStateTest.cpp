// The reset point forgets everything class-wide a test or an earlier run left, and a started
// game reaches the screens not built yet through seams that say so.
#include "board/GameModel.h"
#include "board/GameUI.h"
#include "config/Config.h"
#include "progress/SaveModel.h"
#include "screens/GameState.h"
#include "support/GameFixture.h"
#include "ui/MessageCenter.h"
#include "ui/MyMessageType.h"
#include "ui/PopUpManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameStateTest : public GameFixture {};

TEST_F(GameStateTest, ResetForgetsFormsListenersSharedObjectsAndThePlayerRecord) {
    auto form = std::make_shared<UIBase>();
    form->uiName = "LevelUI";
    UIManager::_DicALLUIForms.Set(form->uiName, form);
    UIManager::_StaNormalUIForms.push_back(form);
    UIManager::_StaPopUpForms.push_back(form);
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI,
                                  MessageCenter::DelMessageDelivery::FromCallable([](const KeyValuesUpdate&) {}));
    PopUpManager::Instance()->RegisterAction("Global", [] {});
    Config* config = Config::Instance();
    SaveModel::GetPlayer().gold = 77;

    ResetGameState();

    EXPECT_TRUE(UIManager::_DicALLUIForms.Keys().empty());
    EXPECT_TRUE(UIManager::_StaNormalUIForms.empty());
    EXPECT_TRUE(UIManager::_StaPopUpForms.empty());
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 0);
    EXPECT_EQ(PopUpManager::Instance()->QueuedCount("Global"), 0);
    EXPECT_NE(Config::Instance(), config);
    EXPECT_FALSE(SaveModel::player.has_value());
    EXPECT_FALSE(SaveModel::openGoldGainPopup);
}

TEST_F(GameStateTest, TheGameFormsSeamsAnswerAsAPlayerWhoCannotChooseWould) {
    std::vector<std::string> answers;
    const GameUI::ResultCallback record = [&answers](const std::string& code) { answers.push_back(code); };
    GameUI::openPauseUI(record);
    EXPECT_EQ(answers, (std::vector<std::string>{GameModel::BACK_GAME_CONTIUE})) << "closing the pause goes on";
    EXPECT_EQ(log.Count(LogLevel::Warning, "the pause screen is not built yet"), 1);

    bool closed = false;
    GameUI::openGuideUI(nullptr, [&closed] { closed = true; }, GameUI::BOMB_GUIDE_TIP);
    EXPECT_TRUE(closed) << "the tutorial calls back as it closes";
    EXPECT_EQ(log.Count(LogLevel::Warning, "the bomb tutorial screen is not built yet"), 1);
}

}  // namespace
