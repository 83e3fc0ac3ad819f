// GalleryUI: the gallery pop-up of the main menu. It lists every picture set of the
// configuration with five preview pictures, marks the ones the player owns and has
// selected for play, and lets the player select or deselect owned sets, buy gold sets and
// unlock advertisement sets. The ownership and selection rules are GalleryModel's.
//
// The gold label shows the stored gold, and the price colours follow it, from the frame the
// gold changes (a purchase here, an advertisement's reward over the form).
#pragma once

#include "config/GalleryData.h"
#include "platform/engine/Ref.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>

class Text;

class GalleryUI : public UIBase {
public:
    static constexpr const char* VIEW = "GalleryUI";
    static constexpr const char* ITEM_VIEW = "GalleryItem";
    static constexpr int PREVIEW_COUNT = 5;
    // The text stays fixed whatever minimum the configuration sets.
    static constexpr const char* MIN_SELECTED_HINT = "gallery.min_selected";  // a string table id

    // The label "Gold/Text".
    Ref<Text> goldText;

    static std::shared_ptr<GalleryUI> Create();
    void Redisplay() override;
    // Shows one gallery's state in its entry and wires the entry's buttons to it; refilling
    // replaces the earlier actions.
    void InitSingleItem(Node* item, const GalleryData& gd);

private:
    void OnClickItem(const Ref<Node>& item, const GalleryData& gd);
    void OnClickPay(const Ref<Node>& item, const GalleryData& gd);
    void OnClickAd(const Ref<Node>& item, const GalleryData& gd);
    // Refills every entry: what the player can afford changed.
    void RefreshEntries();
    // Runs `handler` with the entry while both the form and the entry live.
    std::function<void()> EntryCall(void (GalleryUI::*handler)(const Ref<Node>&, const GalleryData&), Node* item,
                                    const GalleryData& gd);
};
