// Loading the six packed tables into the engine's buffers.
#include <string>

#include "engine/engine.h"
#include "engine/unpack.h"

namespace olvar {

int Engine::LoadTables(const TableStreams& streams, std::string& message) {
  // The buffers are about to be overwritten: nothing may read them until all six are whole.
  TablesReady = false;
  if (AllocateTables() != 1) {
    message = "Alloc Mem error";
    return 0;
  }
  for (int i = 0; i < 6; ++i) {
    const PackedStream& stream = streams[i];
    const size_t size = TableBufferSize(i);
    const UnpackResult result = Unpack(stream.Data, stream.Size, TableBuffer(i), size);
    const char* fault = nullptr;
    if (!result.Complete()) {
      fault = UnpackStatusText(result.Status);
    } else if (result.Written != size) {
      fault = "the stream unpacks short of its table";
    } else if (result.Consumed != stream.Size) {
      fault = "bytes follow the end of the stream";
    }
    if (fault != nullptr) {
      ReleaseTables();
      message = "DICT" + std::to_string(i + 1) + " is damaged: " + fault;
      return 0;
    }
  }
  MarkTablesReady();
  if (!HasTables()) {  // no memory for the line entries
    ReleaseTables();
    message = "Alloc Mem error";
    return 0;
  }
  message.clear();
  return 1;
}

}  // namespace olvar
