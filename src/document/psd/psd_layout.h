#pragma once
// A layered grey Photoshop file taken apart: every visible layer is written as an 8-bit grey
// BMP file beside the file (its user mask as a second one), each written under a new temporary
// name and renamed over its name only once whole; a symbolic link standing at a picture's name
// is refused, never written through. Black margins are cut away, the
// layer that gives the workpiece contour is found, and each layer's name, rectangle and mask
// flags are kept for the layout that is made or updated from them. One object per reading.
//
// Everything in the file is checked against the file's length before it is used. A reading
// that fails removes the pictures it wrote, so a damaged file leaves nothing behind.

#include <cstdint>
#include <string>
#include <vector>

// Result codes of a reading (0: read).
enum : int {
  PSD_OK = 0,
  PSD_CANT_OPEN = 1,
  PSD_READ_ERROR = 2,
  PSD_BMP_WRITE_ERROR = 3,
  PSD_NOT_SUPPORTED = 4,
  PSD_PARSE_ERROR = 5,
  PSD_NOT_GRAYSCALE = 6,
  PSD_DUPLICATE_NAME = 7,
  PSD_NO_LAYERS = 8,
  PSD_CROP_ERROR = 9,
  PSD_SYMLINK = 10  // a symbolic link stands where a picture goes: it is not written through
};

// Channel ids that are read: 0 and above colour, -1 transparency, -2 the user mask.
enum : int32_t { PSD_CHANNEL_ALPHA = -1, PSD_CHANNEL_MASK = -2 };

struct TPsdRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int64_t Width() const { return static_cast<int64_t>(Right) - Left; }
  int64_t Height() const { return static_cast<int64_t>(Bottom) - Top; }
};

struct TPsdChannel {
  int32_t Id = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // where the channel's pixels lie
  int64_t Offset = 0;  // of the channel's data in the file
  int64_t Length = 0;  // of the channel's data, as the file states it
};

struct TPsdLayer {
  std::string RawName;  // the stored bytes (Windows-1251), up to the first NUL
  std::string Name;     // cleaned, prefixed and made unique (UTF-8); empty when dropped
  std::string NameKey;  // the name as compared: lower-cased, as its file is named
  TPsdRect Rect;
  TPsdRect Crop;        // the part kept after the black margins went, relative to the picture
  char BlendKey[4] = {};
  int32_t Opacity = 0, Clipping = 0, Flags = 0;  // flags bit 1: hidden
  int32_t MaskLength = 0;
  TPsdRect MaskRect;
  int32_t MaskColour = 0;  // the mask's default colour
  int32_t MaskFlags = 0;   // bit 1: the mask is disabled
  int32_t RealMaskFlags = 0, RealMaskBackground = 0;
  TPsdRect RealMaskRect;
  int64_t ExtraStart = 0, ExtraLength = 0;
  int64_t InfoStart = 0, InfoLength = 0;
  std::vector<TPsdChannel> Channels;
  int32_t IsContour = 0, HasMask = 0, Skip = 0;
};

// 1 when the layer's mask is enabled (selector 1) or the layer is visible (selector 0).
int CheckPsdLayerFlag(const TPsdLayer& layer, int selector);

class TPsdLayout {
 public:
  int32_t Version = 0, ColourMode = 0, Channels = 0, Depth = 0, Width = 0, Height = 0;
  double ResolutionX = 0, ResolutionY = 0;  // pixels per inch; 0 without the resource
  int64_t ColourModeStart = 0, ResourcesStart = 0, LayerDataStart = 0, LayerDataLength = 0,
          ChannelDataStart = 0;
  int32_t LayerCount = 0;
  std::vector<TPsdLayer> Layers;         // in file order, bottom layer first
  std::vector<TPsdChannel> MergedChannels;  // only for a file without layer records
  int32_t ContourIndex = -1;
  std::string LayoutName;  // prefix of every layer's file name
  std::string Folder;      // with its trailing '/'
  std::string DuplicatedName;
  std::string RefusedPath;  // the picture's path a symbolic link stands at (code 10)
  int32_t IsUpdate = 0;
  int32_t NameCounter = 0;

  // Reads the file and writes the pictures into the folder; on failure shows the code's
  // message (caption "Error") and returns the code.
  int Read(const std::string& path, const std::string& layoutName, const std::string& folder,
           bool update);
  // Read without the message.
  int ReadQuiet(const std::string& path, const std::string& layoutName, const std::string& folder,
                bool update);
  // The picture (or mask) file of a layer name: the characters '"', '\', '/', '.', ',', '?',
  // '*', ':', ';' and '\'' removed, "Layer %03d" with the next counter value when nothing
  // remains, the folder in front, "_mask" for a mask, then ".bmp".
  void GetLayerFileName(std::string& out, const std::string& name, bool mask);
  // The message of a result code, with the duplicated name for code 7, the refused path for
  // code 10.
  std::string CodeMessage(int code) const;

 private:
  friend class TPsdReading;
  std::vector<std::string> Written;  // files this reading wrote and still owns
};
