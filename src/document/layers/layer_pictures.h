#pragma once
// How the rest of the program reaches a raster layer's pictures: which buffer holds the
// picture to work with, its size, the value under the mouse, mapping a file again, the header
// the single-layer view draws with and the picture that view shows. Slots are 0..29, -1 the
// current layer; a slot that is not a used raster layer (or is the placeholder) is refused
// quietly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class TImgBuf;
class TImgFile;
class TLayer;
struct TMaterial;

// The used raster layer in the slot (-1 current), not the placeholder; null otherwise.
TLayer* GetRasterLyr(int slot);

// The working picture when its file is mapped, else the picture; null when refused.
TImgBuf* GetLyrImgBuf(int slot);
// Size in cells of the working picture when asked for and mapped, else of the picture; 0 when
// refused.
int GetLyrImgWidth(bool working, int slot);
int GetLyrImgHeight(bool working, int slot);
// The value of the current layer's picture at (x, y), counted from the top-left and clamped
// into the picture, read with the picture's mask applied. In the single-layer view of a
// combined-method layer (without IsHiResComb) the largest value of the cell-size square whose
// top-left is (x, y). -1 when there is no used raster current layer or no picture.
int GetLyrPixelAt(int x, int y);

// Copies the file at path over the layer's picture file (mask false) or mask file (true; the
// cell mask file for the combined method) unless path names that file already, and maps it
// again. The mask's links from the pictures are removed first; the caller links it again. A
// repeat pass, whose files are its base's, is refused. 1 mapped, 0 otherwise.
int ReopenLyrImgFile(const std::string& path, int slot, bool mask);
// Extends the file's length to the next multiple of 4 with zero bytes.
bool PadFileTo4(TImgFile& file);

// The drawing header of the single-layer view: a 40-byte info header and 256 palette entries.
constexpr size_t VIEW_BMP_HEADER_SIZE = 1064;
using TViewBmpHeader = std::array<uint8_t, VIEW_BMP_HEADER_SIZE>;
// Outside the engraving layout view, the header of the raster layer's mapped picture: its info
// header (size field 40, size-of-image 0) and its palette (grey when the file has no full
// palette). None in the layout view or when the layer has no mapped picture.
std::optional<TViewBmpHeader> GetViewBmpHeader(const TLayer& layer);

// In the engraving work mode, whether the zoom shows the working picture cell for cell: a
// whole multiple of 100, for the combined method of 100 × the cell size unless IsHiResComb is
// on. Only for the dot and combined methods, and the amplitude method with its mixed
// amplitude-dot raster (2); false otherwise.
bool IsWholeZoom(const TMaterial& material, int zoom);

// What the 2D view tells about itself when it picks the picture to show.
struct TLyrViewState {
  int Zoom = 100;
  bool ShowsStonePreview = false;
  bool IsStonePreviewReady = false;
  const TImgBuf* StonePreview = nullptr;
};
// The view's state as the installed picture services report it.
TLyrViewState ReadLyrViewState();

// The picture the 2D view shows for the current layer, and its displayed size.
struct TShownImage {
  const TImgBuf* Img = nullptr;
  int Width = 0;
  int Height = 0;
};
// For a used raster current layer: outside the engraving work mode the picture. In it, the
// finished stone preview when the view shows it and noPreview is not set (shown at a quarter,
// for the combined method at 1 / cell size unless IsHiResComb is on); otherwise the working
// picture at a whole zoom (not for the combined method), else the picture. The displayed size
// is the picture's size × zoom / (divisor × 100), truncated.
TShownImage GetShownLyrImage(const TLyrViewState& view, bool noPreview);

// Working-file plumbing shared by the picture and mask code.
// Both paths name the same file (the same path, or one file reached two ways).
bool IsSameFile(const std::string& a, const std::string& b);
// Copies a regular file through a temporary file beside the target (ReplaceFileWithCopyOf),
// which it replaces only when the copy is whole; the copy is readable and writable by its
// owner. A source that is no regular file (a folder, a named pipe) is refused at once. A failure
// leaves the target as it was.
bool CopyLyrFile(const std::string& from, const std::string& to);
// The same for a copy into the undo store, which lives only as long as the session: it does not
// wait for the disk, which on a large picture costs as much as the copy.
bool CopyUndoFile(const std::string& from, const std::string& to);
// The same for a layer's working copies (its mask's, its cell mask's, the combined method's
// grey picture and working picture), which the program makes again from their sources whenever
// it builds them: nothing reads them after the session either.
bool CopyWorkingFile(const std::string& from, const std::string& to);
// Renames a file over another; false when it cannot.
bool MoveLyrFile(const std::string& from, const std::string& to);
// Deletes a working file, making it writable first; nothing for an empty path.
void DeleteLyrFile(const std::string& path);
// The string-table text, a format with one "%s", with the path in its place.
std::string FormatPathText(int textId, const std::string& path);
// Opens the working file for reading and writing and maps it into the buffer; errorId gets
// the header's message when the file is refused.
bool MapLyrFile(TImgBuf& buf, const std::string& path, int* errorId = nullptr);
// The same for a mask's working file: a mask stored top-down is first turned round in that
// file, so that each of its rows masks the picture's row it names.
bool MapLyrMaskFile(TImgBuf& buf, const std::string& path, int* errorId = nullptr);
