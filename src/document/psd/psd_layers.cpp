// The layers of a Photoshop file made into pictures: names, the channels of each visible
// layer, the test for an empty picture and the cut of black margins.

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "common/texts/append_format.h"
#include "common/texts/cp1251.h"
#include "common/texts/string_table.h"
#include "document/psd/psd_reading.h"
#include "raster/pictures/bmp8_header.h"

namespace {

constexpr int STR_LAYER_NUMBER = 979;  // "Layer %03d"

// '_' becomes '-', then blanks and '-' go from both ends.
std::string CleanPsdLayerName(const std::string& raw) {
  std::string s = raw;
  for (char& ch : s)
    if (ch == '_') ch = '-';
  // After the loop "_Top_coat " is "-Top-coat ", and the trim leaves "Top-coat"; a name of only
  // blanks and dashes comes back empty, which makes NameLayer number the layer.
  const size_t first = s.find_first_not_of(" -");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" -");
  return s.substr(first, last - first + 1);
}

// The name compared for uniqueness: lower-cased, without the characters a file name loses, so
// that two layers never share one picture file.
std::string NameKey(const std::string& name) {
  // The dropped characters must stay the same as those in GetLayerFileName: "A.b" and "ab" both
  // give the key "ab".
  std::string key;
  for (const char ch : Lower1251(name))
    if (std::string_view("\"\\/.,?*:;'").find(ch) == std::string_view::npos) key += ch;
  return key;
}

// The search does not stop at the first match, so with several colour channels the last in file
// order is taken; id counts only when colour is false.
const TPsdChannel* LastChannel(const TPsdLayer& l, bool colour, int32_t id) {
  const TPsdChannel* found = nullptr;
  for (const TPsdChannel& ch : l.Channels)
    if (colour ? ch.Id >= 0 : ch.Id == id) found = &ch;
  return found;
}

}  // namespace

// The stages share one cursor, so their order must follow the file, and the first failing code
// ends the reading.
int TPsdReading::Run() {
  TPsdCursor c(Src);
  int code = ReadHeader(c);
  if (code == PSD_OK) code = ReadResources(c);
  bool merged = false;
  if (code == PSD_OK) code = ReadLayerRecords(c, merged);
  if (code != PSD_OK) return code;
  if (merged) return ReadMerged(c.Position());
  DetectContour();
  return ReadLayers();
}

int TPsdReading::ReadLayers() {
  for (size_t i = 0; i < L.Layers.size(); ++i) {
    TPsdLayer& l = L.Layers[i];
    if (L.IsUpdate && l.IsContour) continue;
    if (l.Rect.Width() < 1 || l.Rect.Height() < 1) {
      l.Skip = 1;
      continue;
    }
    const int code = ReadLayer(static_cast<int>(i));
    if (code != PSD_OK) return code;
    // Set only after ReadLayer succeeded, because ReadLayer passes over contour layers once
    // ContourIndex is set: the first visible, non-empty contour wins and later ones stay nameless.
    if (l.IsContour && !l.Skip && !l.Name.empty() && CheckPsdLayerFlag(l, 0) &&
        L.ContourIndex < 0)
      L.ContourIndex = static_cast<int32_t>(i);
  }
  for (const TPsdLayer& l : L.Layers)
    if (!l.Skip && !l.Name.empty()) return PSD_OK;
  return PSD_NO_LAYERS;
}

