// The board's zoom and pan: which tile a finger reaches at each zoom and pan, the limits of
// the pan at the board's ring, and the gestures through the event system: a pinch that
// begins on a tile, a one-finger drag, a double tap on empty space, the wheel.
#include "board/BoardFixture.h"

#include "board/BoardZoom.h"
#include "board/Star.h"
#include "platform/widgets/EventSystem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int LEVEL_12_BY_10 = 19;

// On the 1080 x 1920 reference screen the 12 x 10 board's container (1020 x 1224, cells of
// 102) has its centre at (540, 1055); its frame is 1080 x 1320 about the same centre.
constexpr Vector2 BOARD_CENTRE{540.0f, 1055.0f};

class BoardZoomTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Saved().level = -1;
        level = Open(LEVEL_12_BY_10);
        ASSERT_EQ(level->row, 12);
        ASSERT_EQ(level->col, 10);
        zoom = level->boardZoom.Get();
        ASSERT_NE(zoom, nullptr);
    }

    // The cell a tap at `at` selects, or (-1, -1) when it selects none.
    std::pair<int, int> SelectedByTapAt(Vector2 at) {
        level->clickList.clear();
        events->PushPointer(PointerAction::Down, at.x, at.y);
        events->PushPointer(PointerAction::Up, at.x, at.y);
        Tick();
        if (level->clickList.size() != 1) return {-1, -1};
        const Point& pos = *level->clickList[0]->pos;
        return {pos.x, pos.y};
    }

    std::shared_ptr<GameUI> level;
    BoardZoom* zoom = nullptr;
};

