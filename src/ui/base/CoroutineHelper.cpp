#include "ui/base/CoroutineHelper.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

#include <exception>
#include <string>

namespace {

using Task = CoroutineHelper::Task;

Routine RunNow(Task task) {
    if (!task) {
        co_await Wait::NextFrame();
        co_return;
    }
    try {
        task();
    } catch (const std::exception& error) {
        Log::Info(error.what());
        throw;
    } catch (...) {
        Log::Info("unknown error");
        throw;
    }
}

Routine RunAtEndOfFrame(Task task) {
    co_await Wait::EndOfFrame();
    if (task) task();
}

Routine RunAfterSeconds(float delay, Task task) {
    co_await Wait::Seconds(delay);
    if (task) task();
}

// A queued callback that fails ends only its own step: were the failure to reach the
// queue runner, the runner would die with `excutingQueue` still set and every later
// queued callback would wait for ever.
void RunQueuedTask(const Task& task) {
    if (!task) return;
    try {
        task();
    } catch (const std::exception& error) {
        Log::Exception(std::string("Routine failed: ") + error.what());
    } catch (...) {
        Log::Exception("Routine failed with an unknown error");
    }
}

Routine QueuedAfterSeconds(float delay, Task task) {
    co_await Wait::Seconds(delay);
    RunQueuedTask(task);
}

Routine QueuedAtEndOfFrame(Task task) {
    co_await Wait::EndOfFrame();
    RunQueuedTask(task);
}

}  // namespace

CoroutineHelper* CoroutineHelper::Instance() {
    if (!instance) {
        Node* node = Node::Create("Coroutine Helper");
        instance = node->AddComponent<CoroutineHelper>();
        DontDestroyOnLoad(node);
    }
    return instance.Get();
}

CoroutineHelper* CoroutineHelper::GetInstance(Object* obj) {
    if (!obj) return Instance();
    if (auto* helper = dynamic_cast<CoroutineHelper*>(obj)) return helper;
    if (auto* node = dynamic_cast<Node*>(obj)) return node->GetComponent<CoroutineHelper>();
    return nullptr;
}

RoutineHandle CoroutineHelper::ExcuteTask(Task task) { return StartCoroutine(RunNow(std::move(task))); }

RoutineHandle CoroutineHelper::WaitForEndOfFrame(Task task) { return StartCoroutine(RunAtEndOfFrame(std::move(task))); }

RoutineHandle CoroutineHelper::WaitForSeconds(float delay, Task task) {
    return StartCoroutine(RunAfterSeconds(delay, std::move(task)));
}

void CoroutineHelper::Stop(const RoutineHandle& handle) { handle.Stop(); }

void CoroutineHelper::StopAll() {
    StopAllCoroutines();
    taskQueue.clear();
    excutingQueue = false;
}

void CoroutineHelper::QueueWaitForSeconds(float delay, Task task) { Enqueue(QueuedAfterSeconds(delay, std::move(task))); }

void CoroutineHelper::QueueWaitForEndOfFrame(Task task) { Enqueue(QueuedAtEndOfFrame(std::move(task))); }

void CoroutineHelper::Enqueue(Routine routine) {
    taskQueue.push_back(std::move(routine));
    if (excutingQueue) return;
    excutingQueue = true;
    // A service on an inactive node cannot run routines; the next call tries again.
    if (!StartCoroutine(RunQueue())) excutingQueue = false;
}

Routine CoroutineHelper::RunQueue() {
    while (!taskQueue.empty()) {
        Routine next = std::move(taskQueue.front());
        taskQueue.pop_front();
        co_await next;
    }
    excutingQueue = false;
}

// The routines stop with the service, so a queue left behind could never run.
void CoroutineHelper::OnDisable() { StopAll(); }

void CoroutineHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}
