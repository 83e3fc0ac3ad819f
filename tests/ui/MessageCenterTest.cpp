// MessageCenter: delivery order, removal by an equal handler, snapshots, nested sends.
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A listener that writes "name:key" (and ":payload" for an int payload) to a shared journal.
class Listener {
public:
    // Keeps a reference to the journal, so the journal must outlive the listener. Listeners that
    // share one journal show the order of calls across all of them, not just within each.
    Listener(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void OnMessage(const KeyValuesUpdate& kv) {
        std::string line = name_ + ":" + std::to_string(kv.Key());
        // The pointer form of any_cast gives null, instead of throwing, when the payload is empty
        // or not an int. Key 10002 with 250 becomes "first:10002:250"; key 10001 with no payload
        // stays "first:10001".
        if (const int* amount = std::any_cast<int>(&kv.Values())) line += ":" + std::to_string(*amount);
        journal_.push_back(line);
    }
    // Has the signature of OnMessage, so two handlers can differ by method alone; it writes no
    // key, which tells its entries apart.
    void OnOther(const KeyValuesUpdate&) { journal_.push_back(name_ + ":other"); }

    // Builds a new handler on each call. Removal in these tests therefore works only because
    // handlers compare by object and method, not by identity.
    MessageCenter::DelMessageDelivery Handler() { return {this, &Listener::OnMessage}; }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Listeners are added and removed through static calls, so the table outlives any one test. Each
// test must start from an empty table, or a listener left by another test would write or be
// counted here.
class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override { MessageCenter::RemoveAllMsgListener(); }
    // The listeners are locals of the test body and are already gone here, while handlers holding
    // their addresses may still be in the table. They have to leave it before anything is sent
    // again.
    void TearDown() override { MessageCenter::RemoveAllMsgListener(); }

    std::vector<std::string> journal;
};

TEST_F(MessageCenterTest, DeliversToEveryListenerOfTheTypeInOrder) {
    Listener first("first", journal);
    Listener second("second", journal);
    Listener elsewhere("elsewhere", journal);
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, first.Handler());
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, second.Handler());
    MessageCenter::AddMsgListener(MyMessageType::HINT_UI, elsewhere.Handler());

    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES, 250);
    // An empty payload: the lines for this message end at the key.
    MessageCenter::SendMessage(MyMessageType::GAME_UI, KeyValuesUpdate(MyMessage::TIME_OUT, {}));
    // No listener was ever added under 12345. The send must pass without an error and without a
    // journal line.
    MessageCenter::SendMessage(12345, MyMessage::TIME_OUT);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:10002:250", "second:10002:250", "first:10001", "second:10001"}));
}

TEST_F(MessageCenterTest, AHandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Listener listener("l", journal);
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, listener.Handler());
    // Adding does not look for an equal handler, so the list now holds two entries and one send
    // writes two lines.
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, listener.Handler());
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_STAR);
    EXPECT_EQ(journal.size(), 2U);

    // Emptied so that the last check sees only what the second send wrote.
    journal.clear();
    MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, listener.Handler());
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_STAR);
    EXPECT_EQ(journal, std::vector<std::string>{"l:10003"});
}

// GAME_UI's list starts as a.OnMessage, a.OnOther, b.OnMessage, a.OnMessage. The two removals that
// match nothing must leave all four, and the matching one must take the fourth entry, not the
// first.
TEST_F(MessageCenterTest, RemovalNeedsTheSameObjectAndMethodAndTakesTheLastOccurrence) {
    Listener a("a", journal);
    Listener b("b", journal);
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, a.Handler());
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, {&a, &Listener::OnOther});
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, b.Handler());
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, a.Handler());

    // Neither another method of the same object nor the same method of another object.
    MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, {&b, &Listener::OnOther});
    // The handler is in the table, but under GAME_UI. The type is part of the match, so asking
    // under HINT_UI removes nothing.
    MessageCenter::RemoveMsgListener(MyMessageType::HINT_UI, a.Handler());
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 4);

    // A freshly made handler for a and OnMessage removes the later of its two entries.
    MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, MessageCenter::DelMessageDelivery(&a, &Listener::OnMessage));
    // The order of the lines shows which entry went. Had the first been removed, the journal would
    // read "a:other", "b:10001", "a:10001".
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:10001", "a:other", "b:10001"}));
}

