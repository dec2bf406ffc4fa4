#pragma once
// A picture converter for the tests: it "decodes" every source into the picture the test
// chose (failed or not, grey or not), asks the check, and writes a small grey BMP where asked.

#include <string>
#include <utility>
#include <vector>

#include "common/pictures/grey_conversion.h"
#include "document/layer_pictures_test_env.h"

class TFakeGreyConverter final : public IGreyPictureConverter {
 public:
  TFakeGreyConverter() { SetGreyPictureConverter(this); }
  ~TFakeGreyConverter() override { SetGreyPictureConverter(nullptr); }
  TFakeGreyConverter(const TFakeGreyConverter&) = delete;
  TFakeGreyConverter& operator=(const TFakeGreyConverter&) = delete;

  TDecodedPicture Decoded{false, PICTURE_GREY_SPACE, ""};
  bool WriteFails = false;
  std::vector<std::pair<std::string, std::string>> Calls;  // source, target

  bool ConvertToGreyBmp(const std::string& source, const std::string& target,
                        const std::function<bool(const TDecodedPicture&)>& accept,
                        int& errorId) override {
    Calls.emplace_back(source, target);
    errorId = 0;
    if (!accept(Decoded)) return false;
    if (WriteFails || !WriteUniformPicture(target, 4, 4, 128)) {
      errorId = MSG_CONVERTED_WRITE_FAILED;
      return false;
    }
    return true;
  }
};
