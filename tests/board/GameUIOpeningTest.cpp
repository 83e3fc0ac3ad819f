// Opening a level on the real templates and level table: the level row and container, the
// fresh deal and the restored one, the cell geometry, the fit of every board size, the
// star counter and the price labels.
#include "board/BoardFixture.h"

#include "platform/engine/Random.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessageType.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

using GameUIOpeningTest = BoardFixture;

// The path is relative to the form's root. Callers read the result without a null check, so it
// must name an existing child that carries a Text.
Text* Label(const GameUI& form, const char* path) { return AppHelper::GetTheChildComponent<Text>(form.root.Get(), path); }

// Reseeds after the fixture's own seeding, so this test's deal stays the same whatever seed the
// other tests share.
TEST_F(GameUIOpeningTest, FirstOpeningDealsEveryPlayingCellAndHidesTheRing) {
    Random::InitState(11);
    std::shared_ptr<GameUI> form = Open(1);
    ASSERT_EQ(form->row, 6);
    ASSERT_EQ(form->col, 4);
    // The grid is the playing area plus one ring cell on each side: 6 + 2 = 8 rows of 4 + 2 = 6
    // cells. Playing cells therefore run from 1 to row and from 1 to col.
    ASSERT_EQ(form->itemList.size(), 8u);
    int ringCells = 0;
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(form->itemList[i].size(), 6u);
        for (int j = 0; j < 6; ++j) {
            const Item* cell = form->itemList[i][j];
            EXPECT_EQ(cell->pos->x, i);
            EXPECT_EQ(cell->pos->y, j);
            // A ring cell exists as an Item with a position, but it carries type -1 and its node
            // is switched off.
            if (IsRing(*form, i, j)) {
                ++ringCells;
                EXPECT_EQ(cell->itemType, -1);
                EXPECT_FALSE(cell->hasItem);
                EXPECT_FALSE(cell->node()->activeSelf());
            } else {
                EXPECT_TRUE(cell->hasItem);
                EXPECT_TRUE(cell->node()->activeInHierarchy());
                EXPECT_EQ(cell->image->node()->name, "img_fruit_" + std::to_string(cell->itemType));
                EXPECT_NE(cell->image->sprite, nullptr) << "the baked picture is shown";
            }
        }
    }
    // Top and bottom ring rows give 2 * 6 = 12 cells and the left and right columns beside the 6
    // playing rows give another 12. That leaves 48 - 24 = 24 playing cells.
    EXPECT_EQ(ringCells, 2 * (4 + 2) + 2 * 6);
    // The saved list includes the ring, 8 * 6 entries, so cell (i, j) is found at index i * 6 + j
    // on this board.
    EXPECT_EQ(Saved().itemTypeList.size(), 48u);
    EXPECT_EQ(Saved().level, 1);
    EXPECT_EQ(Saved().galleryId, 1);
    EXPECT_FALSE(form->canLinkList.empty()) << "the dealt board was checked for a pair";
    EXPECT_EQ(Label(*form, "TopArea/Level/Text")->text, "1");
    EXPECT_EQ(Label(*form, "TopArea/Star/Text")->text, "0");
    EXPECT_EQ(Label(*form, "TopArea/Gold/Text")->text, "300");
    EXPECT_EQ(Label(*form, "TopArea/Time/Text")->text, "02:00");
    // The form holds one container for each board size, and just the one belonging to the level's
    // size may be active.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(form->root->Find("ItemContent" + std::to_string(k))->activeSelf(), k == 1) << k;
    }
}

