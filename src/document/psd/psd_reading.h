#pragma once
// One reading of a Photoshop file into a TPsdLayout: the file's sections, its layer records,
// and the decoding of each layer's channels into BMP pictures. Used by TPsdLayout only.

#include <cstdint>
#include <memory>
#include <string>

#include "document/psd/psd_layout.h"
#include "document/psd/psd_source.h"
#include "raster/pictures/img_buf.h"

// How a channel's pixels enter its picture.
enum class TPsdChannelUse { Colour, Alpha, Mask, Merged };

class TPsdReading {
 public:
  TPsdReading(TPsdLayout& layout, const TPsdSource& source) : L(layout), Src(source) {}

  // The whole reading after the file was opened; a result code.
  int Run();

 private:
  int ReadHeader(TPsdCursor& c);
  int ReadResources(TPsdCursor& c);
  int ReadLayerRecords(TPsdCursor& c, bool& merged);
  int ReadRecord(TPsdCursor& c, TPsdLayer& layer, int64_t& channelBytes);
  void DetectContour();
  int ReadLayers();
  int ReadLayer(int index);
  void NameLayer(int index, TPsdLayer& layer, int& code);
  int ReadMerged(int64_t dataStart);

  // Decodes the channel into the picture: a new file for the colour, mask and merged uses,
  // the open colour picture for the transparency. Sets ignored when a mask lies outside the
  // layer.
  int ReadChannel(const TPsdLayer* layer, const TPsdChannel& ch, TPsdChannelUse use,
                  TImgBuf& picture, const std::string& path, bool& ignored);
  // Makes the picture file of width × height filled with the value, under a temporary name
  // beside the path, and maps it.
  int CreatePicture(const std::string& path, int64_t width, int64_t height, uint8_t fill,
                    TImgBuf& picture);
  // Renames the whole picture over its path; the reading owns it from then on.
  int PlacePicture(TImgBuf& picture, const std::string& path);
  // The code of a picture file that could not be made or placed at the path.
  int WriteFailure(const std::string& path, int code);
  // The test for an empty picture; inverts a contour's picture first when asked.
  bool IsEmpty(TImgBuf& picture, bool contour, bool invertFirst, bool whiteIsEmpty) const;
  // Cuts the black margins of the layer's picture; a result code. A cut picture is placed at
  // once and the picture given is let go.
  int CropMargins(TPsdLayer& layer, TImgBuf& picture, const std::string& path);

  TPsdLayout& L;
  const TPsdSource& Src;
};

// The pixel size in millimetres of a resolution in pixels per inch; 0 without one.
double PsdPixelSizeMm(double ppi);
