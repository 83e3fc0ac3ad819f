// The tools on an opened level: the bought hint and its path, the first level's free hints
// and their timer, the shuffle, the change of gallery, and what each does when it cannot be
// paid or has nothing to act on.
#include "board/BoardFixture.h"

#include "board/GameModel.h"
#include "board/LineItem.h"
#include "board/Star.h"
#include "platform/engine/Random.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "progress/GalleryModel.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Each test opens a level with Open(), presses tools by their button names with TapOn, and reads
// the result from the player's gold, the form's own lists, the log and the saved level. The
// shortage pop-up is replaced by a counter, so that a tool refused for lack of gold can be told
// apart from one that had nothing to do.
class GameUIToolsTest : public BoardFixture {
protected:
    // The first level whose tiles slide after each removal.
    static constexpr int SLIDING_LEVEL = 8;

    void SetUp() override {
        BoardFixture::SetUp();
        AppEventsService::Shutdown();
        // Started afresh for each test, after a shutdown, because ToolEvents compares exact
        // numbers of logged events.
        AppEventsService::Init({});
        Tick();
        // The hook captures this fixture. gtest builds a new fixture for each test, so the counter
        // starts from zero, but within a test it adds up over all the levels opened.
        SaveModel::openGoldShortagePopup = [this] { ++shortages; };
    }
    void TearDown() override {
        AppEventsService::Shutdown();
        BoardFixture::TearDown();
    }

    // "clicktool" events logged with this "name".
    int ToolEvents(const std::string& name) const {
        // The text runs up to the closing brace, so an event counts only if the name is its sole
        // parameter: for "prompt" it ends in {"name":"prompt"}. The count covers every level the
        // test has opened so far, not just the last one.
        return log.Count(LogLevel::Info, R"("name":"clicktool","parameters":{"name":")" + name + "\"}");
    }
    static std::string GoldLabel(const GameUI& form) {
        return AppHelper::GetTheChildComponent<Text>(form.root.Get(), "TopArea/Gold/Text")->text;
    }
    // Copies the places in the order of tipItemList, so the result outlives the pieces, and
    // comparing two results checks the order as well as the places.
    static std::vector<Vector3> PiecePlaces(const GameUI& form) {
        std::vector<Vector3> places;
        for (const Ref<LineItem>& piece : form.tipItemList) places.push_back(piece->node()->transform()->localPosition());
        return places;
    }
    static void OwnAndSelect(const std::vector<int>& owned, const std::vector<int>& selected) {
        SaveModel::GetPlayer().galleryIds = owned;
        SaveModel::GetPlayer().currentGalleryIds = selected;
        // The ids above are written straight into the player, so the gallery lists have to be
        // rebuilt before a form is opened or a button tapped.
        GalleryModel::RebuildLists();
    }

    int shortages = 0;
};

