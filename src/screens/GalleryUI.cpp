/*
 * Builds the gallery pop-up with one entry per configured picture set and handles taps on it.
 * InitSingleItem is the single place where an entry is drawn: it reads ownership, selection and
 * gold afresh, so each handler changes the models first and then calls it again. When the gold
 * label reports a change, RefreshEntries redraws the entries in place, finding them by the names
 * Redisplay gave them.
 */
#include "screens/GalleryUI.h"

#include "config/Const.h"
#include "config/Strings.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "progress/GalleryModel.h"
#include "progress/SaveModel.h"
#include "screens/GoldLabel.h"
#include "screens/HintUI.h"
#include "services/AD_Wrapper.h"
#include "services/FBstatistics.h"
#include "util/ViewUtils.h"

#include <fmt/format.h>

namespace {

constexpr Color AFFORDABLE_PRICE{1, 1, 1, 1};
constexpr Color UNAFFORDABLE_PRICE{1, 0, 0, 1};

}  // namespace

std::shared_ptr<GalleryUI> GalleryUI::Create() {
    auto form = std::make_shared<GalleryUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    // The form is already held by a shared_ptr here, which matters because the buttons wired in
    // Redisplay keep weak references to it.
    form->Redisplay();
    return form;
}

void GalleryUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    if (!root) return;
    AddBtnListener("CloseBtn", WeakCall(&GalleryUI::Close));
    SetTextId("HintText", "gallery.hint");
    goldText = FindAChild<Text>("Gold/Text");

    if (Node* content = FindAChild("Content")) {
        for (const GalleryData& gd : GalleryModel::galleryData) {
            Node* item = ViewUtils::CreatePrefabAndSetParent(content, ITEM_VIEW);
            // A set whose entry could not be created is left out, and the rest of the list is
            // still built.
            if (!item) continue;
            // Named by the set, so tools and tests can tell the entries apart.
            item->name = ITEM_VIEW + std::to_string(gd.id);
            InitSingleItem(item, gd);
        }
    }
    if (Text* label = goldText.Get()) {
        GoldLabel* gold = label->node()->AddComponent<GoldLabel>();
        gold->Refresh();
        // Attached after the entries were filled above, so later gold changes find them by name
        // and only refresh them.
        gold->onChanged = WeakCall(&GalleryUI::RefreshEntries);
    }
}

void GalleryUI::RefreshEntries() {
    Node* content = FindAChild("Content");
    if (!content) return;
    for (const GalleryData& gd : GalleryModel::galleryData) {
        // The name must be built exactly as in Redisplay, or the entry is not found and keeps its
        // old state.
        if (Node* item = content->Find(ITEM_VIEW + std::to_string(gd.id))) InitSingleItem(item, gd);
    }
}