// The journal is checked once, at the end, so it covers every send of the test: after the last
// handler was removed, for a type that had none, after a whole type was dropped and after the
// table was cleared.
TEST_F(MessageCenterTest, NothingHappensWithoutListeners) {
    Listener listener("l", journal);
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, listener.Handler());
    MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, listener.Handler());
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 0);

    // Both forms of removal are tried on a type that has had no listener yet; neither may fail.
    MessageCenter::RemoveMsgListener(MyMessageType::HINT_UI, listener.Handler());
    MessageCenter::RemoveMsgListener(MyMessageType::HINT_UI);
    MessageCenter::SendMessage(MyMessageType::HINT_UI, MyMessage::CLOSE);

    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, listener.Handler());
    MessageCenter::AddMsgListener(MyMessageType::HINT_UI, listener.Handler());
    // Without a handler the call drops the whole list of the type. The HINT_UI entry is left for
    // RemoveAllMsgListener below.
    MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI);
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    MessageCenter::RemoveAllMsgListener();
    MessageCenter::SendMessage(MyMessageType::HINT_UI, MyMessage::CLOSE);
    EXPECT_TRUE(journal.empty());
}

// Changes the listener table from inside a dispatch.
class Meddler {
public:
    // Must be set before a send reaches the object, since calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> action;
    void OnMessage(const KeyValuesUpdate&) { action(); }
};

// The first send works on the list meddler, removed. The changes made by meddler during it show
// only in the second send, which works on meddler, late.
TEST_F(MessageCenterTest, ADispatchCallsTheListAsItStoodWhenTheSendBegan) {
    Listener late("late", journal);
    Listener removed("removed", journal);
    Meddler meddler;
    meddler.action = [&] {
        journal.push_back("meddler");
        MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, removed.Handler());
        MessageCenter::AddMsgListener(MyMessageType::GAME_UI, late.Handler());
        // From the second send on the handler only writes its line, so the table stays as the
        // first dispatch left it.
        meddler.action = [&] { journal.push_back("meddler"); };
    };
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, {&meddler, &Meddler::OnMessage});
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, removed.Handler());

    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    // "removed" is still called although its entry had gone from the table, and "late" is not
    // called although it had been added.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "removed:10001"}));

    journal.clear();
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "late:10001"}));
}

// Clearing the table empties it at once, so the count is 0 afterwards, yet the running dispatch
// still reaches "after" from the list it began with.
TEST_F(MessageCenterTest, ClearingEverythingDuringADispatchFinishesIt) {
    Listener after("after", journal);
    Meddler meddler;
    meddler.action = [] { MessageCenter::RemoveAllMsgListener(); };
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, {&meddler, &Meddler::OnMessage});
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, after.Handler());
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    EXPECT_EQ(journal, std::vector<std::string>{"after:10001"});
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 0);
}

TEST_F(MessageCenterTest, NestedSendsAreDeliveredBeforeTheOuterSendReturns) {
    Listener hint("hint", journal);
    Listener last("last", journal);
    Meddler relay;
    relay.action = [&] {
        journal.push_back("relay");
        MessageCenter::SendMessage(MyMessageType::HINT_UI, MyMessage::CLOSE);
    };
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, {&relay, &Meddler::OnMessage});
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, last.Handler());
    MessageCenter::AddMsgListener(MyMessageType::HINT_UI, hint.Handler());
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_STAR);
    // The nested send runs to its end inside relay's handler, so "hint" comes before "last". CLOSE
    // and REFRESH_STAR have the same value, which is why both lines carry 10003.
    EXPECT_EQ(journal, (std::vector<std::string>{"relay", "hint:10003", "last:10003"}));
}

