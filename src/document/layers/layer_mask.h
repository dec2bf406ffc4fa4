#pragma once
// A raster layer's mask: opening it from a picture file, closing it for the layer's whole
// repeat-pass group, saving it under a new name, thinning it against the picture, exchanging
// it for undo and redo, and the refresh after it changed. The mask's working files belong to
// the group's base; a repeat pass holds copies of the base's mask buffers. Slots are 0..29,
// -1 the current layer.

#include <string>

class TImgBuf;
class TLayer;

// Flags of OpenLyrMask.
enum : unsigned {
  MASK_CLOSE = 0x1,       // close the mask instead of opening one
  MASK_SHOW_ERROR = 0x2,  // show a failure's message
  MASK_REFRESH = 0x4,     // refresh everything that shows the layer afterwards
  MASK_NO_ASK = 0x8       // do not ask before closing the masks of repeat passes
};

// Opens a mask picture for a used raster layer with a mapped picture (a repeat pass works on
// its base), or closes its mask. The group's mask is closed first (asking unless MASK_NO_ASK;
// in a layout, closing also deletes the layer's mask file). An empty path asks for the file.
// In a layout the mask lives beside the layer's file under its mask name, copied there when
// chosen elsewhere. The mask must be a picture of the picture's size (for the combined method
// the cell mask of the picture's size, enlarged by the cell size); it is thinned against the
// picture, linked to the pictures and shared with the repeat passes, and keeps the layer's
// mask switch as it was. 1 done; 0 with the message id (444, 659, 442, 439, 168 or another
// refusal of the file's header; 0 when cancelled, with cancelled set) and no mask left.
int OpenLyrMask(int slot, unsigned flags, const std::string& path, int* messageId, bool* cancelled);
// Closes the mask of the slot's group, base and repeat passes, asking first (422) when asked
// to, the group has repeat passes and this layer's mask is open; previews dropped, thumbnails
// rebuilt with refresh. 0 when the user cancels or the slot is not a raster layer, else 1.
int CloseLyrMask(int slot, bool ask, bool deleteSource, bool refresh);
// "Save image mask": copies the open mask's source to a file the user chooses and opens the
// mask from there, reporting the result in the status bar or a message box.
void SaveLyrMask(int slot);
// Thins the mask against the picture (both the same size): where the mask value m is below the
// picture value p (read without the picture's own mask), the mask keeps m with probability
// m / p and becomes 0 otherwise, drawn from the 15-bit generator seeded with 1 in row order.
// Large pictures are worked in bands side by side. Escape is polled and the percent done shown
// between bands of 256 rows. 1 done; 0 when the mask is not mapped, the sizes differ or Escape
// cancelled (cancelled set).
int DitherLyrMask(const TImgBuf& picture, TImgBuf& mask, bool* cancelled);
// Exchanges the layer's mask for undo and redo through its undo slot entry: recording (undo
// false) keeps the current mask and its state in the entry (unless keepState) and takes the
// new mask file; undo to the open file takes the document's open-file mask copy; undo and redo
// swap the mask file with the entry's undo mask file and the mask state with the entry's. The
// mask is then mapped, rebuilt for the combined method, thinned and linked again. 1 done (also
// when no mask is left), 0 when the mask could not be mapped or built.
int ReloadLyrImages(int slot, const std::string& newMaskPath, bool undo, bool toOpenFile,
                    bool keepState);
// After the slot's mask changed: for the current layer the stone preview stops, and the
// picture contour (layout view) or the trace and the stone preview (single-layer view) are
// rebuilt; the layer's preview and thumbnail are made again and the view updated.
void OnLyrMaskChanged(int slot);

// Links the layer's mapped pictures to its mask (the picture to the cell mask for the combined
// method), each only when both are mapped and of the same size; other links are removed.
void LinkLyrMask(TLayer& layer);
