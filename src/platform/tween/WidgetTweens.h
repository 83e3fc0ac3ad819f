// WidgetTweens: fades and colour changes of widgets, bound to the widget, so they stop when
// it (or its node) is destroyed. Image and Text are graphics; a CanvasGroup fades a whole
// subtree.
//
//   DOFade(group, 1.0f, 0.2f)->SetDelay(Random::Range(0.0f, 0.5f));
//   DOColor(blackImage, {0, 0, 0, 0.7f}, 0.15f);
#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

#include <memory>

class CanvasGroup;
class Graphic;

std::shared_ptr<Tween> DOFade(CanvasGroup* group, float alpha, float duration);
// The alpha of the graphic's colour.
std::shared_ptr<Tween> DOFade(Graphic* graphic, float alpha, float duration);
std::shared_ptr<Tween> DOColor(Graphic* graphic, Color color, float duration);