TEST_F(GameUIToolsTest, TheHintShowsAPairWithThePathItsRemovalShowsAndIsPaidOnce) {
    // A fixed seed makes both the deal and the pair the hint picks the same on every run.
    Random::InitState(7);
    std::shared_ptr<GameUI> form = Open(2);
    ASSERT_TRUE(form->tipItemList.empty()) << "no free hints after the first level";
    TapOn(form, "HintBtn");
    // The player starts with 300 gold and a hint costs 60, which leaves 240.
    EXPECT_EQ(SaveModel::GetPlayer().gold, 240);
    EXPECT_EQ(GoldLabel(*form), "240");
    EXPECT_EQ(ToolEvents("prompt"), 1);
    ASSERT_EQ(form->tipItem.size(), 2u);
    Item* a = form->tipItem[0];
    Item* b = form->tipItem[1];
    EXPECT_EQ(a->itemType, b->itemType);
    // The expected path is worked out afresh from the two tiles. The hint must have one piece for
    // each of its points, in the same order, or the comparison by index below would not hold.
    const PointList path = GameModel::CheckLink(a->pos, b->pos, form->itemList);
    ASSERT_EQ(form->tipItemList.size(), path.size());
    for (size_t k = 0; k < path.size(); ++k) {
        const Node* piece = form->tipItemList[k]->node();
        EXPECT_EQ(piece->transform()->localPosition(), form->itemList[path[k]->x][path[k]->y]->node()->transform()->localPosition());
        EXPECT_LT(piece->GetSiblingIndex(), form->itemList[1][1]->node()->GetSiblingIndex()) << "drawn behind the tiles";
    }
    RunFor(0.25f);
    EXPECT_LT(a->node()->transform()->localScale().x, 1.0f) << "the pair twinkles";
    EXPECT_LT(b->node()->transform()->localScale().x, 1.0f);

    // Asked again while it shows: logged, free, unchanged.
    const std::vector<Vector3> hinted = PiecePlaces(*form);
    TapOn(form, "HintBtn");
    EXPECT_EQ(SaveModel::GetPlayer().gold, 240);
    EXPECT_EQ(ToolEvents("prompt"), 2);
    EXPECT_EQ(PiecePlaces(*form), hinted);

    // Removing the pair, first tile first, draws its stars where the hint was drawn.
    TapOn(a->node());
    EXPECT_TRUE(form->tipItemList.empty()) << "a tap takes the hint away";
    EXPECT_EQ(a->twinkleTween, nullptr) << "its tiles stop twinkling";
    TapOn(b->node());
    ASSERT_FALSE(b->hasItem);
    std::vector<Vector3> stars;
    // The stars are gathered in child order and compared with the hint's pieces in path order, so
    // the tiles must be tapped in the order the hint names them. Tapped the other way round, the
    // same places could come out reversed.
    for (Node* child : form->itemContent->Children()) {
        if (child->GetComponent<Star>()) stars.push_back(child->transform()->localPosition());
    }
    EXPECT_EQ(stars, hinted);
}

TEST_F(GameUIToolsTest, TheHintPicksAmongEveryLinkablePairNotAlwaysTheFirst) {
    Random::InitState(7);
    std::shared_ptr<GameUI> form = Open(2);
    // With a single linkable pair every hint would be the same and the test could prove nothing.
    ASSERT_GE(form->canLinkList.size(), 2u);
    std::set<std::pair<Item*, Item*>> hinted;
    for (int i = 0; i < 30; ++i) {
        // A hint asked for while another shows leaves the old one in place, so without this call
        // all thirty rounds would see the same pair. Thirty paid hints would also cost 1800 gold
        // against the 300 in hand; passing false gets a pair each time regardless.
        form->ClearTip();
        form->OnClickHint(false);
        ASSERT_EQ(form->tipItem.size(), 2u);
        hinted.insert({form->tipItem[0], form->tipItem[1]});
    }
    EXPECT_GT(hinted.size(), 1u);
    for (const auto& [a, b] : hinted) {
        // The search compares the tiles in order, so the hint must keep the order of the pair as
        // listed; the same two tiles swapped would not be found.
        EXPECT_NE(std::find(form->canLinkList.begin(), form->canLinkList.end(), ItemPair{a, b}), form->canLinkList.end());
    }
}

