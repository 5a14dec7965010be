/*
 * Checks who may reach an object and who destroys it, through handles, weak references and
 * pointers into a memory block.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/handle.h"
#include "core/memory_block.h"

namespace {

struct Horse : HandleTarget {};
struct Jockey : HandleTarget {};

TEST(Handles, NameOnlyALivingObjectOfTheRightKind) {
  auto horse = std::make_unique<Horse>();
  const Handle handle = horse->GetHandle();
  const WeakRef<Horse> weak = horse.get();
  EXPECT_EQ(FromHandle<Horse>(handle), horse.get());
  EXPECT_EQ(weak.Get(), horse.get());
  EXPECT_FALSE(FromHandle<Jockey>(handle));
  for (const Handle stray : {0, 1, -1, INT32_MAX, INT32_MIN}) EXPECT_FALSE(FromHandle<Horse>(stray));

  horse.reset();
  // Each successor dies before the next is made, so its place is free for reuse. Its handle must
  // still be new every time, and the weak reference must not come to life for a later horse.
  std::set<Handle> seen = {handle};
  for (int i = 0; i < 20000; ++i) {
    const Horse successor;
    ASSERT_TRUE(seen.insert(successor.GetHandle()).second);
    ASSERT_FALSE(weak);
  }
}

TEST(MemoryBlock, APartIsReleasedThroughAnyOfItsBases) {
  struct Counted {
    virtual ~Counted() = default;
    std::shared_ptr<int> count;
  };
  struct Part : Horse, Counted {
    explicit Part(std::shared_ptr<int> shared) { count = std::move(shared); }
  };

  Mem_CBlock block("Test block", 0x1000);
  EXPECT_EQ(block.Kind(), BlockKind::Heap);
  const auto count = std::make_shared<int>();
  // The part is held by its second base, whose address may differ from that of the whole object.
  // Releasing it must still run Part's full destructor, which the count shows by falling from 2 to
  // 1.
  BlockPtr<Counted> part = block.Create<Part>(count);
  EXPECT_EQ(count.use_count(), 2);
  part.reset();
  EXPECT_EQ(count.use_count(), 1);
}

}  // namespace
