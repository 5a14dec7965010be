/*
 * Posts numbered messages from two sources into one queue and records the order of arrival, while
 * one handler destroys the other source and pumps the queue from inside its own dispatch.
 */
#include "platform/message_queue.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace {

using namespace platform;

struct Source final : MessageSource {
  Source(MessageQueue& queue, std::function<void(uint32_t)> handler)
      : MessageSource(queue), receive(std::move(handler)) {}
  void Collect() override {}
  void Dispatch(const Message& message) override { receive(message.id); }

  std::function<void(uint32_t)> receive;
};

TEST(MessageQueue, KeepsOrderWhileReceiversPostPumpAndDestroy) {
  MessageQueue queue;
  std::vector<uint32_t> seen;
  auto doomed = std::make_unique<Source>(queue, [&](uint32_t id) { seen.push_back(id); });
  Source source(queue, [&](uint32_t id) {
    seen.push_back(id);
    if (id != 2) return;
    // Message 3 is still queued and goes with its source. The 5 queues behind 4, so the nested
    // pump delivers 4 and 5 before this handler returns.
    doomed.reset();
    source.Post({5});
    queue.DispatchPending();
  });
  EXPECT_FALSE(queue.Wait(1));

  doomed->Post({1});
  source.Post({2});
  doomed->Post({3});
  source.Post({4});
  EXPECT_TRUE(queue.Wait());
  queue.DispatchPending();

  EXPECT_THAT(seen, testing::ElementsAre(1, 2, 4, 5));
  EXPECT_FALSE(queue.Wait(0));
}

}  // namespace
