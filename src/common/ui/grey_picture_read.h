#pragma once
// Reading a picture of any format the image readers know as an 8-bit grey picture, within the
// memory the machine has rather than the image readers' own size limit. A picture whose reader
// can decode a band of rows on its own (JPEG) is read band by band, so that besides the grey
// picture only one band is held in colour; any other is read whole when the memory allows it.

#include <functional>
#include <string>

class QImage;

// Told after each step of a read how much of it is done, in percent, rising to 100.
using TReadProgress = std::function<void(int percent)>;

// The picture, colour-managed into sRGB and turned grey as GreyIndexed turns it; null with the
// reason when it cannot be read: the file's or the reader's error, or that it is too large for
// memory. A large picture is read in steps (band by band, or decoded whole and then turned grey
// band by band), each reported to progress.
QImage ReadGreyPicture(const std::string& source, std::string& reason,
                       const TReadProgress& progress = {});
