/*
 * Runs the theme chooser: it shows a button for each owned gallery and starts play with the one
 * tapped. The gallery id is not kept here but read from the argument bound to each button's play
 * listener, so Refresh and the tap use the same number. Play stores the theme first, closes the
 * panel, then opens the tutorial or the level.
 */
#include "screens/ThemeSelection.h"

#include "board/GameUI.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComponentMethods.h"
#include "progress/GalleryModel.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "screens/Modes.h"
#include "screens/NoviceGuideUI.h"
#include "services/AD_Wrapper.h"
#include "util/ViewUtils.h"

void ThemeSelection::Register() {
    ComponentRegistry::Instance().Register<ThemeSelection>("ThemeSelection");
    ComponentMethods& methods = ComponentMethods::Instance();
    // BoundGallery looks for this same constant in the buttons' bindings, so the registered name
    // and the search cannot drift apart.
    methods.RegisterMethod<ThemeSelection>(PLAY_METHOD, &ThemeSelection::OnClickPlay);
    methods.RegisterMethod<ThemeSelection>("OnClickBack", &ThemeSelection::OnClickBack);
}

void ThemeSelection::OnClickPlay(int i) {
    LocalSave::SaveInt(i, GameUI::THEME_KEY);
    // The level (or the tutorial) takes the screen; the chooser must not stay over it.
    ClosePanel();
    // On this path the tutorial's OK button later replaces the theme just saved with its own first
    // theme.
    if (!SaveModel::GetPlayer().guide) {
        NoviceGuideUI::Create();
        return;
    }
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowFakeLoading(true);
    GameUI::Create();
}

void ThemeSelection::OnClickBack() { ClosePanel(); }

void ThemeSelection::ClosePanel() {
    // The holder's panel is the one the main menu shows, so it is the one to hide; the chooser's
    // own node serves when no holder or panel is there.
    if (Modes::instance && Modes::instance->_Canvas) {
        Modes::instance->_Canvas->SetActive(false);
    } else {
        node()->SetActive(false);
    }
}

void ThemeSelection::Refresh() {
    // Inactive buttons are asked for too, because this method hides buttons itself: a gallery
    // bought later must be found again to be shown.
    for (Button* button : node()->GetComponentsInChildren<Button>(true)) {
        int galleryId = 0;
        // A button without a play binding, such as one for going back, is left as it is.
        if (!BoundGallery(*button, galleryId)) continue;
        const std::optional<GalleryData> gallery = GalleryModel::GetGalleryById(galleryId);
        // A gallery id that the model does not know counts as not owned, so its button is hidden.
        const bool owned = gallery && SaveModel::IsGalleryUnlock(galleryId);
        button->node()->SetActive(owned);
        if (!owned) continue;
        ViewUtils::SetTextId(button->node(), "Name", GalleryData::NameId(galleryId));
        int pictureType = 0;
        const std::string picture = GalleryModel::GetImgByType(galleryId, 1, pictureType);
        ViewUtils::SetImage(button->node(), "Preview", picture);
    }
}

// Returns the id from the first play binding that carries an int. A binding whose argument has
// another type is passed over, and `galleryId` is left untouched when nothing matches.
bool ThemeSelection::BoundGallery(const Button& button, int& galleryId) {
    for (const ListenerBinding& binding : button.onClick.bindings) {
        const int* id = std::get_if<int>(&binding.argument);
        if (binding.method == PLAY_METHOD && id) {
            galleryId = *id;
            return true;
        }
    }
    return false;
}
