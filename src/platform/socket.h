#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

// An IPv4 address, with its first part in the highest byte.
using IpAddress = uint32_t;
constexpr IpAddress kAnyAddress = 0;
constexpr IpAddress kLoopbackAddress = 0x7F000001;
constexpr IpAddress kBroadcastAddress = 0xFFFFFFFF;

struct Endpoint {
  IpAddress address = kAnyAddress;
  uint16_t port = 0;

  bool operator==(const Endpoint&) const = default;
};

std::string AddressText(IpAddress address);
// Refuses the broadcast address.
std::optional<IpAddress> ParseAddress(const std::string& dotted);
// The first address of a name. Blocks while a name server is asked.
std::optional<IpAddress> LookUpHost(const std::string& name);
std::optional<std::string> LocalHostName();

// Why the last call of this file failed.
int LastSocketError();
// The last call failed only for now: it is to be tried again later.
bool SocketWouldBlock();

struct Datagram {
  size_t size = 0;
  Endpoint sender;
  IpAddress arrivedAt = kAnyAddress;  // which of this machine's addresses the sender used
};

class SocketNotifier;

// A socket that never blocks and never raises a signal.
class Socket {
 public:
  // All three give null on failure.
  static std::shared_ptr<Socket> OpenStream();
  static std::shared_ptr<Socket> OpenDatagram();
  std::shared_ptr<Socket> Accept();

  ~Socket() { Close(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  // Names the socket in notifications. Unlike a descriptor it is not used again, so a late one reaches nobody.
  uint32_t Id() const { return id_; }
  bool IsOpen() const { return descriptor_ >= 0; }
  bool Close();

  bool AllowAddressReuse();
  bool AllowBroadcast();
  // On every address of this machine. For port 0 the system picks one.
  bool Bind(uint16_t port);
  bool Listen(int backlog);
  // True when the connection is under way; a notification brings the outcome.
  bool Connect(Endpoint peer);

  std::optional<Endpoint> LocalEndpoint() const;
  std::optional<Endpoint> PeerEndpoint() const;

  // How many bytes a stream has waiting.
  std::optional<size_t> BytesWaiting() const;
  // The most that the system keeps waiting for this socket.
  std::optional<size_t> WaitingCapacity() const;

  // After a failure, a notification says when to try again.
  std::optional<size_t> Send(std::span<const uint8_t> bytes);
  std::optional<size_t> Receive(std::span<uint8_t> buffer);

  bool SendTo(std::span<const uint8_t> bytes, Endpoint destination, IpAddress from = kAnyAddress);
  // A datagram too long for the buffer is lost, and is a failure.
  std::optional<Datagram> ReceiveFrom(std::span<uint8_t> buffer);

 private:
  friend class SocketNotifier;

  enum class State { Idle, Listening, Connecting, Connected, Datagrams };

  Socket(int descriptor, State state);
  static std::shared_ptr<Socket> Adopt(int descriptor, State state);
  bool SwitchOn(int level, int option);
  std::optional<int> ReadOption(int option) const;

  int descriptor_;
  uint32_t id_;
  State state_;
  bool sendBlocked_ = false;
};

}  // namespace platform