TEST_F(GameUIOpeningTest, ReopeningMidLevelRestoresTypesStarsAndTimeInTheThemeGallery) {
    std::shared_ptr<GameUI> first = Open(3);
    const auto dealt = Types(*first);
    first->AddScore(7, false);
    // The seconds are written straight into the record, in place of playing the clock down. 73
    // seconds must come back on the label as 01:13.
    Saved().levelRemainTime = 73;
    SaveModel::ForceStorageSave();
    // Left for the main menu and opened again later, with another gallery chosen meanwhile.
    std::shared_ptr<GameUI> second = Open(3, 2);
    Tick();
    EXPECT_EQ(Types(*second), dealt);
    EXPECT_EQ(second->_score, 7);
    EXPECT_EQ(Label(*second, "TopArea/Star/Text")->text, "7");
    EXPECT_EQ(Label(*second, "TopArea/Time/Text")->text, "01:13") << "the countdown resumes at the saved seconds";
    // The saved types are plain numbers; the gallery chosen at opening decides the picture set.
    // The same type that shows as img_fruit_ in gallery 1 shows as img_animal_ in gallery 2.
    const Item* cell = second->itemList[1][1];
    EXPECT_EQ(cell->image->node()->name, "img_animal_" + std::to_string(cell->itemType));
    // The test still holds the first form here, so its list was emptied when it was replaced, not
    // by its destructor.
    EXPECT_TRUE(first->itemList.empty()) << "the replaced form let go of its cells with its view";
}

TEST_F(GameUIOpeningTest, ARedisplayedFormKeepsTheBoardItRebuilt) {
    // The forms manager redisplays a form when the player comes back to it: the view is built
    // anew from the saved board, and the old view going afterwards must not take the new grid.
    std::shared_ptr<GameUI> form = Open(3);
    const auto dealt = Types(*form);
    form->Redisplay();
    // Frames run before the checks so that anything the old view does on its way out has happened
    // by then.
    Tick(2);
    // Level 3 has 8 playing rows, so the grid with its ring has 10. An empty list here would mean
    // the old view had cleared the new grid.
    ASSERT_EQ(form->itemList.size(), 10u);
    EXPECT_EQ(Types(*form), dealt);
    EXPECT_TRUE(form->itemList[1][1]->node()->activeInHierarchy());
    // Rebuilding the view must not register the form a second time, or each game message would be
    // handled twice.
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 1);
    // The test's own reference goes first, so that it does not keep the old form alive past the
    // next opening.
    form.reset();
    Open(3);
    Tick();
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 1) << "the replaced form stopped listening";
}

TEST_F(GameUIOpeningTest, ASavedListOfTheWrongLengthDealsAfresh) {
    Saved() = CurrentLevel{};
    // The level matches the one opened, so it is the list's length, 4 entries in place of 48, that
    // makes the board unusable.
    Saved().level = 1;
    Saved().itemTypeList = {3, 3, 4, 4};
    Saved().star = 2;
    std::shared_ptr<GameUI> form = Open(1);
    EXPECT_EQ(Saved().itemTypeList.size(), 48u);
    for (const auto& line : Types(*form)) {
        // Types leaves the ring out, so a -1 here would be a playing cell left without a picture.
        for (int type : line) EXPECT_GE(type, 1);
    }
    EXPECT_EQ(form->_score, 2) << "the stars still belong to this level";
}

