// GalleryModel: ownership and selection rebuilt from the record, the minimum selection,
// unlocking, the random pick and picture names.
#include "ProgressFixture.h"

#include "platform/engine/Random.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class GalleryModelTest : public ProgressFixture {
protected:
    // Starts on a record owning `owned` and selecting `selected`, with "minGalleryCount" `min`
    // and no default galleries, so migration leaves the lists as given.
    void StartOwning(std::vector<int> owned, std::vector<int> selected, int min) {
        // The doubled braces are fmt escapes for literal ones, so a `min` of 3 gives
        // {"defaultGallery": [], "minGalleryCount": 3}.
        SetCommon(fmt::format(R"({{"defaultGallery": [], "minGalleryCount": {}}})", min));
        Save record;
        record.name = "player";
        record.galleryIds = std::move(owned);
        record.currentGalleryIds = std::move(selected);
        // The record is handed over as JSON text, so the lists go through parsing as a stored one
        // would.
        StartWith(JsonMapper::ToText(record));
    }

    // Keeps row order and duplicates, so comparing the result also checks the order of the rows.
    static std::vector<int> Ids(const std::vector<GalleryData>& rows) {
        std::vector<int> ids;
        for (const GalleryData& row : rows) ids.push_back(row.id);
        return ids;
    }
};

