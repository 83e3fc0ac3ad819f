// AllSceneCorutine: a second, simpler timed-routine service, a singleton kept across
// scenes. It runs routines it is given and delayed callbacks.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "ui/base/PersistentSingleton.h"

#include <functional>

class AllSceneCorutine : public PersistentSingleton<AllSceneCorutine> {
public:
    RoutineHandle ExcuteTask(Routine task);
    // Runs `task`, when there is one, after `seconds` of game time.
    RoutineHandle WaitForAWhile(std::function<void()> task, float seconds);
    void Stop(const RoutineHandle& handle);
};