// A tampered snapshot of level 5 (6 x 4 with a bomb, 100 s): what does not fit the level is
// dropped and dealt afresh; stars and seconds stay when they are in range.
TEST_F(GameUIOpeningTest, ASnapshotThatDoesNotFitItsLevelIsDealtAfreshKeepingWhatIsInRange) {
    CurrentLevel fitting;
    fitting.level = 5;
    for (int i = 0; i < 8; ++i) {
        // Playing columns 1 and 2 get type 1 and columns 3 and 4 get type 2, since (j - 1) / 2 is
        // 0, 0, 1, 1. The ring gets -1, which makes 48 entries in all.
        for (int j = 0; j < 6; ++j) fitting.itemTypeList.push_back(i == 0 || j == 0 || i == 7 || j == 5 ? -1 : 1 + (j - 1) / 2);
    }
    // Index 7 is 1 * 6 + 1, the first playing cell (1, 1).
    fitting.bobmPos = 7;
    fitting.bobmTime = 30;
    fitting.star = 4;
    fitting.levelRemainTime = 50;
    struct Case {
        const char* name;
        std::function<void(CurrentLevel&)> tamper;
        // Board, stars and seconds are judged separately: one bad value drops its own part and
        // leaves the other two.
        bool boardKept, starsKept, timeKept;
    };
    // Index 2 is ring cell (0, 2), index 8 is playing cell (1, 2) and index 7 is the bomb's cell
    // (1, 1). In a playing cell -1 marks a removed tile and is valid, while 0 and -7 are neither a
    // picture nor that mark. A bad bomb position or bomb time drops the whole board, although the
    // list of types is sound.
    const Case cases[] = {
        {"as stored", [](CurrentLevel&) {}, true, true, true},
        {"a tile in the ring", [](CurrentLevel& s) { s.itemTypeList[2] = 1; }, false, true, true},
        {"a type 0", [](CurrentLevel& s) { s.itemTypeList[8] = 0; }, false, true, true},
        {"a negative type", [](CurrentLevel& s) { s.itemTypeList[8] = -7; }, false, true, true},
        {"a bomb removed with its partner", [](CurrentLevel& s) { s.itemTypeList[7] = -1; }, true, true, true},
        {"the bomb before the board", [](CurrentLevel& s) { s.bobmPos = -2; }, false, true, true},
        {"the bomb beyond the board", [](CurrentLevel& s) { s.bobmPos = 5000; }, false, true, true},
        {"a bomb clock that would wrap", [](CurrentLevel& s) { s.bobmTime = 2000000000; }, false, true, true},
        {"negative stars", [](CurrentLevel& s) { s.star = -3; }, true, false, true},
        {"more seconds than the level has", [](CurrentLevel& s) { s.levelRemainTime = 100000; }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a warning from an earlier case would satisfy the log check of a later one.
        log.Clear();
        CurrentLevel stored = fitting;
        c.tamper(stored);
        Saved() = stored;
        std::shared_ptr<GameUI> form = Open(5);
        // In the bomb position and bomb clock cases the stored list is itself valid. The
        // comparison shows a fresh deal there because a random one is very unlikely to repeat the
        // regular column pattern.
        EXPECT_EQ(Saved().itemTypeList == stored.itemTypeList, c.boardKept);
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 6; ++j) {
                const int type = form->itemList[i][j]->itemType;
                // Ring cells must be -1 in every case. A playing cell needs a picture, except on a
                // kept board, where -1 is a tile removed earlier.
                EXPECT_TRUE(IsRing(*form, i, j) ? type == -1 : type >= 1 || (c.boardKept && type == -1)) << i << "," << j;
            }
        }
        EXPECT_EQ(form->_score, c.starsKept ? stored.star : 0);
        // A dropped time leaves -1 in the record, the mark for no saved seconds, so the
        // out-of-range value is not carried along.
        EXPECT_EQ(Saved().levelRemainTime, c.timeKept ? stored.levelRemainTime : -1);
        EXPECT_LE(Saved().bobmTime, Item::TOTAL_TIME);
        // The warning must appear when at least one of the three parts was dropped, and must be
        // absent when all were kept.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "does not fit level 5"), !(c.boardKept && c.starsKept && c.timeKept));
        // The form is closed and a frame run before the next case overwrites the record, so no
        // case starts with the previous form still open.
        form->Close();
        Tick();
    }
}

TEST_F(GameUIOpeningTest, AnotherLevelsRecordIsReplacedByAFreshOne) {
    Saved() = CurrentLevel{};
    // A record of level 4 must give nothing to level 1: its 9 stars are dropped, although the same
    // number would be kept within its own level.
    Saved().level = 4;
    Saved().star = 9;
    std::shared_ptr<GameUI> form = Open(1);
    EXPECT_EQ(Saved().level, 1);
    EXPECT_EQ(form->_score, 0);
    // -1 stands for no bomb on the board.
    EXPECT_EQ(Saved().bobmPos, -1);
}

