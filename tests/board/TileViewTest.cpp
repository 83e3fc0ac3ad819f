// The tile view and the link path pieces, on the cells of an opened level: pictures folded
// into the gallery, press feedback through the event system, the twinkle, the fade-in, the
// selection marks, the segments a path piece shows and the stars' flight.
#include "board/BoardFixture.h"

#include "board/LineItem.h"
#include "board/Star.h"
#include "platform/engine/Time.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"
#include "util/ViewUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Opens level 3 for each test and works on its real cells. The helpers read a tile's scale and
// place on the screen, let frames pass, and build path pieces the way the form does, so that tests
// can compare what is shown with what was asked for.
class TileViewTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        form = Open(3);  // 8 x 6 tiles
    }

    // Row first, then column. Index 0 and the last index are the empty ring around the board, so
    // the tiles are rows 1 to 8 and columns 1 to 6.
    Item* Cell(int i, int j) const { return form->itemList[i][j]; }
    static float Scale(const Item* cell) { return cell->node()->transform()->localScale().x; }
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre wherever the node's
    // pivot is. Pointer events are aimed with it.
    static Vector2 Centre(const Node* node) {
        const auto corners = node->transform()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }
    // Rounds up to whole frames so that at least the asked time passes. The small subtraction
    // keeps a quotient such as 30.0001, a rounding error, from costing a 31st frame.
    void RunFor(float seconds) { Tick(static_cast<int>(std::ceil(seconds / FRAME - 1e-3))); }

    // A path piece of `templateName` on cell (i, j), as the form places one.
    template <class Piece>
    Piece* PieceOn(const char* templateName, int i, int j) {
        Node* node = ViewUtils::CreatePrefabAndSetParent(form->itemContent.Get(), templateName);
        node->transform()->SetLocalPosition(form->GetItemPos(i, j));
        return node->AddComponent<Piece>();
    }
    // Reads each segment's own active flag, so the result does not depend on whether the piece or
    // its parents are active.
    static std::set<std::string> Shown(const LineItem& piece) {
        std::set<std::string> shown;
        for (const char* side : {"LineU", "LineD", "LineL", "LineR"}) {
            if (piece.node()->Find(side)->activeSelf()) shown.insert(side);
        }
        return shown;
    }
    static PointList Path(const std::vector<std::pair<int, int>>& cells) {
        PointList path;
        for (const auto& [x, y] : cells) path.push_back(std::make_shared<Point>(x, y));
        return path;
    }

    std::shared_ptr<GameUI> form;
};

// The fold counts from 1: 13 becomes 3 and 11 becomes 1, while 10 and 20 both give 10 and not 0.
// The folded number is what the cell stores and what names its picture.
TEST_F(TileViewTest, PicturesFoldIntoTheGalleryAndAnEmptyTypeHidesTheTileForGood) {
    struct TypeCase {
        int type;
        int shown;
    };
    const TypeCase cases[] = {{13, 3}, {10, 10}, {1, 1}, {20, 10}, {11, 1}};
    Item* cell = Cell(2, 2);
    for (const TypeCase& picture : cases) {
        SCOPED_TRACE(picture.type);
        cell->SetItemType(TEN_PICTURE_GALLERY, picture.type);
        EXPECT_EQ(cell->itemType, picture.shown);
        EXPECT_EQ(cell->image->node()->name, "img_sport_" + std::to_string(picture.shown));
        ASSERT_NE(cell->image->sprite, nullptr);
        EXPECT_NE(cell->image->sprite->name.find("img_sport_" + std::to_string(picture.shown)), std::string::npos);
    }
    cell->SetItemType(TEN_PICTURE_GALLERY, -1);
    EXPECT_EQ(cell->itemType, -1);
    EXPECT_FALSE(cell->node()->activeSelf());
    // The type is still stored, but setting one does not activate the node again.
    cell->SetItemType(TEN_PICTURE_GALLERY, 4);
    EXPECT_EQ(cell->itemType, 4);
    EXPECT_FALSE(cell->node()->activeSelf()) << "a hidden tile is never shown again";
}