TEST_F(BoardZoomTest, ATapSelectsTheTileDrawnUnderTheFingerAtEveryZoomAndPan) {
    struct Case {
        float zoomTo;
        Vector2 around;  // where the zoom is centred, on the screen
        Vector2 panBy;   // then panned by this many screen pixels
        Vector2 finger;
        std::pair<int, int> tile;
    };
    const Vector2 centre = BOARD_CENTRE;
    const std::vector<Case> cases = {
        // 1x: cell (1, 1) has its centre at (540 - 459, 1055 + 561).
        {1.0f, centre, {0, 0}, {81, 1616}, {1, 1}},
        {1.0f, centre, {0, 0}, {540 + 51, 1055 - 51}, {7, 6}},
        // 2x about the centre: board point (51, 51), cell (6, 6), is twice as far out.
        {2.0f, centre, {0, 0}, {540 + 102, 1055 + 102}, {6, 6}},
        {2.0f, centre, {0, 0}, {540 - 102, 1055 - 102}, {7, 5}},
        // Panned right and down: the finger reaches the board a little up and to the left.
        {2.0f, centre, {300, -200}, {540 + 102, 1055 + 102}, {5, 5}},
        // 2.5x about cell (12, 10)'s centre (540 + 459, 1055 - 561): it stays under it.
        {2.5f, {999, 494}, {0, 0}, {999, 494}, {12, 10}},
        // More than 2.5x is 2.5x: a cell further from the centre of the zoom by 255 px.
        {4.0f, {999, 494}, {0, 0}, {999 - 255, 494}, {12, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoomTo << " pan " << c.panBy.x << "," << c.panBy.y);
        zoom->ResetZoom();
        zoom->ZoomAround(c.zoomTo, c.around);
        zoom->PanBy(c.panBy);
        EXPECT_EQ(SelectedByTapAt(c.finger), c.tile);
    }
}

TEST_F(BoardZoomTest, TheBoardNeverPansPastItsRing) {
    zoom->PanBy({400, 400});
    EXPECT_EQ(zoom->pan(), Vector2::zero()) << "no pan at 1x";

    // At 2x the board with its ring (half a cell beyond the container: 1122 x 1326) may
    // move until its ring's edge meets the frame's (1080 x 1320).
    zoom->ZoomAround(2.0f, BOARD_CENTRE);
    zoom->PanBy({5000, 5000});
    EXPECT_NEAR(zoom->pan().x, 2 * 561 - 540, 0.01f);
    EXPECT_NEAR(zoom->pan().y, 2 * 663 - 660, 0.01f);
    zoom->PanBy({-10000, -10000});
    EXPECT_NEAR(zoom->pan().x, -(2 * 561 - 540), 0.01f);
    EXPECT_NEAR(zoom->pan().y, -(2 * 663 - 660), 0.01f);

    // Zooming out from a corner brings the board back inside its limits, and 1x home.
    zoom->ZoomAround(1.2f, {0, 0});
    EXPECT_LE(std::abs(zoom->pan().x), 1.2f * 561 - 540 + 0.01f);
    zoom->ZoomAround(0.5f, {0, 0});
    EXPECT_EQ(zoom->zoom(), 1.0f);
    EXPECT_EQ(zoom->pan(), Vector2::zero());
}

TEST_F(BoardZoomTest, APinchBegunOnATileZoomsWithoutSelectingItAndADragPansWithoutSelecting) {
    // Two fingers 180 px apart across row 6, the first on cell (6, 5), spreading to 360 px.
    const Vector2 midpoint = BOARD_CENTRE + Vector2{0, 51};
    const auto placeFingers = [this, midpoint](PointerAction action, float half) {
        events->PushTouch(action, 7, midpoint.x - half, midpoint.y);
        events->PushTouch(action, 8, midpoint.x + half, midpoint.y);
        Tick();
    };
    // Fingers that only rest are no pinch: the first one's tap selects its tile.
    placeFingers(PointerAction::Down, 90.0f);
    placeFingers(PointerAction::Move, 92.0f);
    placeFingers(PointerAction::Up, 92.0f);
    EXPECT_EQ(zoom->zoom(), 1.0f);
    ASSERT_EQ(level->clickList.size(), 1u);
    EXPECT_EQ(*level->clickList[0]->pos, (Point{6, 5}));
    level->clickList.clear();
    level->AllItemCancleClick();
    Tick(30);

    placeFingers(PointerAction::Down, 90.0f);
    for (int step = 1; step <= 10; ++step) placeFingers(PointerAction::Move, 90.0f + 9.0f * static_cast<float>(step));
    placeFingers(PointerAction::Up, 180.0f);
    Tick(10);
    EXPECT_NEAR(zoom->zoom(), 2.0f, 1e-4f);
    EXPECT_NEAR(zoom->pan().x, 0.0f, 0.01f) << "zoomed about the fingers' midpoint, which stays";
    EXPECT_NEAR(zoom->pan().y, -51.0f, 0.01f);
    EXPECT_TRUE(level->clickList.empty()) << "the tile the pinch began on is not selected";
    EXPECT_EQ(level->itemList[6][5]->node()->transform()->localScale().x, 1.0f) << "nor left pressed";

    // One finger drags the board 150 px left over the tiles and selects nothing.
    Vector2 finger = BOARD_CENTRE + Vector2{51, 51};
    events->PushTouch(PointerAction::Down, 3, finger.x, finger.y);
    Tick();
    for (int step = 0; step < 10; ++step) {
        finger.x -= 15.0f;
        events->PushTouch(PointerAction::Move, 3, finger.x, finger.y);
        Tick();
    }
    events->PushTouch(PointerAction::Up, 3, finger.x, finger.y);
    Tick();
    EXPECT_TRUE(level->clickList.empty());
    EXPECT_NEAR(zoom->pan().x, -150.0f, 0.01f);
    EXPECT_NEAR(zoom->pan().y, -51.0f, 0.01f);

    // A right-button drag pans too, with no press on the tile under it.
    Vector2 button = BOARD_CENTRE;
    events->PushContact(PointerAction::Down, -3, button.x, button.y);
    Tick();
    button.y += 60.0f;
    events->PushContact(PointerAction::Move, -3, button.x, button.y);
    Tick();
    events->PushContact(PointerAction::Up, -3, button.x, button.y);
    Tick();
    EXPECT_NEAR(zoom->pan().y, 9.0f, 0.01f);
    EXPECT_TRUE(level->clickList.empty());

    // The next opening of a level starts at 1x.
    std::shared_ptr<GameUI> again = Open(LEVEL_12_BY_10);
    ASSERT_NE(again->boardZoom.Get(), nullptr);
    EXPECT_EQ(again->boardZoom->zoom(), 1.0f);
    EXPECT_EQ(again->itemContent->transform()->localScale().x, 1.0f);
}

TEST_F(BoardZoomTest, ADoubleTapOnEmptySpaceTogglesTwiceAndTheWheelZoomsAroundThePointer) {
    // Cell (1, 1), its tile removed, is empty board space.
    Item* removed = level->itemList[1][1];
    removed->hasItem = false;
    removed->fly();
    const Vector2 empty{81, 1616};
    EXPECT_EQ(SelectedByTapAt(empty), std::make_pair(-1, -1));
    Tick(30);  // too late for a double tap
    SelectedByTapAt(empty);
    EXPECT_EQ(zoom->zoom(), 1.0f);
    Tick(5);
    SelectedByTapAt(empty);
    EXPECT_EQ(zoom->zoom(), BoardZoom::DOUBLE_TAP_ZOOM) << "zoomed about the tap, which stays over the cell";
    SelectedByTapAt(empty);
    Tick(5);
    SelectedByTapAt(empty);
    EXPECT_EQ(zoom->zoom(), 1.0f);

    // Two notches of the wheel over cell (12, 10) zoom in around it: it stays under the pointer.
    events->PushScroll(999, 494, 2.0f);
    Tick();
    EXPECT_NEAR(zoom->zoom(), BoardZoom::WHEEL_STEP * BoardZoom::WHEEL_STEP, 1e-4f);
    EXPECT_EQ(SelectedByTapAt({999, 494}), std::make_pair(12, 10));
}

TEST_F(BoardZoomTest, AtTwoTimesTheStarsOfARemovalLeaveTheBoardsFrameToReachTheCounter) {
    zoom->ZoomAround(2.0f, BOARD_CENTRE);
    const ItemPair pair = level->canLinkList.at(0);
    pair[0]->OnClickItem();
    pair[1]->OnClickItem();
    const auto starsUnder = [](Node* parent) {
        int stars = 0;
        for (Node* child : parent->Children()) stars += child->GetComponent<Star>() ? 1 : 0;
        return stars;
    };
    Node* board = level->itemContent.Get();
    const int sent = starsUnder(board);
    ASSERT_GE(sent, 2) << "the stars first show the link on the board";
    Tick(36);  // past the stars' half second on the board
    EXPECT_EQ(starsUnder(board), 0);
    EXPECT_EQ(starsUnder(board->parent()), sent) << "out of the frame's cut, flying on";
}

}  // namespace
