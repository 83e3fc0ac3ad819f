// TweenManager: the running tweens of one engine, advanced in its tween phase by the frame
// time. Each engine gets its own manager on first use, and the manager goes when its engine
// goes, so no tween outlives the world it animates (nor leaks from one test to the next).
#pragma once

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

class Engine;
class Object;

class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(&engine) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current engine, made on first use; null when there is no engine.
    static TweenManager* Current();
    // Starts a tween on the current engine's manager. Without an engine the tween never
    // runs, and an error says so.
    static void Play(const std::shared_ptr<Tween>& tween);

    void Add(std::shared_ptr<Tween> tween);
    // One tween frame: every running tween moves on by `seconds`; finished ones are dropped.
    void Advance(float seconds);
    // Kills every running tween bound to `target`; the number killed.
    int KillAll(const Object* target, bool complete = false);
    // Running tweens bound to `target`.
    int CountOf(const Object* target) const;
    // Tweens that are running or waiting out their delay.
    int ActiveCount() const;

private:
    Engine* engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};
