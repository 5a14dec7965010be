/*
 * Pins down the exact results of the small numeric helpers: conversions, easing, colours, random
 * numbers, timing, matrices and packed bit fields. The expected values are worked out by hand, and
 * many sit on an edge such as a clock wrap, a singular matrix or a full buffer. The tests share
 * only ExpectNear, which compares vectors by the length of their difference.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include "core/bit_field_codec.h"
#include "core/color.h"
#include "core/matrix_stack.h"
#include "core/random.h"
#include "core/stopwatch.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) { EXPECT_LT((actual - expected).Length(), 1e-4f); }

TEST(Numbers, EveryRealBecomesAWholeNumber) {
  // Fractions are cut towards zero, NaN gives 0 and what is out of range stops at the nearest int.
  // A plain cast would be undefined for the last three.
  const std::pair<double, int> cases[] = {{2.9, 2}, {-2.9, -2}, {NAN, 0}, {1e30, INT_MAX}, {-INFINITY, INT_MIN}};
  for (const auto& [real, whole] : cases) EXPECT_EQ(ToInt(real), whole) << real;
  // A half goes away from zero; rounding to even would give -2.
  EXPECT_EQ(RoundToInt(-2.5), -3);
}

TEST(Numbers, ARampEasesBetweenItsBoundsInEitherOrder) {
  struct Case {
    float value, from, to, expected;
  };
  // The curve is 3t² - 2t³ with t held between 0 and 1. For 12.5 between 10 and 20, t is 0.25 and
  // the result 0.1875 - 0.03125 = 0.15625.
  const Case cases[] = {{5, 10, 20, 0},  {15, 10, 20, 0.5f}, {12.5f, 10, 20, 0.15625f},
                        {25, 10, 20, 1}, {5, 20, 10, 1},     {17.5f, 20, 10, 0.15625f},
                        {30, 20, 10, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Ramp(c.value, c.from, c.to), c.expected) << c.value << " " << c.from;
}

// A channel of 0xFF leaves the other as it is, so 0x12 stays 0x12, while 0x80 halves 0x34 to 0x1A.
TEST(Colors, ModulateChannelByChannel) { EXPECT_EQ(ColorModulate(0x80FF8000, 0x80123480), 0x40121A00u); }

TEST(Random, ASeedFixesTheSequence) {
  const RandomGenerator generator(1);
  for (const int expected : {41, 18467, 6334, 26500}) EXPECT_EQ(Rand(), expected);
  // Even with nothing to choose from, a number is drawn: it uses up 19169, which is why 15724
  // comes next.
  EXPECT_EQ(RandBelow(0), 0);
  EXPECT_EQ(Rand(), 15724);
}

TEST(Stopwatch, CountsOnlyWhileRunningAndAcrossTheClocksWrap) {
  // The first lap runs from 11 ticks before the wrap to 19 after it, and only an unsigned
  // difference makes that 30.
  platform::ManualClock clock(UINT32_MAX - 10);
  Stopwatch watch;
  for (int lap = 0; lap < 2; ++lap) {
    watch.Start();
    clock.Advance(30);
    watch.Stop();
    clock.Advance(1000);
  }
  EXPECT_EQ(watch.GetElapsedMs(), 60);
}

TEST(Matrices, FollowTheRowVectorConvention) {
  ExpectNear(Vector3{0, 1, 0} * MatrixAxisRotation(Axis::X, kPi / 2), {0, 0, 1});
  // The turn about Y takes X to +Z, against the cyclic order that the other two axes follow.
  ExpectNear(Vector3{1, 0, 0} * MatrixAxisRotation(Axis::Y, kPi / 2), {0, 0, 1});
  ExpectNear(Vector3{1, 0, 0} * MatrixAxisRotation(Axis::Z, kPi / 2), {0, 1, 0});
  // The argument is too short to have a direction, so the target keeps its nines.
  ExpectNear(Vector3{9, 9, 9}.Normalize({0, 0.00005f, 0}), {9, 9, 9});

  const Matrix4 skewed = MatrixFromAxes({2, 1, 0}, {0, 3, 1}, {1, 0, 4}, {5, 6, 7});
  const Matrix4 turn = MatrixAxisRotation(Axis::Y, 1);
  const Vector3 point{1, -2, 3};
  ExpectNear(point * (skewed * turn), point * skewed * turn);
  ExpectNear(point * MatrixMultiplyAffine(skewed, turn), point * skewed * turn);

  Matrix4 inverse;
  ASSERT_TRUE(MatrixInvertAffine(inverse, skewed));
  // Two equal axes cannot be inverted. The failed call must leave the output alone, because the
  // next check still uses the earlier inverse.
  EXPECT_FALSE(MatrixInvertAffine(inverse, MatrixFromAxes({1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {})));
  ExpectNear(point * skewed * inverse, point);
}

TEST(Matrices, AFullStackKeepsItsPopsInStep) {
  MatrixStack stack(2);
  for (int i = 0; i < 4; ++i) stack.Push(MatrixTranslation({1, 0, 0}));
  // The last two pushes find the stack full but are counted, so the first two pops only cancel
  // them. The fifth pop meets an empty stack and changes nothing.
  for (const float expected : {2, 2, 1, 0, 0}) {
    stack.Pop();
    EXPECT_EQ(stack.Top().Position().x, expected);
  }
}

TEST(BitFields, StoreSignAndMagnitude) {
  const BitFieldDesc real{true, 8, 4, 0};
  const BitFieldDesc whole{true, 10, 0, 2};
  // 3.75 * 16 = 60 = 0x3C, with the sign in bit 12, just above the 8 + 4 bits of magnitude.
  EXPECT_EQ(real.EncodeFloat(-3.75f), 0x103Cu);
  EXPECT_EQ(real.DecodeFloat(0x103C), -3.75f);
  EXPECT_EQ(whole.EncodeInt(-400), 100u | 1 << 10);
  // Two low bits are dropped from the magnitude: 403 >> 2 = 100, which decodes as 400.
  EXPECT_EQ(whole.DecodeInt(whole.EncodeInt(403)), 400);
  EXPECT_EQ(whole.DecodeFloat(whole.EncodeFloat(-11.9f)), -8);
}

TEST(BitFields, SaturateSplitOverWordsAndStayInTheBuffer) {
  BitFieldCodec codec(3, 8);
  codec.SetField(0, false, 20, 0, 0);
  codec.SetField(1, true, 15, 4, 0);
  codec.SetField(2, false, 24, 0, 0);
  codec.SetDirty(1, true);
  codec.SetDirty(2, true);
  EXPECT_EQ(codec.GetDirtyBits(), 44);

  codec.WriteInt(-5, 0);
  codec.WriteFloat(1e30f, 1);
  codec.WriteInt(0x123456, 2);
  codec.WriteInt(1, 2);
  // The second field holds nineteen ones and a clear sign in bits 20 to 39, across the first
  // word's end. The three fields fill all 64 bits, so the fourth write is dropped, and reading
  // past the end gives 0.
  EXPECT_EQ(AsText(codec.Buffer()), std::string_view("\0\0\xF0\xFF\x7F\x56\x34\x12", 8));

  codec.Rewind();
  EXPECT_EQ(codec.ReadInt(0), 0);
  EXPECT_EQ(codec.ReadFloat(1), 32767.9375f);
  EXPECT_EQ(codec.ReadInt(2), 0x123456);
  EXPECT_EQ(codec.ReadInt(2), 0);
}

}  // namespace
