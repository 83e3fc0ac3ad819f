#include "platform/tween/TweenManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace {
// The engine's tween hook owns the manager, so the manager dies with the engine's hooks;
// this weak handle only finds it again. An engine made at the address of a dead one finds
// an expired handle and gets a fresh manager.
std::weak_ptr<TweenManager>& CurrentManagerSlot() {
    static std::weak_ptr<TweenManager> current;
    return current;
}
}

TweenManager* TweenManager::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto manager = CurrentManagerSlot().lock();
    if (manager && manager->engine_ == engine) return manager.get();
    manager = std::make_shared<TweenManager>(*engine);
    engine->AddFrameHook(FramePhase::Tweens, [manager] { manager->Advance(Time::deltaTime); });
    CurrentManagerSlot() = manager;
    return manager.get();
}

void TweenManager::Play(const std::shared_ptr<Tween>& tween) {
    if (TweenManager* manager = Current()) {
        manager->Add(tween);
    } else {
        Log::Error("A tween was made without an engine; it will not run");
    }
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Advance(float seconds) {
    // Tweens started by a callback during this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens_[i];  // a copy: callbacks may grow the list
        if (!tween->IsInSequence()) tween->Advance(seconds);
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->IsInSequence() || !tween->IsPlaying(); });
    // A running tween (one still in its delay too) moves on with every frame.
    if (!tweens_.empty()) engine_->WakeWithin(0.0);
}

int TweenManager::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // A snapshot: completing a tween calls back, and the callback may start new tweens.
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot) {
        if (tween->IsInSequence() || !tween->IsPlaying() || tween->target() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::CountOf(const Object* target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [target](const auto& tween) {
        return target && !tween->IsInSequence() && tween->IsPlaying() && tween->target() == target;
    }));
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return !tween->IsInSequence() && tween->IsPlaying();
    }));
}
