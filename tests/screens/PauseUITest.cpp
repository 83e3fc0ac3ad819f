// The pause form over a level: it closes before it answers, music off mutes at once and on
// again goes on from where the tune was, and home leaves a level that reopens as it was.
#include "screens/PauseUI.h"

#include "audio/AudioManager.h"
#include "board/BoardFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/widgets/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the pause form by taps: alone with a recording callback in the first test, over an opened
// level in the others. Pause() taps the level's pause button and fetches the new form from
// UIManager's table, the same table that callbacks look into to tell whether the form has already
// gone. Results are read from the player record, the music source and the board, so steps that
// need frames to take effect are followed by Tick().
class PauseUITest : public BoardFixture {
protected:
    // Pauses `level` through its pause button; the pause form that opened.
    std::shared_ptr<PauseUI> Pause(const std::shared_ptr<GameUI>& level) {
        TapOn(level, "PauseBtn");
        // A missing entry or one of another class both end as a null pointer. The check below does
        // not stop the test, as gtest's fatal assertions need a function that returns void.
        auto form = std::dynamic_pointer_cast<PauseUI>(UIManager::_DicALLUIForms[PauseUI::VIEW]);
        EXPECT_TRUE(form && form->IsShowing()) << "the pause button opens the pause form";
        return form;
    }
    // The pictures of the tiles still standing, row by row; 0 where a tile has gone.
    static std::vector<std::vector<int>> Standing(const GameUI& level) {
        std::vector<std::vector<int>> board;
        // Cells are addressed from 1 up to and including row and col. The copied numbers stay
        // comparable after the level's own cells have gone.
        for (int i = 1; i <= level.row; ++i) {
            std::vector<int>& line = board.emplace_back();
            for (int j = 1; j <= level.col; ++j) {
                const Item* cell = level.itemList[i][j];
                line.push_back(cell->hasItem ? cell->itemType : 0);
            }
        }
        return board;
    }
    static bool OnShown(const std::shared_ptr<UIBase>& form, const std::string& name) {
        const Node* on = AppHelper::FindTheChild(form->root.Get(), name + "/SwitchBtn/OnImage");
        const Node* off = AppHelper::FindTheChild(form->root.Get(), name + "/SwitchBtn/OffImage");
        EXPECT_TRUE(on && off);
        EXPECT_NE(on->activeSelf(), off->activeSelf()) << name << ": exactly one picture shows";
        return on->activeSelf();
    }
};

TEST_F(PauseUITest, EveryButtonClosesTheFormBeforeTheLevelHearsItsCode) {
    // The codes are compared letter for letter, so each spelling here has to match what the form
    // sends.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ContinueBtn", "contiue"}, {"HomeBtn", "close"}, {"ReStarBtn", "restart"}};
    for (const auto& [button, code] : cases) {
        SCOPED_TRACE(button);
        std::vector<std::string> heard;
        bool closedFirst = false;
        auto form = PauseUI::Create([&](const std::string& answer) {
            heard.push_back(answer);
            // Sampled inside the callback, because after the tap the form would be gone in either
            // order.
            closedFirst = !UIManager::_DicALLUIForms.Contains(PauseUI::VIEW);
        });
        Tick();
        EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(form->root.Get(), "TitleText")->text, "Pause");
        TapOn(form, button);
        // Comparing the whole list also fails on a second answer to one tap.
        EXPECT_EQ(heard, std::vector<std::string>{code});
        EXPECT_TRUE(closedFirst);
        Tick();
        EXPECT_FALSE(form->root) << "the view is gone";
    }
}

TEST_F(PauseUITest, MusicOffMutesAtOnceAndOnAgainGoesOnFromWhereItWas) {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBGM("Sound/bg");
    Tick(30);
    const float before = audio->musicSource->time();
    // With a position of zero the later comparison would hold even for a tune started over.
    ASSERT_GT(before, 0.0f);
    auto form = Pause(Open(2));

    TapOn(form, "Music/SwitchBtn");
    EXPECT_TRUE(audio->musicSource->mute()) << "muted at once";
    EXPECT_FALSE(SaveModel::MusicSwith());
    EXPECT_FALSE(OnShown(form, "Music"));
    EXPECT_TRUE(OnShown(form, "Sound")) << "the other switch stays";
    Tick(30);
    TapOn(form, "Music/SwitchBtn");
    EXPECT_FALSE(audio->musicSource->mute());
    EXPECT_TRUE(audio->musicSource->isPlaying());
    // Holds whether the position stood still or ran on while muted; a restart would leave it near
    // zero.
    EXPECT_GE(audio->musicSource->time(), before) << "the tune was not started over";
    EXPECT_TRUE(OnShown(form, "Music"));

    TapOn(form, "Sound/SwitchBtn");
    EXPECT_FALSE(SaveModel::SoundSwith());
    EXPECT_FALSE(OnShown(form, "Sound"));
    // Reading the record back replaces the values in memory, so a switch that was only flipped
    // there would show its old state.
    SaveModel::DeSerialize();
    EXPECT_FALSE(SaveModel::SoundSwith()) << "stored at once";
    EXPECT_TRUE(SaveModel::MusicSwith());
}

TEST_F(PauseUITest, HomeClosesThePauseBeforeTheMenuAndTheLevelReopensAsItWas) {
    bool pauseGoneAtMenu = false;
    UIManager::SetLobbyViewCreator([&] { pauseGoneAtMenu = !UIManager::_DicALLUIForms.Contains(PauseUI::VIEW); });
    // A fixed deal whose first removal leaves a pair to link: a board left dead is reshuffled
    // anew when it reopens, which is not what this test is about.
    Random::InitState(3);
    std::shared_ptr<GameUI> level = Open(2);
    ASSERT_FALSE(level->canLinkList.empty());
    const ItemPair pair = level->canLinkList[0];
    TapOn(pair[0]->node());
    TapOn(pair[1]->node());
    // Slides, and a reshuffle of a board left without a pair, settle first.
    Tick(120);
    std::shared_ptr<PauseUI> form = Pause(level);
    const std::vector<std::vector<int>> board = Standing(*level);

    TapOn(form, "HomeBtn");
    EXPECT_TRUE(pauseGoneAtMenu);
    EXPECT_EQ(Saved().level, 2) << "the level in progress is kept";

    std::shared_ptr<GameUI> resumed = GameUI::Create();
    Tick();
    EXPECT_EQ(Standing(*resumed), board);
}

}  // namespace
