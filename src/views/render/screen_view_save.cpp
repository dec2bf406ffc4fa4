#include "views/render/screen_view_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "common/files/file_replace.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/seams/stone_preview_services.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "views/render/layer_render.h"
#include "views/render/screen_buffers.h"

namespace {

constexpr int SSV_MSG_NO_PREVIEW = 605;
constexpr int SSV_MSG_LOW_NOISE = 606;
constexpr int SSV_STR_BMP_EXT = 138;
constexpr int SSV_STR_BMP_FILTER = 140;
constexpr int SSV_MSG_SAVED = 145;  // "File "%s" saved successfully"
constexpr int SSV_MSG_NOT_DRAWN = 61323;
// The grain the stone preview must show for a saved view to look like stone.
constexpr int SSV_MIN_SAVED_GRAIN = 2;

// The current layer as the view shows it, drawn into a buffer of its own size (rows bottom
// first, as a BMP stores them). False when it is too large for a picture, for memory, or the
// render draws less than all of it.
bool SsvDrawShownLayer(TScreenBuffer& b) {
  const TLyrViewState view = ReadLyrViewState();
  const TShownImage shown = GetShownLyrImage(view, false);
  const int w = shown.Width, h = shown.Height;
  if (w < 1 || h < 1 || w > BMP_MAX_SIDE || h > BMP_MAX_SIDE) return false;
  b.Width = Bmp8Stride(w);
  b.Height = h;
  try {
    b.Pixels.assign(static_cast<size_t>(b.Width) * static_cast<size_t>(h), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return RenderLayerToScreen(false, b, false, 0, 0, w, h, view.Zoom, view) == 1 &&
         b.ImgWidth == w && b.ImgHeight == h;
}

// Header and rows into a new file beside the path, on the disk before it takes the path's
// name; an existing file keeps its place until then, and lends the new one its permissions.
// False with errno set.
bool SsvWritePictureFile(const std::string& path, const TScreenBuffer& b, const TImgBuf& source) {
  std::string tmp;
  const int fd = CreateTempFileBeside(path, tmp);
  if (fd < 0) return false;
  ::close(fd);
  errno = 0;  // a failure that gives no reason of the system's is an I/O error
  bool ok = false;
  {
    std::unique_ptr<TImgFile> file = TImgFile::Open(tmp, true);
    ok = file && WriteBmpHeader8(*file, b.ImgWidth, b.ImgHeight, &source) &&
         file->Write(b.Pixels.data(), static_cast<size_t>(b.ImgStride) * b.ImgHeight) &&
         ::fdatasync(file->Handle()) == 0;
  }
  int err = ok || !errno ? EIO : errno;
  struct stat old {};
  if (ok && ::stat(path.c_str(), &old) == 0) ::chmod(tmp.c_str(), old.st_mode & 07777);
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = err;
  }
  return ok;
}

}  // namespace

std::string SaveScreenView() {
  if (!IsEngraveMode()) return {};
  const TLayer* layer = GetRasterLyr(-1);
  if (!layer || !layer->Img.IsMapped()) return {};
  IStonePreviewServices& preview = StonePreviewServices();
  if (!preview.IsStonePreviewShown() || !preview.IsStonePreviewReady()) {
    ErrorWinId(SSV_MSG_NO_PREVIEW, STR_CAPTION_ERROR);
    return {};
  }
  if (XOptions.ExtVRange < SSV_MIN_SAVED_GRAIN) {
    ErrorWinId(SSV_MSG_LOW_NOISE, STR_CAPTION_ERROR);
    return {};
  }
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = LoadStr(SSV_STR_BMP_EXT);
  req.Filter = LoadStr(SSV_STR_BMP_FILTER);
  if (!Ui().FileDialog(req) || req.FileName.empty()) return {};
  const std::string path = req.FileName;

  TScreenBuffer picture;
  if (!SsvDrawShownLayer(picture)) {
    ErrorWinId(SSV_MSG_NOT_DRAWN, STR_CAPTION_ERROR);
    return {};
  }
  if (!SsvWritePictureFile(path, picture, layer->Img)) {
    ReportWriteFailure(path, errno);
    return {};
  }
  Ui().SetStatusText(FormatPathText(SSV_MSG_SAVED, path));
  return path;
}
