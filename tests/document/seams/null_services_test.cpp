/*
 * Checks the answers given by the do-nothing services that the layer table uses when no real ones
 * are installed. The first test calls each service directly and compares its results and
 * out-parameters with a fixed table. The second goes through the accessor and follows the change
 * from the do-nothing view service to an installed one and back. The last looks at the material
 * tables, which cannot simply answer "nothing", because a loaded layer needs a material to work
 * with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "document/layers/layer.h"
#include "document/seams/null/window/null_doc_frame_services.h"
#include "document/seams/null/window/null_document_services.h"
#include "document/seams/null/core/null_frame_set_services.h"
#include "document/seams/null/core/null_material_table_services.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "document/seams/null/core/null_panel_services.h"
#include "document/seams/null/core/null_path_clip_services.h"
#include "document/seams/null/core/null_scan_surface_services.h"
#include "document/seams/null/window/null_stone_preview_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "document/seams/null/core/null_trace_services.h"
#include "document/seams/null/window/null_view_services.h"
#include "document/seams/null/core/null_work_state_services.h"
#include "document/seams/null/core/null_work_thread_services.h"
#include "document/seams/null/core/null_workpiece_services.h"
#include "raster/pictures/img_file.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "common/options/options_record.h"
#include "raster/material/material.h"

namespace {

// While a part of the program is not built, the layer table goes on with what its do-nothing
// seam answers (docs/stand-ins.md): every question a caller decides or computes with answers
// "no", Cancel, failure or a neutral value, and out-parameters are always written.
TEST(NullServices, AnswerNoCancelFailureOrANeutralValue) {
  // The objects are made here rather than reached through the accessors, so services installed
  // elsewhere cannot change the answers.
  TNullTraceServices trace;
  TNullToolpathServices toolpath;
  TNullPathClipServices clip;
  TNullScanSurfaceServices surface;
  TNullWorkStateServices workState;
  TNullViewServices view;
  TNullStonePreviewServices preview;
  TNullPanelServices panels;
  TNullDocumentServices document;
  TNullMillViewServices millView;
  TNullFrameSetServices frameSet;
  TNullWorkThreadServices workThread;
  TNullDocFrameServices docFrame;
  TNullWorkpieceServices workpiece;

  // Two layers, one with an empty path and one with none, because clipping has to tell them apart:
  // the first counts as lying inside the selection and gives 3, the second has nothing to clip and
  // gives 0.
  TLayer withPath;
  withPath.VecPath = std::make_shared<TVecPath>();
  const TLayer withoutPath;
  TVecPath clipped;
  // The out-parameters start with values that no service is expected to give. A call that forgot
  // to write one would leave its 99 or 5 behind and fail the check, where a start at 0 would hide
  // the mistake.
  int prescanMsg = 99;
  int selBegin = 5, selEnd = 6;
  TToolpathCmd cmd;
  int scrollX = 7, scrollY = 8;
  int32_t zeroX = 9, zeroY = 10;
  int listTop = 11, listCursor = 12;
  TLayerFileChoice choice;
  std::unique_ptr<TImgFile> file;
  int loadError = 13;
  std::string layoutName;
  std::vector<std::string> replaced;

  // Got is wide enough for the bool, int and enum results, so one loop can compare them all.
  struct TCase {
    const char* What;
    long long Got;
    long long Want;
  };
  // The rows are evaluated from top to bottom, as a braced list guarantees. The rows starting with
  // "..." rely on it: they read an out-parameter that the row above has just filled, so they must
  // stay directly below that call. Want is not always 0, as it follows the convention of each
  // call: reading a toolpath reports failure with 1, loading a layer with -1, and
  // ConfirmCloseTools answers 1 so that closing is not blocked.
  const TCase cases[] = {
      {"no raster trace exists", trace.CheckIfBmpTraceExists(2, 0), 0},
      {"stopping the trace succeeds", trace.StopTraceCalc(), 1},
      {"the prescan fails", trace.InitFramesPrescanBuf(0, 1, false, true, prescanMsg), 0},
      {"... without a message", prescanMsg, 0},
      {"no vector frames are built", trace.InitVecFramesFromToolpath(0), 0},
      {"reading a toolpath fails", toolpath.ReadToolpath("a.nc", true, 0), 1},
      {"no toolpath lines", toolpath.GetToolpathLineCount(), 0},
      {"no toolpath commands", toolpath.GetToolpathCmdCount(), 0},
      {"no command can be read", toolpath.GetToolpathCmd(0, cmd), 0},
      {"no layer's toolpath is loaded", toolpath.GetToolpathLyr(), -1},
      {"no attribute block", IsGFileAttrValid(toolpath.GetToolpathAttr()), 0},
      {"the toolpath takes no time", toolpath.GetToolpathTimeMs(), 0},
      {"the primary command list is active", toolpath.IsToolpathPrimaryList(), 1},
      {"a path lies inside the selection", clip.ClipVecPathSel(withPath, TRect{}, &clipped), 3},
      {"a layer without a path has none to clip",
       clip.ClipVecPathSel(withoutPath, TRect{}, nullptr), 0},
      {"no scan grid", surface.HasScanGrid(), 0},
      {"no scanned points", surface.HasScanPoints(), 0},
      {"applying the surface fails", surface.ApplyScanSurfToPath(0), 0},
      {"no complete scan", surface.IsScanGridComplete(), 0},
      {"saving the work state fails", workState.SaveWorkStateBuf(nullptr), 0},
      {"the zoom is 100", view.GetZoom(), 100},
      {"the least zoom is 1", view.GetMinZoom(), 1},
      {"the greatest zoom is 100000", view.GetMaxZoom(), 100000},
      {"a zoom set is in force", view.SetZoom(250), 250},
      {"the stone preview is not shown", preview.IsStonePreviewShown(), 0},
      {"the stone preview is not finished", preview.IsStonePreviewReady(), 0},
      {"the stone preview has no picture", preview.GetStonePreviewImg() != nullptr, 0},
      {"the material has no unsaved edits", panels.GetMaterialState(), 0},
      {"\"Save material\" answers Cancel", panels.AskMaterialName(4), IDCANCEL},
      {"the layer-file dialog finds nothing", document.AskLayerFile(choice), 0},
      {"... because it was cancelled", choice.Cancelled, 1},
      {"loading a layer fails", document.LoadLayer(0, 0, file, "a.bmp", "", loadError), -1},
      {"... without a message", loadError, 0},
      {"the document has no path", document.GetDocPath().empty(), 1},
      {"saving a layout fails", document.SaveFile("a.kwl"), 0},
      {"the layout-name dialog answers Cancel", document.AskLayoutName(layoutName, replaced), IDCANCEL},
      {"no main view", millView.HasMainView(), 0},
      {"no 3D view", millView.Has3DView(), 0},
      {"no split view", millView.IsSplitView(), 0},
      {"no preset direction", millView.GetPresetViewType(TCamera3D{}), 0},
      {"the angles (0, 0, 0) do not turn", millView.ZeroAngleQuat() == TCamera3D{}.Quat, 1},
      {"no trace reason", frameSet.GetReasonCode(), 0},
      {"a layer's trace has no frames", frameSet.HasLyrFrames(withPath), 0},
      {"no command runs", workThread.IsWorkRunning(true), 0},
      {"no command works on a layer", workThread.GetWorkLyrSlot(), -1},
      {"the layout view is not shown", docFrame.SetLayoutView(true), 0},
      {"no end of the session", docFrame.IsShutdownRequested(), 0},
      {"the main frame is not busy", docFrame.IsBusy(), 0},
      {"no tool keeps the window", docFrame.ConfirmCloseTools(), 1},
      {"no scaling is pending", docFrame.ApplyPendingTransform(), 1},
      {"no workpiece contour is held to write",
       workpiece.SaveStoneContourFile("a.eps"), CONTOUR_NOT_HELD},
  };
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, and What names the row that
  // failed.
  for (const TCase& c : cases) EXPECT_EQ(c.Got, c.Want) << c.What;

  // An empty selection is (-1, -1), not (0, 0), so it cannot be taken for a selection of the first
  // line. The positions checked below have no such value for "none" and are set to 0.
  toolpath.GetToolpathSelRange(selBegin, selEnd);
  EXPECT_EQ(selBegin, -1);
  EXPECT_EQ(selEnd, -1);
  view.GetScrollPos(scrollX, scrollY);
  EXPECT_EQ(scrollX, 0);
  EXPECT_EQ(scrollY, 0);
  panels.GetWorkZero(zeroX, zeroY);
  EXPECT_EQ(zeroX, 0);
  EXPECT_EQ(zeroY, 0);
  millView.GetListingPos(listTop, listCursor);
  EXPECT_EQ(listTop, 0);
  EXPECT_EQ(listCursor, 0);
  // The smaller motor step counts as 1 micrometre.
  EXPECT_EQ(toolpath.GetToolpathMinStepMkm(), 1.0);
}

// The accessor gives the installed services, and the do-nothing ones again once they are gone.
TEST(NullServices, StandInWhileNothingIsInstalled) {
  // Only GetZoom is overridden, and 400 differs from the do-nothing answer of 100, so the result
  // tells which object has answered.
  class TZoomed final : public TNullViewServices {
    int GetZoom() override { return 400; }
  };
  // Declared outside the block so that it outlives the installation, which keeps a pointer to it.
  TZoomed zoomed;
  {
    // The service is in force for the life of this object. Leaving the block takes it out again,
    // with no call that a test could forget.
    TInstalledSeam<IViewServices> installed(gViewServices, &zoomed);
    EXPECT_EQ(ViewServices().GetZoom(), 400);
  }
  // The global pointer really is null again, while the accessor still returns a usable object.
  // Callers should therefore go through ViewServices() and not through the pointer.
  EXPECT_EQ(gViewServices, nullptr);
  EXPECT_EQ(ViewServices().GetZoom(), 100);
}

}  // namespace

// Until the material tables are built, a layer loaded in the program takes the default material
// of its kind, which has a step and the machine's curve table: its trace can be built.
TEST(NullServices, MaterialTablesHoldTheDefaultMaterialOfTheirKind) {
  // The guard has to stand before the assignment below, which overwrites the options shared by the
  // whole program.
  TOptionsGuard options;
  // The default material is worked out from the options, so the table and the expected material
  // both have to start from the same known record.
  XOptions = TOptions();
  TNullMaterialTableServices tables;
  // Sets 0 and -1 both give the raster material, set 1 the vector one. The -1 row makes sure that
  // a negative set number still yields a material and not an empty view.
  const struct {
    int set;
    bool vector;
  } cases[] = {{0, false}, {-1, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const TMaterialSetView view = tables.GetMaterialSet(c.set);
    // These two are ASSERTs because Materials[0] is read below: with no entry or a null pointer
    // the test would crash instead of failing.
    ASSERT_EQ(view.Count, 1);
    ASSERT_NE(view.Materials, nullptr);
    EXPECT_EQ(view.CurIndex, 0);
    // The expected values come from SetDefaultMaterial and not from written-out numbers, so a
    // change of the defaults does not break the test, but a table that stops using them does.
    TMaterial expected;
    expected.SetDefaultMaterial(c.vector, XOptions);
    EXPECT_EQ(view.Materials[0].MtMode, expected.MtMode);
    EXPECT_EQ(view.Materials[0].CpStep, expected.CpStep);
    // Only the raster material is checked for a curve table.
    if (!c.vector) {
      EXPECT_TRUE(view.Materials[0].HasMaterialTable());
    }
  }
}
