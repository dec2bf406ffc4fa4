/*
 * Builds a picture file in the order Begin, rows, Finish. Complete is set only at the end of
 * Finish, and the destructor deletes a created file without it.
 */
#include "raster/transforms/picture_file_writer.h"

#include <cstdio>

#include "common/files/populate_pages.h"
#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"

TPictureFileWriter::TPictureFileWriter(std::string path, bool* cancel)
    : Path(std::move(path)), Cancel(cancel) {
  if (Cancel) *Cancel = false;
}

TPictureFileWriter::~TPictureFileWriter() {
  if (Cancel) Ui().SetProgress(0);
  // With no open file there is nothing to delete: a size refused by Begin leaves an existing file
  // at the path alone.
  if (Complete || !Out) return;
  Out.reset();
  std::remove(Path.c_str());
}

bool TPictureFileWriter::Begin(int width, int height, const TImgBuf& tmpl) {
  if (width < 1 || width > BMP_MAX_SIDE || height < 1 || height > BMP_MAX_SIDE) return false;
  Out = TImgFile::Create(Path);
  if (!Out) return false;
  RowBuffer.assign(static_cast<size_t>(Bmp8Stride(width)), 0);
  return WriteBmpHeader8(*Out, width, height, &tmpl);
}

// The caller's row must hold a full stride of bytes, padding included.
bool TPictureFileWriter::WriteRow(const uint8_t* row) { return Out->Write(row, RowBuffer.size()); }

bool TPictureFileWriter::Poll(int percent) {
  if (!Cancel) return true;
  if (IsEscPressed()) {
    *Cancel = true;
    return false;
  }
  Ui().SetProgress(percent);
  return true;
}

bool TPictureFileWriter::Finish() {
  const int64_t length = Out->Length();
  if (length < 0) return false;
  // Rounds up to a multiple of 4: 10 becomes 12, while 12 stays.
  const uint64_t padded = (static_cast<uint64_t>(length) + 3) / 4 * 4;
  if (padded != static_cast<uint64_t>(length) && !Out->SetLength(padded)) return false;
  // Closes the file, so no row may be written after this.
  Out.reset();
  Complete = true;
  return true;
}

void TPictureFileWriter::MapSourceRows(const TImgBuf& src, int first, int rows) {
  PopulateForRead(src.Row(first), static_cast<size_t>(src.Stride) * static_cast<size_t>(rows));
}
