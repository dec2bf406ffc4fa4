#pragma once
// Loading one file into one layer slot (CKweltDoc::LoadLayer), and the steps of it that stand on
// their own: taking a slot into the display order and warning that a picture changed since its
// record was written.

#include <cstdint>
#include <memory>
#include <string>

class TImgFile;
class TLayer;
struct TLayoutLayer;

// The loader behind CKweltDoc::LoadLayer, with the same arguments and result. It keeps no
// state in the document, so that undo can make layers again while no document object exists.
int LoadLyrFile(int flags, int slot, std::unique_ptr<TImgFile>& file, const TLayoutLayer* rec,
                const std::string* picture, const std::string* mask, int& errorId, bool* cancelled);

// Messages of loading a layer.
enum : int {
  MSG_LOAD_DOT_IMAGE = 261,      // "Can't create dot bitmap image"
  MSG_LOAD_RECORD = 262,         // "Error reading layout file for image"
  MSG_LOAD_IMAGE_CHANGED = 265,  // "Image file has changed\n(%s)"
  MSG_LOAD_TEMP_FILE = 270,      // "Can't create temporary image file"
  MSG_LOAD_VECTOR_FILE = 306,    // "Error reading vector data file"
  MSG_LOAD_NOT_BMP = 442,        // "File is not Windows Bitmap"
  MSG_LOAD_NEW_LAYER = 661,      // "Can't create new layer"
  MSG_LOAD_CANT_OPEN = 834,      // "Can't open image (layout) file"
  MSG_LOAD_IMAGE_FILE = 906      // "Can't create image file"
};

// The smallest BMP a layer takes: file header, info header and a 256-entry palette.
constexpr int64_t MIN_LAYER_BMP_SIZE = 1078;

// Lists the layer's slot at the display position (-1: after the last) and makes it a used
// layer of the kind (LF_RASTER or LF_VECTOR), a repeat pass exactly when repeat is set and a
// laser layer exactly when laser engraving is on. False, with nothing changed, when the
// position is beyond the layer count or the table is full.
bool AddLyrSlot(TLayer& layer, int pos, bool repeat, uint32_t kind);

// Warning 265 "Image file has changed" with the file's path (caption 811).
void WarnImageChanged(const TImgFile& file);
