/*
 * Holds sockets without owning them, and records each membership on both sides: the list has the
 * socket, and the socket has a link to the list. Either one can therefore be destroyed first
 * without leaving a dangling pointer in the other. CloseAll and DeleteAll empty the list through
 * DetachAll and then work from weak references.
 */
#include "net/socket_list.h"

#include <algorithm>

#include "core/numbers.h"
#include "net/net_system.h"

Net_CList::~Net_CList() { DetachAll(); }

bool Net_CList::AddSocket(Net_CSocket& socket) {
  if (std::ranges::find(sockets_, &socket) != sockets_.end()) return false;
  socket.AddGroupLink(*this);
  sockets_.push_back(&socket);
  return true;
}

bool Net_CList::RemoveSocket(Net_CSocket& socket) {
  socket.RemoveGroupLink(*this);
  return std::erase(sockets_, &socket) > 0;
}

// Storage is oldest first, so with three sockets index 0 gives sockets_[2].
Net_CSocket* Net_CList::Get(int index) const { return IsIndexOf(index, sockets_) ? sockets_.rbegin()[index] : nullptr; }

Net_CSocket* Net_CList::FindById(int id) const {
  const auto found = std::ranges::find(sockets_.rbegin(), sockets_.rend(), id, &Net_CSocket::GetId);
  return found == sockets_.rend() ? nullptr : *found;
}

// Closing one socket runs handlers, and those may destroy the others.
std::vector<WeakRef<Net_CSocket>> Net_CList::DetachAll() {
  std::vector<WeakRef<Net_CSocket>> detached(sockets_.rbegin(), sockets_.rend());
  // Cuts the links directly, as RemoveSocket would change sockets_ under this loop.
  for (Net_CSocket* socket : sockets_) socket->RemoveGroupLink(*this);
  sockets_.clear();
  return detached;
}

void Net_CList::CloseAll() {
  for (const WeakRef<Net_CSocket>& socket : DetachAll()) {
    if (socket) socket.Get()->Close(kNoError);
  }
}

void Net_CList::DeleteAll() {
  for (const WeakRef<Net_CSocket>& socket : DetachAll()) {
    if (socket) socket.Get()->System().Destroy(*socket.Get());
  }
}
