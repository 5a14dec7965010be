#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/handle.h"
#include "platform/socket.h"

class Net_CList;
class Net_CSystem;
class VM_CMessage;
namespace platform {
struct SocketNotification;
}

enum class SocketType { TcpClient = 1, TcpServer, UdpClient, UdpServer, LocalClient, LocalServer };

// Why a connection closes, when it is not for an error of the platform's.
constexpr int kNoError = 0;
constexpr int kStreamFormatError = 3;

struct NetStatistics {
  // Counted twice: once for good, once for a period that its reader resets.
  struct Counter {
    void Add(size_t count) {
      total += count;
      inPeriod += count;
    }

    uint32_t total = 0;
    uint32_t inPeriod = 0;
  };

  Counter bytesSent;
  Counter bytesReceived;
  Counter messagesSent;
  Counter messagesReceived;
  int connections = 0;
  int closes = 0;
  int errors = 0;
};

// The base of every connection and server. Any delivery may end in its destruction, so hold one by WeakRef or in a
// Net_CList. It must not outlive its system.
class Net_CSocket : public HandleTarget {
 public:
  ~Net_CSocket() override;

  virtual void Close(int /*error*/) {}
  virtual size_t SendRaw(ByteView bytes) { return bytes.size(); }
  virtual void OnSocketEvent(const platform::SocketNotification& /*notification*/) {}

  // A message of 2,048 bytes or more is not sent.
  void Send(const VM_CMessage& message);
  // Closes at the system's next update.
  void CloseLater();
  // Only datagram clients honour these.
  void DisableSend() { sendEnabled_ = false; }
  void EnableSend() { sendEnabled_ = true; }

  Net_CSystem& System() const { return system_; }
  SocketType Type() const { return type_; }
  uint16_t GetPort() const { return port_; }
  void SetId(int id) { id_ = id; }
  int GetId() const { return id_; }
  NetStatistics& Statistics() { return statistics_; }
  // Null when there is none.
  const std::shared_ptr<platform::Socket>& PlatformSocket() const { return socket_; }

 protected:
  Net_CSocket(Net_CSystem& system, SocketType type);

  bool HasOpenSocket() const { return socket_ && socket_->IsOpen(); }
  void CloseSocket();
  void LogStatistics(const char* title) const;
  // Logs the platform's last error with a text. Always false, for the caller to return.
  [[gnu::format(printf, 1, 2)]] static bool LogError(const char* format, ...);
  // A host name when it begins with a letter, else a dotted address. A failure is logged.
  static std::optional<platform::IpAddress> Resolve(const std::string& address);

  Net_CSystem& system_;
  std::shared_ptr<platform::Socket> socket_;
  uint16_t port_ = 0;
  bool closeRequested_ = false;
  bool sendEnabled_ = true;
  NetStatistics statistics_;

 private:
  friend class Net_CList;

  void AddGroupLink(Net_CList& list) { groupLinks_.push_back(&list); }
  void RemoveGroupLink(Net_CList& list) { std::erase(groupLinks_, &list); }

  const SocketType type_;
  int id_ = 0;
  Bytes sendBuffer_;
  std::vector<Net_CList*> groupLinks_;
};
