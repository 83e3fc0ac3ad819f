// The gallery pop-up over a table of five sets (tests/fixtures/gallery): entries in table
// order with their marks, the price colour and the purchase at 499 and 500 gold, the kept
// minimum of selected sets, the advertisement unlock offline, a locked entry tapped, and the
// gold label and prices that follow the stored gold.
#include "screens/GalleryUI.h"

#include "MenuFormsFixture.h"
#include "platform/engine/Application.h"
#include "platform/widgets/Image.h"
#include "progress/GalleryModel.h"
#include "screens/HintUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Ids in the fixture's table: set 4 costs 500 gold and set 5 is unlocked by an advertisement. Sets
// 1, 2 and 3 are selected from the start.
constexpr int GOLD_SET = 4;
constexpr int AD_SET = 5;

class GalleryUITest : public MenuFormsFixture {
protected:
    std::vector<std::filesystem::path> FrontFolders() const override {
        return {std::string(QUORVANE_FIXTURES) + "/gallery"};
    }
    void SetUp() override {
        // The base goes first, so that nothing it sets up can replace the hook assigned below.
        MenuFormsFixture::SetUp();
        // Counted here: the shortage pop-up of its own would stack over the gallery.
        SaveModel::openGoldShortagePopup = [this] { ++shortagePopups; };
    }

    // The ad facade over its stand-ins, with a rewarded advertisement loaded by the end.
    void StartAdvertising() {
        StartServices(ServiceSettings::Load());
        Tick(5 * 60);
    }
    bool AdOnScreen() const {
        for (Node* root : engine.AllRoots()) {
            // A root marked for destruction can still be in the list, but no longer counts as
            // showing.
            if (root->name == "AdOverlay" && !root->IsPendingDestroy()) return true;
        }
        return false;
    }

    std::shared_ptr<GalleryUI> Open() {
        auto form = GalleryUI::Create();
        // One frame passes before the form is handed out, so callers see it after its first
        // update.
        Tick();
        return form;
    }
    // The entry of the set `id`: the Content's children follow the table.
    Node* Entry(const std::shared_ptr<GalleryUI>& form, int id) {
        Node* content = Child(form, "Content");
        const auto& table = GalleryModel::galleryData;
        // The position in the table is used as the child index, which holds as long as the form
        // makes one child for each row in table order. The listing test checks that order through
        // the titles.
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].id == id) return content->Children()[i];
        }
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and a null pointer returned.
        ADD_FAILURE() << "no set " << id;
        return nullptr;
    }
    // Scrolls the list until the entry's top meets the list's top (or the list's end), then
    // taps `path` below it ("" for the entry itself).
    void TapEntry(const std::shared_ptr<GalleryUI>& form, int id, const std::string& path) {
        Node* entry = Entry(form, id);
        Node* content = Child(form, "Content");
        Node* window = Child(form, "Scroll");
        // Corner 1 is the top left one. With the list's top at y 800 and the entry's at 300 the
        // gap is 500, and raising the content by 500 brings the two together. An entry above the
        // top gives a negative gap and moves the content down.
        const float gap = window->transform()->GetWorldCorners()[1].y - entry->transform()->GetWorldCorners()[1].y;
        const Vector2 at = content->transform()->anchoredPosition();
        content->transform()->SetAnchoredPosition({at.x, at.y + gap});
        // The scrolled list gets a frame to settle before the tap is aimed at the target.
        Tick();
        TapOn(path.empty() ? entry : AppHelper::FindTheChild(entry, path));
    }
    static Color PriceColour(Node* entry) {
        return AppHelper::GetTheChildComponent<Text>(entry, "PayBtn/Value")->color;
    }

    int shortagePopups = 0;
};

