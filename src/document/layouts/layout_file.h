#pragma once
// Reading a layout file. The file is read whole when it is opened and never trusted: every
// record and string item is checked to lie inside the file, and inside its record, before it is
// used. Records handed out are copies, so they outlive the object.

#include <cstdint>
#include <string>
#include <vector>

#include "document/layouts/layout_records.h"

class TRecentDocs;

// Where a record lies in the file, and its head.
struct TLayoutRecPos {
  int64_t Offset = 0;
  int32_t Size = 0;
  int32_t Kind = 0;
  int32_t NStrings = 0;
};

// Indexes of the record sizes in the header, in the order they are compared.
enum : int {
  LAYOUT_SIZE_NONE = -1,
  LAYOUT_SIZE_MATERIAL = 0,
  LAYOUT_SIZE_LAYER = 1,
  LAYOUT_SIZE_WORKPIECE = 2,
  LAYOUT_SIZE_MILL = 3
};

class TLayoutFile {
 public:
  // Closes first; with flag 0 that is all (1). With flag 1 reads the file at the path; 1 on
  // success, else 0 with the object closed.
  int Open(int flag, const std::string& path);
  void Close();
  bool IsOpen() const { return IsRead; }
  const std::string& GetPath() const { return Path; }
  int64_t GetLength() const { return static_cast<int64_t>(Data.size()); }

  // 1 when the header is sound: the file holds 52 bytes and the header says so, the layer-record
  // count is 0 to 30 and the four record sizes are 792, 3024, 120 and 112. The header goes to
  // header when given. On failure 0, and sizeIndex gets the index of the first record size
  // that differs (LAYOUT_SIZE_*), else -1. The work mode, record count and flags are the
  // opener's to check.
  int CheckHeader(TLayoutHeader* header, int* sizeIndex) const;
  // The record of the kind; for layer records the index-th among them (from 0). False when the
  // walk from the first record meets a record that does not fit the file or its kind, or ends
  // without finding it.
  bool FindRecord(int32_t kind, int index, TLayoutRecPos& pos) const;
  // The record's string items, at most n. False, with strings empty, when the record's kind is
  // not 11 to 13, it has more than 2 items, none where its kind needs one (any kind but 12), or
  // an item is not 13 to 1000 bytes, runs past the record or lacks its zero byte.
  bool GetStrings(const TLayoutRecPos& rec, int n, TLayoutStrings& strings) const;

  // The index-th layer record with its picture (type 20) and mask (type 21; empty for none)
  // names. False, with the outputs untouched, when the record or its first item is missing, the
  // first item is not of type 20 or the picture name is empty.
  bool GetLyrRecord(int index, TLayoutLayer& rec, std::string& picture, std::string& mask) const;
  // The workpiece record with its contour (first item of type 22) and Photoshop source (second
  // item of type 23) names, each empty for none. False, with the outputs untouched, when the
  // record or its items cannot be read.
  bool GetWorkpieceRecord(TLayoutWorkpiece& rec, std::string& contour, std::string& psd) const;
  // The mill record with its file name (first item of type 20; empty for none).
  bool GetMillRecord(TLayoutMill& rec, std::string& file) const;

  // Opens the working layout that the recent list keeps for the document: the entries from the
  // newest to the oldest; one that is in use and whose path equals the document's (ignoring
  // case) has its layout opened, a named entry its own path and a numbered one its working
  // layout. The result of the last open tried; 0, with the object closed, when none matched.
  int OpenRecentFor(const std::string& docPath, const TRecentDocs& recent);

 private:
  // The record head at the offset when it and the record lie in the file and the kind is one of
  // the three with a size of at least its body.
  bool ReadRecHead(int64_t offset, TLayoutRecPos& pos) const;

  std::vector<uint8_t> Data;
  std::string Path;
  bool IsRead = false;
};

// The name of the record type a size index names, as message 1227 shows it: "TMaterial",
// "TLayoutLayer", "TLayoutWorkpiece", "TLayoutMill", or "???" for any other index.
const char* LayoutSizeName(int sizeIndex);
