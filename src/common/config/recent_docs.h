#pragma once
// The recent-documents list: the last 12 documents, index 0 the oldest, the used entries always
// at indexes 0 up without gaps. A layout is remembered by its own path (a named entry); a single
// picture, vector file, toolpath or relief by its path and a numbered working layout in the data
// folder that keeps the settings made for it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

constexpr int MAX_RECENT_DOCS = 12;

struct TRecentDoc {
  int32_t Number = 0;  // 0 empty, -1 named, 1..12 the number of its working layout
  std::string Path;
  bool IsUsed() const { return Number != 0; }
};

// Whether two paths name the same document for the list: equal but for the case of ASCII
// letters, as the list has always matched them. Never a ground for deleting a file.
bool SameRecentPath(const std::string& a, const std::string& b);

// Reads the source file a working layout stands for into name; false when it cannot.
using TLayoutSourceReader = std::function<bool(const std::string& layoutPath, std::string& name)>;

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
  // The highest used index; -1 when the list is empty.
  int GetHighestUsed() const;

  // Fills the list from its stored text: pieces split at ",", trimmed, empty ones skipped, at
  // most 12 read (one more for each entry a numbered piece replaces). "*n" names working layout
  // n (1..12) and becomes an entry for the source the layout records, replacing an earlier entry
  // of the same path; a piece that is not a number in range, or whose layout gives no source,
  // is dropped. Any other piece is a layout's path, kept unless already in the list. Returns the
  // number of entries.
  int Parse(std::string_view text, const TLayoutSourceReader& readSource);
  // The stored text of the used entries, oldest first, joined by ", ": a named entry as its
  // path, a numbered one as "*n". Returns the number of entries.
  int Format(std::string& text) const;
  // Removes every entry whose name without folder and extension is "untitled" in any case;
  // returns the number removed.
  int DropUntitled();
  // Makes room for the path as the newest entry and returns the index where it goes: when the
  // path is in the list (ignoring case) it is taken out and the entries after it close the gap;
  // when the list is full the oldest entry gives way. -1 for an empty path. The working layout
  // of an entry taken out stays on disk, so the path can still find its settings there.
  int MoveToFront(const std::string& path);
  // Stores the path in the empty entry at the index: named gives number -1, else the lowest
  // number 1..12 no entry uses. Returns the number; 0 when the index is outside 0..11 or the
  // entry is not empty.
  int SetEntry(int index, const std::string& path, bool named);
  // MoveToFront and SetEntry: the path becomes the newest entry. The index, or -1 for an empty
  // path.
  int Record(const std::string& path, bool named);

 private:
  void RemoveAt(int index);
  // Deletes the numbered working layout; a named entry's file is the user's and is never
  // deleted, whatever the list says.
  void DeleteWorkLayout(int number) const;
};

// The list the program keeps between runs, stored in the state file's "RecentDocs" value.
extern TRecentDocs gRecentDocs;
