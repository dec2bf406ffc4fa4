#pragma once
// What the clipboard commands ask of the system clipboard: its formats by MIME type, their
// bytes, a picture other programs put there, and replacing or emptying its content. The Qt
// shell installs the system clipboard (document/ui/qt_clipboard_services); without it the
// do-nothing version (null_clipboard_services.h) has no clipboard: nothing can be put there and
// nothing is offered.

#include <cstdint>
#include <string>
#include <vector>

// A picture in the program's own form: a whole 8-bit grey BMP file.
inline constexpr const char* CLIP_MIME_BMP = "image/bmp";
// The token of the program's own copy (gClipState).
inline constexpr const char* CLIP_MIME_TOKEN = "application/x-vorblen-clip-token";
// An enhanced metafile, as office programs offer it.
inline constexpr const char* CLIP_MIME_EMF = "image/x-emf";
inline constexpr const char* CLIP_MIME_EMF_ALT = "image/emf";

struct TClipItem {
  std::string Mime;
  std::vector<uint8_t> Bytes;
};

// What GetPicture found.
enum TClipPicture : int {
  CLIP_PICTURE_NONE = 0,  // no picture offered
  CLIP_PICTURE_GREY = 1,  // an 8-bit grey picture, given as a BMP file
  CLIP_PICTURE_OTHER = 2  // a picture that is not 8-bit grey
};

class IClipboardServices {
 public:
  virtual ~IClipboardServices() = default;
  // Empties the clipboard; false when there is none.
  virtual bool Empty() = 0;
  // Replaces the clipboard's content with the items (taken over). An "image/bmp" item is also
  // offered as a picture for other programs. False when there is no clipboard.
  virtual bool Put(std::vector<TClipItem> items) = 0;
  // Whether the clipboard offers the MIME type.
  virtual bool HasFormat(const std::string& mime) = 0;
  // The bytes of the MIME type; false when it is not offered.
  virtual bool Get(const std::string& mime, std::vector<uint8_t>& bytes) = 0;
  // Whether the clipboard offers a picture in any form.
  virtual bool HasPicture() = 0;
  // A picture offered in another form than "image/bmp": an 8-bit grey one (a palette of
  // greys or grey levels) comes as a whole BMP file with its resolution.
  virtual TClipPicture GetPicture(std::vector<uint8_t>& bmpFile) = 0;
  // A number that differs after every change of the clipboard's content, so that what was read
  // of it can be kept until it changes; negative when the services cannot tell, and then every
  // question goes to the clipboard.
  virtual int64_t ChangeCount() { return -1; }
};

extern IClipboardServices* gClipboardServices;

// The installed services, or the do-nothing ones.
IClipboardServices& ClipboardServices();
