/*
 * Carries the dialog's copy from opening to OK. A new kind, a new file or a reset goes through
 * RebuildStoneParams, which builds the outline and records the base size. Typed sizes then change
 * Info but leave that base alone, so FinishStoneParams can still tell how far the contour's points
 * must be scaled. It therefore has to run before the copy is handed back.
 */
#include "trace/workpiece/stone_params_edit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/previews/layer_preview.h"
#include "trace/workpiece/derived_contour.h"
#include "trace/workpiece/stone_contour.h"

namespace {

constexpr int kStrContourFilter = 727;
constexpr int kMsgContourNotSaved = 435;
constexpr double kParFinePerMm = 16000.0;
constexpr double kParMmPerInch = 25.4;
constexpr double kParMinMm = 10.0, kParMaxMm = 2500.0;
constexpr double kParMinIn = 0.5, kParMaxIn = 120.0;

int32_t ParNearest(double v) { return static_cast<int32_t>(std::llround(v)); }

void ParBuild(TStoneParamsEdit& e) {
  BuildStoneContour(e.Contour, e.Info.Shape, e.Info.ContourPath, e.Info.Width, e.Info.Height);
}

}  // namespace

TStoneParamsEdit StartStoneParamsEdit(const TStoneInfo& stone, const std::vector<Txy>& contour) {
  TStoneParamsEdit e;
  e.Info = stone;
  e.Contour = contour;
  e.Width0 = stone.Width;
  e.Height0 = stone.Height;
  return e;
}

void RebuildStoneParams(TStoneParamsEdit& e) {
  if (!BuildStoneContour(e.Contour, e.Info.Shape, e.Info.ContourPath, e.Info.Width,
                         e.Info.Height)) {
    // A failed build, such as a contour file that gives no outline, drops the whole copy to the
    // defaults, so Info and Contour still describe the same shape.
    e.Info.Reset();
    ParBuild(e);
  }
  // Taken only after the build and its fallback, since Reset may have replaced the size.
  e.Width0 = e.Info.Width;
  e.Height0 = e.Info.Height;
  e.Info.ZeroKind = e.Info.Shape == STONE_ELLIPSE ? ZP_CT : ZP_LT;
  e.Info.ZeroX = e.Info.ZeroY = 0;
}

bool BrowseContourFile(std::string& fileName) {
  TFileDialogRequest req;
  req.Filter = LoadStr(kStrContourFilter);
  req.DefaultExt = "eps";
  req.FileName = fileName;
  if (!Ui().FileDialog(req)) return false;
  fileName = req.FileName;
  return true;
}

bool SelectStoneKind(TStoneParamsEdit& e, int32_t kind) {
  // Choosing the contour kind again does nothing here; another file for it comes through
  // ChooseStoneContourFile.
  if (kind == e.Info.Shape) return false;
  if (kind == STONE_CONTOUR) return ChooseStoneContourFile(e);
  e.Info.Shape = kind;
  e.Info.ContourPath.clear();
  RebuildStoneParams(e);
  return true;
}

bool ChooseStoneContourFile(TStoneParamsEdit& e) {
  std::string name = e.Info.ContourPath;
  // Kind and path change only after a file is chosen, so cancelling leaves the copy untouched.
  // True means a file was chosen, even if the rebuild then fell back to the defaults.
  if (!BrowseContourFile(name)) return false;
  e.Info.Shape = STONE_CONTOUR;
  e.Info.ContourPath = name;
  RebuildStoneParams(e);
  return true;
}

void ResetStoneParams(TStoneParamsEdit& e) {
  e.Info.Reset();
  RebuildStoneParams(e);
}

std::string FormatStoneSize(int32_t fine, bool inches) {
  const double mm = fine / kParFinePerMm;
  char text[64];
  if (inches)
    std::snprintf(text, sizeof text, "%.3lf", mm / kParMmPerInch);
  else
    std::snprintf(text, sizeof text, "%.1lf", mm);
  return text;
}

bool ParseStoneSize(const std::string& text, bool inches, int32_t& fine) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // NaN has to be refused here, because it would pass both range comparisons below.
  if (end == begin || !std::isfinite(value)) return false;
  // The limits are inclusive and separate for each unit, not conversions of each other: 0.5 in is
  // 12.7 mm, while the metric minimum is 10 mm.
  if (inches ? value < kParMinIn || value > kParMaxIn : value < kParMinMm || value > kParMaxMm)
    return false;
  // The largest entry, 120 in or 3048 mm, gives 48768000, well within int32_t.
  fine = ParNearest(kParFinePerMm * (inches ? value * kParMmPerInch : value));
  return true;
}

void ApplyStoneSize(TStoneParamsEdit& e, bool width, int32_t fine, bool keepProportion) {
  TStoneInfo& s = e.Info;
  if (s.Shape == STONE_CONTOUR && keepProportion) {
    // The ratio comes from the base size, not from the last typed one, so repeated entries don't
    // pile up rounding errors. With a base of 400 x 200, r is 2 and a width of 500 gives a height
    // of 250.
    const double r = e.Height0 == 0 ? 1.0 : static_cast<double>(e.Width0) / e.Height0;
    if (width) {
      s.Width = fine;
      s.Height = ParNearest(fine / r);
    } else {
      s.Width = ParNearest(fine * r);
      s.Height = fine;
    }
  } else if (width) {
    s.Width = fine;
  } else {
    s.Height = fine;
  }
  if (s.Shape != STONE_CONTOUR) ParBuild(e);
}

void FinishStoneParams(TStoneParamsEdit& e) {
  if (e.Info.Shape == STONE_CONTOUR && e.Info.Width != e.Width0 && e.Width0 != 0) {
    // Going from width 400 to 500 gives k = 1.25, and the point (100, 200) becomes (125, 250).
    // Width0 isn't moved on afterwards, so a second call would scale the points again.
    const double k = static_cast<double>(e.Info.Width) / e.Width0;
    for (Txy& p : e.Contour) {
      p.x = ParNearest(p.x * k);
      p.y = ParNearest(p.y * k);
    }
    if (gLayers) gLayers->ContourOfsX = gLayers->ContourOfsY = 0;
    if (!SaveDerivedContour(e.Contour, e.Info.ContourPath))
      ErrorWinId(kMsgContourNotSaved, STR_CAPTION_ERROR);
  }
  // Done for every kind, whether or not a contour was rescaled.
  if (gLayers) {
    gLayers->InvalidateLyrFrames(nullptr);
    FreeVecLyrBitmaps();
  }
}