// Safe to call repeatedly on the same entry, since it sets each part both ways, on or off. An
// owned set shows either Choose or Unlock, depending on whether it is selected; a set not owned
// has its previews masked.
void GalleryUI::InitSingleItem(Node* item, const GalleryData& gd) {
    const bool owned = GalleryModel::HaveThisGallery(gd.id);
    const bool selected = GalleryModel::GalleryUsed(gd.id);
    const bool pay = gd.unlockType == Const::UNLOCK_TYPE_PAY;

    ViewUtils::SetTextId(item, "Title", GalleryData::NameId(gd.id));
    for (int n = 1; n <= PREVIEW_COUNT; ++n) {
        const std::string preview = fmt::format("ItemGroup/Item{}", n);
        // Picture names count from 1: imgName "abc" gives img_abc_1 to img_abc_5.
        ViewUtils::SetImage(item, preview + "/Bg/Image", fmt::format("img_{}_{}", gd.imgName, n));
        ViewUtils::SetActive(item, preview + "/Mask", !owned);
    }
    ViewUtils::SetActive(item, "Choose", selected);
    ViewUtils::SetActive(item, "Unlock", owned && !selected);
    ViewUtils::SetActive(item, "ButtonGroup/UnlockBtn", owned);
    // Exactly one of the three buttons is active: UnlockBtn for an owned set, PayBtn for an
    // unowned one sold for gold, AdBtn for an unowned one of another unlock type.
    ViewUtils::SetActive(item, "ButtonGroup/AdBtn", !owned && !pay);
    ViewUtils::SetActive(item, "ButtonGroup/PayBtn", pay && !owned);
    ViewUtils::SetText(item, "PayBtn/Value", std::to_string(gd.gold));
    // Uses the same comparison as CheckGold, so a price equal to the player's gold shows as
    // affordable and can be bought.
    if (pay && !owned) {
        ViewUtils::SetTextColor(item, "PayBtn/Value",
                                SaveModel::GetPlayer().gold >= gd.gold ? AFFORDABLE_PRICE : UNAFFORDABLE_PRICE);
    }

    ViewUtils::AddButtonClick(item, "AdBtn", EntryCall(&GalleryUI::OnClickAd, item, gd));
    ViewUtils::AddButtonClick(item, "PayBtn", EntryCall(&GalleryUI::OnClickPay, item, gd));
    // The entry's own root node is the selection toggle.
    if (auto* toggle = item->GetComponent<Button>()) {
        // Without this, each refill would add another listener, and one tap could select the set
        // and deselect it again at once.
        toggle->onClick.RemoveAllListeners();
        toggle->onClick.AddListener(EntryCall(&GalleryUI::OnClickItem, item, gd));
    }
}

std::function<void()> GalleryUI::EntryCall(void (GalleryUI::*handler)(const Ref<Node>&, const GalleryData&),
                                           Node* item, const GalleryData& gd) {
    // The form is held weakly, because its own buttons store this function and a strong reference
    // would keep the form alive. gd is copied, so the call does not depend on the caller's
    // reference lasting until the tap.
    return [weak = WeakSelf<GalleryUI>(), handler, entry = Ref<Node>(item), gd] {
        std::shared_ptr<GalleryUI> self = weak.lock();
        if (self && entry) ((*self).*handler)(entry, gd);
    };
}

void GalleryUI::OnClickItem(const Ref<Node>& item, const GalleryData& gd) {
    const bool selected = GalleryModel::GalleryUsed(gd.id);
    Log::Info(fmt::format("GalleryUI: tapped gallery {} ({}), selected {}", gd.id, gd.name, selected));
    if (!selected) {
        FBstatistics::LogEvent("chooseatlas", {{"name", gd.name}});
        GalleryModel::UseGallery(gd.id);
    } else if (!GalleryModel::UnloadGallery(gd.id)) {
        HintUI::Create(Strings::Get(MIN_SELECTED_HINT));
    }
    InitSingleItem(item.Get(), gd);
}

void GalleryUI::OnClickPay(const Ref<Node>& item, const GalleryData& gd) {
    // A shortage opens the gold pop-up from CheckGold itself.
    if (!SaveModel::CheckGold(gd.gold, true)) return;
    {
        // The gold and the set it buys are one write: a kill leaves both or neither.
        PlayerPrefs::WriteTogether together;
        // Both calls change the player's progress, so they stay inside the scope of the grouped
        // write; the entry is redrawn once that scope has closed.
        SaveModel::UseGold(gd.gold);
        GalleryModel::UnlockGallery(gd.id);
    }
    InitSingleItem(item.Get(), gd);
}

void GalleryUI::OnClickAd(const Ref<Node>& item, const GalleryData& gd) {
    // Without an advertisement service the showing is skipped, and the set is unlocked all the
    // same.
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowRewardedAd();
    // The set is unlocked at once: the advertisement's outcome (or its absence offline) is
    // not awaited.
    GalleryModel::UnlockGallery(gd.id);
    InitSingleItem(item.Get(), gd);
}