// A tile that slid a moment ago is still on its way to its cell (its view follows after a
// delay): a hint shown then is drawn where the tiles come to rest, as the stars are.
TEST_F(GameUIToolsTest, AHintShownWhileTheTilesSlideIsDrawnWhereTheyComeToRest) {
    Random::InitState(3);
    std::shared_ptr<GameUI> form = Open(SLIDING_LEVEL);
    // If this level's tiles did not move after a removal, the checks below would pass without
    // testing anything.
    ASSERT_NE(form->config.moveType, 0);
    // The lowest pair, so that the tiles above it slide down into its cells.
    const ItemPair removed = *std::max_element(form->canLinkList.begin(), form->canLinkList.end(), [](const ItemPair& a, const ItemPair& b) {
        return std::min(a[0]->pos->x, a[1]->pos->x) < std::min(b[0]->pos->x, b[1]->pos->x);
    });
    TapOn(removed[0]->node());
    TapOn(removed[1]->node());
    ASSERT_FALSE(removed[1]->hasItem);
    bool aTileOnItsWay = false;
    // A copy, so that the loop and the check after the slide work on the same pairs whatever
    // becomes of the form's list.
    const std::vector<ItemPair> pairs = form->canLinkList;
    for (const ItemPair& pair : pairs) {
        form->ClearTip();
        // Draws the line for a given pair directly, since a tap on the button would pick one at
        // random and might miss those whose tiles are still sliding.
        form->CreatLine(pair[0]->pos, pair[1]->pos);
        const PointList path = GameModel::CheckLink(pair[0]->pos, pair[1]->pos, form->itemList);
        ASSERT_EQ(form->tipItemList.size(), path.size());
        for (size_t k = 0; k < path.size(); ++k) {
            // GetItemPos gives the place that belongs to a cell, while the node's own position is
            // where the tile is drawn at this moment. The two differ during a slide, and the hint
            // must follow the first.
            const Vector3 rest = form->GetItemPos(path[k]->x, path[k]->y);
            aTileOnItsWay |= !(form->itemList[path[k]->x][path[k]->y]->node()->transform()->localPosition() == rest);
            EXPECT_EQ(form->tipItemList[k]->node()->transform()->localPosition(), rest);
        }
    }
    EXPECT_TRUE(aTileOnItsWay) << "some hinted tile had not arrived yet";
    RunFor(1.5f);
    // Each round cleared the line before it, so only the last pair's line is left to compare once
    // the tiles have arrived.
    const PointList last = GameModel::CheckLink(pairs.back()[0]->pos, pairs.back()[1]->pos, form->itemList);
    for (size_t k = 0; k < last.size(); ++k) {
        EXPECT_EQ(form->tipItemList[k]->node()->transform()->localPosition(),
                  form->itemList[last[k]->x][last[k]->y]->node()->transform()->localPosition())
            << "the line joins the tiles as they are drawn";
    }
}

TEST_F(GameUIToolsTest, TheFirstLevelHintsFreeAtTheStartAndThreeSecondsAfterEachTap) {
    std::shared_ptr<GameUI> form = Open(1);
    ASSERT_EQ(form->tipItem.size(), 2u) << "a hint at once";
    EXPECT_EQ(SaveModel::GetPlayer().gold, 300);

    // While it shows, the timer goes on firing: each time logged, nothing new shown.
    const std::vector<Vector3> shown = PiecePlaces(*form);
    // Just past three seconds, so the timer fires once: the hint at the opening and this one make
    // two events.
    RunFor(3.05f);
    EXPECT_EQ(ToolEvents("prompt"), 2);
    EXPECT_EQ(PiecePlaces(*form), shown);

    // A tap that removes nothing takes the hint away and restarts the three seconds.
    Item* lone = form->itemList[1][1];
    TapOn(lone->node());
    EXPECT_TRUE(form->tipItemList.empty());
    // 2.9 seconds and then 0.15 more bracket the three seconds after the tap: no hint yet at 2.9,
    // one by 3.05.
    RunFor(2.9f);
    EXPECT_TRUE(form->tipItemList.empty());
    RunFor(0.15f);
    EXPECT_EQ(form->tipItem.size(), 2u);
    EXPECT_EQ(SaveModel::GetPlayer().gold, 300);
    EXPECT_FALSE(lone->checkMark->activeSelf()) << "the hint hides the selection mark";
    EXPECT_EQ(form->clickList, std::vector<Item*>{lone}) << "but the tile stays selected";

    std::shared_ptr<GameUI> later = Open(2);
    // More than three times the first level's wait, so a timer wrongly started here would have
    // fired.
    RunFor(10.0f, 0.5f);
    EXPECT_TRUE(later->tipItemList.empty()) << "never by itself after the first level";
}

