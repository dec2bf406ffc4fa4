#pragma once
// The working file a picture writer fills: made anew, the header of the new picture written
// with the source as template, then the rows appended one after the other in stored order
// through one row buffer of the new stride, whose padding stays zero. Until Finish succeeds
// the file is only half a picture: a writer that gives up (a failed write, Escape) lets the
// object go, which deletes the file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TImgBuf;
class TImgFile;

class TPictureFileWriter {
 public:
  // cancel: the caller's cancel flag, cleared here; null: no Escape polling and no progress.
  TPictureFileWriter(std::string path, bool* cancel);
  ~TPictureFileWriter();
  TPictureFileWriter(const TPictureFileWriter&) = delete;
  TPictureFileWriter& operator=(const TPictureFileWriter&) = delete;

  // Creates the file and writes the header of a width x height picture (template: tmpl).
  bool Begin(int width, int height, const TImgBuf& tmpl);
  // The row buffer: the new width of pixels, then zeros up to the stride.
  uint8_t* Row() { return RowBuffer.data(); }
  // Appends the row buffer as the next stored row.
  bool WriteRow() { return WriteRow(RowBuffer.data()); }
  // Appends a row of the new stride held elsewhere.
  bool WriteRow(const uint8_t* row);
  // Polls Escape (a press sets the cancel flag: false) and shows the percent done.
  bool Poll(int percent);
  // Extends the file to a multiple of 4 bytes and closes it: the picture is complete.
  bool Finish();

  // Makes the stored rows first .. first + rows - 1 of the source resident in one call before
  // a writer reads them: faulting them in one by one costs a good part of a whole write,
  // the more so when they are read from the top down or across.
  static void MapSourceRows(const TImgBuf& src, int first, int rows);

  // The open file, for a writer that appends through another handle.
  TImgFile& File() { return *Out; }
  int Stride() const { return static_cast<int>(RowBuffer.size()); }

 private:
  const std::string Path;
  bool* const Cancel;
  std::unique_ptr<TImgFile> Out;
  std::vector<uint8_t> RowBuffer;
  bool Complete = false;
};
