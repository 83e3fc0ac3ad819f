// Delegate: equality by target and method, weak targets, free functions and lambdas.
#include "platform/engine/Delegate.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Add and Subtract share a signature, so delegates bound to them differ only in the method. Peek
// is const and returns a value, which covers the other kind of binding.
struct Counter {
    int total = 0;
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    int Peek(int) const { return total; }
};

// Free functions have no object to record into, so the last amount goes here.
int lastFreeCall = 0;
void RecordFree(int amount) { lastFreeCall = amount; }
// It has the same type as RecordFree, so only the function's address can tell the two delegates
// apart.
void RecordOther(int) {}

using IntHandler = Delegate<void(int)>;

TEST(DelegateTest, BindingsToTheSameObjectAndMethodAreEqual) {
    Counter one;
    Counter two;
    EXPECT_EQ(IntHandler(&one, &Counter::Add), IntHandler(&one, &Counter::Add));
    EXPECT_NE(IntHandler(&one, &Counter::Add), IntHandler(&two, &Counter::Add));
    EXPECT_NE(IntHandler(&one, &Counter::Add), IntHandler(&one, &Counter::Subtract));
    EXPECT_EQ(IntHandler(&RecordFree), IntHandler(&RecordFree));
    EXPECT_NE(IntHandler(&RecordFree), IntHandler(&RecordOther));
    EXPECT_NE(IntHandler(&RecordFree), IntHandler(&one, &Counter::Add));
    EXPECT_EQ(IntHandler(), IntHandler());
    EXPECT_NE(IntHandler(), IntHandler(&RecordFree));

    // Binding through a const reference shows that a const method needs no mutable target.
    const Counter& reader = one;
    using Query = Delegate<int(int)>;
    EXPECT_EQ(Query(&reader, &Counter::Peek), Query(&reader, &Counter::Peek));
    EXPECT_EQ(IntHandler(&one, &Counter::Add).Target(), &one);
}

TEST(DelegateTest, CallsWhatItIsBoundTo) {
    Counter counter;
    IntHandler(&counter, &Counter::Add)(5);
    IntHandler(&counter, &Counter::Subtract)(2);
    EXPECT_EQ(counter.total, 3);
    EXPECT_EQ(Delegate<int(int)>(&counter, &Counter::Peek)(0), 3);
    IntHandler{&RecordFree}(9);
    EXPECT_EQ(lastFreeCall, 9);
    IntHandler()(1);  // an empty delegate does nothing
}

TEST(DelegateTest, LambdasEqualOnlyCopiesOfThemselves) {
    int calls = 0;
    // A lambda has no target and method to compare, so equality rests on being a copy of the same
    // delegate. The second lambda below has identical text and is still unequal.
    IntHandler counting = IntHandler::FromCallable([&calls](int) { ++calls; });
    IntHandler copy = counting;
    EXPECT_EQ(copy, counting);
    EXPECT_NE(IntHandler::FromCallable([&calls](int) { ++calls; }), counting);
    // The capture is by reference, so calling the copy raises the same counter.
    copy(0);
    EXPECT_EQ(calls, 1);
}

TEST(DelegateTest, AWeakBindingEqualsThePlainOneAndStopsCallingOnceTheTargetIsGone) {
    auto counter = std::make_shared<Counter>();
    // The binding compares by object and method like a plain one, but holds the target weakly and
    // does not keep it alive.
    IntHandler weak(std::weak_ptr<Counter>(counter), &Counter::Add);
    EXPECT_EQ(weak, IntHandler(counter.get(), &Counter::Add));
    EXPECT_EQ(weak, IntHandler(std::weak_ptr<Counter>(counter), &Counter::Add));
    weak(4);
    EXPECT_EQ(counter->total, 4);

    std::weak_ptr<Counter> watcher = counter;
    // This releases the only owner. If the delegate held a share of its own, the counter would
    // survive and the watcher below would not be expired.
    counter.reset();
    weak(4);  // must not touch the destroyed object
    EXPECT_TRUE(watcher.expired());
}

} // namespace
