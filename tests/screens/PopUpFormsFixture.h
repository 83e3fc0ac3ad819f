// PopUpFormsFixture: the game's start (GameFixture) with the configuration loaded and a new
// player record, as the pop-ups find them in play, and what their tests read back: a label's
// text and the pop-up stack.
#pragma once

#include "config/Config.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "support/GameFixture.h"

#include <memory>
#include <string>
#include <vector>

class PopUpFormsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Config::Instance()->Init());
        SaveModel::DeSerialize();
    }

    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / FRAME + 0.5f)); }
    // A tap on the middle of the form's whole view.
    void TapOnView(const std::shared_ptr<UIBase>& form) {
        ASSERT_TRUE(form->root) << form->uiName << " has no view";
        TapOn(form->root.Get());
    }

    static std::string TextOf(const std::shared_ptr<UIBase>& form, const std::string& path) {
        const Node* node = form->root ? AppHelper::FindTheChild(form->root.Get(), path) : nullptr;
        const Text* label = node ? node->GetComponent<Text>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }

    static const std::vector<UIManager::UIBasePtr>& PopUpStack() { return UIManager::_StaPopUpForms; }
    // The pop-up on top of the stack when it is of class T, else null.
    template <class T>
    static std::shared_ptr<T> TopPopUp() {
        return PopUpStack().empty() ? nullptr : std::dynamic_pointer_cast<T>(PopUpStack().back());
    }
};