// The exception is not caught in the dispatch: it leaves SendMessage at the first handler, so the
// second, which would have written to the journal, is not reached.
TEST_F(MessageCenterTest, AThrowingHandlerStopsTheDispatchAndReachesTheSender) {
    Listener never("never", journal);
    Meddler thrower;
    thrower.action = [] { throw std::runtime_error("broken handler"); };
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, {&thrower, &Meddler::OnMessage});
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, never.Handler());
    EXPECT_THROW(MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

// The short hint form's pattern: Create tells any open hint to close, then the new hint
// starts listening; an open hint closes itself while the CLOSE is being delivered.
class Hint {
public:
    // The function's static vector owns the hints and lives on between tests, so a test that uses
    // it clears it first. Holding them by unique_ptr keeps their addresses fixed when the vector
    // grows, and both handlers and callers keep such addresses.
    static std::vector<std::unique_ptr<Hint>>& Open() {
        static std::vector<std::unique_ptr<Hint>> open;
        return open;
    }

    static Hint* Create() {
        // Must come before AddMsgListener; the other way round, the new hint would get its own
        // CLOSE and close at once.
        MessageCenter::SendMessage(MyMessageType::HINT_UI, MyMessage::CLOSE);
        auto hint = std::make_unique<Hint>();
        MessageCenter::AddMsgListener(MyMessageType::HINT_UI, hint->Handler());
        Open().push_back(std::move(hint));
        // The local pointer is null after the move, so the address is read back from the vector.
        return Open().back().get();
    }

    MessageCenter::DelMessageDelivery Handler() { return {this, &Hint::ReceiveMsg}; }

    // Filters by key, as the channel carries other messages too. Removing itself in the middle of
    // a dispatch works because the send goes through the list as it stood at the start.
    void ReceiveMsg(const KeyValuesUpdate& kv) {
        if (kv.Key() != MyMessage::CLOSE) return;
        MessageCenter::RemoveMsgListener(MyMessageType::HINT_UI, Handler());
        closed = true;
    }

    // A closed hint stays in Open(), so its flag can still be read through the pointer that Create
    // returned.
    bool closed = false;
};

TEST_F(MessageCenterTest, ANewHintClosesTheOpenOneAndIsNotClosedItself) {
    Hint::Open().clear();
    Hint* first = Hint::Create();
    // This Create sends CLOSE while only the first hint listens. The first marks itself closed and
    // leaves the list, then the second joins it: one listener remains.
    Hint* second = Hint::Create();
    EXPECT_TRUE(first->closed);
    EXPECT_FALSE(second->closed);
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::HINT_UI), 1);

    // REFRESH_STAR has the value of CLOSE: on the hint channel it closes the hint too.
    MessageCenter::SendMessage(MyMessageType::HINT_UI, MyMessage::REFRESH_STAR);
    EXPECT_TRUE(second->closed);
    Hint::Open().clear();
}

TEST_F(MessageCenterTest, AWeaklyHeldListenerDestroyedDuringADispatchIsNotCalled) {
    // The only strong reference. The handler below is made from a weak_ptr and does not add
    // another, so the reset in killer destroys the listener in mid-dispatch.
    auto doomed = std::make_shared<Listener>("doomed", journal);
    Meddler killer;
    killer.action = [&] { doomed.reset(); };
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI, {&killer, &Meddler::OnMessage});
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI,
                                  MessageCenter::DelMessageDelivery(std::weak_ptr<Listener>(doomed), &Listener::OnMessage));
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    // The entry was in the list when the send began, but its object had expired by its turn, so it
    // is skipped.
    EXPECT_TRUE(journal.empty());
}

} // namespace
