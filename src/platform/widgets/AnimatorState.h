// AnimatorState: one state of an Animator as its template authors it: the integer
// parameter values that select it and the node properties it sets on entry.
#pragma once

#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a state sets on one node below the animator's node (`path` "" is that node itself).
struct AnimatorNodeSetting {
    std::string path;
    std::optional<bool> active;
    std::optional<Vector2> anchoredPosition;
    std::optional<float> depth;  // the z of the anchored position
    std::optional<Vector2> sizeDelta;
    std::optional<Vector3> localScale;
    std::optional<Vector3> localEulerAngles;
    std::optional<Color> color;  // of the node's graphic
    std::optional<float> alpha;  // of the node's canvas group, or else of its graphic's colour
    // Above 0, position, scale, rotation, colour and alpha are tweened there over this many
    // seconds with the ease named `ease` ("" for OutQuad); activity, depth and size are
    // always set at once.
    float duration = 0.0f;
    std::string ease;
};

struct AnimatorState {
    std::string name;
    // Every listed parameter must hold its value; a state with none always matches.
    std::vector<std::pair<std::string, int>> conditions;
    std::vector<AnimatorNodeSetting> settings;
};
