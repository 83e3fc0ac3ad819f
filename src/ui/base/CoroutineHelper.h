// CoroutineHelper: the shared owner of timed routines for code that is not a scene
// component itself (forms, models, facades). It runs a callback now, at the end of the
// frame or after a delay, and queues delayed callbacks to run one after another.
//
// It lives on its own node "Coroutine Helper", kept across scenes, so its routines outlive
// both the scene and the object that started them.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <deque>
#include <functional>

class CoroutineHelper : public Component {
public:
    using Task = std::function<void()>;

    static inline Ref<CoroutineHelper> instance;

    // Whether the queue runner is running.
    bool excutingQueue = false;
    // Routines waiting in the queue, first to run first.
    std::deque<Routine> taskQueue;

    // The shared service, created with its node on first use.
    static CoroutineHelper* Instance();
    // None: the shared service. A CoroutineHelper: that one. A node: its CoroutineHelper,
    // or none. Anything else: none.
    static CoroutineHelper* GetInstance(Object* obj = nullptr);

    // Runs `task` at once, inside this call; without a task the routine waits one frame.
    // A task that throws is logged at info level and the failure goes on to the routine,
    // which ends.
    RoutineHandle ExcuteTask(Task task);
    // Runs `task` at the end of the current frame, after drawing.
    RoutineHandle WaitForEndOfFrame(Task task);
    // Runs `task` after `delay` seconds of game time.
    RoutineHandle WaitForSeconds(float delay, Task task);
    void Stop(const RoutineHandle& handle);
    // Stops every routine of the service and forgets the queue.
    void StopAll();

    // Queued callbacks run one after another, each `delay` seconds after the previous one
    // ran; one queued while the runner runs joins the end of the same run.
    void QueueWaitForSeconds(float delay, Task task);
    void QueueWaitForEndOfFrame(Task task);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Enqueue(Routine routine);
    Routine RunQueue();
};
