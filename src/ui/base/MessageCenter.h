// MessageCenter: the process-wide message bus between forms.
//
// Listeners register per message type (a MyMessageType channel); SendMessage calls every
// listener of the type, in the order they were added, before it returns. Each type's
// listener list is immutable: adding or removing stores a new list, so a dispatch walks
// the list as it stood when the send began, while listeners that add, remove or send
// during it change only later dispatches. Sends may nest.
//
// A handler is removed with an equal Delegate: one made anew for the same object and the
// same member function removes the registered one.
//
// Main thread only, no locking.
#pragma once

#include "platform/engine/Delegate.h"
#include "ui/base/KeyValuesUpdate.h"

#include <any>
#include <map>
#include <memory>
#include <vector>

class MessageCenter {
public:
    using DelMessageDelivery = Delegate<void(const KeyValuesUpdate&)>;

    // Appends the handler; a handler added twice runs twice.
    static void AddMsgListener(int messageType, const DelMessageDelivery& handler);
    // Takes out the last occurrence of the handler. The type's entry stays, even when empty.
    static void RemoveMsgListener(int messageType, const DelMessageDelivery& handler);
    // Drops every listener of the type and the type's entry.
    static void RemoveMsgListener(int messageType);
    static void RemoveAllMsgListener();

    static void SendMessage(int messageType, const KeyValuesUpdate& kv);
    // Sends KeyValuesUpdate(msgName, msgContent); an empty msgContent is "no payload".
    static void SendMessage(int messageType, int msgName, std::any msgContent = {});

    // Listeners of the type: 0 without an entry. For diagnostics and tests.
    static int ListenerCount(int messageType);

private:
    using HandlerList = std::shared_ptr<const std::vector<DelMessageDelivery>>;
    static std::map<int, HandlerList>& dicMessages();
};
