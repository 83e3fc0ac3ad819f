// The link finder: the paths it picks on drawn boards, and agreement with an independent
// search on many random boards.
#include "board/GameModel.h"

#include "board/Item.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "support/ReferenceLinkSearch.h"
#include "support/TestBoard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

// Each row gets a line break in front, so a picture in a failure message begins on a line of its
// own and its columns stay aligned.
std::string Show(const Picture& picture) {
    std::string text;
    for (const std::string& line : picture) text += "\n" + line;
    return text;
}

// A point is a turn when the points before and after it share neither x nor y. On 1 1, 2 1, 2 2, 2
// 3 the point 2 1 is a turn and 2 2 is not, as both its neighbours have x 2. The ends are never
// turns, and an empty path gives 0 because the loop compares `i + 1` rather than subtracting from
// an unsigned size.
int Turns(const PointList& path) {
    int turns = 0;
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const bool inLine = (path[i - 1]->x == path[i + 1]->x) || (path[i - 1]->y == path[i + 1]->y);
        if (!inLine) ++turns;
    }
    return turns;
}

// Empty when `path` is a legal link from `a` to `b` as the rules promise it; otherwise what is
// wrong with it.
std::string PathFault(const PointList& path, const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b,
                      const TestBoard& board) {
    // Has to come first, since front() and back() must not be called on an empty path.
    if (path.size() < 2) return "path shorter than two points";
    // Compares pointers, not coordinates: the path must hold the very points the caller passed in.
    if (path.front() != a || path.back() != b) return "path does not start and end with the caller's points";
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < path.size(); ++i) {
        const Point& p = *path[i];
        if (!seen.insert({p.x, p.y}).second) return fmt::format("cell {} {} passed twice", p.x, p.y);
        if (i > 0) {
            const Point& previous = *path[i - 1];
            // The two distances must add up to 1, which rules out gaps as well as diagonal steps,
            // whose sum is 2.
            if (std::abs(p.x - previous.x) + std::abs(p.y - previous.y) != 1) {
                return fmt::format("{} {} does not neighbour {} {}", previous.x, previous.y, p.x, p.y);
            }
        }
        // The ends are the tiles themselves and have no point on one side, so the checks below
        // apply only to the cells between.
        if (i == 0 || i + 1 == path.size()) continue;
        const Item* cell = board.At(p.x, p.y);
        if (cell->hasItem) return fmt::format("path runs through the tile at {} {}", p.x, p.y);
        // The rule for points between the ends: a straight cell is passed through its own `pos`,
        // while a corner must be a separate point with the same coordinates. The pointer
        // comparison tells the two apart.
        const bool corner = path[i - 1]->x != path[i + 1]->x && path[i - 1]->y != path[i + 1]->y;
        if (corner && path[i] == cell->pos) return fmt::format("corner {} {} is the cell's own point", p.x, p.y);
        if (!corner && path[i] != cell->pos) return fmt::format("{} {} is not the cell's own point", p.x, p.y);
    }
    if (Turns(path) > 2) return fmt::format("{} turns", Turns(path));
    return "";
}

// Leaves out both ends so that the two tiles stay readable. x selects the row and y the character
// in it; an empty path gives the picture back unchanged.
Picture DrawPath(const Picture& picture, const PointList& path) {
    Picture drawn = picture;
    for (size_t i = 1; i + 1 < path.size(); ++i) drawn[path[i]->x][path[i]->y] = '*';
    return drawn;
}

// Returns the own point of the first tile drawn with `mark`, searching list by list, or null when
// there is none. The cell's picture type is compared with the character itself, and cells without
// a tile are passed over.
std::shared_ptr<Point> Find(const TestBoard& board, char mark) {
    for (const auto& cells : board.itemList()) {
        for (const Item* cell : cells) {
            if (cell->hasItem && cell->itemType == mark) return cell->pos;
        }
    }
    return nullptr;
}

// The engine belongs to the fixture, so it is made before the boards that the tests build as local
// variables and outlives them.
class GameModelTest : public ::testing::Test {
protected:
    Engine engine;
};

