// Taps on an opened level: selecting, re-selecting, removing linked pairs with one star per
// path point, the countdown starting at the first removal, the reshuffle of a board left
// dead, and the win: the record cleared and the level raised at once, the win form opened
// only when the last star has landed.
#include "board/BoardFixture.h"

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "board/GameModel.h"
#include "board/LineItem.h"
#include "board/Star.h"
#include "board/TextTimer.h"
#include "platform/engine/Random.h"
#include "platform/sdk/DeviceVibrator.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "screens/GameManager.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"
#include "util/AppHelper.h"
#include "util/ViewUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Picture = std::vector<std::string>;
using Cell = std::pair<int, int>;

class GameUIPlayTest : public BoardFixture {
protected:
    // Opens `level` afresh and lays its playing area out as `picture` draws it, one string per
    // playing row: a letter from 'a' on is a tile of picture 1 on, '.' a cell whose tile
    // has been removed. The list of linkable pairs is made anew for the laid board.
    std::shared_ptr<GameUI> OpenLaid(int level, const Picture& picture) {
        Saved().level = -1;  // a fresh deal, never a resumed one
        std::shared_ptr<GameUI> form = Open(level);
        EXPECT_EQ(static_cast<int>(picture.size()), form->row);
        for (int i = 1; i <= form->row; ++i) {
            for (int j = 1; j <= form->col; ++j) {
                Item* cell = form->itemList[i][j];
                const char mark = picture[i - 1][j - 1];
                if (mark == '.') {
                    cell->hasItem = false;
                    cell->fly();
                } else {
                    cell->SetItemType(form->galleryId, mark - 'a' + 1);
                }
            }
        }
        form->CheckHaveCanLink();
        SaveModel::ResetItemList(form->itemList);
        return form;
    }

    // The playing area drawn back in the same characters.
    static Picture Drawn(const GameUI& form) {
        Picture picture;
        for (int i = 1; i <= form.row; ++i) {
            std::string& line = picture.emplace_back();
            for (int j = 1; j <= form.col; ++j) {
                const Item* cell = form.itemList[i][j];
                line += cell->hasItem ? static_cast<char>('a' + cell->itemType - 1) : '.';
            }
        }
        return picture;
    }

    // A finger's tap spans frames: the press (with the game manager's click sound) in one,
    // the release that selects or links the tile in the next.
    void Tap(const GameUI& form, Cell cell) {
        const auto corners = form.itemList[cell.first][cell.second]->node()->transform()->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) * 0.5f;
        const float y = (corners[0].y + corners[2].y) * 0.5f;
        events->PushPointer(PointerAction::Down, x, y);
        Tick();
        events->PushPointer(PointerAction::Up, x, y);
        Tick();
    }
    static bool Marked(const GameUI& form, Cell cell) {
        return form.itemList[cell.first][cell.second]->checkMark->activeSelf();
    }
    static int StarsOnBoard(const GameUI& form) {
        int stars = 0;
        for (Node* child : form.itemContent->Children()) stars += child->GetComponent<Star>() ? 1 : 0;
        return stars;
    }

    // Counts the stars that land, as the star counter hears them.
    void CountLandedStars() {
        MessageCenter::AddMsgListener(MyMessageType::GAME_UI,
                                      MessageCenter::DelMessageDelivery::FromCallable([this](const KeyValuesUpdate& kv) {
                                          if (kv.Key() == MyMessage::REFRESH_STAR) ++landed;
                                      }));
    }
    int landed = 0;

    // A motor that keeps every pattern it is given, for the test's length.
    void RecordVibrations() {
        DeviceVibrator::SetMotor([this](const std::vector<int>& pattern) { vibrations.push_back(pattern); });
    }
    void TearDown() override {
        DeviceVibrator::SetMotor(nullptr);
        BoardFixture::TearDown();
    }
    std::vector<std::vector<int>> vibrations;

    // How far the cell's picture stands from its place in the tile, which a ring cell's
    // picture, never moved, keeps.
    static float PictureOffset(const GameUI& form, Cell cell) {
        const auto placeOf = [&form](int i, int j) { return form.itemList[i][j]->image->node()->transform()->localPosition(); };
        return (placeOf(cell.first, cell.second) - placeOf(0, 0)).magnitude();
    }
    // The clips the two effect players are playing (a tap's click may be one of them).
    static std::vector<std::string> EffectsPlaying() {
        std::vector<std::string> names;
        for (const Ref<AudioSource>& player : {AudioManager::Instance()->effectSource, AudioManager::Instance()->effectSource1}) {
            if (player && player->isPlaying() && player->clip()) names.push_back(player->clip()->name());
        }
        return names;
    }
    static bool MissSounds() {
        const std::vector<std::string> names = EffectsPlaying();
        return std::find(names.begin(), names.end(), "miss") != names.end();
    }
};

