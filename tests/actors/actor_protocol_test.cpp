/*
 * Checks the actor protocol on three levels: the bytes and timing of one state, the interpolator
 * that turns this timing into steps, and a host exchanging UDP datagrams with its clients over
 * loopback addresses. Host and CounterClient record what reaches them, and the tests pump the
 * network until those records or the receive statistics show what is expected. Waiting on a count
 * rather than on a time keeps the order of steps under the test's control.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "actors/actor_interpolator.h"
#include "actors/actor_server.h"
#include "platform/clock.h"
#include "tests/actors/counter_actors.h"
#include "tests/net/frame_builders.h"
#include "tests/support/log_capture.h"
#include "tests/support/network_fixture.h"

namespace {

using testing::ElementsAre;

TEST(ActorState, GoesOnTheWireAsHeaderAndWholeWords) {
  Net_CSystem network;
  CounterState state({0x1234, 0x5678});
  state.Header().rateFactorA = 2.0f;
  state.SetNetwork(&network);
  state.Send(0.5f);
  // The frame is copied first because FrameOut is both the source here and the place where the
  // inflated bytes are read afterwards.
  ASSERT_TRUE(network.InflateFrame(Bytes(network.FrameOut().begin(), network.FrameOut().end())));
  // The words are little-endian: a zero word, the rate 2.0f, the other rate 1.0f, the stamp 0.5f,
  // then two 16-bit counters sharing one word. A further zero word follows them.
  EXPECT_THAT(network.FrameOut(), testing::ElementsAreArray(Joined({{0, 0, 0, 0},
                                                                    {0, 0, 0, 0x40},
                                                                    {0, 0, 0x80, 0x3F},
                                                                    {0, 0, 0, 0x3F},
                                                                    {0x34, 0x12, 0x78, 0x56},
                                                                    {0, 0, 0, 0}})));
}

TEST(ActorState, ABadPacketChangesNothing) {
  CounterState state;
  const Bytes sound = StatePacket({.stamp = 5}, 9);
  // Each proper prefix is tried, the empty one included, so a packet cut at any byte must be
  // refused.
  for (size_t size = 0; size < sound.size(); ++size) EXPECT_FALSE(state.Receive(ByteView(sound).first(size)));
  for (const ActorStateHeader& header :
       {ActorStateHeader{.rateFactorA = NAN}, {.rateFactorB = INFINITY}, {.stamp = -INFINITY}}) {
    EXPECT_FALSE(state.Receive(StatePacket(header)));
  }
  EXPECT_TRUE(state.IsFirstPending());

  ASSERT_TRUE(state.Receive(sound));
  // Stamp 4 is older than the 5 already applied. The refusal must also leave IsJustStarted as the
  // first packet set it, since the next accepted packet is what clears it.
  EXPECT_FALSE(state.Receive(StatePacket({.stamp = 4})));
  EXPECT_TRUE(state.IsJustStarted());
  EXPECT_EQ(state.Header().stamp, 5);
  EXPECT_THAT(state.counters, ElementsAre(9, 9));
  EXPECT_TRUE(state.Receive(StatePacket({.stamp = 6})));
  EXPECT_FALSE(state.IsJustStarted());
}

TEST(ActorState, ArrivalsSetTheIntervalAndTheAnchor) {
  const struct {
    uint32_t afterMs;
    ActorStateHeader header;
    float interval;
    float anchor;
  } arrivals[] = {
      {500, {.stamp = 10.0f}, 0.0333334f, 10.0f},
      {10, {.stamp = 10.2f}, 0.0333334f, 10.0f},                // little drift
      {250, {.stamp = 10.4f}, 0.25f, 10.4f},                    // much drift
      {2000, {.stamp = 12.4f}, 1.2f, 10.4f},                    // after a stall
      {2000, {.rateFactorA = 2, .stamp = 14.4f}, 1.2f, 14.4f},  // a new rate
  };
  platform::ManualClock clock;
  CounterState state;
  for (const auto& arrival : arrivals) {
    clock.Advance(arrival.afterMs);
    ASSERT_TRUE(state.Receive(StatePacket(arrival.header)));
    EXPECT_NEAR(state.Timing().smoothedInterval, arrival.interval, 1e-5) << arrival.header.stamp;
    EXPECT_EQ(state.Timing().anchorB, arrival.anchor) << arrival.header.stamp;
  }
}

TEST(ActorState, TheHostSeesItsOwnWithoutAPacket) {
  CounterState simulated({3, 4});
  simulated.Header().rateFactorA = 2.0f;
  simulated.Send(0.1f);
  CounterState shown;
  shown.TakeBits(simulated);
  // ApplyLocal is given just the header, so the counters have to come across through TakeBits
  // beforehand.
  shown.ApplyLocal(simulated.Header());
  EXPECT_THAT(shown.counters, ElementsAre(3, 4));
  EXPECT_EQ(shown.Timing().rateA, 2.0f);
  EXPECT_EQ(shown.Timing().anchorB, 0.0f) << "a new rate alone does not move the anchor here";
}

// The using declarations make these inherited members public, so that the test can set
// commitValue_ and read the others.
struct OpenInterpolator : ActorInterpolator {
  using ActorInterpolator::commitValue_, ActorInterpolator::lastDtWord_, ActorInterpolator::offset_,
      ActorInterpolator::progressSeen_, ActorInterpolator::rate_;
};

TEST(Interpolator, CatchesUpOnceAndThenRunsOn) {
  ActorStateTiming timing{.anchorB = 9.75f, .refB = 10.0f, .pending = true, .rateB = 1.0f};
  OpenInterpolator clock;
  // The gap to catch up is 10 - 9.75 = 0.25, which shows as offset_. In the same step refB grows
  // by the rate times the time, 60 * 0.5 = 30, and goes from 10 to 40.
  clock.Advance(timing, 0.5f, 100);
  EXPECT_EQ(clock.rate_, 60.0f);
  EXPECT_EQ(clock.offset_, 0.25f);
  EXPECT_EQ(clock.lastDtWord_, 0.0f);
  EXPECT_EQ(timing.refB, 40.0f);
  clock.commitValue_ = 0.5f;
  clock.Commit(timing);

  // After the Commit there is no gap left, so offset_ falls back to 0.
  clock.Advance(timing, 0.5f, 100);
  EXPECT_EQ(clock.offset_, 0.0f);
  EXPECT_EQ(clock.lastDtWord_, 0.5f);
  EXPECT_EQ(clock.progressSeen_, 0.5f);
  EXPECT_EQ(timing.anchorB, 89.75f);

  timing.rateA = 0.0f;
  clock.Advance(timing, 0.5f, 1);
  EXPECT_FALSE(clock.IsActive());
  EXPECT_EQ(timing.refB, 90.0f);
}

// Knows two players, and can lose datagrams on their way in.
class Host final : public ActorServer {
 public:
  using ActorServer::ActorServer;

  // The length is recorded before the loss is decided, so a test can wait for datagrams that the
  // server itself never sees.
  bool OnDatagram(const std::string& address, uint16_t port, ByteView data) override {
    lengths.push_back(data.size());
    return !losing && ActorServer::OnDatagram(address, port, data);
  }
  void OnClientConnected(int id) override { events += FormatText("+%d", id); }
  void OnClientDeleted(int id) override { events += FormatText("-%d", id); }

  bool losing = false;
  std::vector<size_t> lengths;
  std::string events;

 private:
  std::optional<int> IdentifyUser(const std::string& name, const std::string&, uint16_t) override {
    if (name == "Ann") return 1;
    if (name == "Bob") return 2;
    return std::nullopt;
  }
};

class ActorProtocol : public testing::Test {
 protected:
  // Each call picks another free port, which lets several clients run beside each other on one
  // machine.
  ActorSettings ClientOf(const ActorServer& server) const {
    return {.serverPort = server.GetPort(), .clientPort = FreeUdpPort()};
  }

  // A failed ASSERT leaves this helper but not the test that called it.
  void Join(ActorClient& client, std::string_view name, const std::string& address = "127.0.0.1") {
    ASSERT_TRUE(client.Connect(address, name));
    ASSERT_TRUE(net_.PumpUntil([&] { return client.IsConnected(); }));
  }

  // Sends to Ann, and lets her read it.
  void SendToAnn(Net_CUDPClient& sender, ByteView datagram) {
    // The total also counts messages that Ann refuses, so the wait ends for a stranger's datagram
    // as well as for one she accepts.
    const uint32_t before = ann_.Statistics().messagesReceived.total;
    sender.SetDestination("127.0.0.1", ann_.GetPort());
    sender.SendRaw(datagram);
    ASSERT_TRUE(net_.PumpUntil([&] { return ann_.Statistics().messagesReceived.total > before; }));
  }

  LogCapture log_;
  // The order of these members matters: the host and Ann are built on net_.system, and Ann's
  // settings ask the host for its port. Destruction runs the other way round.
  TestNetwork net_;
  Host host_{net_.system, {.serverPort = FreeUdpPort()}};
  CounterClient ann_{net_.system, ClientOf(host_)};
  CounterState state_{{7, 8}};
};

TEST_F(ActorProtocol, TheHandshakeSurvivesLostAndRepeatedDatagrams) {
  host_.losing = true;
  ASSERT_TRUE(ann_.Connect("127.0.0.1", "Ann"));
  // Connect sends the first request, and 5 * 0.5 = 2.5 seconds of ticks add one more for each full
  // second. That makes three datagrams but two tries.
  for (int i = 0; i < 5; ++i) ann_.Tick(0.5f);
  ASSERT_TRUE(net_.PumpUntil([&] { return host_.lengths.size() == 3; }));
  EXPECT_EQ(ann_.GetTries(), 2);
  EXPECT_FALSE(ann_.IsConnected());

  host_.losing = false;
  // Three more requests now bring three replies. The two spare ones must neither add a second
  // client nor be handed on as actor data.
  for (int i = 0; i < 3; ++i) ann_.Tick(1.0f);
  ASSERT_TRUE(net_.PumpUntil([&] { return ann_.Statistics().messagesReceived.total == 3; }));
  EXPECT_TRUE(ann_.IsConnected());
  EXPECT_EQ(ann_.handedOn, 0);
  EXPECT_EQ(host_.GetConnectCount(), 1);
  ann_.Tick(10.0f);
  EXPECT_EQ(ann_.GetTries(), 0);

  host_.SendActorState(state_, 1.0f);
  EXPECT_TRUE(net_.PumpUntil([&] { return ann_.state.counters == state_.counters; }));
}

TEST_F(ActorProtocol, StatesGoToOneClientAtATime) {
  CounterClient bob(net_.system, ClientOf(host_));
  Join(ann_, "Ann");
  Join(bob, "Bob");
  // The states take turns between the clients: Bob gets 1 and 3, Ann gets 2. Once Bob is removed,
  // 4 and 5 both go to Ann.
  for (const float stamp : {1, 2, 3}) host_.SendActorState(state_, stamp);
  host_.RemoveClient(2);
  // The repeated removal is logged and raises no event, which is why the events hold a single -2.
  host_.RemoveClient(2);
  for (const float stamp : {4, 5}) host_.SendActorState(state_, stamp);
  ASSERT_TRUE(net_.PumpUntil([&] { return ann_.stamps.size() + bob.stamps.size() == 5; }));
  EXPECT_THAT(bob.stamps, ElementsAre(1, 3));
  EXPECT_THAT(ann_.stamps, ElementsAre(2, 4, 5));
  EXPECT_TRUE(log_.Contains("[ActorServer] udp client [2] not deleted  ...\n"));

  Join(bob, "Bob");
  EXPECT_EQ(host_.events, "+1+2-2+2");
  EXPECT_EQ(host_.GetConnectCount(), 2);
}

TEST_F(ActorProtocol, TheHostRefusesStrangers) {
  ASSERT_TRUE(ann_.Connect("127.0.0.1", std::string(300, 'x')));
  ASSERT_TRUE(net_.PumpUntil([&] { return !host_.lengths.empty(); }));
  // The name of 300 characters reaches the host as a datagram of 256 bytes.
  EXPECT_THAT(host_.lengths, ElementsAre(256));
  EXPECT_FALSE(host_.OnDatagram("127.0.0.1", ann_.GetPort(), AsBytes("Ann")));
  EXPECT_TRUE(log_.Contains("\tuser Ann not identified...\n"));
  EXPECT_EQ(host_.GetConnectCount(), 0);
}

TEST_F(ActorProtocol, ByDefaultARepeatedNameIsTheSamePlayer) {
  ActorServer open(net_.system, {.serverPort = FreeUdpPort()});
  CounterClient first(net_.system, ClientOf(open));
  Join(first, "Anyone");
  Join(first, "Anyone");
  CounterClient second(net_.system, ClientOf(open));
  // Three joins under one name, made from two client ports, end with a connect count of 2.
  Join(second, "Anyone");
  EXPECT_EQ(open.GetConnectCount(), 2);
}

TEST_F(ActorProtocol, BothEndsMustHoldTheSameReply) {
  ActorSettings settings = ClientOf(host_);
  settings.handshakeReply = {'N', 'O', '!', '\0'};
  CounterClient other(net_.system, settings);
  // The host knows Bob and answers him, so the refusal comes from the client's own comparison of
  // the reply.
  ASSERT_TRUE(other.Connect("127.0.0.1", "Bob"));
  EXPECT_TRUE(net_.PumpUntil([&] { return log_.Contains("[ActorClient] Received wrong handshake reply (GO!)\n"); }));
  EXPECT_FALSE(other.IsConnected());
}

TEST_F(ActorProtocol, AClientHearsOnlyItsHost) {
  Net_CUDPClient stranger(net_.system);
  host_.losing = true;
  ASSERT_TRUE(ann_.Connect("127.0.0.1", "Ann"));
  // The length 4 includes the terminating zero, so this is the right reply from the wrong sender.
  // The host is losing datagrams meanwhile and cannot connect Ann itself.
  SendToAnn(stranger, AsBytes("GO!", 4));
  EXPECT_FALSE(ann_.IsConnected());

  host_.losing = false;
  Join(ann_, "Ann");
  SendToAnn(stranger, StatePacket({}));
  // The stranger had the host's address but another port. Here the port is right and the address
  // is not, so both must match.
  EXPECT_FALSE(ann_.OnDatagram("127.0.0.9", host_.GetPort(), StatePacket({})));
  EXPECT_EQ(ann_.handedOn, 0);
}

TEST_F(ActorProtocol, AHostAnswersFromTheAddressItWasCalledOn) {
  Join(ann_, "Ann", "127.0.1.1");
  host_.SendActorState(state_, 1.0f);
  EXPECT_TRUE(net_.PumpUntil([&] { return !ann_.stamps.empty(); }));
}

TEST_F(ActorProtocol, DamagedFramesAreDropped) {
  Join(ann_, "Ann");
  Net_CUDPClient fromHost(net_.system);
  // Sharing the socket gives these datagrams the host's address and port. Otherwise Ann would drop
  // them as a stranger's, and the damage would go untested.
  fromHost.ShareSocket(host_);
  const Bytes frame = CompressedFrame(StatePacket({.stamp = 1}));
  for (size_t size = 1; size < frame.size(); ++size) SendToAnn(fromHost, ByteView(frame).first(size));
  SendToAnn(fromHost, CompressedFrame(Bytes(2)));
  EXPECT_TRUE(log_.Contains("[ActorClient] UDP incomplete compressed packet:11 \n"));
  // The frame with stamp 1 is never sent whole, so 2 must be the one stamp that arrives. It also
  // shows that Ann still listens after the damage.
  SendToAnn(fromHost, StatePacket({.stamp = 2}));
  EXPECT_THAT(ann_.stamps, ElementsAre(2));
}

}  // namespace
