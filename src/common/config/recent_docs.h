#pragma once
// The recent-documents list: the last 12 documents, index 0 the oldest, the used entries always
// at indexes 0 up without gaps. A layout is remembered by its own path (a named entry); a single
// picture, vector file, toolpath or relief by its path and a numbered working layout in the data
// folder that keeps the settings made for it.

#include <array>
#include <cstdint>
#include <string>

constexpr int MAX_RECENT_DOCS = 12;

struct TRecentDoc {
  int32_t Number = 0;  // 0 empty, -1 named, 1..12 the number of its working layout
  std::string Path;
  bool IsUsed() const { return Number != 0; }
};

class TRecentDocs {
 public:
  // The full path of the working layouts with "%02d" where the number goes.
  std::string WorkLayoutPattern;
  std::array<TRecentDoc, MAX_RECENT_DOCS> Entries;

  // Empties every entry (each path emptied, each number 0); the pattern stays.
  void Clear();
  // The entry's path for a named entry, its working layout's path for a numbered one. False
  // for an empty entry or an index outside 0..11.
  bool GetEntryPath(int index, std::string& path) const;
  // The working layout's path of the number.
  std::string GetWorkLayoutPath(int number) const;
};