// Level 2: 6 x 4 tiles, no slide, no automatic hint.
const Picture FULL_BOARD = {
    "abcd",
    "efgh",
    "ijfk",  // the two f's are diagonal neighbours inside a full board: no link
    "lmno",
    "pqrs",
    "tt..",
};

TEST_F(GameUIPlayTest, ASecondTapThatIsNoLinkablePairLeavesTheTileTappedLastAsTheOnlySelection) {
    struct SelectCase {
        const char* what;
        Cell first;
        Cell second;
    };
    const SelectCase cases[] = {
        {"the selected tile again", {2, 2}, {2, 2}},
        {"another picture", {2, 2}, {1, 2}},
        {"the same picture without a link", {2, 2}, {3, 3}},
    };
    std::shared_ptr<GameUI> form = OpenLaid(2, FULL_BOARD);
    for (const SelectCase& select : cases) {
        SCOPED_TRACE(select.what);
        form->clickList.clear();
        form->AllItemCancleClick();
        Tap(*form, select.first);
        Tap(*form, select.second);
        Item* second = form->itemList[select.second.first][select.second.second];
        EXPECT_EQ(form->clickList, std::vector<Item*>{second});
        EXPECT_TRUE(Marked(*form, select.second));
        if (select.first != select.second) {
            EXPECT_FALSE(Marked(*form, select.first));
        }
        EXPECT_EQ(Drawn(*form), FULL_BOARD) << "nothing was removed";
        EXPECT_FALSE(form->IsTiming) << "taps without a removal leave the countdown still";
    }
}

TEST_F(GameUIPlayTest, TwoTilesThatCannotBeJoinedShakeWithTheMissSoundAndADoublePulse) {
    RecordVibrations();
    std::shared_ptr<GameUI> form = OpenLaid(2, FULL_BOARD);
    const std::pair<Cell, Cell> misses[] = {{{2, 2}, {1, 2}}, {{2, 2}, {3, 3}}};
    for (const auto& [first, second] : misses) {
        SCOPED_TRACE(testing::Message() << "second tile " << second.first << "," << second.second);
        vibrations.clear();
        form->clickList.clear();
        Tap(*form, first);
        Tick(30);
        EXPECT_FALSE(MissSounds());
        Tap(*form, second);
        EXPECT_TRUE(MissSounds());
        EXPECT_EQ(vibrations, std::vector<std::vector<int>>{Vibration::MISS});
        Tick(6);  // a tenth of a second into the shake
        EXPECT_GT(PictureOffset(*form, first), 1.0f);
        EXPECT_GT(PictureOffset(*form, second), 1.0f);
        Tick(12);
        EXPECT_EQ(PictureOffset(*form, first), 0.0f) << "at rest where it was";
        EXPECT_EQ(PictureOffset(*form, second), 0.0f);
        EXPECT_EQ(form->clickList, std::vector<Item*>{form->itemList[second.first][second.second]});
    }
    // The selected tile tapped again is no miss; with the sound switched off a miss is silent.
    vibrations.clear();
    Tap(*form, {3, 3});
    Tick();
    EXPECT_TRUE(vibrations.empty());
    EXPECT_EQ(PictureOffset(*form, {3, 3}), 0.0f);
    SaveModel::SoundSwith(false);
    Tick(30);
    Tap(*form, {1, 1});
    EXPECT_TRUE(EffectsPlaying().empty());
    EXPECT_EQ(vibrations, std::vector<std::vector<int>>{Vibration::MISS});
}

