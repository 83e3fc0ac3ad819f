/*
 * Fills the shared component registry with the widget types, pairing each C++ class with the text
 * name it is looked up by. The work is one flat run of registrations on the single registry
 * instance, and nothing is kept here. The includes bring in the classes named as template
 * arguments, so a new widget needs both an include and a registration.
 */
#include "platform/widgets/WidgetComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/widgets/Animator.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/ContentSizeFitter.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/GridLayoutGroup.h"
#include "platform/widgets/HorizontalLayoutGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutElement.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/SortingGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/VerticalLayoutGroup.h"

// The name is a separate literal, not derived from the class, so renaming a class leaves its
// registered name as it was, and changing the literal breaks lookups by the old name. Shared bases
// such as HorizontalOrVerticalLayoutGroup are not registered, only the concrete groups built on
// them.
void RegisterWidgetComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Animator>("Animator");
    registry.Register<Button>("Button");
    registry.Register<Camera>("Camera");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<Image>("Image");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<RawImage>("RawImage");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<Selectable>("Selectable");
    registry.Register<SortingGroup>("SortingGroup");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<Text>("Text");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}
