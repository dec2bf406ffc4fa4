/*
 * Fits a Photoshop file's resolution to the machine's steps and turns the pictures written from
 * the file into layers. The step found by the first function is the scale by which the second
 * places a layer, so that one file pixel is one engraving cell.
 */
#include "document/psd/psd_step.h"

#include <cmath>
#include <memory>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/working_picture/load_layer_image.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int MSG_RESOLUTION = 948;
// 25.4 mm per inch in 1/16000 mm.
constexpr double UNITS_PER_INCH = 406400.0;
constexpr int MAX_PSD_STEP = 12800;

}  // namespace

int StepFromPsdResolution(int defaultStep, bool ask, double ppi) {
  const int base = XOptions.StepY >> ((XOptions.HStep >> 4) & 15);
  if (ppi > 0 && base > 0) {
    const double pixel = UNITS_PER_INCH / ppi;
    // Rounds the pixel size to the nearest multiple of the base. With a base of 400, 254 ppi gives
    // 1600 exactly; with a base of 200, 300 ppi gives 1354.7, and the nearest multiple 1400 is 3.2
    // % off and refused.
    const double candidate = static_cast<double>(base) * std::round(pixel / base);
    if (candidate >= base && candidate <= MAX_PSD_STEP &&
        std::fabs(candidate - pixel) / candidate <= 0.01)
      return static_cast<int>(candidate);
  }
  if (!ask) return defaultStep;
  const double mm = defaultStep / 16000.0;
  // The question shows the step in three forms: 1600 reads as 0.1 mm, 100 lines per cm and 254 per
  // inch.
  const std::string text = FormatF(LoadStr(MSG_RESOLUTION).c_str(), mm, mm > 0 ? 10.0 / mm : 0.0,
                                   mm > 0 ? 25.4 / mm : 0.0);
  const int answer = YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
  return answer == IDYES ? defaultStep : -1;
}

int AddPsdLayer(TPsdLayout& psd, int index, int step) {
  TPsdLayer merged;
  merged.Name = psd.LayoutName;
  const bool isLayer = index >= 0 && index < static_cast<int>(psd.Layers.size());
  if (index >= 0 && !isLayer) return -1;
  const TPsdLayer& rec = isLayer ? psd.Layers[static_cast<size_t>(index)] : merged;
  std::string path, mask;
  psd.GetLayerFileName(path, rec.Name, false);
  if (rec.HasMask) psd.GetLayerFileName(mask, rec.Name, true);
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, true);
  if (!file) return -1;
  TLayers& t = *gLayers;
  const int slot = t.AddLyrFromFile(0, file, path, mask, nullptr);
  if (slot < 0) return -1;
  TLayer& l = t.GetLyr(slot);
  // The product is formed in 64 bits and clamped, since a distant edge times the step can exceed
  // an int.
  l.X = ClampToInt(static_cast<int64_t>(step) * (rec.Rect.Left - t.ContourOrgX) - t.ContourOfsX);
  l.Y = ClampToInt(static_cast<int64_t>(step) * (rec.Rect.Top - t.ContourOrgY) - t.ContourOfsY);
  if (rec.HasMask) l.MaskState.IsMaskOn = CheckPsdLayerFlag(rec, 1);
  // The layer takes the material of the table, whose step need not be the layout's: its cells
  // must be the file's pixels, or the layer would not cover what it covers in the file.
  if (l.Material.CpStep != step) {
    l.Material.CpStep = step;
    l.Material.NormSpeed(XOptions);
    LoadLayerImage(slot, true, nullptr, LYR_IMAGE_KEEP_PREVIEW);
  }
  return slot;
}
