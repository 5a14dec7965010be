#pragma once

#include <string>

#include "net/net_socket.h"
#include "net/pending_bytes.h"
#include "net/recipient.h"

class Net_CServer;

// One end of a stream of messages and blobs. Make it with Net_CSystem::Create, which deletes it once it has closed.
// Its component gets every message received, and "Connect", "Disconnect" and "Progress".
class Net_CClient : public Net_CSocket {
 public:
  // Both pointers may be null.
  Net_CClient(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component);
  ~Net_CClient() override;

  // True when the connection is under way: "Connect" or "Disconnect" follows. It may be sent to at once.
  virtual bool Connect(const std::string& address, uint16_t port);
  // Takes over a socket that the server has accepted.
  virtual bool Attach(Net_CServer& server, std::shared_ptr<platform::Socket> socket);
  // Drops whatever is not yet sent or not yet delivered.
  void Close(int error) override;
  virtual bool IsOpen() const { return HasOpenSocket(); }
  bool IsConnected() const { return connected_; }

  // Gives the count of bytes still queued.
  size_t SendRaw(ByteView bytes) override;
  void SendBlob(ByteView bytes);

  // The last blob received is held until it is released or the next one is complete.
  bool HasBlob() const { return hasBlob_; }
  ByteView GetBlob() const { return heldBlob_; }
  size_t GetBlobSize() const { return heldBlob_.size(); }
  void ReleaseBlob();

  // Takes newly arrived bytes, and delivers every frame that they complete.
  void ParseStream(ByteView bytes);
  void OnSocketEvent(const platform::SocketNotification& notification) override;

  void SetComponent(MessageReceiver* component) { recipient_.component = component; }
  MessageReceiver* GetComponent() const { return recipient_.component.Get(); }
  // "" and 0 unless it is connected through a socket.
  std::string GetPeerAddress() const;
  uint16_t GetPeerPort() const;

 protected:
  Net_CClient(Net_CSystem& system, SocketType type, Net_CNatives* natives, MessageReceiver* component);

  // Moves queued bytes on their way.
  virtual void Flush();
  virtual void OnMessage(const VM_CMessage& message);
  virtual void OnProgress(float fraction);
  virtual void OnConnected();
  virtual void OnDisconnected(int error);

  void OnConnect(int error);
  void JoinServer(Net_CServer& server);
  // The part of closing that every kind of connection shares.
  void EndConnection(int error);

  Bytes sendQueue_;

 private:
  bool StartConnecting(const std::string& address);
  void Receive();
  void PostEvent(const char* name);

  // Each handles the frame at the front. False when parsing must stop; the connection may then be gone.
  bool ParseFrame();
  bool ParseMessageFrame(size_t length);
  bool ParseMarkedFrame(uint16_t marker, size_t total);
  bool Reject(const char* reason);

  Recipient recipient_;
  WeakRef<Net_CServer> server_;
  bool connected_ = false;
  size_t sentFromQueue_ = 0;
  Bytes arrival_;
  PendingBytes pending_;
  bool parsing_ = false;
  Bytes heldBlob_;
  bool hasBlob_ = false;
  VM_CMessage progress_{kProgressEvent, "Database reception...", 0.0f};
};