TEST_F(GameUIToolsTest, WithoutEnoughGoldAToolOpensTheShortagePopUpAndTakesNothing) {
    struct Case {
        const char* button;
        int price;
        const char* event;
    };
    const Case cases[] = {{"HintBtn", 60, "prompt"}, {"ResetBtn", 120, "refresh"}, {"ImageBtn", 30, "changepicture"}};
    for (const Case& c : cases) {
        std::shared_ptr<GameUI> form = Open(3);
        // One gold short of the price, 59 for the hint for instance, so that a check wrong by one
        // would let the tool through.
        SaveModel::GetPlayer().gold = c.price - 1;
        const auto before = Types(*form);
        const int shortagesBefore = shortages;
        TapOn(form, c.button);
        // Lets time pass before checking that nothing happened, so that a late effect would be
        // seen too.
        Tick(60);
        EXPECT_EQ(shortages, shortagesBefore + 1) << c.button;
        EXPECT_EQ(SaveModel::GetPlayer().gold, c.price - 1) << c.button;
        EXPECT_EQ(Types(*form), before) << c.button;
        EXPECT_EQ(form->galleryId, 1) << c.button;
        EXPECT_TRUE(form->tipItemList.empty()) << c.button;
        // The tap is logged even though it is refused. Each event name belongs to one case only,
        // so the count is one although the log is never emptied between cases.
        EXPECT_EQ(ToolEvents(c.event), 1) << c.button;
    }
}

TEST_F(GameUIToolsTest, AShuffleIsPaidKeepsTheTilesAndAlwaysLeavesALinkablePair) {
    // The outcome of a shuffle is random, so several seeds are tried. The gold is set back each
    // round because a shuffle takes 120, leaving 180 of the 300.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::InitState(seed);
        SaveModel::GetPlayer().gold = 300;
        std::shared_ptr<GameUI> form = Open(1);
        ASSERT_FALSE(form->tipItemList.empty());
        const std::vector<Vector3> hint = PiecePlaces(*form);
        auto before = Types(*form);
        TapOn(form, "ResetBtn");
        EXPECT_EQ(SaveModel::GetPlayer().gold, 180);
        auto after = Types(*form);
        std::vector<int> had;
        std::vector<int> has;
        // Flattening and sorting both boards drops the places and keeps the pictures, so equal
        // lists mean that none was lost, added or changed.
        for (const auto& line : before) had.insert(had.end(), line.begin(), line.end());
        for (const auto& line : after) has.insert(has.end(), line.begin(), line.end());
        std::sort(had.begin(), had.end());
        std::sort(has.begin(), has.end());
        EXPECT_EQ(has, had) << "the same pictures, moved";
        ASSERT_FALSE(form->canLinkList.empty()) << seed;
        const ItemPair& pair = form->canLinkList[0];
        EXPECT_EQ(pair[0]->itemType, pair[1]->itemType);
        EXPECT_FALSE(GameModel::CheckLink(pair[0]->pos, pair[1]->pos, form->itemList).empty());
        // The saved list is flat and includes the ring of border cells, so a row is col + 2 long;
        // with 6 columns, cell (1, 1) is at 1 * 8 + 1 = 9. Types leaves the border out, so the
        // same cell is [0][0] there.
        EXPECT_EQ(Saved().itemTypeList[static_cast<size_t>(1 * (form->col + 2) + 1)], after[0][0]) << "saved";
        EXPECT_EQ(PiecePlaces(*form), hint) << "the hint stays until the next tap";
    }
}

TEST_F(GameUIToolsTest, ChangingToATenPictureGalleryFoldsTypeElevenOntoOne) {
    // Only one selected gallery besides the one shown, so the change can have just one result.
    OwnAndSelect({1, 2, 3, TEN_PICTURE_GALLERY}, {1, TEN_PICTURE_GALLERY});
    std::shared_ptr<GameUI> form = Open(4);
    const auto before = Types(*form);
    TapOn(form, "ImageBtn");
    EXPECT_EQ(SaveModel::GetPlayer().gold, 270);
    EXPECT_EQ(form->galleryId, TEN_PICTURE_GALLERY);
    EXPECT_EQ(Saved().galleryId, TEN_PICTURE_GALLERY);
    EXPECT_GT(form->viewMask->color.a, 0.9f) << "the board is covered, its cover fading since the tap's frame";
    EXPECT_EQ(form->itemList[1][1]->GetComponent<CanvasGroup>()->alpha, 0.0f);

    RunFor(0.5f);
    EXPECT_NEAR(form->viewMask->color.a, 0.0f, 0.01f);
    RunFor(1.0f);
    bool sawAboveTen = false;
    for (int i = 1; i <= form->row; ++i) {
        for (int j = 1; j <= form->col; ++j) {
            const Item* cell = form->itemList[i][j];
            // Types counts from zero without the border, the form's cells from one, hence the
            // shift.
            const int old = before[i - 1][j - 1];
            sawAboveTen = sawAboveTen || old > 10;
            // Taking one off before the remainder and adding it after keeps the result within 1 to
            // 10: 11 gives 1, 10 stays 10 and 3 stays 3. A plain remainder would turn 10 into 0.
            EXPECT_EQ(cell->itemType, (old - 1) % 10 + 1) << old;
            EXPECT_EQ(cell->image->node()->name, "img_sport_" + std::to_string((old - 1) % 10 + 1));
            EXPECT_EQ(cell->GetComponent<CanvasGroup>()->alpha, 1.0f) << "faded in";
        }
    }
    EXPECT_TRUE(sawAboveTen) << "the deal had a type above ten to fold";
}

