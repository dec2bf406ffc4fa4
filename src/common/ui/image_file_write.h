#pragma once
// Writing a picture to a file in one of the image writers' formats, through a temporary file
// beside it (ReplaceFile): the file is replaced only by a complete picture.

#include <string>

class QImage;

// format: the writer's format name ("bmp", "jpg"). True on success; on failure the old file
// stays as it was.
bool WriteImageFile(const QImage& image, const std::string& path, const char* format);
