// IntroductionUI: the rules page of the main menu's help button. Its pictures and texts are
// all in the view; the form only opens and closes it.
#pragma once

#include "ui/UIBase.h"

#include <memory>

class IntroductionUI : public UIBase {
public:
    static constexpr const char* VIEW = "IntroductionUI";

    static std::shared_ptr<IntroductionUI> Create();
    void Redisplay() override;
};
