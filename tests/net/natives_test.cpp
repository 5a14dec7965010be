/*
 * Runs a small lobby script against the network natives, and checks what its components hear and
 * what the natives return. Three recorders stand for the components; the gate's handler calls back
 * into the script, which may admit, drop or answer a sender while its message is still being
 * delivered. A test starts the script's side with Call, pumps or updates the network, and compares
 * the names in the order heard.
 */
#include <gtest/gtest.h>

#include "net/net_natives.h"
#include "tests/support/log_capture.h"
#include "tests/support/network_fixture.h"
#include "tests/support/script_fixture.h"

namespace {

// The start of a lobby, written as the declarations advise.
constexpr const char* kLobby = R"(
include "scripts/natives/network.znd"

message Login(szx secret);
message Bet(i32x horse, f32x stake);
message Search(i32x replyPort);
message Found(szx hostName);

var Gui_Component gate, table, outside;
var Net_Server listener;
var Net_Client guests[2], mine;
var i32x guestCount;
var Net_UDPServer beacon, ears;

export func void Setup(Gui_Component a, Gui_Component b, Gui_Component c) { gate = a; table = b; outside = c; }

export func i32x Host() { listener = NetServer_Create(0, gate); return NetServer_GetPort(listener); }
export func i32x HostLocally() { listener = LocalServer_Create(5, gate); return NetServer_GetPort(listener); }
export func Net_Server HostAgain(i32x at) { return NetServer_Create(at, gate); }
export func i32x StopHosting() { return NetServer_Destroy(listener); }
export func Net_Client Join(szx host, i32x at) { mine = NetClient_Create(host, at, outside); return mine; }
export func void JoinLocally() { mine = LocalClient_Create(5, outside); }
export func void Play(szx word) { mine << Bet(1, 1.0); mine << Login(word); mine << Bet(4, 2.5); }

export func void OnConnect(Net_Client guest) { guests[guestCount] = guest; guestCount = guestCount + 1; }
export func void OnLogin(szx word) {
  if (word == "oats") NetClient_SetComponent(GetCurrentClient(), table);
  else NetClient_Disconnect(GetCurrentClient());
}
export func i32x Sender() {
  if (GetCurrentClient() == guests[0]) return 0;
  if (GetCurrentClient() == guests[1]) return 1;
  return 2;
}

export func szx AddressOf(Net_Client c) { return NetClient_GetDistantIP(c); }
export func i32x PortOf(Net_Client c) { return NetClient_GetDistantPort(c); }
export func Gui_Component ComponentOf(Net_Client c) { return NetClient_GetComponent(c); }
export func i32x Misuse(Net_Client c) {
  NetClient_Disconnect(c);
  NetClient_SetComponent(c, c);
  NetUDPServer_Destructor(c);
  NetUDPClient_Destructor(c);
  return NetClient_Send(c, "Bet") + NetServer_Destroy(c) + NetServer_GetPort(c);
}

export func void Seek(i32x beaconPort, i32x earsPort) {
  var Net_UDPClient caller;
  beacon = NetUDPServer_Constructor(beaconPort, gate);
  ears = NetUDPServer_Constructor(earsPort, outside);
  caller = NetUDPClient_Constructor("127.0.0.1", beaconPort);
  caller << Search(NetServer_GetPort(ears));
  NetUDPClient_Destructor(caller);
}
export func void OnSearch(i32x to) {
  var Net_UDPClient answer;
  answer = NetUDPClient_Constructor(GetCurrentIP(), to);
  answer << Found(GetHostName());
  NetUDPClient_Destructor(answer);
  NetUDPServer_Destructor(beacon);
}
export func szx SenderAddress() { return GetCurrentIP(); }
export func i32x SenderPort() { return GetCurrentPort(); }
)";

VM_CValue Object(const HandleTarget& target) {
  VM_CValue value;
  value.SetPointer(target.GetHandle());
  return value;
}

class NetworkNatives : public testing::Test {
 protected:
  NetworkNatives() {
    // Setup runs in the constructor's body, when natives_ has already been made with the script's
    // parser. The handles it passes stay good because the recorders are declared before the script
    // and so outlive it.
    script_.Call("Setup", Object(gate_), Object(table_), Object(outside_));
    gate_.handler = [this](const VM_CMessage& message) {
      const std::string name = message.GetArg(0).GetString();
      // Argument 0 is the message's name and argument 1 its first value: the client for Connect,
      // the word for Login, the reply port for Search. Other messages are merely recorded.
      if (name == "Connect" || name == "Login" || name == "Search") script_.Call("On" + name, message.GetArg(1));
    };
  }

  LogCapture log_;
  MessageRecorder gate_;
  MessageRecorder table_;
  MessageRecorder outside_;
  TestNetwork net_;
  ScriptFixture script_{kLobby};
  Net_CNatives natives_{script_.Parser(), net_.system};
};

