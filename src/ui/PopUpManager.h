// PopUpManager: queues of deferred actions by view type, so that notices can be chained:
// a notice form (UINoticeBase) runs the next queued action of its queue when it goes.
// The view types are "Global", "League", "Ladder" and "MailView"; "Global" is the queue a
// run falls back on when the asked one is empty.
#pragma once

#include "platform/engine/Delegate.h"
#include "ui/base/Map.h"
#include "ui/base/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PopUpManager : public Singleton<PopUpManager> {
public:
    using Action = Delegate<void()>;
    using ActionList = std::vector<Action>;

    // Appends to the queue of `viewType`. An empty type warns "ViewType can not be null";
    // a type without a queue warns "Unknown ViewType [{0}]"; neither registers anything.
    void RegisterAction(const std::string& viewType, const Action& action);
    void RegisterAction(const std::string& viewType, std::function<void()> action) {
        RegisterAction(viewType, Action::FromCallable(std::move(action)));
    }
    // Runs the first action queued for `viewType` (or, when that queue is empty, for
    // "Global") and then takes it out of its queue. An empty or unknown type warns
    // "Unknown ViewType [{0}]" and runs nothing.
    void DoPopAction(const std::string& viewType);
    // Actions waiting in the queue of `viewType`; 0 for a type without a queue.
    int QueuedCount(const std::string& viewType) const;

    Map<std::string, std::shared_ptr<ActionList>> actionsListMap;

private:
    friend class Singleton<PopUpManager>;
    PopUpManager();

    static void WarnUnknown(const std::string& viewType);
};
