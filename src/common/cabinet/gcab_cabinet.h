#pragma once
// One cabinet archive written through libgcab: a single MSZIP folder holding whole files. The
// library writes one folder per cabinet, so a set of files larger than one volume is spread over
// several cabinets by the caller (cab_volumes.h).

#include <cstdint>
#include <string>
#include <vector>

// What went wrong, as the error message reports it: the operation and the system's or the
// library's own error number. Both 0 while nothing failed.
struct TCabError {
  int Oper = 0;
  int Type = 0;
  // The cabinet whose file the system refused, Type then its error number; empty otherwise.
  std::string File{};
};

// Operation codes of TCabError::Oper.
enum : int {
  CAB_ERR_NONE = 0,
  CAB_ERR_OPEN_SRC = 1,      // a source file could not be opened (Type: errno)
  CAB_ERR_READ_SRC = 2,      // a source file could not be read (Type: errno)
  CAB_ERR_ALLOC = 3,         // no memory for a source file
  CAB_ERR_CAB_FILE = 6,      // the cabinet could not be built or written (Type: library or errno)
  CAB_ERR_FORMAT_LIMIT = 9,  // a file too large for the cabinet format
};

// One file as it goes into the cabinet: its name there (no folder), contents and last-write time
// (seconds since the epoch; stored as local time, as the format keeps it).
struct TCabMember {
  std::string Name;
  std::string Bytes;
  int64_t MTime = 0;
};

// The most bytes a file of this name and size adds to a cabinet, headers and compression
// overhead of incompressible data included.
uint64_t CabMemberSizeBound(const std::string& name, uint64_t size);
// The cabinet's own headers around its one folder.
uint64_t CabHeaderSizeBound();
// The largest file the format holds in one folder.
constexpr uint64_t CAB_MAX_MEMBER_BYTES = 0x7FFF8000;

// Writes the members into one cabinet at the path, replacing the file there only when the whole
// cabinet is written. False with err set on failure; no cabinet is left at the path then unless
// one stood there before.
bool WriteCabinet(const std::string& path, const std::vector<TCabMember>& members, TCabError& err);
