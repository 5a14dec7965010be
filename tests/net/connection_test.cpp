/*
 * Tests message connections over real loopback sockets and, in the second fixture, between two
 * ends inside one process. Recorders stand at both ends and collect the events and messages
 * delivered to them, which the tests compare as a string of names. Nothing arrives by itself:
 * socket tests have to pump the network, local ones have to call Update. Several tests bypass the
 * sending side and feed hand-made bytes to a connection, to reach splits, limits and damage that
 * ordinary messages would not produce.
 */
#include <gmock/gmock.h>

#include "net/local_connection.h"
#include "net/udp_client.h"
#include "tests/net/frame_builders.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/log_capture.h"
#include "tests/support/network_fixture.h"

namespace {

Bytes Named(std::string_view name) { return MessageFrame(VM_CMessage(name)); }

// Takes the frame by value, so one good frame can serve as the source of several damaged ones.
Bytes Patched(Bytes frame, size_t offset, uint32_t value) {
  PatchValue(frame, offset, value);
  return frame;
}

class Connections : public testing::Test {
 protected:
  struct Ends {
    Net_CClient& guest;
    Net_CClient& host;
  };

  // With both records empty.
  Ends Open() {
    Net_CClient& guest = net_.Connect(server_, &guest_);
    const int before = server_.Clients().Count();
    // Waits for both ends, since the guest may be connected before the server has accepted it.
    EXPECT_TRUE(net_.PumpUntil([&] { return guest.IsConnected() && server_.Clients().Count() > before; }));
    guest_.messages.clear();
    host_.messages.clear();
    // Socket lists put the newest first, so index 0 is the connection just made even while older
    // ones are open.
    return {guest, static_cast<Net_CClient&>(*server_.Clients().Get(0))};
  }

  // Pumps until at least as much text as expected has come in, then asks for an exact match. Extra
  // or wrong events therefore fail at once, but anything that arrives later goes unnoticed.
  testing::AssertionResult Hears(const MessageRecorder& recorder, const std::string& names) {
    if (net_.PumpUntil([&] { return recorder.Names().size() >= names.size(); }) && recorder.Names() == names) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "heard " << recorder.Names();
  }