// The outermost rows and columns of a drawing are the ring: they hold no tile, but a link may run
// through them. Both pictures must have the same size, as they are compared as text.
struct LinkCase {
    const char* name;
    Picture board;     // 'A' is the first argument, 'B' the second, '#' other tiles
    Picture expected;  // the board with the cells between the ends marked '*'; empty: no link
};

// Where several links are open, a case fixes which one wins. With tiles at 1 1 and 3 3 on a free
// board both corners would do, and the one at 3 1 is expected. In the case with a column on the
// left, five cells through column 1 win over three through column 3; with the tiles swapped, the
// three-cell link is expected, so the order of the arguments matters.
const LinkCase LINK_CASES[] = {
    {"neighbours in a row", {"....", ".AB.", ".##.", "...."}, {"....", ".AB.", ".##.", "...."}},
    {"neighbours in a column", {"....", ".A#.", ".B#.", "...."}, {"....", ".A#.", ".B#.", "...."}},
    {"straight along a row", {"......", ".A..B.", ".####.", "......"}, {"......", ".A**B.", ".####.", "......"}},
    {"straight along a column", {"....", ".A#.", "..#.", ".B#.", "...."}, {"....", ".A#.", ".*#.", ".B#.", "...."}},
    {"U through the nearest clear row above",
     {".....", ".....", ".A#B.", ".....", "....."},
     {".....", ".***.", ".A#B.", ".....", "....."}},
    {"U through the ring when no row above is clear, though a row below is",
     {".....", "..#..", ".A#B.", ".....", "....."},
     {".***.", ".*#*.", ".A#B.", ".....", "....."}},
    {"one turn through the corner in the first tile's column",
     {".....", ".A...", ".....", "...B.", "....."},
     {".....", ".A...", ".*...", ".**B.", "....."}},
    {"one turn through the corner in the first tile's row when the other leg is blocked",
     {".....", ".A...", ".#...", "...B.", "....."},
     {".....", ".A**.", ".#.*.", "...B.", "....."}},
    {"two turns: a column on the left beats a shorter one on the right",
     {".......", "..A.#..", "..#....", "....B..", "......."},
     {".......", ".*A.#..", ".*#....", ".***B..", "......."}},
    {"two turns: the same pair swapped starts its sweeps from the other tile",
     {".......", "..B.#..", "..#....", "....A..", "......."},
     {".......", "..B*#..", "..#*...", "...*A..", "......."}},
    {"two turns: a middle column beats an equally short middle row",
     {".....", ".A.#.", ".....", ".#.B.", "....."},
     {".....", ".A*#.", "..*..", ".#*B.", "....."}},
    {"diagonal pair of a full two by two board", {"....", ".A#.", ".#B.", "...."}, {}},
};

TEST_F(GameModelTest, PicksThePathOfTheFirstShapeAndCandidateThatFits) {
    for (const LinkCase& linkCase : LINK_CASES) {
        SCOPED_TRACE(linkCase.name);
        TestBoard board(linkCase.board);
        const auto a = Find(board, 'A');
        const auto b = Find(board, 'B');
        const PointList path = GameModel::CheckLink(a, b, board.itemList());
        if (linkCase.expected.empty()) {
            EXPECT_TRUE(path.empty()) << Show(DrawPath(linkCase.board, path));
            continue;
        }
        // Both checks are needed: the drawing shows which cells are used, but not their order or
        // whether a corner is a separate point.
        EXPECT_EQ(PathFault(path, a, b, board), "");
        EXPECT_EQ(Show(DrawPath(linkCase.board, path)), Show(linkCase.expected));
    }
}

TEST_F(GameModelTest, SameCellTwiceHasNoLink) {
    TestBoard board({"....", ".A..", "....", "...."});
    const auto a = Find(board, 'A');
    EXPECT_TRUE(GameModel::CheckLink(a, a, board.itemList()).empty());
    // A new point with the coordinates of A's cell must be refused too, so sameness has to be
    // judged by position and not by pointer.
    EXPECT_TRUE(GameModel::CheckLink(a, std::make_shared<Point>(1, 1), board.itemList()).empty());
}

