// reef::Event: handlers added and removed one by one, raised in order; changes made by a handler while
// the event is raised.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reef::testing {
namespace {

TEST(Event, HandlersRunInTheOrderAddedAndARemovedOneNoLonger) {
    Event<bool, int> e;
    std::vector<std::string> calls;
    const auto a =
        e.Add([&](bool ok, int code) { calls.push_back("a" + std::to_string(ok) + std::to_string(code)); });
    const auto b =
        e.Add([&](bool ok, int code) { calls.push_back("b" + std::to_string(ok) + std::to_string(code)); });
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    e.Raise(true, 7);
    EXPECT_TRUE(e.Remove(a));
    EXPECT_FALSE(e.Remove(a)) << "removed once";
    e.Raise(false, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a17", "b17", "b03"}));
    EXPECT_EQ(e.size(), 1u);
}

TEST(Event, RaisingWithoutHandlersDoesNothingAndEmptyHandlersAreRefused) {
    Event<> e;
    e.Raise();
    EXPECT_EQ(e.Add(nullptr), 0u);
    EXPECT_TRUE(e.empty());
    EXPECT_FALSE(e.Remove(0));
}

TEST(Event, AHandlerAddedWhileRaisingRunsFromTheNextRaise) {
    Event<> e;
    int late = 0;
    e.Add([&] { e.Add([&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, AHandlerRemovedWhileRaisingDoesNotRunAfterwards) {
    Event<> e;
    std::vector<int> calls;
    Event<>::Id second = 0;
    e.Add([&] {
        calls.push_back(1);
        e.Remove(second);
    });
    second = e.Add([&] { calls.push_back(2); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Event, AHandlerMayRemoveItselfWhileItRuns) {
    Event<int> e;
    int seen = 0;
    Event<int>::Id self = 0;
    self = e.Add([&](int v) {
        seen += v;
        e.Remove(self);
    });
    e.Raise(5);
    e.Raise(5);
    EXPECT_EQ(seen, 5);
}

}  // namespace
}  // namespace reef::testing