TEST_F(GameUIToolsTest, AChangeOfPicturesThatCannotChangeAnythingAsksNothing) {
    struct Case {
        std::vector<int> owned;
        std::vector<int> selected;
        const char* why;
    };
    const Case cases[] = {
        {{1}, {1}, "one gallery owned"},
        {{1, 2, 3}, {1}, "only the gallery shown is selected"},
        {{1, 2, 3}, {}, "nothing selected"},
    };
    for (const Case& c : cases) {
        OwnAndSelect(c.owned, c.selected);
        std::shared_ptr<GameUI> form = Open(2);
        // With no gold at all, any attempt to charge would open the shortage pop-up. The unchanged
        // counter thus shows that the tool gives up before it comes to the price.
        SaveModel::GetPlayer().gold = 0;
        const auto before = Types(*form);
        const int shortagesBefore = shortages;
        TapOn(form, "ImageBtn");
        RunFor(1.5f);
        EXPECT_EQ(shortages, shortagesBefore) << c.why;
        EXPECT_EQ(SaveModel::GetPlayer().gold, 0) << c.why;
        EXPECT_EQ(form->galleryId, 1) << c.why;
        EXPECT_EQ(Types(*form), before) << c.why;
        EXPECT_EQ(form->viewMask->color.a, 0.0f) << c.why;
        EXPECT_TRUE(form->itemList[1][1]->node()->activeSelf()) << c.why;
    }
    EXPECT_EQ(ToolEvents("changepicture"), 3);
}

TEST_F(GameUIToolsTest, ToolsOnABoardWithNothingToActOnCostNothing) {
    struct Case {
        const char* board;
        void (*make)(GameUI&);
    };
    const Case cases[] = {
        {"cleared, its last stars still flying",
         [](GameUI& form) {
             for (const auto& cells : form.itemList) {
                 for (Item* cell : cells) {
                     // Empties every cell, border included, without touching canLinkList here, so
                     // a hint cannot rely on that list alone to know that tiles are left.
                     cell->hasItem = false;
                     cell->fly();
                 }
             }
         }},
        {"left without a pair by a shuffle that gave up", [](GameUI& form) { form.canLinkList.clear(); }},
    };
    for (const Case& c : cases) {
        std::shared_ptr<GameUI> form = Open(2);
        c.make(*form);
        TapOn(form, "HintBtn");
        EXPECT_EQ(SaveModel::GetPlayer().gold, 300) << c.board;
        EXPECT_TRUE(form->tipItemList.empty()) << c.board;
    }
    // The cleared board's other tools.
    for (const char* button : {"ResetBtn", "ImageBtn"}) {
        std::shared_ptr<GameUI> form = Open(2);
        cases[0].make(*form);
        TapOn(form, button);
        RunFor(1.0f);
        EXPECT_EQ(SaveModel::GetPlayer().gold, 300) << button;
        EXPECT_EQ(form->galleryId, 1) << button;
    }
    // Two boards were asked for a hint and one for each other tool: a tap is logged even when it
    // costs nothing.
    EXPECT_EQ(ToolEvents("prompt"), 2);
    EXPECT_EQ(ToolEvents("refresh"), 1);
    EXPECT_EQ(ToolEvents("changepicture"), 1);
}

}  // namespace