TEST_F(NetworkNatives, ALobbyKnowsItsSendersAndAdmitsByPassword) {
  EXPECT_TRUE(script_.Machine().GetUnboundExterns().empty());
  const int port = script_.Call("Host").GetInt();
  EXPECT_EQ(script_.Call("HostAgain", port).GetHandle(), 0);
  script_.Call("Join", "127.0.0.1", port);
  script_.Call("Play", "hay");
  ASSERT_TRUE(net_.PumpUntil([&] { return outside_.Names() == "Connect Disconnect "; }));
  // Play sends a bet, the login and another bet. "hay" is not the password, so the script
  // disconnects the guest at Login and the second bet is not heard.
  EXPECT_EQ(gate_.Names(), "Connect Bet Login Disconnect ");

  int sender = -1;
  // The sender has to be asked for while the message is being delivered. "oats" moves the guest to
  // the table, so the bet that follows the login arrives here.
  table_.handler = [&](const VM_CMessage&) { sender = script_.Call("Sender").GetInt(); };
  const VM_CValue mine = script_.Call("Join", "127.0.0.1", port);
  script_.Call("Play", "oats");
  ASSERT_TRUE(net_.PumpUntil([&] { return sender >= 0; }));
  // The guest turned away above took slot 0 of guests, so this one is in slot 1.
  EXPECT_EQ(sender, 1);
  ASSERT_EQ(table_.messages[0].GetArgCount(), 3);
  EXPECT_EQ(table_.messages[0].GetArg(1).GetInt(), 4);
  EXPECT_EQ(table_.messages[0].GetArg(2).GetFloat(), 2.5f);
  EXPECT_EQ(script_.Call("AddressOf", mine).GetText(), "127.0.0.1");
  EXPECT_EQ(script_.Call("PortOf", mine).GetInt(), port);
  EXPECT_EQ(script_.Call("ComponentOf", mine).GetHandle(), outside_.GetHandle());

  EXPECT_EQ(script_.Call("StopHosting").GetInt(), 1);
  // The script still holds the old handle; destroying it a second time reports 0.
  EXPECT_EQ(script_.Call("StopHosting").GetInt(), 0);
  EXPECT_TRUE(net_.PumpUntil([&] { return !net_.system.HasOpenConnection(); }));
  EXPECT_EQ(table_.Names(), "Bet Disconnect ");
}

TEST_F(NetworkNatives, TheSameLobbyWorksInsideTheProcess) {
  EXPECT_EQ(script_.Call("HostLocally").GetInt(), 5);
  script_.Call("JoinLocally");
  script_.Call("Play", "oats");
  // One update is enough here: inside the process there is no socket to wait for.
  net_.system.Update();
  EXPECT_EQ(gate_.Names(), "Connect Bet Login ");
  EXPECT_EQ(table_.Names(), "Bet ");
}

TEST_F(NetworkNatives, AHostAnswersWhoeverSearches) {
  std::string address;
  int port = 0;
  outside_.handler = [&](const VM_CMessage&) {
    address = script_.Call("SenderAddress").GetText();
    port = script_.Call("SenderPort").GetInt();
  };
  // Holding the first port while the second is chosen keeps the two from being the same. It is
  // released just before the script binds it.
  const auto reserved = platform::Socket::OpenDatagram();
  ASSERT_TRUE(reserved->Bind(0));
  const int beaconPort = reserved->LocalEndpoint().value().port;
  const int earsPort = FreeUdpPort();
  reserved->Close();
  script_.Call("Seek", beaconPort, earsPort);
  // The search carries the port of ears. The script answers to the sender's address at that port,
  // then destroys the beacon from within the beacon's own delivery.
  ASSERT_TRUE(net_.PumpUntil([&] { return outside_.Names() == "Found "; }));
  EXPECT_EQ(outside_.messages[0].GetArg(1).GetText(), platform::LocalHostName());
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_NE(port, 0);
  // Once the delivery is over there is no current sender, so the address is empty and the port 0.
  EXPECT_EQ(script_.Call("SenderAddress").GetText(), "");
  EXPECT_EQ(script_.Call("SenderPort").GetInt(), 0);
  EXPECT_EQ(net_.system.FindSocket(SocketType::UdpServer, beaconPort), nullptr);
}

TEST_F(NetworkNatives, WhatIsNotAConnectionIsTakenForNull) {
  EXPECT_EQ(script_.Call("Join", "", 1).GetHandle(), 0);
  ASSERT_EQ(outside_.Names(), "Disconnect ");
  net_.system.Update();
  // The failed Join still told its component, passing the client as argument 1. After the update
  // that handle must count for nothing, like that of gate_, which is an object but not a
  // connection.
  const VM_CValue deleted = outside_.messages[0].GetArg(1);
  for (const VM_CValue& value : {VM_CValue(0), VM_CValue(77), VM_CValue("text"), Object(gate_), deleted}) {
    EXPECT_EQ(script_.Call("Misuse", value).GetInt(), 0);
    EXPECT_EQ(script_.Call("AddressOf", value).GetText(), "");
    EXPECT_EQ(script_.Call("PortOf", value).GetInt(), -1);
    EXPECT_EQ(script_.Call("ComponentOf", value).GetHandle(), 0);
  }
}

}  // namespace