  LogCapture log_;
  MessageRecorder host_;
  MessageRecorder guest_;
  // Declared after the recorders, so it is destroyed before them and its connections never outlive
  // the components they report to.
  TestNetwork net_;
  Net_CServer& server_ = net_.Listen(&host_);
};

TEST_F(Connections, ConnectByNameExchangeAndClose) {
  EXPECT_FALSE(net_.system.HasOpenConnection());
  auto& guest = net_.system.Create<Net_CClient>(nullptr, &guest_);
  const WeakRef<Net_CClient> guestRef(&guest);
  ASSERT_TRUE(guest.Connect("localhost", server_.GetPort()));
  // Both are sent before the connection is established, so they have to be kept and delivered in
  // order after Connect.
  guest.Send(VM_CMessage("Early"));
  guest.Send(VM_CMessage("Second"));
  ASSERT_TRUE(Hears(host_, "Connect Early Second "));
  EXPECT_TRUE(net_.system.HasOpenConnection());
  EXPECT_EQ(guest.GetPeerAddress(), "127.0.0.1");
  EXPECT_EQ(guest.GetPeerPort(), server_.GetPort());

  // The first argument of a Connect event is the handle of the connection it is about.
  auto* accepted = FromHandle<Net_CClient>(host_.messages[0].GetArg(1).GetHandle());
  ASSERT_NE(accepted, nullptr);
  accepted->Send(VM_CMessage("Farewell"));
  accepted->Close(kNoError);
  // The second Close must not produce a second Disconnect, and neither may cut off the Farewell
  // sent before.
  accepted->Close(kNoError);
  EXPECT_TRUE(Hears(guest_, "Connect Farewell Disconnect "));
  EXPECT_EQ(host_.Names(), "Connect Early Second Disconnect ");
  EXPECT_FALSE(guestRef);
  EXPECT_EQ(server_.Clients().Count(), 0);
  EXPECT_FALSE(net_.system.HasOpenConnection());
  // A message without arguments takes 6 bytes plus its name: Early and Second make 11 + 12 = 23,
  // Farewell makes 14.
  EXPECT_TRUE(log_.Contains("Client stats:\n\t23 bytes sent in 2 messages.\n\t14 bytes received in 1 messages.\n"));
}

TEST_F(Connections, FailuresEndInDisconnect) {
  EXPECT_FALSE(net_.system.Create<Net_CClient>(nullptr, &guest_).Connect("1.2.3.256", 1));
  EXPECT_TRUE(log_.Contains(" : inet_addr failed address:1.2.3.256\n"));

  // Bound, so that nobody else takes the port, but not listening.
  const auto deaf = platform::Socket::OpenStream();
  ASSERT_TRUE(deaf->Bind(0));
  auto& refused = net_.system.Create<Net_CClient>(nullptr, &guest_);
  // Connect succeeds here because the refusal only becomes known later, while the network is
  // pumped.
  ASSERT_TRUE(refused.Connect("127.0.0.1", deaf->LocalEndpoint().value().port));
  refused.Send(VM_CMessage("Hello"));
  // One Disconnect comes from the bad address, the other from the refused port.
  EXPECT_TRUE(Hears(guest_, "Disconnect Disconnect "));
  EXPECT_TRUE(log_.Contains(FormatText("Closed with error:%d\n", ECONNREFUSED)));
}

TEST_F(Connections, WaitingWakesForASocketAndTellsItOnce) {
  net_.Connect(server_, nullptr);
  // Nothing is pumped between the waits, so the waiting connection must wake each of them. Even
  // so, the server may accept it only once.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(net_.queue.Wait(30000));
  EXPECT_TRUE(Hears(host_, "Connect "));
  EXPECT_FALSE(log_.Contains("Accept failed"));
  // Once all is handled the queue must fall quiet, or a waiting loop would spin.
  ASSERT_TRUE(net_.PumpUntil([&] { return !net_.queue.Wait(0); }));
}

TEST_F(Connections, AStreamMayBeSplitAtEveryByte) {
  // The inner stream is itself compressed and holds another compressed frame and an empty one,
  // which yields no message.
  const Bytes inner = Joined({Named("B"), CompressedFrame(Named("C")), CompressedFrame({}), Named("D")});
  const Bytes stream = Joined({Named("A"), BlobFrame(AsBytes("payload")), CompressedFrame(inner), Named("E")});
  const Ends ends = Open();
  const auto deliver = [&](ByteView piece) {
    // Waiting for this total before the next piece is sent makes sure that the pieces are read
    // separately and not joined on the way.
    const uint32_t expected = ends.host.Statistics().bytesReceived.total + piece.size();
    ends.guest.SendRaw(piece);
    // An answer carries the acknowledgement, without which the next small piece would be held back.
    ASSERT_TRUE(net_.PumpUntil([&] { return ends.host.Statistics().bytesReceived.total == expected; }));
    ends.host.Send(VM_CMessage());
  };
  const auto check = [&] {
    EXPECT_EQ(host_.Names(), "A B C D E ");
    EXPECT_EQ(AsText(ends.host.GetBlob()), "payload");
    host_.messages.clear();
    // Otherwise the next round could pass with the payload of this one.
    ends.host.ReleaseBlob();
  };
  for (size_t split = 1; split < stream.size(); ++split) {
    deliver(ByteView(stream).first(split));
    deliver(ByteView(stream).subspan(split));
    check();
  }
  for (const uint8_t& byte : stream) deliver({&byte, 1});
  check();
}

// The frame has 6 + 14 = 20 bytes. The first 5 do not complete the header and report nothing, 10
// give 0.5, and the rest gives 1.0.
TEST_F(Connections, ProgressBeginsWithTheHeader) {
  Net_CClient& host = Open().host;
  const Bytes frame = BlobFrame(Bytes(14));
  host.ParseStream(ByteView(frame).first(5));
  host.ParseStream(ByteView(frame).subspan(5, 5));
  EXPECT_FALSE(host.HasBlob());
  host.ParseStream(ByteView(frame).subspan(10));
  EXPECT_EQ(host.GetBlobSize(), 14u);
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(host_.messages[0].GetArg(1).GetText(), "Database reception...");
  EXPECT_EQ(host_.messages[0].GetArg(2).GetFloat(), 0.5f);
  EXPECT_EQ(host_.messages[1].GetArg(2).GetFloat(), 1.0f);
}

TEST_F(Connections, ALargeBlobWaitsForASlowReader) {
  Bytes blob(12'000'000);
  // The values change along the blob, so a block that is lost or misplaced shows.
  for (size_t i = 0; i < blob.size(); i += 97) blob[i] = static_cast<uint8_t>(i >> 10);
  // The reader has a network of its own, so it reads nothing until this one is pumped and the
  // writer's data piles up.
  TestNetwork slow;
  Net_CClient& reader = slow.Connect(server_, &guest_);
  ASSERT_TRUE(Hears(host_, "Connect "));
  auto& writer = static_cast<Net_CClient&>(*server_.Clients().Get(0));
  writer.SendBlob(blob);
  EXPECT_GT(writer.SendRaw(Named("Done")), 0u) << "nothing had to wait";
  ASSERT_TRUE(slow.PumpUntil([&] {
    net_.Pump();
    return guest_.Names() == "Connect Done ";
  }));
  // Compared inside EXPECT_TRUE so that a failure does not print twelve million bytes.
  EXPECT_TRUE(AsText(reader.GetBlob()) == AsText(blob));
}

TEST_F(Connections, AHostilePeerIsCutOffAndTheOthersCarryOn) {
  // The message inside takes 6 + 6 = 12 bytes, so the rows that claim 11 and 13 are each off by
  // one.
  const Bytes packed = CompressedFrame(Named("Hidden"));
  const Bytes fiveMegabytes = CompressedFrame(BlobFrame(Bytes(5'000'000)));
  const std::pair<const char*, Bytes> attacks[] = {
      {"length 0", {0, 0}},
      {"length 1", {1, 0}},
      {"message too long", {1, 0x40}},
      {"malformed message", {7, 0, 1, 2, 0, 'a', 'b'}},
      {"blob shorter than its header", Patched(BlobFrame({}), 2, 5)},
      {"blob past the limit", Patched(BlobFrame({}), 2, kPendingLimit)},
      {"frame shorter than its header", Patched(packed, 2, 9)},
      {"inflates to more", Patched(packed, 6, 11)},
      {"inflates to less", Patched(packed, 6, 13)},
      {"claims 4 GB", Patched(packed, 6, UINT32_MAX)},
      {"damaged", Patched(packed, 12, 0)},
      {"inflates past the limit", CompressedFrame(BlobFrame(Bytes(kPendingLimit)))},
      {"nests too deeply", CompressedFrame(Named("Hidden"), 9)},
      {"passes the limit by nesting", CompressedFrame(Repeated(fiveMegabytes, 3))},
  };
  // Stays open through all the attacks, and its message after each one shows that the server still
  // works for others.
  Net_CClient& bystander = Open().guest;
  for (const auto& [name, bytes] : attacks) {
    SCOPED_TRACE(name);
    log_.Clear();
    // Before must be delivered and After must not: the cut falls exactly at the bad frame.
    Open().guest.SendRaw(Joined({Named("Before"), bytes, Named("After")}));
    ASSERT_TRUE(Hears(guest_, "Disconnect "));
    EXPECT_TRUE(log_.Contains(" : disconnecting\nClosed with error:3\n"));
    bystander.Send(VM_CMessage("Fine"));
    ASSERT_TRUE(Hears(host_, "Before Disconnect Fine "));
  }
}

TEST_F(Connections, WhatIsJustWithinTheLimitsIsDelivered) {
  // The six bytes a frame adds to the name bring it to exactly kMaxMessageLength.
  const std::string longest(kMaxMessageLength - 6, 'x');
  Net_CClient& host = Open().host;
  // Eight layers pass where nine are refused. The three large frames pass because they stand side
  // by side; wrapped together in one more layer, they exceed the limit.
  host.ParseStream(Joined({Named(longest), CompressedFrame(Named("Deep"), 8),
                           Repeated(CompressedFrame(BlobFrame(Bytes(5'000'000))), 3), Named("End")}));
  EXPECT_EQ(host_.Names(), longest + " Deep End ");
  // Every layer counts as a message: 1 for the longest, 8 + 1 for Deep, 3 * 2 for the blobs and 1
  // for End.
  EXPECT_EQ(host.Statistics().messagesReceived.total, 1u + 9 + 6 + 1);
}

TEST_F(Connections, AnEmptyBufferArrivesEmpty) {
  Net_CClient& host = Open().host;
  // Foo comes first with 42 in the same argument, so a value left over from it would show in Bar.
  host.ParseStream(Joined({MessageFrame(VM_CMessage("Foo", 42)), {12, 0, 1, 4, 0, 'B', 'a', 'r', 0, 4, 0, 0}}));
  ASSERT_EQ(host_.Names(), "Foo Bar ");
  EXPECT_EQ(host_.messages[1].GetArg(1).GetTag(), VM_TAG_BLOB);
  EXPECT_TRUE(host_.messages[1].GetArg(1).GetBlob().empty());
}

TEST_F(Connections, PassingThePendingLimitCloses) {
  Net_CClient& host = Open().host;
  // The claimed size is one below the limit and is accepted. The next piece brings the pending
  // bytes to kPendingLimit, and that closes the connection.
  host.ParseStream(Patched(BlobFrame({}), 2, kPendingLimit - 1));
  host.ParseStream(Bytes(kPendingLimit - kBlobHeaderSize));
  EXPECT_EQ(host_.Names(), "Disconnect ");
  EXPECT_TRUE(log_.Contains("Closed with error:3\n"));
}

TEST_F(Connections, APeerCanForgeNeitherEventsNorObjects) {
  const Ends ends = Open();
  VM_CValue object;
  object.SetPointer(ends.host.GetHandle());
  for (const char* event : {kConnectEvent, kDisconnectEvent, kProgressEvent}) {
    ends.guest.Send(VM_CMessage(event, ends.host.GetHandle()));
  }
  ends.guest.Send(VM_CMessage("Take", object));
  // Take was sent last, so once it is heard the three forged events have already been dropped.
  ASSERT_TRUE(Hears(host_, "Take "));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].GetArg(1).GetHandle(), 0);
}

