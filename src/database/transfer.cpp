/*
 * Sends and receives databases over connections, either whole or as deltas of what changed. Data
 * travels as a blob followed by a message that carries the name, and the receiving side reads and
 * releases the blob. BeginSynchronize fixes the role: a database that has taken its contents
 * through Receive becomes a client and sends to that source, and otherwise it is a server that
 * sends to its peers. Receive must therefore come before BeginSynchronize on a client.
 */
#include <algorithm>

#include "core/chunk_reader.h"
#include "core/log.h"
#include "database/database.h"
#include "database/storage/delta.h"
#include "net/connection.h"
#include "script/message.h"

namespace {

void SendNamedBlob(Net_CClient& connection, const ChunkWriter& blob, const VM_CMessage& name) {
  connection.SendBlob(blob.GetMemoryData());
  connection.Send(name);
}

// Hands the connection's blob to `read`, which says whether it was sound, and releases it.
template <typename Reader>
FileStatus ConsumeBlob(Net_CClient& connection, const Database& database, Reader read) {
  if (!connection.HasBlob()) return FileStatus::CannotRead;
  ChunkReader reader;
  const bool sound = reader.OpenMemory(connection.GetBlob()) && read(reader);
  // Reached for damaged data as well, so a bad blob does not stay on the connection.
  connection.ReleaseBlob();
  if (sound) return FileStatus::Ok;
  LogPrintf("Database %s received damaged data.\n", database.GetName().c_str());
  return FileStatus::Damaged;
}

}  // namespace

void DatabaseInterface::Send(Net_CClient& connection, std::string_view name, ChunkCompression compression) {
  ChunkWriter writer(compression);
  if (Serialize(writer) && writer.Compress()) SendNamedBlob(connection, writer, VM_CMessage("Database_Data", name));
}

void Database::Send(Net_CClient& connection, std::string_view name, ChunkCompression compression) {
  if (IsSynchronizing()) {
    // The next delta must start from what the newcomer gets: a row added before and deleted after would stay with it.
    SendSynchronization(&connection);
    peers_.AddSocket(connection);
  }
  DatabaseInterface::Send(connection, name, compression);
}

FileStatus Database::Receive(Net_CClient& connection) {
  const FileStatus status = ConsumeBlob(connection, *this, [this](ChunkReader& reader) { return Deserialize(reader); });
  // Set only after a sound read, so a failed transfer does not turn this database into a client.
  if (status == FileStatus::Ok) source_ = &connection;
  return status;
}

void Database::BeginSynchronize() {
  role_ = source_ ? Role::Client : Role::Server;
  for (const auto& table : tables_) table->BeginSynchronize();
}

void Database::EndSynchronize() {
  role_ = Role::Alone;
  for (const auto& table : tables_) table->EndSynchronize();
}

std::vector<Net_CClient*> Database::GetDestinations(const Net_CClient* excluded) const {
  std::vector<Net_CClient*> destinations;
  // A client has its source as the one destination, and `excluded` plays no part there.
  if (IsClient()) {
    if (source_) destinations.push_back(source_.Get());
    return destinations;
  }
  for (int index = 0; index < peers_.Count(); ++index) {
    auto* peer = static_cast<Net_CClient*>(peers_.Get(index));
    if (peer != excluded) destinations.push_back(peer);
  }
  return destinations;
}

void Database::SendSynchronization(const Net_CClient* excluded) {
  DeleteNow();
  if (std::none_of(tables_.begin(), tables_.end(), [](const auto& table) { return table->HasChanges(); })) return;

  if (const std::vector<Net_CClient*> destinations = GetDestinations(excluded); !destinations.empty()) {
    ChunkWriter writer(ChunkCompression::Zlib);
    WriteDelta(writer, *this);
    // Leaves before the reset below, so the changes stay recorded for the next attempt.
    if (!writer.Compress()) return;
    const VM_CMessage message("Database_Sync", GetName());
    for (Net_CClient* connection : destinations) SendNamedBlob(*connection, writer, message);
  }
  // Also runs when nobody is listening: a peer that joins later gets the whole database, so the
  // old changes are of no use to it.
  for (const auto& table : tables_) table->ResetChangeStates();
}

FileStatus Database::ReceiveSynchronization(Net_CClient& connection) {
  // The server's own changes leave first, so that none of the client's values travels with them.
  const bool isServer = role_ == Role::Server;
  if (isServer) SendSynchronization();
  // A server takes only cell values from a client, while a client also follows the server's added
  // and deleted rows.
  const DeltaScope scope = isServer ? DeltaScope::CellsOnly : DeltaScope::RowsAndCells;
  return ConsumeBlob(connection, *this, [&](ChunkReader& reader) { return ApplyDelta(reader, *this, scope); });
}
