/*
 * Builds a pop-up whose one control is its close button; the form's type and show mode are set
 * before Redisplay attaches the view.
 */
#include "screens/IntroductionUI.h"

std::shared_ptr<IntroductionUI> IntroductionUI::Create() {
    auto form = std::make_shared<IntroductionUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->Redisplay();
    return form;
}

void IntroductionUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    if (root) AddBtnListener("CloseBtn", WeakCall(&IntroductionUI::Close));
}
