#include "screens/HintUI.h"

#include "ui/base/CoroutineHelper.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

std::shared_ptr<HintUI> HintUI::Create(const std::string& content) {
    MessageCenter::SendMessage(MyMessageType::HINT_UI, MyMessage::CLOSE);
    auto form = std::make_shared<HintUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::Front;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::Simple;
    form->content = content;
    form->Redisplay();
    return form;
}

void HintUI::Redisplay() {
    StopListeningAndTimer();
    CreateAndAttachRoot("HintUI");
    if (!root) return;
    SetText("Content", content);
    // Held weakly: a hint that is gone is never called.
    ReceiveMsg(MyMessageType::HINT_UI, MessageCenter::DelMessageDelivery(WeakSelf<HintUI>(), &HintUI::OnHintMessage));
    closeTimer_ = CoroutineHelper::Instance()->WaitForSeconds(SHOW_SECONDS, WeakCall(&HintUI::CloseHint));
}

void HintUI::OnHintMessage(const KeyValuesUpdate& message) {
    if (message.Key() == MyMessage::CLOSE) CloseHint();
}

void HintUI::CloseHint() {
    // The view goes only at the end of the frame; until then a closed hint must neither
    // answer another close request (it would close its successor by name) nor time out.
    StopListeningAndTimer();
    Close();
}

void HintUI::StopListeningAndTimer() {
    RemoveMsgListener(MyMessageType::HINT_UI, MessageCenter::DelMessageDelivery(this, &HintUI::OnHintMessage));
    closeTimer_.Stop();
}

void HintUI::OnDestroyRoot() {
    StopListeningAndTimer();
    UIBase::OnDestroyRoot();
}
