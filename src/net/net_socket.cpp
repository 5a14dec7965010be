/*
 * Does the work that connections and servers share: registration, sending, closing, statistics and
 * address lookup. A socket enters the system's table on construction and leaves it on destruction.
 * Send turns a message into bytes and passes them to the virtual SendRaw, where a derived class
 * does the transport.
 */
#include "net/net_socket.h"

#include <cctype>

#include "core/log.h"
#include "net/message_encoding.h"
#include "net/net_system.h"

Net_CSocket::Net_CSocket(Net_CSystem& system, SocketType type) : system_(system), type_(type) {
  system_.RegisterSocket(*this);
}

// RemoveSocket calls back RemoveGroupLink, which shortens groupLinks_, so the loop ends. Without
// it a list would keep a dangling pointer.
Net_CSocket::~Net_CSocket() {
  while (!groupLinks_.empty()) groupLinks_.back()->RemoveSocket(*this);
  system_.UnregisterSocket(*this);
}

void Net_CSocket::Send(const VM_CMessage& message) {
  SerializeMessage(message, sendBuffer_, kSendCapacity);
  statistics_.messagesSent.Add(1);
  SendRaw(sendBuffer_);
}

void Net_CSocket::CloseLater() {
  closeRequested_ = true;
  system_.QueueClose(*this);
}

void Net_CSocket::CloseSocket() {
  if (socket_ && !socket_->Close()) LogError("Close socket failed");
  socket_.reset();
}

void Net_CSocket::LogStatistics(const char* title) const {
  LogPrintf("%s stats:\n\t%u bytes sent in %u messages.\n", title, statistics_.bytesSent.total,
            statistics_.messagesSent.total);
  LogPrintf("\t%u bytes received in %u messages.\n", statistics_.bytesReceived.total,
            statistics_.messagesReceived.total);
}

bool Net_CSocket::LogError(const char* format, ...) {
  // Read before the formatting and logging, which may overwrite it.
  const int error = platform::LastSocketError();
  va_list arguments;
  va_start(arguments, format);
  const std::string text = FormatTextFromList(format, arguments);
  va_end(arguments);
  LogPrintf("(NET) Error %d : %s\n", error, text.c_str());
  return false;
}

std::optional<platform::IpAddress> Net_CSocket::Resolve(const std::string& address) {
  // The cast is needed because isalpha is undefined for negative char values. An empty address
  // reads as a null character here and goes on to ParseAddress.
  if (std::isalpha(static_cast<unsigned char>(address[0]))) {
    const auto found = platform::LookUpHost(address);
    if (!found) LogError("gethostbyname failed address:%s", address.c_str());
    return found;
  }
  const auto parsed = platform::ParseAddress(address);
  if (!parsed) LogError("inet_addr failed address:%s", address.c_str());
  return parsed;
}