void TPsdReading::NameLayer(int index, TPsdLayer& l, int& code) {
  const std::string clean = CleanPsdLayerName(l.RawName);
  if (clean.empty()) {
    l.Name = FormatF(LoadStr(STR_LAYER_NUMBER).c_str(), ++L.NameCounter);
    l.NameKey = NameKey(l.Name);
    return;
  }
  const std::string prefix = L.LayoutName.empty() ? std::string() : L.LayoutName + "__";
  std::string name = Utf8From1251(clean);
  std::string key = NameKey(prefix + clean);
  for (int j = 0; j < index; ++j) {
    const TPsdLayer& earlier = L.Layers[static_cast<size_t>(j)];
    // Layers that were not named have no key and block nothing; a layer dropped as empty loses its
    // name but keeps its key, so that name stays taken.
    if (earlier.NameKey.empty() || earlier.NameKey != key) continue;
    // With the counter at 0 a second "Coat" becomes "Coat-1". The counter is shared with the
    // numbered layers, so the numbers can have gaps.
    const std::string suffix = FormatF("-%d", ++L.NameCounter);
    name += suffix;
    key += suffix;
    if (earlier.NameKey == key) {
      L.DuplicatedName = prefix + name;
      code = PSD_DUPLICATE_NAME;
      return;
    }
  }
  l.Name = prefix + name;
  l.NameKey = key;
}

int TPsdReading::ReadLayer(int index) {
  TPsdLayer& l = L.Layers[static_cast<size_t>(index)];
  if (l.Skip || !CheckPsdLayerFlag(l, 0) || (l.IsContour && L.ContourIndex >= 0)) return PSD_OK;
  int code = PSD_OK;
  NameLayer(index, l, code);
  if (code != PSD_OK) return code;
  const TPsdChannel* colour = LastChannel(l, true, 0);
  const TPsdChannel* alpha = LastChannel(l, false, PSD_CHANNEL_ALPHA);
  const TPsdChannel* mask = LastChannel(l, false, PSD_CHANNEL_MASK);
  if (!colour) {
    l.Skip = 1;
    return PSD_OK;
  }
  std::string path;
  L.GetLayerFileName(path, l.Name, false);
  bool ignored = false, empty = false;
  {
    TImgBuf picture;
    code = ReadChannel(&l, *colour, TPsdChannelUse::Colour, picture, path, ignored);
    // With transparency to come, the test waits until it has been merged in, since that can
    // blacken everything.
    if (code == PSD_OK && !alpha) empty = IsEmpty(picture, l.IsContour, false, l.IsContour);
    if (code == PSD_OK && alpha) {
      code = ReadChannel(&l, *alpha, TPsdChannelUse::Alpha, picture, path, ignored);
      // ReadChannel leaves a contour as min(alpha, 255 - colour), and IsEmpty inverts it back:
      // colour 40 with alpha 255 gives 215, then 40; with alpha 0 it gives 0, then 255, so
      // transparent parts end up white.
      if (code == PSD_OK) empty = IsEmpty(picture, l.IsContour, l.IsContour, l.IsContour);
    }
    if (code == PSD_OK && !empty && !l.IsContour) code = CropMargins(l, picture, path);
    // CropMargins, when it cuts, has already placed its own picture and detached this one; what is
    // placed here is an uncut picture or a contour.
    if (code == PSD_OK && !empty && picture.IsAttached()) code = PlacePicture(picture, path);
  }
  if (code != PSD_OK) return code;
  // An empty picture was never placed: its temporary file went with it.
  if (empty) {
    l.Name.clear();
    l.Skip = 1;
    return PSD_OK;
  }
  if (!mask || l.IsContour) return PSD_OK;
  std::string maskPath;
  L.GetLayerFileName(maskPath, l.Name, true);
  {
    TImgBuf picture;
    // CropMargins may have narrowed l.Rect by now, and the mask is clipped to that rectangle, so
    // the mask file gets the same size as the layer's picture.
    code = ReadChannel(&l, *mask, TPsdChannelUse::Mask, picture, maskPath, ignored);
    if (code != PSD_OK || ignored) return code;
    empty = IsEmpty(picture, false, false, true);
    // A mask that hides everything or nothing says nothing: the layer stays without it.
    if (!empty) code = PlacePicture(picture, maskPath);
  }
  if (code == PSD_OK && !empty) l.HasMask = 1;
  return code;
}