// Id 99 has no table row, so it drops out of both lists and counts as neither owned nor used,
// although the record names it.
TEST_F(GalleryModelTest, ListsAreTableRowsOfTheRecordsIdsInTableOrder) {
    StartOwning({6, 99, 2, 4}, {4, 99, 2}, 0);
    EXPECT_EQ(GalleryModel::galleryData.size(), 8u);
    EXPECT_EQ(Ids(GalleryModel::alreadyGalleryData), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(Ids(GalleryModel::currentGalleryData), (std::vector<int>{2, 4}));
    EXPECT_FALSE(GalleryModel::HaveThisGallery(99));
    EXPECT_FALSE(GalleryModel::GalleryUsed(99));
    EXPECT_TRUE(GalleryModel::HaveThisGallery(6));
    EXPECT_FALSE(GalleryModel::GalleryUsed(6));
}

TEST_F(GalleryModelTest, UnloadKeepsAtLeastTheMinimumSelected) {
    StartOwning({1, 2, 3, 4}, {1, 2, 3}, 3);
    // Three are selected and the minimum is three, so removing one is refused and the record stays
    // as it was.
    EXPECT_FALSE(GalleryModel::UnloadGallery(2));
    EXPECT_EQ(SaveModel::player->currentGalleryIds, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(GalleryModel::GalleryUsed(2));

    // A fourth selection makes room: {1, 2, 3, 4} without 2 is still three long. The change must
    // show in the live record, the stored one and the model's rows alike, while ownership of 2
    // remains.
    GalleryModel::UseGallery(4);
    EXPECT_TRUE(GalleryModel::UnloadGallery(2));
    EXPECT_EQ(SaveModel::player->currentGalleryIds, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(StoredRecord().currentGalleryIds, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Ids(GalleryModel::currentGalleryData), (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(GalleryModel::GalleryUsed(2));
    EXPECT_TRUE(GalleryModel::HaveThisGallery(2));
}

TEST_F(GalleryModelTest, UnloadOfAnOwnedUnselectedGalleryIsAllowedAndChangesNothing) {
    StartOwning({1, 2, 3, 4, 5}, {1, 2, 3}, 2);
    // The result tells whether the gallery may be unselected, not whether something changed, so an
    // owned one that was not selected gives true.
    EXPECT_TRUE(GalleryModel::UnloadGallery(5));
    EXPECT_EQ(SaveModel::player->currentGalleryIds, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(GalleryModel::UnloadGallery(7)); // not owned
}

TEST_F(GalleryModelTest, UseSelectsOnlyOwnedGalleriesNotYetSelected) {
    StartOwning({1, 2, 5}, {2}, 0);
    GalleryModel::UseGallery(7); // not owned
    GalleryModel::UseGallery(2); // already selected
    EXPECT_EQ(SaveModel::player->currentGalleryIds, (std::vector<int>{2}));

    GalleryModel::UseGallery(5);
    GalleryModel::UseGallery(1);
    // The record appends ids in the order they were selected, whereas the model's rows below
    // follow the table.
    EXPECT_EQ(SaveModel::player->currentGalleryIds, (std::vector<int>{2, 5, 1}));
    EXPECT_EQ(StoredRecord().currentGalleryIds, (std::vector<int>{2, 5, 1}));
    EXPECT_EQ(Ids(GalleryModel::currentGalleryData), (std::vector<int>{1, 2, 5}));
}

TEST_F(GalleryModelTest, UnlockOwnsSelectsAndStores) {
    // Runs on the fixture's own starting record, which owns 1, 2 and 3 and selects 1 and 2, so 7
    // is appended to both lists.
    SaveModel::DeSerialize();
    GalleryModel::UnlockGallery(7);
    EXPECT_TRUE(GalleryModel::HaveThisGallery(7));
    EXPECT_TRUE(GalleryModel::GalleryUsed(7));
    Save stored = StoredRecord();
    EXPECT_EQ(stored.galleryIds, (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(stored.currentGalleryIds, (std::vector<int>{1, 2, 7}));
}

TEST_F(GalleryModelTest, RandomGalleryIsDrawnFromTheSelectedOnes) {
    StartOwning({1, 2, 3, 4, 5}, {5, 2, 4}, 0);
    // A fixed seed makes the draws repeatable, and 200 of them leave practically no chance of
    // missing one of three ids. Comparing sets catches both a missing id and one that is not
    // selected.
    Random::InitState(7);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(GalleryModel::GetRandomGallery());
    EXPECT_EQ(drawn, (std::set<int>{2, 4, 5}));

    StartOwning({1}, {}, 0);
    // With nothing selected there is no id to draw, so the result is -1 along with a logged error.
    EXPECT_EQ(GalleryModel::GetRandomGallery(), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no gallery is selected"));
}

TEST_F(GalleryModelTest, PictureNamesFoldTheTypeIntoTheGallery) {
    SaveModel::DeSerialize();
    struct Case {
        int galleryId, type;
        const char* expectedName;
        int expectedType;
    };
    // Types count from 1 and wrap at the gallery's number of pictures. Gallery 1 has ten, so 10
    // stays 10, 11 becomes 1 and 13 becomes 3. Type -1 gives an empty cell for a known gallery and
    // for the missing 99.
    const Case cases[] = {
        {1, -1, "", -1}, {1, 1, "img_fruit_1", 1}, {1, 10, "img_fruit_10", 10}, {1, 11, "img_fruit_1", 1},
        {1, 13, "img_fruit_3", 3}, {3, 25, "img_sweet_1", 1}, {99, -1, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.galleryId << "/" << c.type);
        // Starts at 0, which is no expected result, so the check shows that the call wrote the
        // value, -1 included.
        int itemType = 0;
        EXPECT_EQ(GalleryModel::GetImgByType(c.galleryId, c.type, itemType), c.expectedName);
        EXPECT_EQ(itemType, c.expectedType);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    // A gallery missing from the table, or one without pictures, gives an empty cell.
    for (int galleryId : {99, 8}) {
        int itemType = 0;
        EXPECT_EQ(GalleryModel::GetImgByType(galleryId, 4, itemType), "");
        EXPECT_EQ(itemType, -1);
    }
    // Counts over the whole test: one error for each of the two failing galleries, and none from
    // the table of cases above.
    EXPECT_EQ(log.Count(LogLevel::Error, "GalleryModel.GetImgByType"), 2);
}

TEST_F(GalleryModelTest, GalleryByIdIsTheTableRowOrNone) {
    SaveModel::DeSerialize();
    std::optional<GalleryData> sweet = GalleryModel::GetGalleryById(3);
    // Stops the test here if the row is missing, since the next lines dereference the optional.
    ASSERT_TRUE(sweet);
    EXPECT_EQ(sweet->imgName, "sweet");
    EXPECT_EQ(sweet->gold, 500);
    EXPECT_FALSE(GalleryModel::GetGalleryById(42));
}

} // namespace