// Random boards from 2 x 2 to 12 x 8 of every density: for every ordered pair of tiles the
// rules find a path exactly when the reference does, and every path they return is legal.
TEST_F(GameModelTest, AgreesWithAReferenceSearchOnRandomBoards) {
    // A fixed seed repeats the same boards in each run with the same standard library, so a
    // reported fault can be reproduced.
    std::mt19937 random(20240611u);
    int linked = 0;
    int unlinked = 0;
    int twoTurnPaths = 0;
    for (int round = 0; round < 400; ++round) {
        const int row = std::uniform_int_distribution<int>(2, 12)(random);
        const int col = std::uniform_int_distribution<int>(2, 8)(random);
        const double density = std::uniform_real_distribution<double>(0.15, 1.0)(random);
        // Two more rows and columns than the playing area make the ring; the loops below fill only
        // 1 to `row` and 1 to `col`, so it stays empty.
        Picture picture(row + 2, std::string(col + 2, '.'));
        for (int x = 1; x <= row; ++x) {
            for (int y = 1; y <= col; ++y) {
                if (std::bernoulli_distribution(density)(random)) picture[x][y] = '#';
            }
        }
        TestBoard board(picture);
        const ReferenceLinkSearch reference(picture);
        std::vector<std::shared_ptr<Point>> tiles;
        for (const auto& cells : board.itemList()) {
            for (const Item* cell : cells) {
                if (cell->hasItem) tiles.push_back(cell->pos);
            }
        }
        bool faultSeen = false;
        // Each pair is tried in both orders, since the search may take another path from the other
        // tile. After the first fault the remaining pairs of this board are skipped, so a broken
        // rule gives one report per board and not thousands.
        for (const auto& a : tiles) {
            for (const auto& b : tiles) {
                if (a == b || faultSeen) continue;
                const PointList path = GameModel::CheckLink(a, b, board.itemList());
                const bool expected = reference.HasLink(a->x, a->y, b->x, b->y);
                // The text stays empty in two cases: neither search finds a link, or both do and
                // the path is legal. A link found by only one of them is a fault in itself, and a
                // path the reference does not know is not examined further.
                const std::string fault = path.empty() ? (expected ? "no path, but the reference finds one" : "")
                                                       : (expected ? PathFault(path, a, b, board)
                                                                   : "a path the reference does not find");
                if (!fault.empty()) {
                    ADD_FAILURE() << fault << " from " << a->x << " " << a->y << " to " << b->x << " " << b->y
                                  << Show(DrawPath(picture, path));
                    faultSeen = true;
                }
                (path.empty() ? unlinked : linked) += 1;
                // An unlinked pair has an empty path with 0 turns, so it never counts here.
                if (Turns(path) == 2) ++twoTurnPaths;
            }
        }
    }
    // The boards must exercise both answers and the longest shape.
    EXPECT_GT(linked, 1000);
    EXPECT_GT(unlinked, 1000);
    EXPECT_GT(twoTurnPaths, 1000);
}

// Clears the two tiles one at a time: a single remaining tile must still keep the board
// unfinished.
TEST_F(GameModelTest, IsFinishOnceNoCellHoldsATile) {
    TestBoard board({".....", ".ab..", ".....", "....."});
    EXPECT_FALSE(GameModel::IsFinish(board.itemList()));
    board.At(1, 1)->hasItem = false;
    EXPECT_FALSE(GameModel::IsFinish(board.itemList()));
    board.At(1, 2)->hasItem = false;
    EXPECT_TRUE(GameModel::IsFinish(board.itemList()));
}

TEST_F(GameModelTest, DebugListLogsEachPointAsRowBlankColumn) {
    TestBoard board({".....", ".A...", "...B.", "....."});
    // The sink has to exist before debugList runs in order to catch its lines. The link from 1 1
    // to 2 3 turns at 2 1, and both ends are logged with the cells between, which makes four
    // lines.
    CapturingLogSink sink;
    GameModel::debugList(GameModel::CheckLink(Find(board, 'A'), Find(board, 'B'), board.itemList()));
    std::vector<std::string> lines;
    for (const LogEntry& entry : sink.Entries()) lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 1", "2 1", "2 2", "2 3"}));
}

}  // namespace
