/*
 * Refines the open relief to half its step and, if the user agrees, prepares the scan of its new
 * cells. StartReliefScan writes the refined grid to a temporary file, closes the relief, renames
 * the file over the working copy, reopens it and decides the new cells. It returns 1 only when a
 * scan was prepared. Reopening, showing and preparing go through replaceable services.
 */
#include "surface/relief_plan/start_relief_scan.h"

#include <algorithm>
#include <cstdio>

#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/refine_grid.h"
#include "surface/relief_plan/scan_planner.h"

namespace {

constexpr int kCantExpandText = 155;
constexpr int kPointsToProcessText = 159;
constexpr int kAllInterpolatedText = 180;
constexpr int kCantLoadReliefText = 908;
constexpr int kCantWriteRefinedText = 61260;

class TStandInRefineServices final : public IReliefRefineServices {
 public:
  std::string WorkCopyPath() override { return gRelief.WorkPath; }
  bool ReopenRelief() override {
    if (gRelief.OpenFile(Path, false)) return true;
    ErrorWinId(kCantLoadReliefText, 0);
    return false;
  }
  void ShowRelief() override {}
  void PrepareScan() override { gRelief.PrepareScan(); }
  // The working copy the relief was open from when it was closed for the refinement.
  std::string Path;
};

TStandInRefineServices gStandInRefine;
IReliefRefineServices* gRefineServices = nullptr;

}  // namespace

// The pointer is kept but not owned, so the object must outlive its use; null brings back the
// default services.
void SetReliefRefineServices(IReliefRefineServices* services) { gRefineServices = services; }

IReliefRefineServices& ReliefRefineServices() {
  return gRefineServices ? *gRefineServices : gStandInRefine;
}

int StartReliefScan() {
  TRelief& g = gRelief;
  if (!g.IsOpen()) return 0;
  if (g.NDetail >= g.NUnmasked &&
      YesNoDialogId(kAllInterpolatedText, STR_CAPTION_INFO, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  TSurfScanOpt& s = XOptions.ScanOpt;
  // A grid that would outgrow the relief file's counts cannot be refined either.
  if (!IsHalfStepAllowed(s.SurfStepS) || !CanRefineCounts(g.Columns, g.Rows)) {
    YesNoDialogId(kCantExpandText, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
    return 0;
  }
  IReliefRefineServices& services = ReliefRefineServices();
  // Asked for while the relief is still open, because the rename and the reopening need it after
  // CloseFile.
  const std::string work = services.WorkCopyPath();
  const std::string refined = GetCfgDataPath("surf.tmp");
  if (!WriteRefinedRelief(g, refined, s.SurfStepS / 2)) {
    ErrorWinStr(FormatF(LoadStr(kCantWriteRefinedText).c_str(), refined.c_str()),
                STR_CAPTION_ERROR);
    return 0;
  }
  // The refined file takes the working copy's name in one step, so that a failure leaves the
  // relief as it was.
  g.CloseFile(false);
  gStandInRefine.Path = work;
  if (std::rename(refined.c_str(), work.c_str()) != 0) {
    std::remove(refined.c_str());
    ErrorWinStr(FormatF(LoadStr(kCantWriteRefinedText).c_str(), work.c_str()), STR_CAPTION_ERROR);
    services.ReopenRelief();
    return 0;
  }
  if (!services.ReopenRelief()) return 0;
  // The runs must go: Holds compares only an address and a rectangle, and the reopened relief
  // could match both by chance.
  gReliefPlanner.Forget();
  FillRefinedGrid(g);
  g.UpdateStats();
  services.ShowRelief();
  if (g.NDetail < g.NUnmasked) {
    // 5000 void cells at 0.8 seconds each make 4000 seconds, shown as 1 hour and 6 minutes. A
    // negative time per point counts as 0.
    const int64_t seconds = static_cast<int64_t>(g.NVoid * std::max(0.0, g.SecPerPoint));
    const std::string text =
        FormatF(LoadStr(kPointsToProcessText).c_str(), g.NVoid, static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60));
    // Declining gives up only the scan; the relief stays refined.
    if (YesNoDialog(text, STR_CAPTION_INFO, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    // StartScanWindow reads this flag and then begins with the centres at step 2.
    g.IsRefined = 1;
    services.PrepareScan();
    return 1;
  }
  g.IsRefined = 0;
  services.ShowRelief();
  return 0;
}
