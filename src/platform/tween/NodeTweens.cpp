/*
 * Builds tweens that move, turn, scale or punch a node's RectTransform. The DO functions choose a
 * getter and setter pair and pass it to Placement, which uses TweenTo, or to Punch, which sets up
 * a PunchTween and plays it itself. A null node is logged and still yields a tween, so callers can
 * chain on the result without a check.
 */
#include "platform/tween/NodeTweens.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/RectTransform.h"

namespace {

RectTransform* TransformOf(Node* node) {
    if (!node) Log::Error("A placement tween was given no node");
    return node ? node->transform() : nullptr;
}

// A tween of a null node does nothing, but its handle still chains.
template <class T>
std::shared_ptr<Tween> Placement(Node* node, T (RectTransform::*get)() const, void (RectTransform::*set)(T), T end,
                                 float duration) {
    // T is deduced from the getter, the setter and the end value together, so the three must agree
    // on Vector2 or Vector3. For a null node the getter gives T{}, the setter does nothing and the
    // duration becomes 0. The lambdas hold a bare transform pointer, so they must not run after
    // the node is gone.
    RectTransform* transform = TransformOf(node);
    return TweenTo<T>(
        node, [transform, get] { return transform ? (transform->*get)() : T{}; },
        [transform, set](T value) {
            if (transform) (transform->*set)(value);
        },
        end, transform ? duration : 0.0f);
}

std::shared_ptr<Tween> Punch(Node* node, Vector3 (RectTransform::*get)() const, void (RectTransform::*set)(Vector3),
                             Vector3 punch, float duration, int vibrato, float elasticity) {
    RectTransform* transform = TransformOf(node);
    auto tween = std::make_shared<PunchTween>(
        [transform, get] { return transform ? (transform->*get)() : Vector3{}; },
        [transform, set](Vector3 value) {
            if (transform) (transform->*set)(value);
        },
        punch, transform ? duration : 0.0f, vibrato, elasticity);
    // Target and subject are set before Play, so the manager receives a tween that already knows
    // its node.
    tween->SetTarget(node);
    tween->SetSubject(node);
    TweenManager::Play(tween);
    return tween;
}

}  // namespace

std::shared_ptr<Tween> DOMove(Node* node, Vector3 worldPosition, float duration) {
    // The end value is in world space; DOLocalMove takes the same type but goes through the
    // parent-relative pair, so swapping them compiles and moves the node elsewhere.
    return Placement(node, &RectTransform::position, &RectTransform::SetPosition, worldPosition, duration);
}

std::shared_ptr<Tween> DOLocalMove(Node* node, Vector3 localPosition, float duration) {
    return Placement(node, &RectTransform::localPosition, &RectTransform::SetLocalPosition, localPosition, duration);
}

std::shared_ptr<Tween> DOAnchorPos(Node* node, Vector2 anchoredPosition, float duration) {
    return Placement(node, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, anchoredPosition,
                     duration);
}

std::shared_ptr<Tween> DORotate(Node* node, Vector3 worldEulerAngles, float duration) {
    // Start and end are triples of Euler angles, read and written through the transform's angle
    // accessors.
    return Placement(node, &RectTransform::eulerAngles, &RectTransform::SetEulerAngles, worldEulerAngles, duration);
}

std::shared_ptr<Tween> DOLocalRotate(Node* node, Vector3 localEulerAngles, float duration) {
    return Placement(node, &RectTransform::localEulerAngles, &RectTransform::SetLocalEulerAngles, localEulerAngles,
                     duration);
}

std::shared_ptr<Tween> DOScale(Node* node, Vector3 localScale, float duration) {
    return Placement(node, &RectTransform::localScale, &RectTransform::SetLocalScale, localScale, duration);
}

std::shared_ptr<Tween> DOScale(Node* node, float uniformScale, float duration) {
    // A uniform 1.5 becomes the end scale (1.5, 1.5, 1.5) on the Vector3 overload.
    return DOScale(node, Vector3{uniformScale, uniformScale, uniformScale}, duration);
}

std::shared_ptr<Tween> DOPunchScale(Node* node, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(node, &RectTransform::localScale, &RectTransform::SetLocalScale, punch, duration, vibrato, elasticity);
}

std::shared_ptr<Tween> DOPunchPosition(Node* node, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(node, &RectTransform::localPosition, &RectTransform::SetLocalPosition, punch, duration, vibrato,
                 elasticity);
}

int DOKill(Object* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    // Without a current manager there is nothing to kill, and the result is 0; asking for it does
    // not require one to exist.
    return manager ? manager->KillAll(target, complete) : 0;
}