// Each wait of 0.2 s is long enough for the scale to reach its end value, which is why the scales
// can be compared exactly.
TEST_F(TileViewTest, PressingShrinksTheTileAndReleasingRestoresItWhetherOrNotItClicks) {
    Item* cell = Cell(3, 3);
    const Vector2 at = Centre(cell->node());
    events->PushPointer(PointerAction::Down, at.x, at.y);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Scale(cell), Item::SCALE_SMALL);
    events->PushPointer(PointerAction::Up, at.x, at.y);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Scale(cell), Item::SCALE_BIG);
    EXPECT_TRUE(cell->checkMark->activeSelf()) << "the tap selected the tile";

    // Pressed, then released over another tile: no click, but the tile grows back.
    Item* other = Cell(5, 2);
    const Vector2 away = Centre(Cell(7, 5)->node());
    const Vector2 on = Centre(other->node());
    events->PushPointer(PointerAction::Down, on.x, on.y);
    RunFor(0.2f);
    // Move and release are queued without a frame between them, so the tile sees its release while
    // the pointer is already over another one.
    events->PushPointer(PointerAction::Move, away.x, away.y);
    events->PushPointer(PointerAction::Up, away.x, away.y);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Scale(other), Item::SCALE_BIG);
    EXPECT_FALSE(other->checkMark->activeSelf());
    EXPECT_EQ(form->clickList, std::vector<Item*>{cell}) << "only the tap reached the form";
}

// The scale takes half a second down and half a second back, so it is small at 0.5 and 1.5 s and
// full at 1.0 s.
TEST_F(TileViewTest, TheTwinkleLoopsAndStopsAtFullSize) {
    Item* cell = Cell(4, 4);
    cell->HintItem();
    RunFor(0.5f);
    EXPECT_NEAR(Scale(cell), Item::TWINKLE_SCALE, 0.01f);
    RunFor(0.5f);
    EXPECT_NEAR(Scale(cell), 1.0f, 0.01f);
    RunFor(0.5f);
    EXPECT_NEAR(Scale(cell), Item::TWINKLE_SCALE, 0.01f) << "it goes on";
    RunFor(0.25f);
    // Makes sure the twinkle is stopped in the middle of a change; at full size the next check
    // would prove nothing.
    ASSERT_LT(Scale(cell), 0.95f);
    cell->StopTwinkle();
    EXPECT_FLOAT_EQ(Scale(cell), 1.0f);
    // Two seconds are two whole cycles, so a twinkle still running would be back at the reduced
    // scale it had when stopped.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(Scale(cell), 1.0f) << "nothing keeps changing it";
}

// The marks and scales are set by hand on three cells of which only one is in clickList, so
// ResetCard has to go through the whole grid and not just the selection.
TEST_F(TileViewTest, AShuffleClearsEverySelectionMark) {
    for (Item* cell : {Cell(1, 1), Cell(8, 6), Cell(4, 2)}) {
        cell->checkMark->SetActive(true);
        cell->node()->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});
    }
    form->clickList = {Cell(4, 2)};
    form->ResetCard();
    for (const auto& cells : form->itemList) {
        for (const Item* cell : cells) {
            EXPECT_FALSE(cell->checkMark->activeSelf());
            EXPECT_FLOAT_EQ(Scale(cell), 1.0f);
        }
    }
    EXPECT_EQ(form->clickList.size(), 1u) << "the selection itself stays";
}

