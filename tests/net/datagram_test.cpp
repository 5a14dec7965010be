/*
 * Sends UDP datagrams over loopback from a client to a server and checks which of them reach the
 * server's listener. The fixture's tests send, pump the network until the recorder has heard
 * enough, then compare the names heard. Port numbers and broadcasts depend on the whole machine,
 * so they are tested in a child process with a network of its own.
 */
#include <gtest/gtest.h>
#include <net/if.h>
#include <net/route.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "net/udp_client.h"
#include "net/udp_server.h"
#include "tests/net/frame_builders.h"
#include "tests/support/log_capture.h"
#include "tests/support/network_fixture.h"

namespace {

class Datagrams : public testing::Test {
 protected:
  Datagrams() {
    EXPECT_TRUE(server_.Bind(FreeUdpPort()));
    EXPECT_TRUE(client_.SetDestination("127.0.0.1", server_.GetPort()));
  }

  LogCapture log_;
  MessageRecorder heard_;
  TestNetwork net_;
  // The system owns the server and tests destroy it there, after which this reference must not be
  // used.
  Net_CUDPServer& server_ = net_.system.Create<Net_CUDPServer>(nullptr, &heard_);
  Net_CUDPClient client_{net_.system};
};

TEST_F(Datagrams, OnlyOneWholeMessageIsDelivered) {
  // A name costs six more bytes in a frame: two of message length, one of type, two of string
  // length and a closing zero. So this frame is one byte short of kMaxMessageLength, and the one
  // with another 'x' reaches it and is dropped.
  const std::string longest(kMaxMessageLength - 7, 'x');
  const Bytes dropped[] = {{},
                           {2, 0},
                           {7, 0, 1, 2, 0, 'a', 'b'},
                           Joined({MessageFrame(VM_CMessage("Padded")), {0}}),
                           MessageFrame(VM_CMessage(kDisconnectEvent, 1)),
                           MessageFrame(VM_CMessage(longest + 'x'))};
  for (const Bytes& datagram : dropped) EXPECT_EQ(client_.SendRaw(datagram), datagram.size());
  ASSERT_TRUE(client_.PlatformSocket()->SendTo(Bytes(kMaxDatagramLength + 1), client_.Destination()));
  client_.SendRaw(MessageFrame(VM_CMessage(longest)));
  // Sent last as a marker: once it is heard, whatever was let through before it is in Names() too.
  client_.Send(VM_CMessage("End"));
  ASSERT_TRUE(net_.PumpUntil([&] { return heard_.Names().ends_with("End "); }));
  EXPECT_EQ(heard_.Names(), longest + " End ");
  EXPECT_TRUE(log_.Contains("UDP ERROR ("));
}

TEST_F(Datagrams, SomeAreNotSent) {
  EXPECT_EQ(client_.SendRaw(Bytes(16385)), 0u);
  EXPECT_TRUE(log_.Contains("UDP: Trying to send a 16385 bytes packet - max=16384.\n"));
  client_.DisableSend();
  EXPECT_EQ(client_.SendRaw(Bytes(4)), 0u);
  client_.EnableSend();
  EXPECT_FALSE(client_.SetDestination("255.255.255.255", 1));
  EXPECT_EQ(client_.SendRaw(Bytes(4)), 0u);
  EXPECT_EQ(client_.Statistics().messagesSent.total, 0u);
}

TEST_F(Datagrams, ASharedSocketIsTheServersToClose) {
  client_.ShareSocket(server_);
  client_.Send(VM_CMessage("Echo"));
  // Closing the client must leave the borrowed socket open, or the server would not hear the
  // message already sent to it.
  client_.Close(kNoError);
  EXPECT_TRUE(net_.PumpUntil([&] { return heard_.Names() == "Echo "; }));

  client_.ShareSocket(server_);
  net_.system.Destroy(server_);
  EXPECT_EQ(client_.SendRaw(Bytes(4)), 0u);
}

TEST_F(Datagrams, AHandlerMayDestroyTheServer) {
  heard_.handler = [&](const VM_CMessage&) { net_.system.Destroy(server_); };
  client_.Send(VM_CMessage("First"));
  client_.Send(VM_CMessage("Second"));
  ASSERT_TRUE(net_.PumpUntil([&] { return !heard_.messages.empty(); }));
  EXPECT_EQ(heard_.Names(), "First ");
}

// A network with nothing in it but a loopback device, to which everything is routed.
bool EnterPrivateNetwork() {
  // An unprivileged user gains the right to set up a network by making a user namespace with it;
  // where that is refused, a privileged one can still make the network alone.
  if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0 && unshare(CLONE_NEWNET) != 0) return false;
  const int control = socket(AF_INET, SOCK_DGRAM, 0);
  char loopback[] = "lo";
  ifreq device{.ifr_ifrn = {"lo"}};
  device.ifr_flags = IFF_UP;
  // Zero address and zero mask make this the default route. The device has to be up before the
  // route is added.
  rtentry route{.rt_dst = {AF_INET}, .rt_genmask = {AF_INET}, .rt_flags = RTF_UP, .rt_dev = loopback};
  return ioctl(control, SIOCSIFFLAGS, &device) == 0 && ioctl(control, SIOCADDRT, &route) == 0;
}

void BindAndBroadcast() {
  LogCapture log;
  MessageRecorder heard;
  TestNetwork net;
  Net_CUDPServer first(net.system, nullptr, nullptr);
  Net_CUDPServer second(net.system, nullptr, &heard);
  ASSERT_TRUE(first.Bind(1024));
  EXPECT_FALSE(second.Bind(1024));
  ASSERT_TRUE(second.Bind(0));
  EXPECT_EQ(second.GetPort(), 1025);

  Net_CUDPClient caller(net.system);
  ASSERT_TRUE(caller.SetDestination("*", 1025));
  EXPECT_EQ(caller.Destination().address, platform::kBroadcastAddress);
  caller.Send(VM_CMessage("Anyone"));
  EXPECT_TRUE(net.PumpUntil([&] { return heard.Names() == "Anyone "; }));
}

TEST(PrivateNetwork, PortsAreTakenInOrderAndBroadcastsArrive) {
  constexpr int kNoNamespace = 77;
  // Output still buffered at the fork could be printed by both processes.
  fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    if (!EnterPrivateNetwork()) _exit(kNoNamespace);
    BindAndBroadcast();
    _exit(HasFailure());
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "this system does not let a test make a network namespace";
  // The raw status is compared, so a child killed by a signal, whose WEXITSTATUS is 0, fails as
  // well.
  EXPECT_EQ(status, 0);
}

}  // namespace
