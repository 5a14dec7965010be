#pragma once

#include <vector>

#include "core/handle.h"

class Net_CSocket;

// A set of sockets, the newest at index 0. A socket that is destroyed leaves its lists by itself.
class Net_CList {
 public:
  Net_CList() = default;
  ~Net_CList();
  Net_CList(const Net_CList&) = delete;
  Net_CList& operator=(const Net_CList&) = delete;

  // Both give false when there was nothing to do.
  bool AddSocket(Net_CSocket& socket);
  bool RemoveSocket(Net_CSocket& socket);

  int Count() const { return static_cast<int>(sockets_.size()); }
  // Null outside the list.
  Net_CSocket* Get(int index) const;
  Net_CSocket* FindById(int id) const;

  // Both empty the list first, so whatever joins it meanwhile stays for the next call.
  void CloseAll();
  void DeleteAll();

 private:
  std::vector<WeakRef<Net_CSocket>> DetachAll();

  std::vector<Net_CSocket*> sockets_;  // the newest last
};