TEST_F(GameUIOpeningTest, TheBombIsNeverDealtInTheLastPlayingRowOrColumn) {
    // Level 5: a 6 x 4 board with a bomb.
    std::set<std::pair<int, int>> places;
    for (unsigned seed = 0; seed < 40; ++seed) {
        Random::InitState(seed);
        // No level has the number -1, so the record never matches and each opening deals afresh.
        // Otherwise the second pass would resume the first board, and its bomb with it.
        Saved().level = -1;
        std::shared_ptr<GameUI> form = Open(5);
        ASSERT_TRUE(form->haveBomb);
        ASSERT_TRUE(form->bombItem) << "seed " << seed;
        const Item* bomb = form->bombItem.Get();
        places.insert({bomb->pos->x, bomb->pos->y});
        EXPECT_TRUE(bomb->isBomb);
        EXPECT_TRUE(form->itemList[bomb->pos->x][bomb->pos->y]->isBomb);
        EXPECT_TRUE(bomb->node()->Find("Bg/Bomb")->activeSelf());
        // The saved position counts the ring's cells too, hence a row width of 6 for 4 playing
        // columns. Cell (2, 3) is saved as 15.
        EXPECT_EQ(Saved().bobmPos, bomb->pos->x * 6 + bomb->pos->y);
    }
    for (const auto& [x, y] : places) {
        EXPECT_GE(x, 1);
        // The playing rows run to 6 and the columns to 4, so these limits leave out the last of
        // each.
        EXPECT_LE(x, 5);
        EXPECT_GE(y, 1);
        EXPECT_LE(y, 3);
    }
    // 5 rows by 3 columns allow 15 places; 40 deals must reach at least 9 of them.
    EXPECT_GT(places.size(), 8u) << "the place is drawn, not fixed";
}

TEST_F(GameUIOpeningTest, ARestoredBombKeepsItsCell) {
    std::shared_ptr<GameUI> first = Open(5);
    const int bombPos = Saved().bobmPos;
    ASSERT_GE(bombPos, 0);
    // The record still belongs to level 5, so this opening resumes the board and must not draw a
    // new place for the bomb.
    std::shared_ptr<GameUI> second = Open(5);
    ASSERT_TRUE(second->bombItem);
    EXPECT_EQ(second->bombItem->pos->x * 6 + second->bombItem->pos->y, bombPos);
    int bombs = 0;
    for (const auto& cells : second->itemList) {
        for (const Item* cell : cells) bombs += cell->isBomb ? 1 : 0;
    }
    // A second bomb would mean that restoring had also dealt one.
    EXPECT_EQ(bombs, 1);
}

TEST_F(GameUIOpeningTest, SlideDirectionAndBoardComeFromTheLevelRow) {
    struct LevelCase {
        int level;
        int moveType;
        int row, col;
    };
    // Level 15 cycles its directions, and cycling starts before the first direction.
    const LevelCase cases[] = {{1, 0, 6, 4}, {8, 1, 8, 6}, {15, 0, 8, 6}, {19, 0, 12, 10}};
    for (const LevelCase& level : cases) {
        SCOPED_TRACE(level.level);
        std::shared_ptr<GameUI> form = Open(level.level);
        EXPECT_EQ(form->moveType, level.moveType);
        EXPECT_EQ(form->nowLevel, level.level);
        EXPECT_EQ(form->row, level.row);
        EXPECT_EQ(form->col, level.col);
        // The container is chosen by name, from the size in the level's row of the table.
        EXPECT_EQ(form->itemContent->name, "ItemContent" + form->config.size);
    }
}

TEST_F(GameUIOpeningTest, EachOpeningDrawsABackgroundFromOneToSix) {
    std::map<int, int> drawn;
    // From the second opening on the board is resumed, but the background is drawn anew each time.
    // If the six are equally likely, 60 draws miss one of them about once in ten thousand runs.
    for (int k = 0; k < 60; ++k) {
        std::shared_ptr<GameUI> form = Open(2);
        ++drawn[form->bgIndex];
        const Image* background = AppHelper::GetTheChildComponent<Image>(form->root.Get(), "Bg");
        ASSERT_NE(background->sprite, nullptr);
        EXPECT_NE(background->sprite->name.find("img_bg_00" + std::to_string(form->bgIndex)), std::string::npos);
    }
    // The map is ordered by key, so six different keys with 1 as the smallest and 6 as the largest
    // prove that every number was drawn.
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn.begin()->first, 1);
    EXPECT_EQ(drawn.rbegin()->first, 6);
}

