/*
 * Opens layouts in checked steps and turns each failure into a message id, with 0 for success. A
 * caller first gets an open file and its header, then passes both on to read the workpiece and
 * layer records, and resolves the stored names against the layout's folder. Results are built in
 * locals and handed over at the end, so a failed call leaves the header, contents or name it was
 * given unchanged.
 */
#include "document/layouts/layout_open.h"

#include "common/files/path_names.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"
#include "document/layouts/layout_workpiece_check.h"

int OpenLayoutForReading(TLayoutFile& file, const std::string& path, TLayoutHeader& header,
                         int& sizeIndex) {
  sizeIndex = LAYOUT_SIZE_NONE;
  if (!file.Open(1, path)) return MSG_LAYOUT_CANT_OPEN;
  TLayoutHeader h;
  int message = 0;
  // A wrong MillSize gives index 3 and message 1227; a short file gives -1 and 1225. The version
  // is compared only once the header has passed.
  if (!file.CheckHeader(&h, &sizeIndex))
    message = sizeIndex >= 0 ? MSG_LAYOUT_ELEMENT_SIZE : MSG_LAYOUT_HEADER;
  else if (h.Version() != LAYOUT_VERSION)
    message = MSG_LAYOUT_VERSION;
  if (message != 0) {
    file.Close();
    return message;
  }
  header = h;
  return 0;
}

int ReadLayoutContents(const TLayoutFile& file, const TLayoutHeader& header,
                       TLayoutContents& contents) {
  TLayoutContents read;
  if (!file.GetWorkpieceRecord(read.Workpiece, read.Contour, read.Psd) ||
      !CheckWorkpieceRecord(read.Workpiece, header.NLayerRecords))
    return MSG_LAYOUT_WORKPIECE_ERROR;
  // Relies on CheckHeader having limited the count to 0 to 30; a negative one would become a huge
  // size here.
  read.Layers.resize(static_cast<size_t>(header.NLayerRecords));
  for (int k = 0; k < header.NLayerRecords; ++k) {
    TLayoutLayerEntry& e = read.Layers[static_cast<size_t>(k)];
    if (!file.GetLyrRecord(k, e.Rec, e.Picture, e.Mask)) e = {MSG_LAYOUT_READ_ERROR, {}, {}, {}};
  }
  contents = std::move(read);
  return 0;
}

std::string ResolveLayoutName(const std::string& layoutPath, const std::string& stored) {
  if (stored.empty()) return std::string();
  // Only the last part counts, so a stored "D:\art\cat.png" beside a layout in /work gives cat.png
  // in /work, and files moved together with their layout are found.
  const size_t sep = stored.find_last_of("/\\");
  const std::string name = sep == std::string::npos ? stored : stored.substr(sep + 1);
  return GetFileDir(layoutPath, true) + name;
}

std::string LayoutMessageText(int messageId, int sizeIndex) {
  if (messageId == MSG_LAYOUT_ELEMENT_SIZE)
    return FormatPathText(messageId, LayoutSizeName(sizeIndex));
  return LoadStr(messageId);
}

bool GetLayoutSourceName(const std::string& layoutPath, std::string& name) {
  TLayoutFile file;
  TLayoutHeader h;
  // Unlike OpenLayoutForReading, this does not compare the version.
  if (!file.Open(1, layoutPath) || !file.CheckHeader(&h, nullptr)) return false;
  std::string found;
  if (h.WorkMode == MD_MILL) {
    TLayoutMill mill;
    if (!file.GetMillRecord(mill, found)) return false;
  } else if (h.WorkMode == MD_ENGRAVE || h.WorkMode == MD_SURF) {
    TLayoutLayer rec;
    std::string mask;
    if (!file.GetLyrRecord(0, rec, found, mask)) return false;
  } else {
    return false;
  }
  // GetMillRecord can succeed with an empty name, so the test is needed for milling.
  if (found.empty()) return false;
  name = found;
  return true;
}
