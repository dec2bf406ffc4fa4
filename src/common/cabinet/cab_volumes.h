#pragma once
// Files packed whole, in their order, into successive cabinets of one volume size: a cabinet is
// closed when the next file would take it over the size, and a file larger than a volume gets a
// cabinet of its own. Each cabinet is complete in itself and opens with any cabinet tool.

#include <cstdint>
#include <string>
#include <vector>

#include "common/cabinet/gcab_cabinet.h"

struct TCabVolumesJob {
  std::vector<std::string> Paths;  // the files, in order; empty entries are passed over
  std::string Folder;              // where the cabinets go, ending in '/'
  std::string NamePattern;         // printf pattern of the cabinet names with the volume number
  uint64_t VolumeBytes = 0;
};

struct TCabVolumesResult {
  bool Ok = false;
  int Written = 0;  // cabinets complete in the folder, numbered from 0
  TCabError Error;
};

// Reads each file once (a regular file only) and writes the cabinets. The first file that cannot
// be read, or the first cabinet that cannot be written, stops the run: the cabinets written
// before it stay, the one being filled is not written, and the source files are never changed.
TCabVolumesResult WriteCabinetVolumes(const TCabVolumesJob& job);

// The name a file takes inside the archive: its name without folder, a backslash (the format's
// folder separator) made '_', and " (2)", " (3)"... before the extension when an earlier file of
// the archive took that name already. used collects the names given.
std::string CabMemberName(const std::string& path, std::vector<std::string>& used);

// Reads the file into the member (its name left to the caller); false with err set.
bool ReadCabMember(const std::string& path, TCabMember& member, TCabError& err);
