/*
 * Finishes a notice's own destruction first, and only then lets the next queued one open.
 */
#include "ui/UINoticeBase.h"

#include "ui/PopUpManager.h"

void UINoticeBase::Destroy() {
    UIBase::Destroy();
    if (needPopNext) PopUpManager::Instance()->DoPopAction(uiPopType);
}