TEST_F(Connections, SendingToADeadPeerRaisesNoSignal) {
  const Ends ends = Open();
  ends.guest.Close(kNoError);
  // The first writes after the peer has closed may still succeed. A later one would raise SIGPIPE,
  // which by default ends the process.
  for (int i = 0; i < 100; ++i) ends.host.Send(VM_CMessage("Anyone"));
  EXPECT_TRUE(Hears(host_, "Disconnect "));
}

TEST_F(Connections, AHandlerMayCloseOrDestroyItsConnection) {
  for (const bool destroy : {false, true}) {
    for (const Bytes& trigger : {Named("First"), BlobFrame(Bytes(3))}) {
      // The old handler refers to the ends of the previous round and must be gone before Open
      // raises new events.
      host_.handler = nullptr;
      const Ends ends = Open();
      host_.handler = [&](const VM_CMessage&) { destroy ? net_.system.Destroy(ends.host) : ends.host.Close(kNoError); };
      ends.guest.SendRaw(Joined({trigger, Named("Unheard")}));
      ASSERT_TRUE(Hears(guest_, "Disconnect "));
      // Closing adds a Disconnect to the trigger's event, destroying does not. Unheard is missing
      // either way.
      EXPECT_EQ(host_.messages.size(), destroy ? 1u : 2u);
    }
  }
}

