/*
 * Builds a pop-up with two buttons and leads both to Answer, which closes the form and then
 * reports true or false. The setters store their text and also write it into the view when one
 * exists, so they work both before and after the view is built. Each setter returns the form's own
 * shared pointer, which is what lets the calls be chained onto Create.
 */
#include "screens/ConfirmDialogUI.h"

namespace {

constexpr const char* TITLE_PATH = "TextTitle";
constexpr const char* CONTENT_PATH = "TextContent";

}  // namespace

std::shared_ptr<ConfirmDialogUI> ConfirmDialogUI::Create() {
    auto form = std::make_shared<ConfirmDialogUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    // The view is built before the caller has set anything, so this first pass finds both texts
    // unset.
    form->Redisplay();
    return form;
}

void ConfirmDialogUI::Redisplay() {
    CreateAndAttachRoot("ConfirmDialogUI");
    if (!root) return;
    AddBtnListener("BtnClose", WeakCall(&ConfirmDialogUI::OnClose));
    AddBtnListener("BtnConfirm", WeakCall(&ConfirmDialogUI::OnConfirm));
    // What the template shows stays until a caller sets its own text.
    if (title_) SetText(TITLE_PATH, *title_);
    if (content_) SetText(CONTENT_PATH, *content_);
}

std::shared_ptr<ConfirmDialogUI> ConfirmDialogUI::SetCallBack(CallBack cb) {
    callBack = std::move(cb);
    return WeakSelf<ConfirmDialogUI>().lock();
}

std::shared_ptr<ConfirmDialogUI> ConfirmDialogUI::SetContent(const std::string& msg) {
    content_ = msg;
    if (root) SetText(CONTENT_PATH, msg);
    return WeakSelf<ConfirmDialogUI>().lock();
}

std::shared_ptr<ConfirmDialogUI> ConfirmDialogUI::SetTitle(const std::string& msg) {
    title_ = msg;
    if (root) SetText(TITLE_PATH, msg);
    return WeakSelf<ConfirmDialogUI>().lock();
}

void ConfirmDialogUI::Answer(bool confirmed) {
    // The callback is taken before closing: closing may drop the last reference to the form.
    CallBack answer = callBack;
    Close();
    if (answer) answer(confirmed);
}
