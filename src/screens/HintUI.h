// HintUI: a short notice that shows for two seconds over everything and closes by itself,
// like a toast. At most one shows at a time: a new hint closes the one still showing.
#pragma once

#include "platform/routine/RoutineHandle.h"
#include "ui/UIBase.h"

#include <memory>
#include <string>

class KeyValuesUpdate;

class HintUI : public UIBase {
public:
    static constexpr float SHOW_SECONDS = 2.0f;

    // The text shown.
    std::string content;

    static std::shared_ptr<HintUI> Create(const std::string& content);

    void Redisplay() override;
    // Stops listening and stops the close timer, so a hint closed early closes nothing later.
    void OnDestroyRoot() override;

private:
    void OnHintMessage(const KeyValuesUpdate& message);
    void CloseHint();
    void StopListeningAndTimer();

    RoutineHandle closeTimer_;
};