TEST_F(GameUIPlayTest, ARemovalPulsesShortlyALostLevelLongAndTheSwitchOffOrNoMotorFeelsNothing) {
    // The r's stay linkable after the a's go, so no reshuffle holds the taps back.
    std::shared_ptr<GameUI> form = OpenLaid(2, {"aa..", "bcde", "fghi", "jklm", "nopq", "rr.."});
    EXPECT_FALSE(Vibration::available()) << "a desktop has no motor";
    RecordVibrations();
    ASSERT_TRUE(Vibration::available());
    EXPECT_TRUE(Vibration::IsOn()) << "on by default where the device can vibrate";
    Tap(*form, {1, 1});
    Tap(*form, {1, 2});  // the a's: a removal
    Tap(*form, {2, 1});
    Tap(*form, {2, 2});  // b then c: a miss
    Tap(*form, {2, 3});  // c then d: another miss, ...
    Vibration::SetOn(false);
    Tap(*form, {2, 4});  // ... and one with the switch off
    Vibration::SetOn(true);
    form->GameOver();  // the clock ran out or the bomb went off
    EXPECT_EQ(vibrations, (std::vector<std::vector<int>>{Vibration::REMOVAL, Vibration::MISS, Vibration::MISS,
                                                         Vibration::LEVEL_LOST}));
    EXPECT_EQ(PlayerPrefs::GetInt(Vibration::PREF_KEY, -1), 1);
}

TEST_F(GameUIPlayTest, EveryTapTakesAwayTheHintOnDisplay) {
    std::shared_ptr<GameUI> form = OpenLaid(2, FULL_BOARD);
    Item* a = form->itemList[6][1];
    Item* b = form->itemList[6][2];
    Ref<Node> piece = ViewUtils::CreatePrefabAndSetParent(form->itemContent.Get(), "TipItem");
    form->tipItemList.push_back(piece->AddComponent<LineItem>());
    form->tipItem = {a, b};
    a->HintItem();
    b->HintItem();
    RunFor(0.3f);
    Tap(*form, {2, 2});
    Tap(*form, {2, 2});
    EXPECT_TRUE(form->tipItemList.empty());
    EXPECT_TRUE(form->tipItem.empty());
    EXPECT_FALSE(piece) << "the drawn hint is gone";
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(a->node()->transform()->localScale().x, 1.0f) << "the twinkle stopped at full size";
    EXPECT_EQ(form->clickList, std::vector<Item*>{form->itemList[2][2]}) << "the repeated tap kept the selection";
}

TEST_F(GameUIPlayTest, ALinkedPairVanishesWithOneStarPerPathPointThatLandOnTheCounter) {
    struct PairCase {
        const char* what;
        Cell first;
        Cell second;
        int stars;
    };
    const PairCase cases[] = {
        {"neighbours", {6, 1}, {6, 2}, 2},
        {"a straight line over three empty cells", {1, 1}, {5, 1}, 5},
    };
    CountLandedStars();
    for (const PairCase& pair : cases) {
        SCOPED_TRACE(pair.what);
        landed = 0;
        std::shared_ptr<GameUI> form = OpenLaid(2, {"abcd", ".efg", ".hij", ".klm", "anop", "qqrs"});
        Tap(*form, pair.first);
        EXPECT_FALSE(form->IsTiming) << "a first tap does not start the countdown";
        Tap(*form, pair.second);
        for (Cell cell : {pair.first, pair.second}) {
            const Item* tile = form->itemList[cell.first][cell.second];
            EXPECT_FALSE(tile->hasItem);
            EXPECT_FALSE(tile->node()->activeSelf());
        }
        EXPECT_TRUE(form->clickList.empty());
        EXPECT_TRUE(form->IsTiming) << "the first removal starts the countdown";
        EXPECT_EQ(form->needAddStarCount, pair.stars);
        EXPECT_EQ(StarsOnBoard(*form), pair.stars);
        // The press's click may still hold the first effect player; the clear then takes the second.
        const AudioManager* audio = AudioManager::Instance();
        EXPECT_TRUE(audio->effectSource->clip()->name() == "clear" || audio->effectSource1->clip()->name() == "clear");
        EXPECT_EQ(Saved().itemTypeList[pair.first.first * 6 + pair.first.second], -1) << "the snapshot was saved";

        RunFor(0.5f);
        EXPECT_EQ(landed, 0) << "the stars show the link first";
        RunFor(1.0f);
        EXPECT_EQ(landed, pair.stars);
        EXPECT_EQ(StarsOnBoard(*form), 0);
        EXPECT_EQ(form->_score, pair.stars);
        EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(form->root.Get(), "TopArea/Star/Text")->text,
                  std::to_string(pair.stars));
        EXPECT_EQ(Saved().star, pair.stars);
    }
}

