#pragma once
// Turning a picture of any format the image readers know into an 8-bit grey BMP a layer can
// use. Decoding needs the image readers of the windowing toolkit, which the core does not link;
// the shell installs the converter that has them. Without it the do-nothing converter refuses
// every picture with a message saying so.

#include <cstdint>
#include <functional>
#include <string>

// The decoded picture's flag for a grey colour space.
constexpr uint32_t PICTURE_GREY_SPACE = 0x40;

// What the converter tells of the picture it decoded.
struct TDecodedPicture {
  bool Failed = false;  // the picture could not be read
  uint32_t Flags = 0;   // PICTURE_GREY_SPACE once the picture is grey
  std::string Reason;   // why it could not be read, when that is known
};

// The check a decoded picture passes before it is written: a failed read shows 834 "Can't open
// image (layout) file" (with the reason, when known, in brackets on a line of its own), a picture
// without the grey colour space 808 "Palette must be grayscale" (both with caption 812). True when
// the picture is grey.
bool CheckGrayscaleImage(const TDecodedPicture& picture);

class IGreyPictureConverter {
 public:
  virtual ~IGreyPictureConverter() = default;
  // Decodes the source, turns it grey, asks accept and, when accepted, writes it to the target
  // as an 8-bit BMP with the 256-level grey palette; the target is replaced only by a complete
  // file. True when written; false with errorId the message to show (0: accept refused and
  // has shown its own).
  virtual bool ConvertToGreyBmp(const std::string& source, const std::string& target,
                                const std::function<bool(const TDecodedPicture&)>& accept,
                                int& errorId) = 0;
};

// The installed converter, or the do-nothing one.
IGreyPictureConverter& GreyPictureConverter();
// Installs the converter (null: the do-nothing one again).
void SetGreyPictureConverter(IGreyPictureConverter* converter);

// The message of the do-nothing converter: no picture other than BMP can be converted yet.
constexpr int MSG_NO_PICTURE_CONVERSION = 61105;
// A converted picture that cannot be written.
constexpr int MSG_CONVERTED_WRITE_FAILED = 61106;
// The reasons a picture cannot be read: it needs more memory than the machine has available,
// the file was cut short, or it changed while it was read.
constexpr int MSG_PICTURE_TOO_LARGE = 61108;
constexpr int MSG_PICTURE_CUT_SHORT = 61109;
constexpr int MSG_PICTURE_CHANGED = 61111;