// The folded type is stored at once, while the tile is still invisible; only the alpha takes time.
TEST_F(TileViewTest, AChangedGalleryFadesInWithItsFoldedPicture) {
    Item* cell = Cell(2, 5);
    cell->itemType = 13;
    cell->ChangeGallery(TEN_PICTURE_GALLERY, 13);
    const CanvasGroup* group = cell->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(cell->itemType, 3);
    // Waits for the longest delay plus the fade, so the result holds whatever delay this tile was
    // given.
    RunFor(Item::FADE_IN_MAX_DELAY + Item::FADE_IN_TIME + 0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Item* ring = Cell(0, 3);
    ring->ChangeGallery(TEN_PICTURE_GALLERY, -1);
    RunFor(1.0f);
    EXPECT_FALSE(ring->node()->activeSelf()) << "hidden cells stay hidden";
}

// A piece shows one segment for the point before it in the path and one for the point after it, so
// an end shows one and an inner point two. The first number is the row, growing downwards: in the
// L, (2,1) has (1,1) above it and (2,2) to its right, hence LineU and LineR.
TEST_F(TileViewTest, PathPiecesShowTheSegmentsTowardsTheirNeighbours) {
    struct PieceCase {
        const char* what;
        std::vector<std::pair<int, int>> path;
        int index;
        std::set<std::string> shown;
    };
    const PieceCase cases[] = {
        {"left of two neighbours", {{2, 2}, {2, 3}}, 0, {"LineR"}},
        {"right of two neighbours", {{2, 2}, {2, 3}}, 1, {"LineL"}},
        {"top end of a column", {{1, 4}, {2, 4}}, 0, {"LineD"}},
        {"corner of an L", {{1, 1}, {2, 1}, {2, 2}}, 1, {"LineU", "LineR"}},
        {"corner turning down", {{3, 3}, {3, 4}, {4, 4}}, 1, {"LineL", "LineD"}},
        {"straight across", {{1, 1}, {1, 2}, {1, 3}}, 1, {"LineL", "LineR"}},
        {"straight down", {{1, 1}, {2, 1}, {3, 1}}, 1, {"LineU", "LineD"}},
    };
    for (const PieceCase& piece : cases) {
        SCOPED_TRACE(piece.what);
        const auto [x, y] = piece.path[piece.index];
        auto* line = PieceOn<LineItem>("TipItem", x, y);
        line->initLine(piece.index, Path(piece.path), static_cast<int>(std::ceil(form->itemSize + 1)), Cell(x, y));
        EXPECT_EQ(Shown(*line), piece.shown);
        EXPECT_EQ(line->item.Get(), Cell(x, y));
    }
}

// The length is half the height in whole numbers plus ten: 101 / 2 is 50, which gives 60.
TEST_F(TileViewTest, SegmentsReachHalfACellAndTenUnitsMore) {
    auto* line = PieceOn<LineItem>("TipItem", 2, 2);
    // Read before initLine, because the check below is that only the length changes and the
    // thickness stays.
    const float thickness = line->node()->Find("LineU")->transform()->sizeDelta().y;
    const int height = static_cast<int>(std::ceil(99.5f + 1.0f));
    ASSERT_EQ(height, 101);
    line->initLine(0, Path({{2, 2}, {2, 3}}), height, Cell(2, 2));
    // All four segments get the new length, although this path shows only the right one.
    for (const char* side : {"LineU", "LineD", "LineL", "LineR"}) {
        EXPECT_EQ(line->node()->Find(side)->transform()->sizeDelta(), (Vector2{60.0f, thickness})) << side;
    }
    // The right segment starts at the centre and runs towards the next cell.
    const auto corners = line->node()->Find("LineR")->transform()->GetWorldCorners();
    // Taking the smaller x finds the left edge whichever of the two corners lies there.
    EXPECT_NEAR(std::min(corners[0].x, corners[2].x), Centre(line->node()).x, 0.01f);
    line->DestroyThis();
    // The removal is looked for only after a frame has passed.
    Tick();
    EXPECT_EQ(form->itemContent->Find("TipItem"), nullptr);
}

// CountStar is a plain function, so that the same function can be named again to remove it, and it
// has to keep its results outside the test. They outlive a test run, so the test clears them
// first.
int starsLanded = 0;
std::vector<double> landingTimes;
void CountStar(const KeyValuesUpdate& kv) {
    // Other news for the game form comes through the same message type and must not count as a
    // landing.
    if (kv.Key() != MyMessage::REFRESH_STAR) return;
    ++starsLanded;
    landingTimes.push_back(Time::time);
}

// The times below follow one star: it pops from nothing past full size, settles at 0.45 s, shows
// its link until 0.5 s and then flies to the counter.
TEST_F(TileViewTest, StarsPopShowTheirLinkWaitAndLandLaterFromLowerRows) {
    starsLanded = 0;
    landingTimes.clear();
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, CountStar);
    const Vector3 counter = AppHelper::FindTheChild(form->root.Get(), "StarNode")->transform()->position();
    const PointList path = Path({{8, 2}, {1, 2}});
    const double start = Time::time;
    auto* low = PieceOn<Star>("StarItem", 8, 2);
    auto* high = PieceOn<Star>("StarItem", 1, 2);
    low->initLine(0, path, 101, counter, Cell(8, 2));
    high->initLine(1, path, 101, counter, Cell(1, 2));
    EXPECT_EQ(Shown(*low), std::set<std::string>{"LineU"});
    const Node* picture = AppHelper::FindTheChild(low->node(), "Star");
    EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 0.0f);
    RunFor(0.3f);
    EXPECT_NEAR(picture->transform()->localScale().x, Star::POP_SCALE, 0.02f);
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(low->node()->Find("LineU")->activeSelf()) << "still on its cell, showing the link";
    RunFor(0.1f);
    EXPECT_TRUE(Shown(*low).empty()) << "flying";
    RunFor(1.0f);
    // Stops the test here if a star is missing, since the lines below index both landing times.
    ASSERT_EQ(starsLanded, 2);
    // 0.5 s on the cell, then 0.5 s plus 0.05 s per row.
    EXPECT_NEAR(landingTimes[0] - start, 0.5 + 0.55, 2 * FRAME);
    // Landing times are in order of arrival, not of creation: row 1 flies 0.55 s and comes first,
    // row 8 flies 0.5 + 8 * 0.05 = 0.9 s.
    EXPECT_NEAR(landingTimes[1] - start, 0.5 + 0.9, 2 * FRAME);
    Tick();
    EXPECT_EQ(form->itemContent->Find("StarItem"), nullptr) << "landed stars are gone";
    // Without this the listener would go on counting in later tests.
    MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, CountStar);
}

}  // namespace
