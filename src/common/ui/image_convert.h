#pragma once
// Conversion of a picture in any format the image readers know into a BMP file.

#include <string>

class QFile;
class QImage;
class QSize;

// Opens a regular file for a picture reader (errno set when it cannot); anything else, such as
// a named pipe that would keep the reader waiting, is refused at once.
bool OpenPictureFile(const std::string& source, QFile& in);
// Colour-manages a picture that carries a colour profile other than sRGB into sRGB.
void ConvertToSrgb(QImage& image);

// The picture of a regular file, colour-managed into sRGB when it carries a colour profile; a
// null picture when it cannot be read.
QImage ReadImageSrgb(const std::string& source);
// The picture as an 8-bit indexed picture with the 256-level grey palette, colours turned grey,
// keeping its resolution; null when it cannot be made.
QImage GreyIndexed(const QImage& image);
// An 8-bit indexed picture of the size with the 256-level grey palette and unset pixels; null
// when it cannot be made.
QImage EmptyGreyIndexed(QSize size);
// Turns part grey and puts its rows into out from row top on (part is as wide as out), and its
// resolution. A picture turned grey part by part has the same values as turned grey whole.
// False when the grey rows cannot be made.
bool PutGreyRows(const QImage& part, QImage& out, int top);

// Loads the picture (colour-managed into sRGB when it carries a colour profile) and writes it
// as a BMP: a grey picture as an 8-bit BMP with the 256-level grey palette, which can become a
// layer picture, any other as a true-colour BMP. The target is replaced only by a complete
// file. A source that is no regular file (a folder, a named pipe) is refused at once. True on
// success.
bool ConvertImageToBmp(const std::string& source, const std::string& target);