TEST_F(GameUIOpeningTest, AGalleryOfOnePictureShowsItOnEveryTile) {
    std::shared_ptr<GameUI> form = Open(1, ONE_PICTURE_GALLERY);
    for (int i = 1; i <= form->row; ++i) {
        for (int j = 1; j <= form->col; ++j) {
            // Types start at 1, so with a single picture to draw from every tile must be type 1.
            EXPECT_EQ(form->itemList[i][j]->itemType, 1);
            EXPECT_EQ(form->itemList[i][j]->image->node()->name, "img_ocean_1");
        }
    }
}

TEST_F(GameUIOpeningTest, CellsStandWhereTheGeometryPutsThem) {
    // Level 1: 6 x 4 tiles in an 800 x 1200 container, so 200-unit cells; cell (0, 0) would
    // be at (-500, 700) before the ring is pulled in by 50.
    std::shared_ptr<GameUI> form = Open(1);
    // A cell stands at x = startX + j * itemSize and y = startY - i * itemSize, so rows run
    // downwards. Cell (1, 1) is at -500 + 200 = -300 and 700 - 200 = 500.
    EXPECT_FLOAT_EQ(form->itemSize, 200.0f);
    EXPECT_FLOAT_EQ(form->startX, -500.0f);
    EXPECT_FLOAT_EQ(form->startY, 700.0f);
    struct Place {
        int i, j;
        float x, y;
    };
    // The pull of 50 acts on the axis on which a cell is in the ring. Corner (7, 5) moves from
    // (500, -700) to (450, -650); (0, 2) moves in y alone, from 700 to 650; (3, 5) moves in x
    // alone, from 500 to 450.
    const Place places[] = {{1, 1, -300, 500}, {6, 4, 300, -500}, {0, 0, -450, 650},
                            {7, 5, 450, -650}, {0, 2, -100, 650}, {3, 5, 450, 100}};
    for (const Place& place : places) {
        SCOPED_TRACE(testing::Message() << place.i << ", " << place.j);
        const Vector3 at = form->itemList[place.i][place.j]->node()->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, place.x);
        EXPECT_FLOAT_EQ(at.y, place.y);
        // Ring cells are moved inwards but keep the full tile size.
        EXPECT_FLOAT_EQ(form->itemList[place.i][place.j]->node()->transform()->sizeDelta().x, 200.0f);
    }
}

