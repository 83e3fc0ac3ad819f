/*
 * Keeps one handler list per message type in a shared table and calls the handlers synchronously.
 * Adding or removing a handler copies the list, changes the copy and stores it in the table, so a
 * list that a send is walking is never altered.
 */
#include "ui/base/MessageCenter.h"

#include <algorithm>
#include <iterator>

std::map<int, MessageCenter::HandlerList>& MessageCenter::dicMessages() {
    // Built on first use, so a listener registered during static initialisation still finds a
    // constructed table.
    static std::map<int, HandlerList> table;
    return table;
}

void MessageCenter::AddMsgListener(int messageType, const DelMessageDelivery& handler) {
    // For a new type this lookup inserts a null list, which is why the copy below tests it.
    HandlerList& list = dicMessages()[messageType];
    auto changed = list ? std::make_shared<std::vector<DelMessageDelivery>>(*list)
                        : std::make_shared<std::vector<DelMessageDelivery>>();
    changed->push_back(handler);
    list = std::move(changed);
}

void MessageCenter::RemoveMsgListener(int messageType, const DelMessageDelivery& handler) {
    auto entry = dicMessages().find(messageType);
    if (entry == dicMessages().end() || !entry->second) return;
    const std::vector<DelMessageDelivery>& current = *entry->second;
    auto last = std::find(current.rbegin(), current.rend(), handler);
    if (last == current.rend()) return;
    auto changed = std::make_shared<std::vector<DelMessageDelivery>>(current);
    // The distance to rend is the index plus one: a match at index 2 of 4 gives 3, so 1 is taken
    // off.
    changed->erase(changed->begin() + (std::distance(last, current.rend()) - 1));
    entry->second = std::move(changed);
}

void MessageCenter::RemoveMsgListener(int messageType) { dicMessages().erase(messageType); }

void MessageCenter::RemoveAllMsgListener() { dicMessages().clear(); }

void MessageCenter::SendMessage(int messageType, const KeyValuesUpdate& kv) {
    auto entry = dicMessages().find(messageType);
    if (entry == dicMessages().end() || !entry->second) return;
    // Holding the list keeps it alive and unchanged while handlers change the table.
    const HandlerList snapshot = entry->second;
    for (const DelMessageDelivery& handler : *snapshot) handler(kv);
}

void MessageCenter::SendMessage(int messageType, int msgName, std::any msgContent) {
    SendMessage(messageType, KeyValuesUpdate(msgName, std::move(msgContent)));
}

int MessageCenter::ListenerCount(int messageType) {
    auto entry = dicMessages().find(messageType);
    if (entry == dicMessages().end() || !entry->second) return 0;
    return static_cast<int>(entry->second->size());
}