TEST_F(Connections, AHandlerMayDestroyTheServer) {
  host_.handler = [&](const VM_CMessage&) {
    // Only the first event destroys the server. The Disconnect that follows comes through the same
    // handler, when server_ no longer refers to anything.
    if (host_.messages.size() == 1) net_.system.Destroy(server_);
  };
  net_.Connect(server_, &guest_);
  EXPECT_TRUE(Hears(guest_, "Connect Disconnect "));
  EXPECT_EQ(host_.Names(), "Connect Disconnect ");
}

TEST_F(Connections, AHandlerMayRunTheMessageLoop) {
  const Ends ends = Open();
  host_.handler = [&](const VM_CMessage&) {
    // Only A runs the nested loop. C arrives while B is still waiting to be handled, and must not
    // overtake it.
    if (host_.messages.size() > 1) return;
    ends.guest.Send(VM_CMessage("C"));
    const uint32_t before = ends.host.Statistics().bytesReceived.total;
    EXPECT_TRUE(net_.PumpUntil([&] { return ends.host.Statistics().bytesReceived.total > before; }));
  };
  ends.guest.SendRaw(Joined({Named("A"), Named("B")}));
  EXPECT_TRUE(Hears(host_, "A B C "));
}

TEST_F(Connections, AComponentMayBeGone) {
  const Ends ends = Open();
  // The recorder dies at the end of this statement, so the connection is left with a component
  // that no longer exists.
  ends.host.SetComponent(std::make_unique<MessageRecorder>().get());
  EXPECT_EQ(ends.host.GetComponent(), nullptr);
  ends.guest.Send(VM_CMessage("Lost"));
  ends.guest.CloseLater();
  EXPECT_TRUE(ends.guest.IsOpen());
  EXPECT_TRUE(net_.PumpUntil([&] { return server_.Clients().Count() == 0; }));
  EXPECT_EQ(host_.Names(), "");
}

TEST_F(Connections, SteadyTrafficAllocatesNothing) {
  const Ends ends = Open();
  // Without a component nothing is recorded, so the recorder's own storage does not enter the
  // count.
  ends.host.SetComponent(nullptr);
  const VM_CMessage order("Order", 3, 1.5f, "faster");
  const auto exchange = [&] {
    const uint32_t before = ends.host.Statistics().messagesReceived.total;
    ends.guest.Send(order);
    while (ends.host.Statistics().messagesReceived.total == before && net_.queue.Wait(30000)) net_.Pump();
  };
  // The first exchange may still allocate, for example to let buffers grow, so counting starts
  // after it.
  exchange();
  const AllocationCounter allocations;
  for (int i = 0; i < 20; ++i) exchange();
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(ends.host.Statistics().messagesReceived.total, 21u);
}

