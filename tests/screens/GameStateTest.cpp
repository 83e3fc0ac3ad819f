// The reset point forgets everything class-wide a test or an earlier run left, and a started
// game reaches the screens not built yet through seams that say so.
#include "board/GameModel.h"
#include "board/GameUI.h"
#include "config/Config.h"
#include "progress/SaveModel.h"
#include "screens/GameState.h"
#include "support/GameFixture.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessageType.h"
#include "ui/PopUpManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills one class-wide store after another by hand, calls ResetGameState once, then reads each
// store back to see that nothing survived.
class GameStateTest : public GameFixture {};

TEST_F(GameStateTest, ResetForgetsFormsListenersSharedObjectsAndThePlayerRecord) {
    auto form = std::make_shared<UIBase>();
    form->uiName = "LevelUI";
    // The same form goes into the name map and both stacks, so an entry left in any one of the
    // three fails its own check below.
    UIManager::_DicALLUIForms.Set(form->uiName, form);
    UIManager::_StaNormalUIForms.push_back(form);
    UIManager::_StaPopUpForms.push_back(form);
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI,
                                  MessageCenter::DelMessageDelivery::FromCallable([](const KeyValuesUpdate&) {}));
    PopUpManager::Instance()->RegisterAction("Global", [] {});
    // Only the address is kept, to compare with the instance handed out after the reset; do not
    // dereference it past that call.
    Config* config = Config::Instance();
    SaveModel::GetPlayer().gold = 77;

    ResetGameState();

    EXPECT_TRUE(UIManager::_DicALLUIForms.Keys().empty());
    EXPECT_TRUE(UIManager::_StaNormalUIForms.empty());
    EXPECT_TRUE(UIManager::_StaPopUpForms.empty());
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 0);
    EXPECT_EQ(PopUpManager::Instance()->QueuedCount("Global"), 0);
    EXPECT_NE(Config::Instance(), config);
    // Reads the optional itself rather than going through GetPlayer, because the point is that no
    // record is held at all.
    EXPECT_FALSE(SaveModel::player.has_value());
    EXPECT_FALSE(SaveModel::openGoldGainPopup);
}

}  // namespace
