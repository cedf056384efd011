#include "platform/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace cupid {
namespace {

TEST(Signal, ConnectionsDisconnectOnScopeExitAndDuringEmission) {
  Signal<int> signal;
  int total = 0;
  {
    Connection c = signal.connect([&](int v) { total += v; });
    signal.emit(2);
  }
  signal.emit(5);
  EXPECT_EQ(total, 2);

  std::optional<Connection> second;
  Connection first = signal.connect([&](int) {
    total += 100;
    second.reset();  // a listener that removes a later one: the later one is not called
  });
  second.emplace(signal.connect([&](int) { total += 1000; }));
  signal.emit(0);
  EXPECT_EQ(total, 102);
  EXPECT_EQ(signal.listener_count(), 1u);
}

TEST(Signal, AListenerMayDestroyTheSignalsOwner) {
  struct Owner {
    Signal<> fired;
  };
  auto owner = std::make_unique<Owner>();
  int later_calls = 0;
  Connection first = owner->fired.connect([&] { owner.reset(); });
  Connection second = owner->fired.connect([&] { ++later_calls; });
  owner->fired.emit();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(later_calls, 1);  // still connected: the emission finishes as it began
}

TEST(Signal, ConnectionOutlivingSignalIsHarmless) {
  Connection c;
  {
    Signal<> s;
    c = s.connect([] {});
  }
  c.disconnect();
}

}  // namespace
}  // namespace cupid