TEST_F(GameUIPlayTest, ARemovalThatLeavesNoLinkablePairReshufflesBeforeTheNextTap) {
    // Without the c's, the a's and b's block each other's every route.
    const Picture before = {"....", ".ab.", ".ba.", "....", "c..c", "...."};
    Random::InitState(4);
    std::vector<std::string> notices;
    GameUI::showNotice = [&notices](const std::string& text) { notices.push_back(text); };
    std::shared_ptr<GameUI> form = OpenLaid(2, before);
    ASSERT_EQ(form->canLinkList.size(), 1u);
    log.Clear();
    Tap(*form, {5, 1});
    Tap(*form, {5, 4});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "需要洗牌"));
    EXPECT_EQ(notices, std::vector<std::string>{"No pairs left. Shuffling…"});
    ASSERT_FALSE(form->canLinkList.empty()) << "a pair can be linked at once";
    // The pictures glide to their new cells; the board takes no tap until they are there.
    float gliding = 0.0f;
    for (int i = 2; i <= 3; ++i) {
        for (int j = 2; j <= 3; ++j) gliding = std::max(gliding, PictureOffset(*form, {i, j}));
    }
    EXPECT_GT(gliding, 10.0f);
    const ItemPair pair = form->canLinkList[0];
    const Cell firstCell{pair[0]->pos->x, pair[0]->pos->y};
    Tap(*form, firstCell);
    EXPECT_TRUE(form->clickList.empty()) << "a tap while the pictures move selects nothing";
    RunFor(GameUI::SHUFFLE_MOVE_TIME);
    for (int i = 2; i <= 3; ++i) {
        for (int j = 2; j <= 3; ++j) EXPECT_EQ(PictureOffset(*form, {i, j}), 0.0f);
    }
    Tap(*form, firstCell);
    EXPECT_EQ(form->clickList, std::vector<Item*>{pair[0]});
    Picture after = Drawn(*form);
    EXPECT_NE(after, (Picture{"....", ".ab.", ".ba.", "....", "....", "...."}));
    std::string pictures;
    for (int i = 2; i <= 3; ++i) pictures += after[i - 1].substr(1, 2);
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, "aabb") << "only the pictures moved, over the same cells";
    // The snapshot is the board as the removal left it; the shuffle itself saves nothing.
    EXPECT_EQ(Saved().itemTypeList[2 * 6 + 2], 1);
    EXPECT_EQ(Saved().itemTypeList[2 * 6 + 3], 2);
    EXPECT_EQ(Saved().itemTypeList[3 * 6 + 2], 2);
    EXPECT_EQ(Saved().itemTypeList[3 * 6 + 3], 1);
}

