#include "net/net_natives.h"

#include "net/local_connection.h"
#include "net/net_system.h"
#include "net/udp_client.h"
#include "net/udp_server.h"
#include "script/native_binder.h"

Net_CNatives::Net_CNatives(VM_CParser& scripts, Net_CSystem& network) : network_(network) {
  const NativeBinder natives(scripts);
  BindServerNatives(natives);
  BindConnectionNatives(natives);
  BindDatagramNatives(natives);
  natives.Bind("GetHostName", [] { return platform::LocalHostName().value_or("local"); });
  natives.Bind("GetCurrentClient", [this] { return currentClient_; });
  natives.Bind("GetCurrentPort", [this] { return currentPort_; });
  natives.Bind("GetCurrentIP", [this] { return currentIP_; });
}

void Net_CNatives::BindServerNatives(const NativeBinder& natives) {
  natives.Bind("LocalServer_Create", [this](uint16_t port, MessageReceiver* component) {
    auto& server = network_.Create<Net_CLocalServer>(this, component);
    server.Listen(port);
    return &server;
  });
  natives.Bind("NetServer_Create", [this](uint16_t port, MessageReceiver* component) -> Net_CServer* {
    auto& server = network_.Create<Net_CServer>(this, component);
    if (server.Listen(port)) return &server;
    network_.Destroy(server);
    return nullptr;
  });
  natives.Bind("NetServer_Destroy", [this](Net_CServer& server) {
    network_.Destroy(server);
    return true;
  });
  natives.Bind("NetServer_GetPort", &Net_CSocket::GetPort);
}

void Net_CNatives::BindConnectionNatives(const NativeBinder& natives) {
  natives.Bind("LocalClient_Create", [this](uint16_t port, MessageReceiver* component) {
    auto& connection = network_.Create<Net_CLocalClient>(this, component);
    connection.Connect("", port);
    return &connection;
  });
  natives.Bind("NetClient_Create",
               [this](const std::string& address, uint16_t port, MessageReceiver* component) -> Net_CClient* {
                 auto& connection = network_.Create<Net_CClient>(this, component);
                 if (connection.Connect(address, port)) return &connection;
                 network_.QueueDelete(connection);
                 return nullptr;
               });
  natives.Bind("NetClient_Disconnect", [](Net_CClient& connection) { connection.Close(kNoError); });
  natives.Bind("NetClient_GetComponent", &Net_CClient::GetComponent);
  natives.Bind("NetClient_SetComponent", &Net_CClient::SetComponent);
  natives.Bind("NetClient_Send", [](Net_CSocket& connection, VM_Arguments values) {
    connection.Send(VM_CMessage(values));
    return connection.GetHandle();
  });
  natives.Bind("NetClient_GetDistantIP", &Net_CClient::GetPeerAddress);
  natives.Bind("NetClient_GetDistantPort",
               [](Net_CClient* connection) { return connection ? connection->GetPeerPort() : -1; });
}

void Net_CNatives::BindDatagramNatives(const NativeBinder& natives) {
  natives.Bind("NetUDPServer_Constructor", [this](uint16_t port, MessageReceiver* component) {
    auto& server = network_.Create<Net_CUDPServer>(this, component);
    server.Bind(port);
    return &server;
  });
  natives.Bind("NetUDPClient_Constructor", [this](const std::string& address, uint16_t port) {
    auto& client = network_.Create<Net_CUDPClient>();
    client.SetDestination(address, port);
    return client.GetHandle();
  });
  const auto destroy = [this](Net_CSocket& socket) {
    if (socket.Type() == SocketType::UdpServer || socket.Type() == SocketType::UdpClient) network_.Destroy(socket);
  };
  natives.Bind("NetUDPServer_Destructor", destroy);
  natives.Bind("NetUDPClient_Destructor", destroy);
}
