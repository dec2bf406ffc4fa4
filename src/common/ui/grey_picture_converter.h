#pragma once
// The converter of pictures to 8-bit grey BMPs that the shell installs for the core: it reads
// every format the image readers know.

#include "common/pictures/grey_conversion.h"

class CQtGreyPictureConverter final : public IGreyPictureConverter {
 public:
  // A colour picture is turned grey (after colour management into sRGB) before the check sees
  // it, so that any picture that can be read becomes a layer picture; any size the memory
  // allows is read (ReadGreyPicture), and the check is told why a picture could not be.
  bool ConvertToGreyBmp(const std::string& source, const std::string& target,
                        const std::function<bool(const TDecodedPicture&)>& accept,
                        int& errorId) override;
};

// Installs the converter for the rest of the program's run.
void InstallGreyPictureConverter();
