/*
 * Builds each widget tween from a getter and a setter that capture the raw widget pointer, and
 * passes the widget to TweenTo as well. Both lambdas test the pointer, so a missing widget reads
 * as zero or a default colour and ignores writes, while DurationFor logs the error and cuts the
 * duration to 0.
 */
#include "platform/tween/WidgetTweens.h"

#include "platform/engine/Log.h"
#include "platform/tween/PropertyTween.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"

namespace {
// A tween of a missing widget does nothing, but its handle still chains.
float DurationFor(const void* widget, float duration) {
    if (widget) return duration;
    Log::Error("A widget tween was given no widget");
    return 0.0f;
}
}

std::shared_ptr<Tween> DOFade(CanvasGroup* group, float alpha, float duration) {
    return TweenTo<float>(
        group, [group] { return group ? group->alpha : 0.0f; },
        [group](float value) {
            if (group) group->alpha = value;
        },
        alpha, DurationFor(group, duration));
}

std::shared_ptr<Tween> DOFade(Graphic* graphic, float alpha, float duration) {
    return TweenTo<float>(
        graphic, [graphic] { return graphic ? graphic->color.a : 0.0f; },
        [graphic](float value) {
            // Writes the alpha alone, so the red, green and blue stay as other code last set them.
            if (graphic) graphic->color.a = value;
        },
        alpha, DurationFor(graphic, duration));
}

std::shared_ptr<Tween> DOColor(Graphic* graphic, Color color, float duration) {
    return TweenTo<Color>(
        graphic, [graphic] { return graphic ? graphic->color : Color{}; },
        [graphic](Color value) {
            if (graphic) graphic->color = value;
        },
        color, DurationFor(graphic, duration));
}
