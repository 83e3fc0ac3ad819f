/*
 * Holds one list of actions per view type, all made in the constructor. Registering appends to a
 * list; popping runs the front action and then erases it. The map gives a null pointer for a type
 * it lacks, which is how the methods recognise an unknown type.
 */
#include "ui/PopUpManager.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
constexpr const char* GLOBAL_VIEW_TYPE = "Global";
}

PopUpManager::PopUpManager() {
    for (const char* viewType : {GLOBAL_VIEW_TYPE, "League", "Ladder", "MailView"}) {
        actionsListMap.Put(viewType, std::make_shared<ActionList>(), true);
    }
}

void PopUpManager::WarnUnknown(const std::string& viewType) {
    Log::Warning(fmt::format("Unknown ViewType [{0}]", viewType));
}

void PopUpManager::RegisterAction(const std::string& viewType, const Action& action) {
    if (viewType.empty()) {
        Log::Warning("ViewType can not be null");
        return;
    }
    std::shared_ptr<ActionList> queue = actionsListMap[viewType];
    if (!queue) {
        WarnUnknown(viewType);
        return;
    }
    queue->push_back(action);
}

void PopUpManager::DoPopAction(const std::string& viewType) {
    std::shared_ptr<ActionList> queue = viewType.empty() ? nullptr : actionsListMap[viewType];
    if (!queue) {
        WarnUnknown(viewType);
        return;
    }
    // From here on queue points at the global list, so the erase at the end takes from that list
    // too.
    if (queue->empty()) queue = actionsListMap[GLOBAL_VIEW_TYPE];
    if (queue->empty()) return;
    // A copy, because the action may register others and make the vector reallocate while it runs.
    const Action action = queue->front();
    action();
    // The action may have queued or run others meanwhile: take out this one, wherever it is.
    auto ran = std::find(queue->begin(), queue->end(), action);
    if (ran != queue->end()) queue->erase(ran);
}

int PopUpManager::QueuedCount(const std::string& viewType) const {
    std::shared_ptr<ActionList> queue = actionsListMap[viewType];
    return queue ? static_cast<int>(queue->size()) : 0;
}