// Both ends live in one system and meet on virtual port 7. The system is declared after the
// recorders and so is destroyed before them.
class LocalConnections : public testing::Test {
 protected:
  LocalConnections() { server_.Listen(7); }

  LogCapture log_;
  MessageRecorder host_;
  MessageRecorder guest_;
  Net_CSystem system_;
  Net_CLocalServer& server_ = system_.Create<Net_CLocalServer>(nullptr, &host_);
  Net_CLocalClient& client_ = system_.Create<Net_CLocalClient>(nullptr, &guest_);
};

TEST_F(LocalConnections, DeliverAtTheNextUpdateWithTheirObjects) {
  EXPECT_FALSE(client_.Connect("", 8));
  EXPECT_EQ(log_.Text(), "local connect on virtual port 8 failed");
  guest_.handler = [&](const VM_CMessage&) {
    EXPECT_FALSE(host_.messages.empty()) << "the server's end is told first";
  };
  ASSERT_TRUE(client_.Connect("", 7));

  // More is sent on the end whose bytes are just being delivered.
  host_.handler = [&](const VM_CMessage&) {
    // Sent during delivery, More has to wait for the next Update and must not disturb the bytes
    // being read.
    if (host_.messages.size() == 2) client_.Send(VM_CMessage("More"));
  };
  VM_CValue object;
  object.SetPointer(guest_.GetHandle());
  client_.Send(VM_CMessage("Take", object));
  EXPECT_EQ(host_.Names(), "Connect ");
  system_.Update();
  ASSERT_EQ(host_.Names(), "Connect Take ");
  // Within one process a handle keeps its meaning and is passed on, while over a socket it arrives
  // as 0.
  EXPECT_EQ(host_.messages[1].GetArg(1).GetHandle(), guest_.GetHandle());
  system_.Update();
  EXPECT_EQ(host_.Names(), "Connect Take More ");
  EXPECT_FALSE(system_.HasOpenConnection());
}

TEST_F(LocalConnections, ClosingOneEndClosesTheOtherOnce) {
  ASSERT_TRUE(client_.Connect("", 7));
  // Set after Connect, so the handlers see only the Disconnect events and close again a connection
  // that is already closing.
  host_.handler = guest_.handler = [](const VM_CMessage& message) {
    FromHandle<Net_CClient>(message.GetArg(1).GetHandle())->Close(kNoError);
  };
  client_.Close(kNoError);
  EXPECT_EQ(host_.Names(), "Connect ");
  system_.Update();
  EXPECT_EQ(host_.Names(), "Connect Disconnect ");
  EXPECT_EQ(guest_.Names(), "Connect Disconnect ");
  // The client is gone from the system, so client_ must not be used from here on.
  EXPECT_EQ(system_.FindSocket(SocketType::LocalClient, 7), nullptr);
}

TEST_F(LocalConnections, AServerMayRefuseAtOnce) {
  // Runs while Connect is still at work, as the server's end is told first. The guest must
  // nevertheless hear Connect before Disconnect.
  host_.handler = [](const VM_CMessage& message) {
    FromHandle<Net_CClient>(message.GetArg(1).GetHandle())->Close(kNoError);
  };
  client_.Connect("", 7);
  system_.Update();
  EXPECT_EQ(guest_.Names(), "Connect Disconnect ");
}

TEST(SocketLists, PutTheNewestFirstAndForgetTheDead) {
  Net_CSystem system;
  Net_CUDPClient a(system);
  // Created by the system, unlike the other two, because Destroy is called on it below.
  auto& b = system.Create<Net_CUDPClient>();
  Net_CUDPClient c(system);
  c.SetId(5);
  Net_CList list;
  EXPECT_TRUE(list.AddSocket(a) && list.AddSocket(b) && list.AddSocket(c));
  EXPECT_FALSE(list.AddSocket(a));
  EXPECT_EQ(list.Get(0), &c);
  EXPECT_EQ(list.Get(2), &a);
  EXPECT_EQ(list.Get(3), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.FindById(5), &c);
  // Both a and b have id 0, and the search finds the newer one.
  EXPECT_EQ(list.FindById(0), &b);

  // This list is gone at once, so the end of b must not reach back into it.
  Net_CList().AddSocket(b);
  system.Destroy(b);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(1), &a);
}

}  // namespace
