#pragma once
// A toolpath that loads any G-code file a vector layer writes: it keeps the text of each file
// it was asked to read, in order, and then holds one line per line of that text.

#include <string>
#include <vector>

#include "document/seams/null/core/null_toolpath_services.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"

class TRecordingToolpath final : public TNullToolpathServices {
 public:
  struct TRead {
    std::string File;
    std::string Text;
  };
  std::vector<TRead> Reads;

  int ReadToolpath(const std::string& fileName, bool, int slot) override {
    const std::string text = ReadText(fileName);
    Reads.push_back({fileName, text});
    Lines = 0;
    for (char c : text) Lines += c == '\n' ? 1 : 0;
    Lyr = slot;
    return Lines > 0 ? 0 : 1;
  }
  void ResetToolpath() override {
    Lines = 0;
    Lyr = -1;
  }
  int GetToolpathLineCount() override { return Lines; }
  int GetToolpathLyr() override { return Lyr; }
  void SetToolpathLyr(int slot) override { Lyr = slot; }

 private:
  int Lines = 0;
  int Lyr = -1;
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};
