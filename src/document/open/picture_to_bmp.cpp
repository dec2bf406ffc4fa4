/*
 * Gives the caller a BMP path for a chosen picture, converting the picture to grey when it is not
 * a BMP already. The target name is derived from the source, agreed with the user if it is taken,
 * and checked for symbolic links before and after that choice. The path is replaced only after a
 * successful conversion, so a failure or a stop leaves it naming the source.
 */
#include "document/open/picture_to_bmp.h"

#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/replace_question.h"
#include "common/frame/ui_services.h"
#include "common/pictures/grey_conversion.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"

namespace {

constexpr int QUESTION_FILE_EXISTS = 683;
constexpr int TEXT_TARGET_BMP_EXT = 138;
constexpr int TEXT_TARGET_BMP_FILTER = 140;

// The BMP's name, the existing twin asked about first. False when the user stops.
bool ChooseTarget(std::string& target, bool& cancelled) {
  if (!FileExists(target)) return true;
  const int answer = YesNoDialog(FormatPathText(QUESTION_FILE_EXISTS, target), STR_CAPTION_WARNING,
                                 MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer == IDYES) return true;
  if (answer != IDNO) return false;
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = LoadStr(TEXT_TARGET_BMP_EXT);
  req.Filter = LoadStr(TEXT_TARGET_BMP_FILTER);
  req.FileName = target;
  // An empty name from the dialog is treated like Cancel.
  if (!Ui().FileDialog(req) || req.FileName.empty()) {
    cancelled = true;
    return false;
  }
  target = req.FileName;
  return true;
}

}  // namespace

bool ConvertPictureToBmp(std::string& path, bool& cancelled) {
  if (GetFileExt(path) == ".bmp") return true;
  std::string target = path;
  // For example, "rose.jpg" gives the target "rose.bmp" in the same folder.
  ReplaceFileExt(target, ".bmp");
  // A symbolic link under the name, the twin's or the one chosen, is never written through.
  if (RefuseSymlink(target) || !ChooseTarget(target, cancelled) || RefuseSymlink(target))
    return false;
  int errorId = 0;
  if (!GreyPictureConverter().ConvertToGreyBmp(path, target, CheckGrayscaleImage, errorId)) {
    // The converter may fail with id 0, and then no message is shown. Otherwise the text names the
    // source when no conversion exists for it, and the target for other errors.
    if (errorId)
      ErrorWinStr(FormatPathText(errorId, errorId == MSG_NO_PICTURE_CONVERSION ? path : target),
                  STR_CAPTION_ERROR);
    return false;
  }
  path = target;
  return true;
}
