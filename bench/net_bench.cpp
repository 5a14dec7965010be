/*
 * Times the parsing of messages that arrive in one block and the sending of single messages over
 * the loopback interface. Both hand a step to RunSteadily, which repeats it, counts its
 * allocations and reports the messages handled.
 */
#include <benchmark/benchmark.h>

#include "core/log.h"
#include "tests/net/frame_builders.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/network_fixture.h"

namespace {

const VM_CMessage kOrder("Order", 3, 1.5f);

template <typename Step>
void RunSteadily(benchmark::State& state, int64_t messagesPerStep, const Step& step) {
  SetLogLevel(0);
  // Three steps go untimed, so that what is allocated only at first use is not counted.
  for (int i = 0; i < 3; ++i) step();
  size_t allocations = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    step();
    allocations += counter.Count();
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  state.SetItemsProcessed(state.iterations() * messagesPerStep);
}

// The rate must not fall as an arrival grows.
void ParseArrival(benchmark::State& state, const Bytes& frame) {
  const Bytes arrival = Repeated(frame, state.range(0));
  Net_CSystem system;
  auto& connection = system.Create<Net_CClient>(nullptr, nullptr);
  RunSteadily(state, state.range(0), [&] { connection.ParseStream(arrival); });
}
BENCHMARK_CAPTURE(ParseArrival, Messages, MessageFrame(kOrder))->Arg(100)->Arg(100000);
BENCHMARK_CAPTURE(ParseArrival, CompressedFrames, CompressedFrame(Repeated(MessageFrame(kOrder), 4)))
    ->Arg(100)
    ->Arg(100000);

void SendOverLoopback(benchmark::State& state) {
  TestNetwork net;
  Net_CServer& server = net.Listen(nullptr);
  Net_CClient& guest = net.Connect(server, nullptr);
  if (!net.PumpUntil([&] { return server.Clients().Count() == 1; })) return state.SkipWithError("no connection");
  const NetStatistics& host = server.Clients().Get(0)->Statistics();
  // A step lasts until the host's total of received messages has caught up with the guest's total
  // sent. Messages therefore cannot pile up from one pass to the next, and the time covers the
  // whole way.
  RunSteadily(state, 1, [&] {
    guest.Send(kOrder);
    while (host.messagesReceived.total != guest.Statistics().messagesSent.total) net.Pump();
  });
}
BENCHMARK(SendOverLoopback);

}  // namespace
