/*
 * Builds the language list out of the single entry in the view. Redisplay copies that entry until
 * there is one for each code, then places, names, labels, marks and wires them in the order of the
 * codes. A tap runs OnChoose, which hands the code to LanguageChoice and closes the list.
 */
#include "screens/LanguageUI.h"

#include "config/LanguageChoice.h"
#include "config/Strings.h"
#include "config/iResourceManager.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "util/ViewUtils.h"

#include <vector>

namespace {

constexpr const char* CURRENT_BUTTON = "ui_button_green";
constexpr const char* OTHER_BUTTON = "ui_button_white";
constexpr Color CURRENT_LABEL{1, 1, 1, 1};
// Colour bytes scaled to 0..1: 0x6B is 107, and 107 / 255 is about 0.42.
constexpr Color OTHER_LABEL{0x6B / 255.0f, 0x3E / 255.0f, 0x1E / 255.0f, 1};

}  // namespace

std::shared_ptr<LanguageUI> LanguageUI::Create() {
    auto form = std::make_shared<LanguageUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->Redisplay();
    return form;
}

void LanguageUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    if (!root) return;
    AddBtnListener("CloseBtn", WeakCall(&LanguageUI::Close));
    SetTextId("TitleText", "language.title");

    Node* first = FindAChild(ITEM);
    if (!first) return;
    // Copied before any entry has its listener, so no copy carries another's.
    std::vector<Node*> entries{first};
    while (entries.size() < LanguageChoice::CODES.size()) entries.push_back(Instantiate(first, first->parent()));
    // Taken once, before the loop moves anything, so the steps don't add up: entry 0 keeps its
    // place and entry 2 stands 2 * 150 = 300 below it.
    const Vector2 top = first->transform()->anchoredPosition();
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string code = LanguageChoice::CODES[k];
        Node* entry = entries[k];
        entry->name = code;
        entry->transform()->SetAnchoredPosition(top - Vector2{0.0f, ITEM_STEP * static_cast<float>(k)});
        ViewUtils::SetText(entry, "Text", LanguageChoice::NativeName(code));
        MarkEntry(entry, code == Strings::Language());
        if (Button* button = entry->GetComponent<Button>()) {
            // The code is captured by value because the loop's string ends with each pass, and the
            // form is held weakly so that its own button does not keep it alive.
            button->onClick.AddListener([weak = WeakSelf<LanguageUI>(), code] {
                if (std::shared_ptr<LanguageUI> self = weak.lock()) self->OnChoose(code);
            });
        }
    }
}

// Sets sprite, label colour and check mark for both cases, so an entry never depends on the look
// it was copied with.
void LanguageUI::MarkEntry(Node* entry, bool current) {
    if (Image* button = entry->GetComponent<Image>()) {
        button->sprite = iResourceManager::LoadSprite(current ? CURRENT_BUTTON : OTHER_BUTTON);
    }
    ViewUtils::SetTextColor(entry, "Text", current ? CURRENT_LABEL : OTHER_LABEL);
    ViewUtils::SetActive(entry, "Check", current);
}

void LanguageUI::OnChoose(const std::string& code) {
    LanguageChoice::Choose(code);
    Close();
}
