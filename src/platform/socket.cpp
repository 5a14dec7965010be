/*
 * Wraps the system calls for non-blocking IPv4 streams and datagrams. Results become bools,
 * optionals or null pointers, and the reason for a failure stays in errno, to be read before
 * another call replaces it. Addresses and ports are in host byte order outside and are swapped on
 * the way to and from the system. The state and sendBlocked_ tell the notifier what to poll for,
 * and the notifier in turn moves a connection's state along.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

sockaddr_in ToSystem(Endpoint endpoint) {
  return {.sin_family = AF_INET, .sin_port = htons(endpoint.port), .sin_addr = {htonl(endpoint.address)}};
}

Endpoint FromSystem(const sockaddr_in& address) { return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)}; }

// Serves getsockname and getpeername, which share one signature.
std::optional<Endpoint> AskEndpoint(int (*ask)(int, sockaddr*, socklen_t*), int descriptor) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (ask(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0) return std::nullopt;
  return FromSystem(address);
}

std::optional<size_t> CountOrFailure(ssize_t count) {
  if (count < 0) return std::nullopt;
  return count;
}

// A datagram's bytes, its far end and its near address, laid out for sendmsg and recvmsg.
struct Envelope {
  // The header points at this object's own members, so a copied envelope would still refer to the
  // original.
  Envelope(void* data, size_t size) : payload{data, size} {}

  sockaddr_in far{};
  iovec payload;
  // Aligned because the system's macros treat its start as a cmsghdr. CMSG_SPACE counts the
  // padding too.
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
  msghdr header{.msg_name = &far,
                .msg_namelen = sizeof far,
                .msg_iov = &payload,
                .msg_iovlen = 1,
                .msg_control = control,
                .msg_controllen = sizeof control};
};

}  // namespace

std::string AddressText(IpAddress address) {
  const in_addr system{htonl(address)};
  char text[INET_ADDRSTRLEN];
  return inet_ntop(AF_INET, &system, text, sizeof text);
}

std::optional<IpAddress> ParseAddress(const std::string& dotted) {
  const in_addr_t address = inet_addr(dotted.c_str());
  if (address != INADDR_NONE) return ntohl(address);
  errno = EINVAL;
  return std::nullopt;
}

std::optional<IpAddress> LookUpHost(const std::string& name) {
  const addrinfo wanted{.ai_family = AF_INET};
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &wanted, &found) != 0) {
    // getaddrinfo returns codes of its own, so errno is set for LastSocketError.
    errno = EHOSTUNREACH;
    return std::nullopt;
  }
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);
  // The hints ask for AF_INET, which is what makes this cast valid. The address is copied out
  // before the list is freed.
  return FromSystem(*reinterpret_cast<const sockaddr_in*>(found->ai_addr)).address;
}

std::optional<std::string> LocalHostName() {
  // Zeroed, with the last byte held back, so that a name cut short still ends in a zero.
  char name[80] = {};
  if (gethostname(name, sizeof name - 1) != 0) return std::nullopt;
  return name;
}

int LastSocketError() { return errno; }

bool SocketWouldBlock() { return errno == EWOULDBLOCK; }

Socket::Socket(int descriptor, State state) : descriptor_(descriptor), state_(state) {
  // A plain counter from 1, so sockets have to be created on one thread.
  static uint32_t lastId = 0;
  id_ = ++lastId;
}

std::shared_ptr<Socket> Socket::Adopt(int descriptor, State state) {
  return std::shared_ptr<Socket>(descriptor < 0 ? nullptr : new Socket(descriptor, state));
}

std::shared_ptr<Socket> Socket::OpenStream() {
  return Adopt(socket(AF_INET, SOCK_STREAM | kSocketFlags, IPPROTO_TCP), State::Idle);
}

std::shared_ptr<Socket> Socket::OpenDatagram() {
  auto opened = Adopt(socket(AF_INET, SOCK_DGRAM | kSocketFlags, IPPROTO_UDP), State::Datagrams);
  // Has the system attach the local address to arriving datagrams, which ReceiveFrom reads. If
  // that is refused, dropping the pointer closes the descriptor.
  return opened && opened->SwitchOn(IPPROTO_IP, IP_PKTINFO) ? opened : nullptr;
}

std::shared_ptr<Socket> Socket::Accept() {
  // On Linux an accepted socket does not inherit the listener's non-blocking flag, so the flags
  // are given again.
  return Adopt(accept4(descriptor_, nullptr, nullptr, kSocketFlags), State::Connected);
}

bool Socket::Close() {
  state_ = State::Idle;
  // The descriptor is forgotten as it is closed. A second Close, such as the destructor's, then
  // succeeds without closing a number the system may have handed out again.
  return !IsOpen() || close(std::exchange(descriptor_, -1)) == 0;
}

bool Socket::SwitchOn(int level, int option) {
  const int on = 1;
  return setsockopt(descriptor_, level, option, &on, sizeof on) == 0;
}

std::optional<int> Socket::ReadOption(int option) const {
  int value = 0;
  socklen_t size = sizeof value;
  if (getsockopt(descriptor_, SOL_SOCKET, option, &value, &size) != 0) return std::nullopt;
  return value;
}

bool Socket::AllowAddressReuse() { return SwitchOn(SOL_SOCKET, SO_REUSEADDR); }

bool Socket::AllowBroadcast() { return SwitchOn(SOL_SOCKET, SO_BROADCAST); }

bool Socket::Bind(uint16_t port) {
  const sockaddr_in address = ToSystem({kAnyAddress, port});
  return bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool Socket::Listen(int backlog) {
  if (listen(descriptor_, backlog) != 0) return false;
  state_ = State::Listening;
  return true;
}

bool Socket::Connect(Endpoint peer) {
  const sockaddr_in address = ToSystem(peer);
  // EINPROGRESS is the usual answer of a non-blocking socket. An immediate success is also
  // recorded as Connecting, so that the notifier reports the outcome either way.
  if (connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    return false;
  }
  state_ = State::Connecting;
  return true;
}

std::optional<Endpoint> Socket::LocalEndpoint() const { return AskEndpoint(getsockname, descriptor_); }

std::optional<Endpoint> Socket::PeerEndpoint() const { return AskEndpoint(getpeername, descriptor_); }

std::optional<size_t> Socket::BytesWaiting() const {
  int count = 0;
  if (ioctl(descriptor_, FIONREAD, &count) != 0) return std::nullopt;
  return count;
}

std::optional<size_t> Socket::WaitingCapacity() const { return ReadOption(SO_RCVBUF); }

std::optional<size_t> Socket::Send(std::span<const uint8_t> bytes) {
  // Sending now would use up the error of a refused connection, which its notification has to carry.
  if (state_ == State::Connecting) {
    sendBlocked_ = true;
    // Looks like a full buffer to the caller, who can then wait for the Write notification in both
    // cases.
    errno = EWOULDBLOCK;
    return std::nullopt;
  }
  // May take fewer bytes than were given; the caller has to send the rest. MSG_NOSIGNAL turns a
  // broken connection into an error instead of SIGPIPE.
  const auto sent = CountOrFailure(send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
  sendBlocked_ = !sent;
  return sent;
}

// For a stream, 0 means that the peer has finished sending, or that the buffer was empty; it is
// not a failure.
std::optional<size_t> Socket::Receive(std::span<uint8_t> buffer) {
  return CountOrFailure(recv(descriptor_, buffer.data(), buffer.size(), 0));
}

bool Socket::SendTo(std::span<const uint8_t> bytes, Endpoint destination, IpAddress from) {
  // iovec has no const form, but sendmsg only reads the bytes.
  Envelope envelope(const_cast<uint8_t*>(bytes.data()), bytes.size());
  envelope.far = ToSystem(destination);
  // Chooses the source address of the datagram. kAnyAddress leaves the choice to the system.
  const in_pktinfo near{.ipi_spec_dst = {htonl(from)}};
  cmsghdr* control = CMSG_FIRSTHDR(&envelope.header);
  // The length leaves out the trailing padding that the control buffer's size includes.
  control->cmsg_len = CMSG_LEN(sizeof near);
  control->cmsg_level = IPPROTO_IP;
  control->cmsg_type = IP_PKTINFO;
  std::memcpy(CMSG_DATA(control), &near, sizeof near);
  return sendmsg(descriptor_, &envelope.header, MSG_NOSIGNAL) >= 0;
}

std::optional<Datagram> Socket::ReceiveFrom(std::span<uint8_t> buffer) {
  Envelope envelope(buffer.data(), buffer.size());
  const auto size = CountOrFailure(recvmsg(descriptor_, &envelope.header, 0));
  if (!size) return std::nullopt;
  // recvmsg succeeds even when it cuts a datagram short, so 1500 bytes arriving in a buffer of
  // 1000 are turned into an error here.
  if (envelope.header.msg_flags & MSG_TRUNC) {
    errno = EMSGSIZE;
    return std::nullopt;
  }
  in_pktinfo near{};
  // Without a control message the address stays kAnyAddress. Otherwise it is the local one, which
  // SendTo accepts as `from` for a reply.
  if (const cmsghdr* control = CMSG_FIRSTHDR(&envelope.header)) std::memcpy(&near, CMSG_DATA(control), sizeof near);
  return Datagram{*size, FromSystem(envelope.far), ntohl(near.ipi_spec_dst.s_addr)};
}

}  // namespace platform
