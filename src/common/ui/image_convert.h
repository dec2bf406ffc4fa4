#pragma once
// Conversion of a picture in any format the image readers know into a BMP file.

#include <string>

class QImage;

// The picture of a regular file, colour-managed into sRGB when it carries a colour profile; a
// null picture when it cannot be read.
QImage ReadImageSrgb(const std::string& source);
// The picture as an 8-bit indexed picture with the 256-level grey palette, colours turned grey,
// keeping its resolution; null when it cannot be made.
QImage GreyIndexed(const QImage& image);

// Loads the picture (colour-managed into sRGB when it carries a colour profile) and writes it
// as a BMP: a grey picture as an 8-bit BMP with the 256-level grey palette, which can become a
// layer picture, any other as a true-colour BMP. The target is replaced only by a complete
// file. A source that is no regular file (a folder, a named pipe) is refused at once. True on
// success.
bool ConvertImageToBmp(const std::string& source, const std::string& target);
