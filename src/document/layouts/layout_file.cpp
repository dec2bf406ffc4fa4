/*
 * Reads a layout file into one buffer and finds its records there by walking from the end of the
 * header, each record's size leading to the next. Open fills the buffer, and CheckHeader should
 * pass before records are decoded, because the walk itself compares only the header size and the
 * counts, not the four record sizes. The three record getters share one path: find the record,
 * read its strings, and only then decode the body into the caller's struct. Lookups keep no
 * position between calls, so records may be asked for in any order.
 */
#include "document/layouts/layout_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/config/recent_docs.h"
#include "common/files/le_bytes.h"
#include "common/files/regular_file.h"

namespace {

// A layout of 30 layers with the longest names is about 150 KB; a file many times that size is
// no layout, and is not read into memory.
constexpr int64_t kMaxLayoutBytes = 16 << 20;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return false;
  struct stat st {};
  // The size is taken from the open descriptor, so it belongs to the same file that is then read.
  // The limit is inclusive: 16 << 20 is 16777216 bytes.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxLayoutBytes;
  if (ok) data.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (ok && done < data.size()) {
    const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    // A signal may interrupt the read before a byte arrives; the same position is then tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // A file that shrank while it was read holds only what was there.
  data.resize(done);
  ::close(fd);
  return ok;
}

// Changes only ASCII letters and ignores the locale, so the bytes of multi-byte UTF-8 characters
// stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes must be compared first: std::equal takes no end for b and would read past a shorter
// one.
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

// The file is read into a local buffer and the members are set only after that succeeded, so a
// failure leaves the closed state that Close made.
int TLayoutFile::Open(int flag, const std::string& path) {
  Close();
  if (flag == 0) return 1;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, data)) return 0;
  Data = std::move(data);
  Path = path;
  IsRead = true;
  return 1;
}

void TLayoutFile::Close() {
  Data.clear();
  // clear alone would keep the capacity, which can be as large as the last file read.
  Data.shrink_to_fit();
  Path.clear();
  IsRead = false;
}

int TLayoutFile::CheckHeader(TLayoutHeader* header, int* sizeIndex) const {
  if (sizeIndex) *sizeIndex = LAYOUT_SIZE_NONE;
  if (!IsRead || GetLength() < LAYOUT_HEADER_SIZE) return 0;
  const TLayoutHeader h = DecodeLayoutHeader(Data.data());
  if (h.HeaderSize != LAYOUT_HEADER_SIZE) return 0;
  if (h.NLayerRecords < 0 || h.NLayerRecords > LAYOUT_MAX_LAYER_RECORDS) return 0;
  const int32_t sizes[] = {h.MaterialSize, h.LayerSize, h.WorkpieceSize, h.MillSize};
  const int32_t wanted[] = {static_cast<int32_t>(MATERIAL_SIZE), LAYOUT_LAYER_SIZE,
                            LAYOUT_WORKPIECE_SIZE, LAYOUT_MILL_SIZE};
  // Stops at the first difference: with a right material size and a LayerSize of 3000 instead of
  // 3024 the index is 1, whatever the later sizes are. An index of -1 therefore means that an
  // earlier test failed.
  for (int i = 0; i < 4; ++i) {
    if (sizes[i] != wanted[i]) {
      if (sizeIndex) *sizeIndex = i;
      return 0;
    }
  }
  if (header) *header = h;
  return 1;
}

// pos is filled before the last test, so it may hold unusable values when the result is false;
// FindRecord passes a local one for that reason.
bool TLayoutFile::ReadRecHead(int64_t offset, TLayoutRecPos& pos) const {
  if (offset < LAYOUT_HEADER_SIZE || offset > GetLength() - LAYOUT_REC_HEAD_SIZE) return false;
  const uint8_t* p = Data.data() + offset;
  pos.Offset = offset;
  pos.Size = GetLe32(p);
  pos.Kind = GetLe32(p + 4);
  pos.NStrings = GetLe32(p + 8);
  const int32_t body = LayoutBodySize(pos.Kind);
  // A size of at least the body, which is above 0, makes the walk move forward at each step. A
  // size within the rest of the file keeps the next offset at or before its end.
  return body != 0 && pos.Size >= body && pos.Size <= GetLength() - offset;
}

// The index counts for layer records only; for another kind the first record of that kind is
// returned.
bool TLayoutFile::FindRecord(int32_t kind, int index, TLayoutRecPos& pos) const {
  if (!IsRead || GetLength() <= LAYOUT_HEADER_SIZE) return false;
  const TLayoutHeader h = DecodeLayoutHeader(Data.data());
  if (h.HeaderSize != LAYOUT_HEADER_SIZE || h.NRecords <= 0) return false;
  if (kind == LAYOUT_REC_LAYER && (index < 0 || index >= h.NLayerRecords)) return false;
  int64_t offset = LAYOUT_HEADER_SIZE;
  int layers = 0;
  for (int32_t i = 0; i < h.NRecords; ++i) {
    TLayoutRecPos rec;
    if (!ReadRecHead(offset, rec)) return false;
    // layers holds the number of layer records already passed. For index 2 the first two raise it
    // to 1 and 2, and the third matches.
    if (rec.Kind == kind && (kind != LAYOUT_REC_LAYER || layers == index)) {
      pos = rec;
      return true;
    }
    // More layer records than the header counts end the search, also for another kind: with a
    // count of 2, a mill record behind three layer records is not found.
    if (rec.Kind == LAYOUT_REC_LAYER && ++layers > h.NLayerRecords) return false;
    offset += rec.Size;
  }
  return false;
}

