// PropertyTween<T>: a tween of one value reached through a getter and a setter, from the
// value it finds when it starts to an end value. Every node and widget tween is one of
// these; TweenTo makes new kinds in one line:
//
//   TweenTo<float>(group, [group] { return group->alpha; },
//                  [group](float alpha) { group->alpha = alpha; }, 0.0f, 0.3f);
//
// The target is what the getter and setter reach into, and the tween's subject: once it is
// destroyed they are never called again, even when SetTarget binds the tween elsewhere.
#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <functional>
#include <memory>

// Straight-line blends; t may leave 0..1 for eases that overshoot.
inline float TweenLerp(float from, float to, float t) { return from + (to - from) * t; }
inline Vector2 TweenLerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
inline Vector3 TweenLerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
inline Color TweenLerp(Color from, Color to, float t) {
    return {TweenLerp(from.r, to.r, t), TweenLerp(from.g, to.g, t), TweenLerp(from.b, to.b, t),
            TweenLerp(from.a, to.a, t)};
}

template <class T>
class PropertyTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTween(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {}

protected:
    void Begin() override { start_ = getter_(); }
    void Show(float t) override { setter_(t == 1.0f ? end_ : TweenLerp(start_, end_, t)); }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
};

// Makes and starts a tween of any value the getter and setter reach on `target`.
template <class T>
std::shared_ptr<Tween> TweenTo(Object* target, typename PropertyTween<T>::Getter getter,
                               typename PropertyTween<T>::Setter setter, T endValue, float duration) {
    auto tween = std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter), endValue, duration);
    tween->SetTarget(target);
    tween->SetSubject(target);
    TweenManager::Play(tween);
    return tween;
}
