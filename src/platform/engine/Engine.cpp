/*
 * Runs the world one frame at a time and decides when components start, objects die and scenes
 * change. Tick fixes the order; starts, destructions and scene changes are queued and carried out
 * at set points in it. The queues for starts and destructions hold Ref handles, and an entry whose
 * object has gone is skipped. Components sit in one array in creation order, where a removal
 * leaves a null slot until Tick closes it up.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"

#include <algorithm>
#include <limits>

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() : activeScene_(std::make_unique<Scene>("Untitled")) {
    if (currentEngine) Log::Warning("A second engine was created; it replaces the current one");
    currentEngine = this;
    Time::Reset();
}

Engine::~Engine() {
    routines_.StopAll();
    DestroyAllRoots(*activeScene_);
    DestroyAllRoots(keptScene_);
    FlushDestroyed();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

void Engine::Tick(float deltaTime) {
    Time::Advance(deltaTime);
    inFrame_ = true;
    wakeWithin_ = std::numeric_limits<double>::infinity();
    RunHooks(FramePhase::Input);
    RunStarts();
    ForEachUpdatable([](Component& component) { component.Update(); });
    dispatcher_.RunPending();
    AdvanceSceneLoads();
    routines_.ResumeFrameWaits();
    RunHooks(FramePhase::Tweens);
    ForEachUpdatable([](Component& component) { component.LateUpdate(); });
    RunHooks(FramePhase::Render);
    routines_.ResumeEndOfFrameWaits();
    FlushDestroyed();
    // inFrame_ is still true here, so a LoadScene called by a scene's builder is kept for the end
    // of the next frame instead of swapping inside a swap.
    ApplyPendingSceneChange();
    CompactComponents();
    inFrame_ = false;
}

void Engine::WakeWithin(double realSeconds) { wakeWithin_ = std::min(wakeWithin_, std::max(0.0, realSeconds)); }

double Engine::SecondsUntilDue() const {
    // Work in these queues moves only when a frame runs, so the next one is due at once. A scene
    // load held back by allowSceneActivation stays in its list and keeps the answer at 0 too.
    if (!startQueue_.empty() || !destroyQueue_.empty() || !sceneLoads_.empty() || !pendingScene_.empty() ||
        dispatcher_.PendingCount() > 0) {
        return 0.0;
    }
    // Game time stands still at a time scale of 0: its waits are then never due.
    const double gameWait = routines_.GameSecondsUntilDue();
    // Turns game seconds into real ones: a wait of 2 at a time scale of 0.5 is 4 real seconds. A
    // wait of 0 is tested first, so a routine that is due now counts even at a scale of 0.
    const double routineWait = gameWait == 0.0 ? 0.0
                               : Time::timeScale > 0.0f ? gameWait / static_cast<double>(Time::timeScale)
                                                        : std::numeric_limits<double>::infinity();
    return std::min(wakeWithin_, routineWait);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component && component->isActiveAndEnabled()) component->OnApplicationPause(paused);
    }
    // An app in the background may be ended without a word: what it wrote, the components'
    // last words included, is synced now.
    if (paused) PlayerPrefs::SyncPendingNow();
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // The copy lets hooks add or remove hooks while the loop runs. One removed during the pass
    // still runs if its turn was to come; one added is first seen by the next RunHooks call.
    auto snapshot = hooks_;
    for (auto& hook : snapshot) {
        if (hook.phase == phase && hook.run) hook.run();
    }
}

void Engine::RunStarts() {
    // Components enabled by a Start still get their own Start before their first Update.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : batch) {
            Component* component = ref.Get();
            if (!component) continue;
            // Cleared before the checks: a component disabled in the meantime drops out here, and
            // its next enabling can queue it again.
            component->startQueued_ = false;
            if (component->started_ || !component->isActiveAndEnabled()) continue;
            // Set before the call, so a component that disables and re-enables itself in Start is
            // not queued a second time.
            component->started_ = true;
            component->Start();
        }
    }
}

template <class Step>
void Engine::ForEachUpdatable(Step step) {
    // Components created during the pass join from the next frame; removed ones leave a null
    // slot until the end of the frame, so indexes stay valid throughout.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component && component->started_ && component->isActiveAndEnabled()) step(*component);
    }
}

void Engine::RegisterComponent(Component& component) {
    component.updateSlot_ = components_.size();
    components_.push_back(&component);
    ++liveComponents_;
}

void Engine::UnregisterComponent(Component& component) {
    const size_t slot = component.updateSlot_;
    if (slot < components_.size() && components_[slot] == &component) {
        components_[slot] = nullptr;
        --liveComponents_;
    }
}

// Closes the gaps in place and keeps creation order: A, null, B becomes A at 0 and B at 1. The
// write position never runs ahead of the read position, so no unread entry is overwritten.
void Engine::CompactComponents() {
    if (liveComponents_ == components_.size()) return;
    size_t next = 0;
    for (Component* component : components_) {
        if (!component) continue;
        component->updateSlot_ = next;
        components_[next++] = component;
    }
    components_.resize(next);
}

void Engine::QueueStart(Component& component) {
    if (component.startQueued_ || component.started_) return;
    component.startQueued_ = true;
    startQueue_.emplace_back(&component);
}

// The flag drops repeated requests and, for a component, hides it from GetComponent at once,
// though the object lives on until the flush.
void Engine::QueueDestroy(Object& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more objects; they go in this same flush.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            if (Object* object = ref.Get()) DestroyNow(*object);
        }
    }
}

void Engine::DestroyNow(Object& object) {
    object.pendingDestroy_ = true;
    if (auto* node = dynamic_cast<Node*>(&object)) {
        NotifyDestroyed(*node);
        std::unique_ptr<Node> owned = node->DetachFromOwner();
        // `owned` deletes the subtree here; a detached root stays with whoever owns it.
        return;
    }
    if (auto* component = dynamic_cast<Component*>(&object)) {
        NotifyDestroyed(*component);
        if (Node* owner = component->node_) {
            std::erase_if(owner->components_, [component](const auto& held) { return held.get() == component; });
        }
    }
}

void Engine::NotifyDestroyed(Node& node) {
    // Children go first, then the node's own components.
    for (Node* child : node.Children()) NotifyDestroyed(*child);
    for (Component* component : node.Components()) NotifyDestroyed(*component);
    node.activeInHierarchy_ = false;
    node.pendingDestroy_ = true;
    node.CutLifeline();
}

void Engine::NotifyDestroyed(Component& component) {
    if (!component.Lifeline() || !*component.Lifeline()) return;
    component.pendingDestroy_ = true;
    Ref<Component> alive(&component);
    if (component.node_) component.node_->ApplyDisable(component);
    // Stopped after OnDisable, so a routine started there goes too. A component that never woke
    // gets no OnDestroy.
    routines_.StopAllOwnedBy(&component);
    if (alive && component.awake_) component.OnDestroy();
    component.CutLifeline();
}

// The topmost ancestor moves with its whole tree: for Root/Panel/Button, passing Button keeps
// Root. SwapScene empties the active scene only, which is what spares the kept one.
void Engine::KeepAcrossScenes(Node& node) {
    Node* root = &node;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &keptScene_) return;
    if (!root->scene_) {
        Log::Warning("DontDestroyOnLoad only works on nodes in a scene: " + root->name);
        return;
    }
    std::unique_ptr<Node> owned = root->DetachFromOwner();
    keptScene_.AddRoot(std::move(owned));
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: it is not registered");
        return false;
    }
    // Swapping at once would delete nodes whose callbacks are still running. Of several calls in
    // one frame the last name wins, and true then means accepted, not yet loaded.
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        SwapScene(name);
    }
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, int loadFrames) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: it is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(name, std::max(1, loadFrames));
    sceneLoads_.push_back(operation);
    return operation;
}

void Engine::AdvanceSceneLoads() {
    for (auto& operation : sceneLoads_) {
        if (operation->progress < 0.9f) {
            // Climbs in equal steps and is held at 0.9: 3 load frames add about 0.3 each.
            // ApplyPendingSceneChange sets 1 once the new scene is built.
            operation->progress = std::min(0.9f, operation->progress + 0.9f / operation->loadFrames);
        }
    }
}

void Engine::ApplyPendingSceneChange() {
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        SwapScene(name);
    }
    auto ready = std::find_if(sceneLoads_.begin(), sceneLoads_.end(), [](const auto& operation) {
        return operation->progress >= 0.9f && operation->allowSceneActivation;
    });
    if (ready == sceneLoads_.end()) return;
    // The copy keeps the operation alive after the erase, which must come before SwapScene: a
    // builder may start another load and so invalidate the iterator.
    std::shared_ptr<AsyncOperation> operation = *ready;
    sceneLoads_.erase(ready);
    SwapScene(operation->sceneName);
    operation->progress = 1.0f;
    operation->isDone = true;
    for (auto& callback : operation->completed) {
        if (callback) callback();
    }
}

// The old scene is emptied while it is still the active one, so its last callbacks see it. The new
// one becomes active before the builder runs, because Node::Create puts roots there.
void Engine::SwapScene(const std::string& name) {
    DestroyAllRoots(*activeScene_);
    FlushDestroyed();
    activeScene_ = std::make_unique<Scene>(name);
    auto builder = sceneBuilders_[name];
    if (builder) builder();
}

void Engine::DestroyAllRoots(Scene& scene) {
    for (Node* root : scene.GetRootGameObjects()) QueueDestroy(*root);
    FlushDestroyed();
}

std::vector<Node*> Engine::AllRoots() const {
    std::vector<Node*> roots = keptScene_.GetRootGameObjects();
    for (Node* root : activeScene_->GetRootGameObjects()) roots.push_back(root);
    return roots;
}
