/*
 * Pins the byte format of messages in both directions: what is written, what is read back and what
 * is refused. A message is a two-byte length that counts itself, then a type byte and contents for
 * each argument, with numbers little-endian. Valid input mostly comes from MessageFrame, while
 * malformed input is spelled out by hand.
 */
#include <gmock/gmock.h>

#include "tests/net/frame_builders.h"
#include "tests/support/log_capture.h"

namespace {

VM_CMessage OneOfEachKind() {
  VM_CValue buffer;
  buffer.SetBlob(Bytes{9, 0, 7});
  VM_CValue object;
  object.SetPointer(0x01020304);
  return VM_CMessage("abc", -2, 1.5f, buffer, object, VM_CValue());
}

TEST(MessageEncoding, WritesEachKindByteForByte) {
  LogCapture log;
  EXPECT_EQ(MessageFrame(VM_CMessage()), (Bytes{2, 0}));
  // 35 is 2 + 7 + 5 + 5 + 6 + 5 + 5. The string's length of 4 counts its closing zero, while the
  // buffer's 3 is its bytes alone. The uninitialized value goes out as type 0 with four zero
  // bytes.
  EXPECT_EQ(MessageFrame(OneOfEachKind()), Joined({{35, 0},
                                                   {1, 4, 0, 'a', 'b', 'c', 0},
                                                   {2, 0xFE, 0xFF, 0xFF, 0xFF},
                                                   {3, 0, 0, 0xC0, 0x3F},
                                                   {4, 3, 0, 9, 0, 7},
                                                   {6, 4, 3, 2, 1},
                                                   {0, 0, 0, 0, 0}}));
  EXPECT_EQ(log.Text(), "sending uninitialized arg 5 in abc\n");
}

TEST(MessageEncoding, ReadsEachKindButNoObjectOfAnotherProcess) {
  LogCapture log;
  const Bytes bytes = MessageFrame(OneOfEachKind());
  VM_CMessage message;
  ASSERT_TRUE(ParseMessage(message, bytes, MessageOrigin::ThisProcess));
  ASSERT_EQ(message.GetArgCount(), 6);
  EXPECT_EQ(message.GetArg(0).GetText(), "abc");
  EXPECT_EQ(message.GetArg(1).GetInt(), -2);
  EXPECT_EQ(message.GetArg(2).GetFloat(), 1.5f);
  EXPECT_THAT(message.GetArg(3).GetBlob(), testing::ElementsAre(9, 0, 7));
  EXPECT_EQ(message.GetArg(4).GetHandle(), 0x01020304);
  EXPECT_EQ(message.GetArg(5).GetTag(), VM_TAG_INT);
  EXPECT_TRUE(log.Contains("receiving uninitialized arg 5 in abc\n"));

  ASSERT_TRUE(ParseMessage(message, bytes, MessageOrigin::OtherProcess));
  // A handle means something in the process that made it, so from another process the argument
  // keeps its type but arrives as null.
  EXPECT_EQ(message.GetArg(4).GetTag(), VM_TAG_POINTER);
  EXPECT_EQ(message.GetArg(4).GetHandle(), 0);

  ASSERT_TRUE(ParseMessage(message, Bytes{2, 0}, MessageOrigin::OtherProcess));
  EXPECT_EQ(message.GetArgCount(), 0);
  EXPECT_EQ(message.GetArg(0).GetText(), "");
}

TEST(MessageEncoding, AReusedMessageHoldsOnlyWhatItsBytesSay) {
  VM_CValue buffer;
  buffer.SetBlob(Bytes{1, 2});
  const VM_CValue before[] = {VM_CValue(42), VM_CValue(1.5f), VM_CValue("abc"), buffer};
  // Twelve bytes: two of length, seven for "Bar" and three for a buffer of length 0. Read over
  // each earlier value in the same slot, it must leave none of the old contents behind.
  const Bytes emptyBuffer = {12, 0, 1, 4, 0, 'B', 'a', 'r', 0, 4, 0, 0};
  VM_CMessage message;
  for (const VM_CValue& value : before) {
    ASSERT_TRUE(ParseMessage(message, MessageFrame(VM_CMessage("Foo", value)), MessageOrigin::OtherProcess));
    ASSERT_TRUE(ParseMessage(message, emptyBuffer, MessageOrigin::OtherProcess));
    ASSERT_EQ(message.GetArgCount(), 2);
    EXPECT_EQ(message.GetArg(1).GetTag(), VM_TAG_BLOB) << int{value.GetTag()};
    EXPECT_THAT(message.GetArg(1).GetBlob(), testing::IsEmpty()) << int{value.GetTag()};
    EXPECT_EQ(message.GetArg(1).GetInt(), 0) << int{value.GetTag()};
    EXPECT_EQ(MessageFrame(message), emptyBuffer) << int{value.GetTag()};
  }
}

TEST(MessageEncoding, SendsNeitherTooMuchNorLinks) {
  LogCapture log;
  Bytes out;
  // 2041 characters and 6 bytes of framing make 2047; one character more is refused. A text of
  // 65535 needs 65536 bytes with its zero, which a two-byte length would wrap to 0.
  EXPECT_TRUE(SerializeMessage(VM_CMessage(std::string(2041, 'x')), out, kSendCapacity));
  EXPECT_EQ(out.size(), 2047u);
  for (const size_t length : {2042, 65535}) {
    EXPECT_FALSE(SerializeMessage(VM_CMessage(std::string(length, 'x')), out, kSendCapacity));
    EXPECT_TRUE(out.empty());
  }
  VM_CValue link;
  link.SetLink(VM_LINK_CODE, 1);
  EXPECT_FALSE(SerializeMessage(VM_CMessage("Run", link), out, kSendCapacity));
  EXPECT_EQ(log.Text(), "unrecognized argument 1 in Run \n");
}

TEST(MessageEncoding, RefusesMalformedMessages) {
  LogCapture log;
  const Bytes oneInt = {2, 1, 0, 0, 0};
  // Apart from the first three, each case has a correct total length, so that it is refused for
  // the fault it is named after.
  const std::pair<const char*, Bytes> cases[] = {
      {"nothing", {}},
      {"half a length", {1}},
      {"wrong length", {3, 0}},
      {"cut int", {5, 0, 2, 1, 1}},
      {"string without its zero", {7, 0, 1, 2, 0, 'a', 'b'}},
      {"string of no bytes", {5, 0, 1, 0, 0}},
      {"string past the end", {7, 0, 1, 9, 0, 'a', 0}},
      {"buffer past the end", {6, 0, 4, 2, 0, 1}},
      {"link", {7, 0, 5, 0, 0, 0, 0}},
      {"type name", {7, 0, 9, 0, 0, 0, 0}},
      {"17 arguments", Joined({{87, 0}, Repeated(oneInt, 17)})},
  };
  VM_CMessage message;
  for (const auto& [name, bytes] : cases) {
    EXPECT_FALSE(ParseMessage(message, bytes, MessageOrigin::OtherProcess)) << name;
  }
  EXPECT_TRUE(log.Contains("receiving unrecognized arg 0\n"));
  // Sixteen arguments of five bytes and the length make 82 and are accepted, so the 17 above fail
  // by their number.
  EXPECT_TRUE(ParseMessage(message, Joined({{82, 0}, Repeated(oneInt, 16)}), MessageOrigin::OtherProcess));
}

TEST(CompressedFrames, HaveTheirHeaderAndAZlibStream) {
  const Bytes contents(300, 'x');
  const Bytes frame = CompressedFrame(contents);
  const auto total = static_cast<uint8_t>(frame.size());
  // After the marker come the size of the whole frame and the unpacked size, four bytes each: 0x2C
  // + 1 * 256 = 300. Equal bytes pack so small that the frame's size fits in one byte.
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 12), (Bytes{0xFF, 0xFF, total, 0, 0, 0, 0x2C, 1, 0, 0, 0x78, 0x9C}));
  Net_CSystem system;
  ASSERT_TRUE(system.InflateFrame(frame));
  EXPECT_THAT(system.FrameOut(), testing::ElementsAreArray(contents));
}

}  // namespace
