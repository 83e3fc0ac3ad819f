// ConfirmDialogUI: a yes/no dialog. The caller sets it up in one chain,
//   ConfirmDialogUI::Create()->SetTitle("RESTART")->SetContent("Start the level again?")->SetCallBack(onAnswer);
// either button closes it and then answers the callback, when one is set: true for
// "BtnConfirm", false for "BtnClose".
#pragma once

#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ConfirmDialogUI : public UIBase {
public:
    using CallBack = std::function<void(bool confirmed)>;

    // May be empty: the dialog then only closes.
    CallBack callBack;

    static std::shared_ptr<ConfirmDialogUI> Create();

    std::shared_ptr<ConfirmDialogUI> SetCallBack(CallBack cb);
    std::shared_ptr<ConfirmDialogUI> SetContent(const std::string& msg);
    std::shared_ptr<ConfirmDialogUI> SetTitle(const std::string& msg);

    void Redisplay() override;

private:
    void Answer(bool confirmed);
    void OnClose() { Answer(false); }
    void OnConfirm() { Answer(true); }

    // Kept so that a view rebuilt when the dialog comes back shows them again.
    std::optional<std::string> title_;
    std::optional<std::string> content_;
};