TEST_F(GalleryUITest, ListsEverySetInTableOrderWithItsPreviewsMarksAndButtons) {
    auto form = Open();
    EXPECT_EQ(TextOf(form->root.Get(), "HintText"), "Unlock more pictures");
    EXPECT_EQ(TextOf(form->root.Get(), "Gold/Text"), "300");
    const std::vector<Node*> entries = Child(form, "Content")->Children();
    ASSERT_EQ(entries.size(), 5u);
    std::vector<std::string> titles;
    for (Node* entry : entries) titles.push_back(TextOf(entry, "Title"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Sport", "Vehicles", "Fruit", "Animals", "Sweets"}));

    struct Expected {
        int id;
        bool locked, choose, unlock, owned, ad, pay;
    };
    // Set 4 is locked and offers just the price button, set 5 is locked and offers just the
    // advertisement button. Set 1 is owned and selected, so it has no masks and shows the Choose
    // mark instead of Unlock.
    for (const Expected& e : {Expected{GOLD_SET, true, false, false, false, false, true},
                              Expected{AD_SET, true, false, false, false, true, false},
                              Expected{1, false, true, false, true, false, false}}) {
        SCOPED_TRACE(e.id);
        Node* entry = Entry(form, e.id);
        for (int n = 1; n <= GalleryUI::PREVIEW_COUNT; ++n) {
            const std::string preview = "ItemGroup/Item" + std::to_string(n);
            EXPECT_EQ(Shown(entry, preview + "/Mask"), e.locked);
            const Image* picture = AppHelper::GetTheChildComponent<Image>(entry, preview + "/Bg/Image");
            ASSERT_TRUE(picture && picture->sprite);
            // Preview numbers start at 1, and the sprite name joins the set's imgName with that
            // number.
            EXPECT_EQ(picture->sprite->name, "img_" + GalleryModel::GetGalleryById(e.id)->imgName + "_" + std::to_string(n));
        }
        EXPECT_EQ(Shown(entry, "Choose"), e.choose);
        EXPECT_EQ(Shown(entry, "Unlock"), e.unlock);
        EXPECT_EQ(Shown(entry, "ButtonGroup/UnlockBtn"), e.owned);
        EXPECT_EQ(Shown(entry, "ButtonGroup/AdBtn"), e.ad);
        EXPECT_EQ(Shown(entry, "ButtonGroup/PayBtn"), e.pay);
    }
    EXPECT_EQ(TextOf(Entry(form, GOLD_SET), "PayBtn/Value"), "500");
}

TEST_F(GalleryUITest, A500GoldSetWith499IsRedAndNotBoughtWith500ItIsBoughtLeaving0) {
    SaveModel::GetPlayer().gold = 499;
    auto poor = Open();
    EXPECT_EQ(PriceColour(Entry(poor, GOLD_SET)), (Color{1, 0, 0, 1}));
    TapEntry(poor, GOLD_SET, "PayBtn");
    EXPECT_EQ(shortagePopups, 1);
    EXPECT_EQ(SaveModel::GetPlayer().gold, 499);
    EXPECT_FALSE(GalleryModel::HaveThisGallery(GOLD_SET));
    EXPECT_TRUE(Shown(Entry(poor, GOLD_SET), "ButtonGroup/PayBtn"));
    // Gold credited while the form is open (an advertisement's reward over it): the label and
    // the price colour follow in that frame.
    SaveModel::AddGold(1, false);
    Tick();
    EXPECT_EQ(TextOf(poor->root.Get(), "Gold/Text"), "500");
    EXPECT_EQ(PriceColour(Entry(poor, GOLD_SET)), (Color{1, 1, 1, 1}));
    poor->Close();
    Tick();

    auto rich = Open();
    EXPECT_EQ(PriceColour(Entry(rich, GOLD_SET)), (Color{1, 1, 1, 1}));
    TapEntry(rich, GOLD_SET, "PayBtn");
    EXPECT_EQ(shortagePopups, 1);
    EXPECT_EQ(SaveModel::GetPlayer().gold, 0);
    EXPECT_TRUE(GalleryModel::HaveThisGallery(GOLD_SET));
    EXPECT_TRUE(GalleryModel::GalleryUsed(GOLD_SET));
    Node* bought = Entry(rich, GOLD_SET);
    EXPECT_FALSE(Shown(bought, "ButtonGroup/PayBtn"));
    EXPECT_TRUE(Shown(bought, "ButtonGroup/UnlockBtn"));
    EXPECT_TRUE(Shown(bought, "Choose"));
    EXPECT_FALSE(Shown(bought, "ItemGroup/Item3/Mask"));
    EXPECT_EQ(TextOf(rich->root.Get(), "Gold/Text"), "0") << "the label follows the purchase at once";
    rich->Close();
    Tick();

    EXPECT_EQ(TextOf(Open()->root.Get(), "Gold/Text"), "0");
}

// A kill at any instant of the purchase leaves the gold and the set both as before or both
// as bought: each state written to disk holds either.
TEST_F(GalleryUITest, APurchaseIsOneWriteOfTheGoldAndTheSet) {
    SaveModel::GetPlayer().gold = 500;
    SaveModel::ForceStorageSave();
    RecordWrites();
    TapEntry(Open(), GOLD_SET, "PayBtn");
    const std::vector<Save> written = RecordingStorage::PlayersWritten(writes);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back().gold, 0);
    for (const Save& player : written) {
        const bool owned = std::find(player.galleryIds.begin(), player.galleryIds.end(), GOLD_SET) != player.galleryIds.end();
        EXPECT_EQ(player.gold, owned ? 0 : 500) << "gold and ownership written apart";
    }
}

TEST_F(GalleryUITest, TheMinimumOfSelectedSetsIsKeptWithTheHintAndTogglingAboveItWorksOncePerTap) {
    auto form = Open();
    // Three sets are selected and the minimum is three, so taking one away must be refused.
    ASSERT_EQ(SaveModel::GetPlayer().currentGalleryIds, (std::vector<int>{1, 2, 3}));
    TapEntry(form, 1, "");
    EXPECT_EQ(ShownHint(), "At least 3 atlases need to be selected");
    // The seconds are turned into frames; the two extra ones make up for the fraction that the
    // cast cuts off.
    Tick(static_cast<int>(HintUI::SHOW_SECONDS / FRAME) + 2);
    ASSERT_EQ(ShownHint(), "") << "the hint closes by itself";
    EXPECT_TRUE(GalleryModel::GalleryUsed(1));
    EXPECT_TRUE(Shown(Entry(form, 1), "Choose"));

    // Unlocking also selects the set. With four selected, one can be dropped without falling below
    // three.
    GalleryModel::UnlockGallery(GOLD_SET);
    // Taps the title this time: a tap on a child of the entry has to act like one on the entry
    // itself.
    TapEntry(form, 1, "Title");
    EXPECT_FALSE(GalleryModel::GalleryUsed(1));
    EXPECT_FALSE(Shown(Entry(form, 1), "Choose"));
    EXPECT_TRUE(Shown(Entry(form, 1), "Unlock"));
    // Each tap refilled the entry; a doubled action would select and deselect again.
    TapEntry(form, 1, "");
    EXPECT_TRUE(GalleryModel::GalleryUsed(1));
    EXPECT_TRUE(Shown(Entry(form, 1), "Choose"));
    EXPECT_EQ(ShownHint(), "") << "no refusal, no hint";
    // Three taps on this set leave a single event, so not every tap is reported as a choice.
    EXPECT_EQ(Events("chooseatlas"), (std::vector<Parameters>{{{"name", "Fruit"}}}));
}

TEST_F(GalleryUITest, AnAdvertisementSetIsUnlockedOnlineWithoutWaitingForTheAdvertisement) {
    StartAdvertising();
    auto form = Open();
    TapEntry(form, AD_SET, "AdBtn");
    // The advertisement is still on the screen while the two checks below already find the set
    // owned and selected.
    EXPECT_TRUE(AdOnScreen());
    EXPECT_TRUE(GalleryModel::HaveThisGallery(AD_SET));
    EXPECT_TRUE(GalleryModel::GalleryUsed(AD_SET));
}

TEST_F(GalleryUITest, AnAdvertisementSetIsUnlockedOfflineWithNothingPaid) {
    StartAdvertising();
    // Set after the advertisement has loaded, so the missing network is what keeps it from
    // showing, not the lack of an advertisement.
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    auto form = Open();
    TapEntry(form, AD_SET, "AdBtn");
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(GalleryModel::HaveThisGallery(AD_SET));
    EXPECT_TRUE(GalleryModel::GalleryUsed(AD_SET));
    EXPECT_EQ(SaveModel::GetPlayer().gold, 300);
    // The open entry has to show the new state without being opened again.
    Node* entry = Entry(form, AD_SET);
    EXPECT_FALSE(Shown(entry, "ButtonGroup/AdBtn"));
    EXPECT_TRUE(Shown(entry, "Choose"));
    EXPECT_FALSE(Shown(entry, "ItemGroup/Item1/Mask"));
}

TEST_F(GalleryUITest, ALockedEntryTappedLogsTheChoiceAndSelectsNothing) {
    auto form = Open();
    TapEntry(form, GOLD_SET, "Title");
    // A tap on a locked set is reported as a choice even though the selection does not change.
    EXPECT_EQ(Events("chooseatlas"), (std::vector<Parameters>{{{"name", "Sport"}}}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GalleryUI: tapped gallery 4 (Sport), selected false"));
    EXPECT_FALSE(GalleryModel::GalleryUsed(GOLD_SET));
    EXPECT_FALSE(GalleryModel::HaveThisGallery(GOLD_SET));
    EXPECT_EQ(SaveModel::GetPlayer().currentGalleryIds, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Shown(Entry(form, GOLD_SET), "ButtonGroup/PayBtn"));
    // With 300 gold an attempt to buy this 500 gold set would have counted a shortage, so a tap
    // outside the price button starts no purchase.
    EXPECT_EQ(shortagePopups, 0);
}

}  // namespace
