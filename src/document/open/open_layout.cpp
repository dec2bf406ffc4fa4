#include "document/open/open_layout.h"

#include <unistd.h>

#include <array>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layouts/layout_tmp_files.h"
#include "document/open/workpiece_record_apply.h"
#include "document/seams/scan_surface_services.h"

namespace {

// The load of a layout's repeat pass: it shares its base's picture and opens no file.
constexpr int LOAD_PASS_MARK = 0x80;

// Failures whose message names the picture that could not be loaded.
constexpr std::array<int, 5> kNamedFailures = {249, 261, 270, 834, 906};

// The message of the first layer that failed, and of the number of layers missing.
std::string LayerFailureText(int firstId, const std::string& firstPicture, int missing) {
  std::string text;
  if (firstId != 0) {
    text = LoadStr(firstId);
    if (!firstPicture.empty() &&
        std::find(kNamedFailures.begin(), kNamedFailures.end(), firstId) != kNamedFailures.end())
      text += ";\n(" + firstPicture + ")";
  }
  if (missing > 0) {
    const std::string format = LoadStr(MSG_OPEN_READ_ERRORS);
    std::vector<char> count(format.size() + 16);
    std::snprintf(count.data(), count.size(), format.c_str(), missing);
    if (!text.empty()) text += "\n";
    text += count.data();
  }
  return text;
}

// Loads one layer record; true when the layer loaded. errorId gets the failure's message.
bool LoadLayoutLayer(CKweltDoc& doc, const TLayoutLayerEntry& entry, const std::string& picture,
                     const std::string& mask, int& errorId) {
  TLayoutLayer rec = entry.Rec;
  const int vector = (rec.Flags & LF_VECTOR) ? LOAD_VECTOR : 0;
  const std::string* maskArg = mask.empty() ? nullptr : &mask;
  std::unique_ptr<TImgFile> file;
  int flags = vector | LOAD_LAYOUT | LOAD_ADD;
  if (rec.Flags & LF_REPEAT) {
    flags |= LOAD_PASS_MARK;
  } else {
    // A write-protected picture is read as it is: the layer works on its own copy.
    file = TImgFile::Open(picture, access(picture.c_str(), W_OK) == 0);
    if (!file) {
      errorId = MSG_OPEN_IMAGE;
      return false;
    }
  }
  errorId = 0;
  return doc.LoadLayer(flags, rec.Slot, file, &rec, &picture, maskArg, errorId, nullptr) >= 0;
}

}  // namespace

int ReadLayoutToOpen(const std::string& path, TLayoutToOpen& layout, int& sizeIndex) {
  TLayoutFile file;
  TLayoutHeader header;
  if (const int message = OpenLayoutForReading(file, path, header, sizeIndex)) return message;
  TLayoutToOpen read;
  read.Header = header;
  if (header.IsLaser() != IsLaserEngrave()) {
    if (YesNoDialogId(MSG_OPEN_MODE_DIFFERS, MSG_CAPTION_WARN,
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      return -1;
    read.ModeConverted = true;
  }
  if (const int message = ReadLayoutContents(file, header, read.Contents)) return message;
  layout = std::move(read);
  return 0;
}

void OpenLayoutLayers(CKweltDoc& doc, const std::string& path, const TLayoutToOpen& layout,
                      TOpenState& state) {
  const TLayoutContents& c = layout.Contents;
  ApplyWorkpieceRecord(c.Workpiece, ResolveLayoutName(path, c.Contour),
                       ResolveLayoutName(path, c.Psd), doc.Stone);
  const int count = layout.Header.NLayerRecords;
  bool allLoaded = true;
  if (count >= 1) {
    DeleteAllLyrs(false);
    int loaded = 0, firstId = 0;
    std::string firstPicture;
    bool failed = false;
    for (int k = 0; k < count; ++k) {
      const TLayoutLayerEntry& entry = c.Layers[static_cast<size_t>(k)];
      const std::string picture = ResolveLayoutName(path, entry.Picture);
      int errorId = entry.ErrorId;
      if (errorId == 0 &&
          LoadLayoutLayer(doc, entry, picture, ResolveLayoutName(path, entry.Mask), errorId)) {
        ++loaded;
        continue;
      }
      if (!failed) {
        failed = true;
        firstId = errorId;
        firstPicture = picture;
      }
    }
    allLoaded = !failed;
    const std::string text = LayerFailureText(firstId, firstPicture, count - loaded);
    if (!text.empty()) ErrorWinStr(text, MSG_OPEN_CAPTION);
    if (loaded == 0) DeleteAllLyrs(true);
  }
  state.ModeConverted = layout.ModeConverted;
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = path;
  doc.AskName = 1;
  ApplyLayoutView(c.Workpiece);
  LinkRepeatPasses();
  RelinkLyrMaterials();
  // What earlier work left beside the layout goes; while a member could not be loaded its
  // files are all kept, so that nothing the layout names is lost.
  if (allLoaded) DeleteLayoutTmpFiles(path, true);
  ScanSurfaceServices().OpenScanGridOfSize(c.Workpiece.ScanGridSize);
}
