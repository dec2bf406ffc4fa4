/*
 * Compares the free space on the data folder's disk with a need worked out from the file's length.
 */
#include "document/open/doc_open_space.h"

#include <utility>

#include "common/files/data_folder.h"
#include "common/files/disk_space.h"

namespace {

constexpr uint64_t MIN_FREE_MB = 32;
constexpr uint64_t COPIES_PER_FILE = 6;

TOpenDiskFreeQuery& Query() {
  static TOpenDiskFreeQuery query = GetDiskFreeMb;
  return query;
}

}  // namespace

void SetOpenDiskFreeQuery(TOpenDiskFreeQuery query) {
  Query() = query ? std::move(query) : TOpenDiskFreeQuery(GetDiskFreeMb);
}

uint64_t GetOpenDiskFreeMb() { return Query()(GetDataPath("")); }

bool HasRoomToOpen(int64_t length, uint64_t freeMb) {
  const uint64_t bytes = length > 0 ? static_cast<uint64_t>(length) : 0;
  // A file of 10,000,000 bytes needs 57 MB (60,000,000 >> 20, rounded down); for small files the
  // 32 MB floor decides.
  return freeMb >= MIN_FREE_MB && freeMb >= (COPIES_PER_FILE * bytes) >> 20;
}
