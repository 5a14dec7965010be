// hold_port PORT: holds that UDP port of its network, as another program might, and says so. It does nothing with
// what arrives, and ends after five minutes if nobody has ended it before.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/socket.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: hold_port PORT\n", stderr);
    return 2;
  }
  const int port = std::stoi(argv[1]);
  const std::shared_ptr<platform::Socket> socket = platform::Socket::OpenDatagram();
  if (!socket || !socket->Bind(static_cast<uint16_t>(port))) {
    std::printf("UDP port %d is taken already\n", port);
    return 1;
  }
  std::printf("holding UDP port %d\n", port);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::minutes(5));
  return 0;
}
