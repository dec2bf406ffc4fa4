/*
 * Keeps the recent-documents array packed, with the oldest entry at index 0, and converts it to
 * and from one line of text. Parse fills the array with the help of a caller's reader and Format
 * writes it back. Record adds a document: MoveToFront frees the slot behind the newest entry and
 * SetEntry fills it. GetHighestUsed stops at the first empty entry, so removals go through
 * RemoveAt, which closes the gap.
 */
#include "common/config/recent_docs.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/config/ini_state.h"
#include "common/files/path_names.h"

TRecentDocs gRecentDocs;

namespace {

constexpr const char* kNumberField = "%02d";

}  // namespace

bool SameRecentPath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

namespace {

// The number of a "*n" piece when it is a whole number 1..12.
int ReadEntryNumber(std::string_view digits) {
  // from_chars skips no white space itself, so the blanks go first and "* 3" reads as 3.
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
    digits.remove_prefix(1);
  int n = 0;
  const char* end = digits.data() + digits.size();
  const auto [at, ec] = std::from_chars(digits.data(), end, n);
  // The test of the end position refuses trailing text: "*3x" gives 0, as do "*", "*0" and "*13".
  if (ec != std::errc() || at != end || n < 1 || n > MAX_RECENT_DOCS) return 0;
  return n;
}

}  // namespace

void TRecentDocs::Clear() {
  for (TRecentDoc& e : Entries) e = TRecentDoc();
}

std::string TRecentDocs::GetWorkLayoutPath(int number) const {
  std::string path = WorkLayoutPattern;
  // The pattern is searched, not used as a format, so any other '%' in the folder's path stays as
  // it is. Number 3 puts "03" in place of the field.
  const size_t at = path.find(kNumberField);
  if (at == std::string::npos) return path;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return path.replace(at, std::char_traits<char>::length(kNumberField), digits);
}

bool TRecentDocs::GetEntryPath(int index, std::string& path) const {
  if (index < 0 || index >= MAX_RECENT_DOCS || !Entries[index].IsUsed()) return false;
  const TRecentDoc& e = Entries[index];
  path = e.Number < 0 ? e.Path : GetWorkLayoutPath(e.Number);
  return true;
}

int TRecentDocs::GetHighestUsed() const {
  int k = -1;
  while (k + 1 < MAX_RECENT_DOCS && Entries[static_cast<size_t>(k + 1)].IsUsed()) ++k;
  return k;
}

void TRecentDocs::RemoveAt(int index) {
  for (int i = index; i + 1 < MAX_RECENT_DOCS; ++i)
    Entries[static_cast<size_t>(i)] = std::move(Entries[static_cast<size_t>(i + 1)]);
  // Moving an entry leaves its Number behind, so without this the last slot of a full list would
  // still count as used.
  Entries[MAX_RECENT_DOCS - 1] = TRecentDoc();
}

void TRecentDocs::DeleteWorkLayout(int number) const {
  // A named entry arrives here with number -1 and stops at this test, so its own file is not
  // touched.
  if (number < 1 || number > MAX_RECENT_DOCS || WorkLayoutPattern.empty()) return;
  std::error_code ec;
  std::filesystem::remove(GetWorkLayoutPath(number), ec);
}

int TRecentDocs::Parse(std::string_view text, const TLayoutSourceReader& readSource) {
  Clear();
  int count = 0;
  // The limit counts pieces, not entries. Each replaced entry raises it by one, so 12 pieces with
  // one replacement let a 13th be read. The second test below keeps the next free index inside the
  // array.
  int limit = MAX_RECENT_DOCS;
  for (const std::string& piece : SplitRecentDocs(text)) {
    if (count >= limit || GetHighestUsed() + 1 >= MAX_RECENT_DOCS) break;
    ++count;
    if (piece[0] != '*') {
      bool known = false;
      for (int i = 0; i <= GetHighestUsed() && !known; ++i)
        known = SameRecentPath(Entries[static_cast<size_t>(i)].Path, piece);
      if (!known) Entries[static_cast<size_t>(GetHighestUsed() + 1)] = {-1, piece};
      continue;
    }
    const int n = ReadEntryNumber(std::string_view(piece).substr(1));
    std::string source;
    // The reader is tested before it is called, because calling an empty std::function throws.
    if (n == 0 || !readSource || !readSource(GetWorkLayoutPath(n), source) || source.empty())
      continue;
    // Going down means that RemoveAt shifts only entries already looked at.
    for (int i = GetHighestUsed(); i >= 0; --i) {
      const TRecentDoc& e = Entries[static_cast<size_t>(i)];
      // Two pieces of one number read the same file: keep it for the newer one.
      if (e.Number != n && !SameRecentPath(e.Path, source)) continue;
      if (e.Number != n) DeleteWorkLayout(e.Number);
      RemoveAt(i);
      ++limit;
    }
    Entries[static_cast<size_t>(GetHighestUsed() + 1)] = {n, source};
  }
  return GetHighestUsed() + 1;
}

int TRecentDocs::Format(std::string& text) const {
  std::vector<std::string> pieces;
  for (const TRecentDoc& e : Entries) {
    if (!e.IsUsed()) break;
    pieces.push_back(e.Number < 0 ? e.Path : "*" + std::to_string(e.Number));
  }
  text = JoinRecentDocs(pieces);
  return static_cast<int>(pieces.size());
}

int TRecentDocs::DropUntitled() {
  int removed = 0;
  for (int i = GetHighestUsed(); i >= 0; --i) {
    if (!IsUntitledName(Entries[static_cast<size_t>(i)].Path)) continue;
    RemoveAt(i);
    ++removed;
  }
  return removed;
}

int TRecentDocs::MoveToFront(const std::string& path) {
  if (path.empty()) return -1;
  // Taken before the removal on purpose: with 5 entries k is 4, taking one out leaves indexes 0 to
  // 3, and 4 is the free slot to return.
  const int k = GetHighestUsed();
  for (int i = 0; i <= k; ++i) {
    if (!SameRecentPath(Entries[static_cast<size_t>(i)].Path, path)) continue;
    RemoveAt(i);
    return k;
  }
  if (k + 1 < MAX_RECENT_DOCS) return k + 1;
  RemoveAt(0);
  return MAX_RECENT_DOCS - 1;
}

int TRecentDocs::SetEntry(int index, const std::string& path, bool named) {
  if (index < 0 || index >= MAX_RECENT_DOCS || Entries[static_cast<size_t>(index)].IsUsed())
    return 0;
  int number = -1;
  if (!named) {
    // The target slot is empty, so at most 11 numbers are taken and the search ends at a free one:
    // with 1, 2 and 4 in use it gives 3.
    for (number = 1; number <= MAX_RECENT_DOCS; ++number) {
      bool used = false;
      for (const TRecentDoc& e : Entries) used = used || e.Number == number;
      if (!used) break;
    }
  }
  Entries[static_cast<size_t>(index)] = {number, path};
  return number;
}

int TRecentDocs::Record(const std::string& path, bool named) {
  // This has to come first: SetEntry refuses a slot in use, and the path's old number must be free
  // again before the lowest one is chosen.
  const int index = MoveToFront(path);
  if (index >= 0) SetEntry(index, path, named);
  return index;
}