bool TLayoutFile::GetStrings(const TLayoutRecPos& rec, int n, TLayoutStrings& strings) const {
  strings.clear();
  const int32_t body = LayoutBodySize(rec.Kind);
  if (!IsRead || body == 0 || rec.NStrings < 0 || rec.NStrings > 2) return false;
  if (rec.NStrings == 0) return rec.Kind == LAYOUT_REC_WORKPIECE;
  // The record itself was checked to lie in the file when it was found.
  if (rec.Offset < LAYOUT_HEADER_SIZE || rec.Size < body || rec.Size > GetLength() - rec.Offset)
    return false;
  const int64_t end = rec.Offset + rec.Size;
  int64_t offset = rec.Offset + body;
  TLayoutStrings items;
  // Items beyond the first n are neither read nor checked.
  for (int i = 0; i < rec.NStrings && i < n; ++i) {
    if (end - offset < LAYOUT_STR_HEAD_SIZE) return false;
    const uint8_t* p = Data.data() + offset;
    const int32_t size = GetLe32(p);
    // The zero in the item's last byte is what lets the text be taken as a C string without
    // running past the item. The smallest size, 13, is a 12-byte head and that zero, an empty
    // text.
    if (size <= LAYOUT_STR_HEAD_SIZE || size > LAYOUT_MAX_STR_SIZE || size > end - offset ||
        p[size - 1] != 0)
      return false;
    const char* text = reinterpret_cast<const char*>(p + LAYOUT_STR_HEAD_SIZE);
    items.push_back({GetLe32(p + 4), std::string(text)});
    // Moves on by the stored size, not the text's length, since the text ends at its first zero
    // byte.
    offset += size;
  }
  strings = std::move(items);
  return true;
}

bool TLayoutFile::GetLyrRecord(int index, TLayoutLayer& rec, std::string& picture,
                               std::string& mask) const {
  TLayoutRecPos pos;
  TLayoutStrings items;
  if (!FindRecord(LAYOUT_REC_LAYER, index, pos) || !GetStrings(pos, 2, items) || items.empty() ||
      items[0].Type != LAYOUT_STR_PICTURE || items[0].Text.empty())
    return false;
  // The body needs no further length test: FindRecord accepts a layer record only with all its
  // 3024 bytes in the buffer.
  DecodeLayoutLayer(Data.data() + pos.Offset, rec);
  picture = items[0].Text;
  // A second item of another type counts as no mask and does not fail the record.
  mask = items.size() > 1 && items[1].Type == LAYOUT_STR_MASK ? items[1].Text : std::string();
  return true;
}

bool TLayoutFile::GetWorkpieceRecord(TLayoutWorkpiece& rec, std::string& contour,
                                     std::string& psd) const {
  TLayoutRecPos pos;
  TLayoutStrings items;
  if (!FindRecord(LAYOUT_REC_WORKPIECE, 0, pos) || !GetStrings(pos, 2, items)) return false;
  DecodeLayoutWorkpiece(Data.data() + pos.Offset, rec);
  // Names are taken by place as well as by type, so a source name is found only behind a first
  // item, even if that one is empty. A record without items gives two empty names.
  contour = !items.empty() && items[0].Type == LAYOUT_STR_CONTOUR ? items[0].Text : std::string();
  psd = items.size() > 1 && items[1].Type == LAYOUT_STR_PSD ? items[1].Text : std::string();
  return true;
}

bool TLayoutFile::GetMillRecord(TLayoutMill& rec, std::string& file) const {
  TLayoutRecPos pos;
  TLayoutStrings items;
  // A mill record without items fails in GetStrings; one whose first item has another type
  // succeeds with an empty name.
  if (!FindRecord(LAYOUT_REC_MILL, 0, pos) || !GetStrings(pos, 1, items)) return false;
  DecodeLayoutMill(Data.data() + pos.Offset, rec);
  file = !items.empty() && items[0].Type == LAYOUT_STR_PICTURE ? items[0].Text : std::string();
  return true;
}

int TLayoutFile::OpenRecentFor(const std::string& docPath, const TRecentDocs& recent) {
  Close();
  int result = 0;
  for (int i = MAX_RECENT_DOCS - 1; i >= 0; --i) {
    const TRecentDoc& e = recent.Entries[static_cast<size_t>(i)];
    std::string layout;
    // Each match replaces the one before, as Open closes first. With matches at 3 and 1, entry 1
    // decides: if its layout cannot be read, the result is 0 although entry 3 had opened.
    if (e.IsUsed() && EqualIgnoringCase(e.Path, docPath) && recent.GetEntryPath(i, layout))
      result = Open(1, layout);
  }
  return result;
}

const char* LayoutSizeName(int sizeIndex) {
  // The order must stay that of the sizes compared in CheckHeader, whose index selects the name.
  static const char* const kNames[] = {"TMaterial", "TLayoutLayer", "TLayoutWorkpiece",
                                       "TLayoutMill"};
  return sizeIndex >= 0 && sizeIndex < 4 ? kNames[sizeIndex] : "???";
}
