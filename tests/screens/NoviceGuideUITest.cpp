// The first-play tutorial's demonstration as the player sees it after each step: the linked
// pair shows one picture, and its line runs from the middle of one tile to the middle of the
// other through as many turns as the step teaches, the forbidden one included.
#include "screens/NoviceGuideUI.h"

#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

class NoviceGuideUITest : public GameFixture {
protected:
    struct Point2 {
        float x;
        float y;
    };

    Node* At(const std::string& path) const { return AppHelper::FindTheChild(tutorial->root.Get(), path); }
    static Point2 Middle(const Node* node) {
        const auto corners = node->transform()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static float Distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    std::string PictureOf(const std::string& tile) const {
        const Image* picture = AppHelper::GetTheChildComponent<Image>(At(tile), "Image");
        return picture && picture->sprite ? picture->sprite->name : "";
    }

    // Follows the segments below `path` in order from the middle of tile `from`: each must
    // start where the last ended and the last must end in the middle of tile `to`. Gives the
    // turns taken, or -1 with a failure when the line comes apart.
    int TurnsOfLine(const std::string& path, const std::string& from, const std::string& to) const {
        const Node* line = At(path);
        if (!line || !line->activeInHierarchy()) {
            ADD_FAILURE() << path << " does not show";
            return -1;
        }
        const float slack = 1.5f;
        Point2 here = Middle(At(from));
        int turns = 0;
        bool lastAcross = false;
        for (int k = 0; k < line->childCount(); ++k) {
            const Node* segment = line->GetChild(k);
            const auto corners = segment->transform()->GetWorldCorners();
            const float width = corners[2].x - corners[0].x;
            const float height = corners[2].y - corners[0].y;
            // A bar drawn along its length, half its thickness past each end, so that two bars
            // meet square at a turn.
            const bool across = width >= height;
            const Point2 centre = Middle(segment);
            const float half = (across ? width - height : height - width) / 2;
            const Point2 a = across ? Point2{centre.x - half, centre.y} : Point2{centre.x, centre.y - half};
            const Point2 b = across ? Point2{centre.x + half, centre.y} : Point2{centre.x, centre.y + half};
            if (Distance(a, here) <= slack) {
                here = b;
            } else if (Distance(b, here) <= slack) {
                here = a;
            } else {
                ADD_FAILURE() << path << ": " << segment->name << " does not start where the line got to (" << here.x
                              << ", " << here.y << ")";
                return -1;
            }
            if (k > 0 && across != lastAcross) ++turns;
            lastAcross = across;
        }
        EXPECT_LE(Distance(here, Middle(At(to))), slack) << path << " ends off the middle of " << to;
        return turns;
    }

    void SetUp() override {
        GameFixture::SetUp();
        tutorial = NoviceGuideUI::Create();
        ASSERT_TRUE(tutorial->root);
    }

    std::shared_ptr<NoviceGuideUI> tutorial;
};

TEST_F(NoviceGuideUITest, EachStepJoinsTwoTilesOfOnePictureFromMiddleToMiddleAndTheLinkedPairTakesNoMoreTaps) {
    struct Line {
        const char* path;
        const char* from;
        const char* to;
        int turns;
    };
    struct Step {
        const char* tap;
        std::vector<Line> lines;
    };
    const Step steps[] = {
        {"Step1/Item2", {{"Step1/Path", "Step1/Item2", "Step1/Item3", 0}}},
        {"Step2/Item4", {{"Step2/Path", "Step2/Item1", "Step2/Item4", 1}, {"Step3/BadPath", "Step3/BadA", "Step3/BadB", 3}}},
        {"Step3/Item3", {{"Step3/Path", "Step3/Item2", "Step3/Item3", 2}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        TapOn(tutorial, step.tap);
        Tick(60);  // the lines grow to their length
        for (const Line& line : step.lines) {
            SCOPED_TRACE(line.path);
            for (const char* tile : {line.from, line.to}) {
                EXPECT_TRUE(At(std::string(tile) + "/Image")->activeInHierarchy()) << tile << " stays in view";
            }
            EXPECT_FALSE(PictureOf(line.from).empty());
            EXPECT_EQ(PictureOf(line.from), PictureOf(line.to)) << "a pair shows one picture";
            EXPECT_EQ(TurnsOfLine(line.path, line.from, line.to), line.turns);
        }
    }
    EXPECT_TRUE(At("ErrTipLabel")->activeInHierarchy()) << "the forbidden third turn is explained";

    // The linked tiles stay in view, but another tap on them does not move the tutorial on.
    for (const char* linked : {"Step1/Item3", "Step2/Item1", "Step3/Item2"}) {
        TapOn(tutorial, linked);
        EXPECT_EQ(tutorial->state, 3) << linked;
    }
}

}  // namespace
