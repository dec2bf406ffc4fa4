#pragma once
// The files of an earlier layout that a new layout at the same path replaces. They are noted
// before the new layout is written and go only once it has been written: whatever the new
// layout rewrote or uses stays.

#include <cstdint>
#include <string>
#include <vector>

class TReplacedLayoutFiles {
 public:
  // Notes the files as they are now.
  explicit TReplacedLayoutFiles(std::vector<std::string> files);
  // After the new layout was written: deletes every noted file that the save did not write
  // again and that neither the layout nor one of its layers uses.
  void DeleteLeftovers() const;

 private:
  struct TStamp {
    int64_t Inode = -1;
    int64_t MTimeNs = -1;
    int64_t Size = -1;
  };
  static TStamp StampOf(const std::string& path);

  std::vector<std::string> Files;
  std::vector<TStamp> Stamps;
};
