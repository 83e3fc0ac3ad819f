// The rules page: a pop-up over the menu with its mask that the close button takes away.
#include "screens/IntroductionUI.h"

#include "MenuFormsFixture.h"
#include "ui/UIMaskMgr.h"

#include <gtest/gtest.h>

namespace {

using IntroductionUITest = MenuFormsFixture;

TEST_F(IntroductionUITest, OpensAsAMaskedPopUpWithEveryRuleAndCloses) {
    auto form = IntroductionUI::Create();
    Tick();
    ASSERT_TRUE(form->IsShowing());
    EXPECT_EQ(UIManager::_StaPopUpForms.back(), form);
    const Ref<Node> mask = UIMaskMgr::GetInstance()->_GoPopLayerMask;
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->activeSelf());
    for (const char* rule : {"LinkRule", "Timer", "Bomb", "Sliding", "Tools"}) {
        EXPECT_FALSE(TextOf(form->root.Get(), std::string(rule) + "/Text").empty()) << rule;
    }

    TapOn(form, "CloseBtn");
    Tick();
    EXPECT_FALSE(form->root);
    EXPECT_TRUE(UIManager::_StaPopUpForms.empty());
    EXPECT_FALSE(mask->activeSelf());
}

}  // namespace