int TPsdReading::ReadMerged(int64_t dataStart) {
  TPsdChannel ch;
  ch.Width = L.Width;
  ch.Height = L.Height;
  ch.Offset = dataStart;
  // All channels share one offset because the compression mark and the row counts of every channel
  // stand together at the start; only channel 0 is decoded.
  L.MergedChannels.assign(static_cast<size_t>(L.Channels), ch);
  for (size_t i = 0; i < L.MergedChannels.size(); ++i)
    L.MergedChannels[i].Id = static_cast<int32_t>(i);
  std::string path;
  L.GetLayerFileName(path, L.LayoutName, false);
  TImgBuf picture;
  bool ignored = false;
  const int code =
      ReadChannel(nullptr, L.MergedChannels[0], TPsdChannelUse::Merged, picture, path, ignored);
  return code == PSD_OK ? PlacePicture(picture, path) : code;
}

bool TPsdReading::IsEmpty(TImgBuf& picture, bool contour, bool invertFirst,
                          bool whiteIsEmpty) const {
  const bool invert = contour && invertFirst;
  bool allBlack = true, allWhite = true;
  for (int y = 0; y < picture.Height; ++y) {
    uint8_t* p = picture.Row(y);
    for (int x = 0; x < picture.Width; ++x) {
      // The inversion is done in place and must reach every pixel, since the caller goes on to
      // save this picture.
      if (invert) p[x] = static_cast<uint8_t>(255 - p[x]);
      allBlack = allBlack && p[x] == 0;
      allWhite = allWhite && p[x] == 255;
    }
    // Once the answer is known only an inversion still needs the rest of the picture.
    if (!allBlack && !allWhite && !invert) return false;
  }
  return allBlack || (allWhite && whiteIsEmpty);
}

int TPsdReading::CropMargins(TPsdLayer& l, TImgBuf& picture, const std::string& path) {
  // The content's rectangle, rows from the top.
  int left = picture.Width, right = 0, top = picture.Height, bottom = 0;
  for (int y = 0; y < picture.Height; ++y) {
    const uint8_t* p = picture.Row(picture.Height - 1 - y);
    int first = 0;
    while (first < picture.Width && p[first] == 0) ++first;
    if (first == picture.Width) continue;
    int last = picture.Width - 1;
    while (p[last] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (left == 0 && top == 0 && right == picture.Width && bottom == picture.Height) {
    l.Crop = {};
    return PSD_OK;
  }
  // Only an all-black picture leaves the bounds crossed; ReadLayer has sorted those out with
  // IsEmpty before calling.
  if (left >= right || top >= bottom) return PSD_CROP_ERROR;
  l.Crop = {left, top, right, bottom};
  {
    TImgBuf cropped;
    const int made = CreatePicture(path, right - left, bottom - top, 0, cropped);
    // A refused link keeps its own code because its message names the path; other failures become
    // the crop error.
    if (made != PSD_OK) return made == PSD_SYMLINK ? made : PSD_CROP_ERROR;
    for (int y = top; y < bottom; ++y)
      std::memcpy(cropped.Row(cropped.Height - 1 - (y - top)),
                  picture.Row(picture.Height - 1 - y) + left, static_cast<size_t>(right - left));
    const int placed = PlacePicture(cropped, path);
    if (placed != PSD_OK) return placed == PSD_SYMLINK ? placed : PSD_CROP_ERROR;
  }
  // The whole picture's temporary file goes with it.
  picture.AttachFile(nullptr);
  // The old corner is kept because all four edges are offsets from it: Left 100 with left 5 and
  // right 25 gives 105 and 125.
  const int32_t oldLeft = l.Rect.Left, oldTop = l.Rect.Top;
  l.Rect.Left = oldLeft + left;
  l.Rect.Top = oldTop + top;
  l.Rect.Right = oldLeft + right;
  l.Rect.Bottom = oldTop + bottom;
  return PSD_OK;
}