TEST_F(GameUIOpeningTest, EveryBoardSizeFitsItsContainerAndTheScreen) {
    // One level of each size of the table: the ring stays on the screen, the board between
    // the top bar and the tools, the tools clear of the banner's 160 units at the bottom.
    std::map<std::string, int> levelOfSize;
    const std::vector<LevelConfig> table = Config::Instance()->GetLevelConfig();
    // emplace keeps the entry already there, so each size is tested on the first level in the
    // table that uses it.
    for (const LevelConfig& row : table) levelOfSize.emplace(row.size, row.level);
    // Equal counts guard against a configured size that no level uses, which the loop below would
    // silently pass over.
    ASSERT_EQ(levelOfSize.size(), Config::Instance()->GetLevelSizeConfig().size());
    float smallestTile = 1e9f;
    for (const auto& [size, level] : levelOfSize) {
        SCOPED_TRACE("size " + size);
        std::shared_ptr<GameUI> form = Open(level);
        const Rect container = form->itemContent->transform()->rect();
        // Half a unit is allowed for rounding in the division that gives the tile size.
        EXPECT_GE(container.height + 0.5f, form->row * form->itemSize) << "the rows fit the container's height";
        smallestTile = std::min(smallestTile, std::floor(form->itemSize));
        // Tiles whole; ring cells (never drawn) up to their centres, where link paths run.
        float top = 0, bottom = 1920, left = 1080, right = 0;
        for (int i = 0; i <= form->row + 1; ++i) {
            for (int j = 0; j <= form->col + 1; ++j) {
                const auto corners = form->itemList[i][j]->node()->transform()->GetWorldCorners();
                // World corners run from bottom left through top left to top right, with y growing
                // upwards. The inset brings a ring cell's outer edge in to its centre line, so the
                // half tile beyond it may leave the screen.
                const float inset = IsRing(*form, i, j) ? form->itemSize / 2.0f : 0.0f;
                top = std::max(top, corners[1].y - inset);
                bottom = std::min(bottom, corners[0].y + inset);
                left = std::min(left, corners[0].x + inset);
                right = std::max(right, corners[2].x - inset);
            }
        }
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(right, 1080.0f);
        const auto barCorners = AppHelper::FindTheChild(form->root.Get(), "TopArea")->transform()->GetWorldCorners();
        // Corner 0 is the bar's lower edge, and the highest point of the board may touch it but
        // not cross it.
        EXPECT_LE(top, barCorners[0].y) << "below the top bar";
        for (const char* tool : {"ResetBtn", "ImageBtn", "HintBtn"}) {
            const auto corners = AppHelper::FindTheChild(form->root.Get(), tool)->transform()->GetWorldCorners();
            EXPECT_GE(bottom, corners[1].y) << tool << ": the board stays above the tools";
            EXPECT_GE(corners[0].y, 160.0f) << tool << ": clear of the banner";
        }
    }
    EXPECT_GE(smallestTile, 100.0f);
}

TEST_F(GameUIOpeningTest, PricesShowAndColourByWhatThePlayerCanPay) {
    struct GoldCase {
        int gold;
        bool reset, image, hint;
    };
    // The prices are 120, 30 and 60. With 100 gold the reset is too dear; exactly 30 still pays
    // for the image, so a price equal to the gold counts as affordable.
    const GoldCase cases[] = {{300, true, true, true}, {100, false, true, true}, {30, false, true, false}, {0, false, false, false}};
    for (const GoldCase& gold : cases) {
        SCOPED_TRACE(gold.gold);
        // The gold is set before the form opens, because the labels are read straight after
        // opening.
        SaveModel::GetPlayer().gold = gold.gold;
        std::shared_ptr<GameUI> form = Open(2);
        const std::pair<const char*, bool> labels[] = {
            {"ResetBtn/Text", gold.reset}, {"ImageBtn/Text", gold.image}, {"HintBtn/Text", gold.hint}};
        for (const auto& [path, affordable] : labels) {
            const Text* label = Label(*form, path);
            EXPECT_EQ(label->color, affordable ? GameUI::PRICE_AFFORDABLE : GameUI::PRICE_TOO_DEAR) << path;
        }
        EXPECT_EQ(Label(*form, "ResetBtn/Text")->text, "120");
        EXPECT_EQ(Label(*form, "ImageBtn/Text")->text, "30");
        EXPECT_EQ(Label(*form, "HintBtn/Text")->text, "60");
    }
}

TEST_F(GameUIOpeningTest, StarsAddUpAndAreSavedWithTheLevel) {
    std::shared_ptr<GameUI> form = Open(2);
    form->AddScore(2, false);
    form->AddScore(5, false);
    EXPECT_EQ(Label(*form, "TopArea/Star/Text")->text, "7");
    EXPECT_EQ(Saved().star, 7);
    // Dropping the player held in memory forces the next read to come from the store, so the check
    // cannot pass on the value still in memory.
    SaveModel::player.reset();
    SaveModel::DeSerialize();
    EXPECT_EQ(Saved().star, 7) << "written to the store at once";
    // The form's own count is still 7 after the reload, so a plain sum would overflow an int. The
    // count must stop at INT_MAX, and the record that was read back must receive that same value.
    form->AddScore(INT_MAX, false);
    EXPECT_EQ(form->_score, INT_MAX) << "stars hold at the int range's end";
    EXPECT_EQ(Saved().star, INT_MAX);
}

}  // namespace
