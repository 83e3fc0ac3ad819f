// NodeTweens: tweens of a node's placement, bound to the node, so they stop when it is
// destroyed. Each starts at once and returns its handle for chaining:
//
//   DOScale(node, 0.8f, 0.1f);
//   DOMove(star, flyPos, 0.5f)->SetEase(Ease::OutCirc)->OnComplete([...] { ... });
//   DOLocalRotate(ray, {0, 0, 360}, 3.0f)->SetEase(Ease::Linear)->SetLoops(-1);
//
// Rotations run through the Euler angles as given, not the shortest way, so 360 degrees
// about z is one whole turn.
#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

#include <memory>

class Node;
class Object;

std::shared_ptr<Tween> DOMove(Node* node, Vector3 worldPosition, float duration);
std::shared_ptr<Tween> DOLocalMove(Node* node, Vector3 localPosition, float duration);
std::shared_ptr<Tween> DOAnchorPos(Node* node, Vector2 anchoredPosition, float duration);
std::shared_ptr<Tween> DORotate(Node* node, Vector3 worldEulerAngles, float duration);
std::shared_ptr<Tween> DOLocalRotate(Node* node, Vector3 localEulerAngles, float duration);
std::shared_ptr<Tween> DOScale(Node* node, Vector3 localScale, float duration);
std::shared_ptr<Tween> DOScale(Node* node, float uniformScale, float duration);
// Kicks the local scale by `punch` and lets it swing back to where it was (see PunchTween).
std::shared_ptr<Tween> DOPunchScale(Node* node, Vector3 punch, float duration, int vibrato = 10,
                                    float elasticity = 1.0f);
// The same for the local position: a shake that ends where it began.
std::shared_ptr<Tween> DOPunchPosition(Node* node, Vector3 punch, float duration, int vibrato = 10,
                                       float elasticity = 1.0f);

// Kills every running tween bound to `target` (a node or a widget); the number killed.
int DOKill(Object* target, bool complete = false);