TEST_F(GameUIPlayTest, TheLastPairRaisesTheLevelAtOnceAndOpensTheWinFormWhenItsLastStarLands) {
    std::vector<std::pair<int, int>> wins;
    GameUI::openWinForm = [&](int score, int useTime) { wins.push_back({score, useTime}); };
    std::shared_ptr<GameUI> form = OpenLaid(2, {"aa..", "....", "....", "....", "....", "b..b"});
    Tap(*form, {1, 1});
    Tap(*form, {1, 2});
    RunFor(2.0f);
    EXPECT_FALSE(form->win);
    EXPECT_EQ(SaveModel::GetPlayer().level, 2);
    // Both stars of the first pair have landed; the last pair's four are still to come.
    Tap(*form, {6, 1});
    Tap(*form, {6, 4});

    EXPECT_TRUE(form->win);
    EXPECT_EQ(GameManager::Instance()->gameNum, 1) << "one win counted for the lucky reward";
    EXPECT_EQ(SaveModel::GetPlayer().level, 3) << "the level went up at once";
    EXPECT_EQ(Saved(), CurrentLevel{}) << "no level in progress";
    EXPECT_FALSE(form->IsTiming) << "the countdown is held";
    const int secondsLeft = static_cast<int>(form->textTimer->getTime() / 10000.0f);
    EXPECT_EQ(form->useTime, form->config.time - secondsLeft);
    EXPECT_TRUE(wins.empty());
    // Any answer of a pause form now would go wrong: "contiue" would start the clock under
    // the coming win form, home would leave before the win is paid.
    int pauses = 0;
    GameUI::openPauseUI = [&](GameUI::ResultCallback) -> std::shared_ptr<UIBase> { return ++pauses, nullptr; };
    TapOn(form, "PauseBtn");
    EXPECT_EQ(pauses, 0) << "the pause button does nothing while the last stars fly";

    RunFor(0.9f);
    EXPECT_TRUE(wins.empty()) << "the stars are still flying";
    RunFor(1.0f);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0], std::make_pair(6, form->useTime));
    EXPECT_EQ(form->_score, 6);
    EXPECT_EQ(Saved(), CurrentLevel{}) << "the stars after the win stay out of the fresh record";
    const Save stored = SaveModel::GetPlayer();
    SaveModel::DeSerialize();
    EXPECT_EQ(SaveModel::GetPlayer(), stored) << "what is stored is what is held";
}

// The process may end while the last stars fly: the win's gold is paid with the level's
// raise, for every star of the level, in the one write that raises it.
TEST_F(GameUIPlayTest, TheWinsGoldIsPaidInTheWriteThatRaisesTheLevel) {
    GameUI::openWinForm = [](int, int) {};
    std::shared_ptr<GameUI> form = OpenLaid(2, {"aa..", "....", "....", "....", "....", "b..b"});
    const int goldBefore = SaveModel::GetPlayer().gold;
    Tap(*form, {1, 1});
    Tap(*form, {1, 2});
    RunFor(2.0f);
    RecordWrites();
    Tap(*form, {6, 1});
    Tap(*form, {6, 4});
    const int paid = GameModel::StarGold(6) + GameModel::TimeGold(form->useTime);
    ASSERT_GT(paid, 0);
    const std::vector<Save> written = RecordingStorage::PlayersWritten(writes);
    ASSERT_FALSE(written.empty());
    for (const Save& player : written) {
        EXPECT_EQ(player.gold, player.level == 3 ? goldBefore + paid : goldBefore) << "level " << player.level;
    }
    EXPECT_EQ(written.back().level, 3);
}

TEST_F(GameUIPlayTest, TheSecondsUsedAreTheLevelsTimeLessTheSecondsLeftAndNeverFewerThanNone) {
    struct TimeCase {
        int secondsLeft;
        int used;
    };
    // Level 2 lasts 110 seconds; a revive restarts the countdown at 120.
    const TimeCase cases[] = {{110, 0}, {73, 37}, {1, 109}, {120, 0}};
    TextTimer::UseClock([] { return 0LL; });
    for (const TimeCase& time : cases) {
        SCOPED_TRACE(time.secondsLeft);
        std::vector<int> reported;
        GameUI::openWinForm = [&](int /*score*/, int useTime) { reported.push_back(useTime); };
        std::shared_ptr<GameUI> form = OpenLaid(2, {"aa..", "....", "....", "....", "....", "...."});
        form->textTimer->setTimeBySeconds(time.secondsLeft);
        Tap(*form, {1, 1});
        Tap(*form, {1, 2});
        RunFor(1.5f);
        EXPECT_EQ(form->useTime, time.used);
        EXPECT_EQ(reported, std::vector<int>{time.used});
    }
}

}  // namespace
