#pragma once
// A layer table in the engraving work mode with a main frame, and a fake of what preparing
// layers for work asks beyond the layer table, whose toolpath really reads the G-code files the
// layers write: one command per move line, X and Y in micrometres, G0 lines lifting the pen.
// The trace, the scanned surface, the work state, the bars and the mill views are plain
// members; this fake's trace stands over the layer table fixture's.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/vectors/layer_gcode.h"
#include "document/layer_test_env.h"
#include "document/seams/null/window/null_bar_services.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "document/seams/null/core/null_path_clip_services.h"
#include "document/seams/null/core/null_scan_surface_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "document/seams/null/core/null_trace_services.h"
#include "document/seams/null/core/null_work_state_services.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

class TFakeWorkLayerServices final : public TNullToolpathServices,
                                     public TNullPathClipServices,
                                     public TNullTraceServices,
                                     public TNullScanSurfaceServices,
                                     public TNullWorkStateServices,
                                     public TNullBarServices,
                                     public TNullMillViewServices {
 public:
  TFakeWorkLayerServices() = default;
  TFakeWorkLayerServices(const TFakeWorkLayerServices&) = delete;
  TFakeWorkLayerServices& operator=(const TFakeWorkLayerServices&) = delete;

  // ---- The toolpath ----
  std::vector<TToolpathCmd> Cmds;
  int Lines = 0;
  int LoadedLyr = -1;
  TGFileAttr Attr;
  double MinStepMkm = 1.0;
  int64_t TimeMs = 0;
  bool PrimaryList = true;
  int SelBegin = -1, SelEnd = -1;
  // Reads: each file name with whether it was just written; reads fail while set.
  std::vector<std::pair<std::string, bool>> Reads;
  bool FailReads = false;
  int Resets = 0;
  int TimeCalcs = 0;
  // GetToolpathCmd fails from this index on (-1 never).
  int BadCmdFrom = -1;
  // ClipVecPathSel answers this when set, handing out ClipPath for result 1.
  int ClipResult = -1;
  TVecPath ClipPath;
  std::vector<bool> ClipTestOnly;

  int ReadToolpath(const std::string& fileName, bool justWritten, int) override {
    Reads.emplace_back(fileName, justWritten);
    if (FailReads) return 1;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return 1;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    ResetToolpath();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (Lines++ == 0 && !line.empty() && line[0] == '%') ParseGFileAttrLine(Attr, line);
      AddMove(line);
      start = end + 1;
    }
    TimeMs = static_cast<int64_t>(Cmds.size()) * 1000;
    return 0;
  }
  void ResetToolpath() override {
    ++Resets;
    Cmds.clear();
    Lines = 0;
    LoadedLyr = -1;
    Attr = {};
    TimeMs = 0;
  }
  int GetToolpathLineCount() override { return Lines; }
  int GetToolpathCmdCount() override { return static_cast<int>(Cmds.size()); }
  bool GetToolpathCmd(int i, TToolpathCmd& cmd) override {
    if (i < 0 || i >= static_cast<int>(Cmds.size()) || (BadCmdFrom >= 0 && i >= BadCmdFrom))
      return false;
    cmd = Cmds[static_cast<size_t>(i)];
    return true;
  }
  int GetToolpathLyr() override { return LoadedLyr; }
  void SetToolpathLyr(int slot) override { LoadedLyr = slot; }
  TGFileAttr GetToolpathAttr() override { return Attr; }
  double GetToolpathMinStepMkm() override { return MinStepMkm; }
  void CalcToolpathTime() override {
    ++TimeCalcs;
    TimeMs = static_cast<int64_t>(Cmds.size()) * 1000;
  }
  int64_t GetToolpathTimeMs() override { return TimeMs; }
  void GetToolpathSelRange(int& b, int& e) override {
    b = SelBegin;
    e = SelEnd;
  }
  void SetToolpathSelRange(int b, int e) override {
    SelBegin = b;
    SelEnd = e;
  }
  bool IsToolpathPrimaryList() override { return PrimaryList; }
  int ClipVecPathSel(const TLayer& layer, const TRect& sel, TVecPath* clipped) override {
    ClipTestOnly.push_back(clipped == nullptr);
    if (ClipResult < 0) return TNullPathClipServices::ClipVecPathSel(layer, sel, clipped);
    if (ClipResult == 1 && clipped) *clipped = ClipPath;
    return ClipResult;
  }

  // ---- The trace ----
  std::set<int> TraceOkSlots;  // slots whose trace check succeeds
  std::vector<int> TraceChecks;
  int StopTraceResult = 1;
  // Prescan answers by slot: result and message; slots not listed succeed.
  std::map<int, std::pair<int, int>> Prescan;
  std::vector<std::pair<int, int>> PrescanCalls;  // slot, 1 when the lower feed is asked for
  int VecFramesResult = 1;
  int VecFramesBuilt = 0;
  int Suspends = 0, Resumes = 0;
  // The trace set's raster frame count after a successful check (per slot, default 5).
  std::map<int, int> BmpFramesOf;

  // Making a layer current restarts its trace (0, -1) without waiting: no check these tests
  // plan, so it is not recorded and leaves the trace set alone. Preparing work waits for a
  // layer's trace (2).
  int CheckIfBmpTraceExists(int flags, int slot) override {
    if (flags == 0 && slot == -1) return 0;
    TraceChecks.push_back(slot);
    EXPECT_EQ(flags, 2);
    const bool ok = TraceOkSlots.count(slot) != 0;
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& frames = gFrameSet.Lists[TR_BMP];
    frames.InitArray();
    const int count = ok ? (BmpFramesOf.count(slot) ? BmpFramesOf[slot] : 5) : 0;
    for (int i = 0; i < count; ++i) frames.SetFrame(i, TFrame{});
    gFrameSet.State = ok ? TRS_READY : TRS_NONE;
    return ok ? 1 : 0;
  }
  int StopTraceCalc() override { return StopTraceResult; }
  void EndTraceCalc() override {}
  int InitFramesPrescanBuf(int slot, int, bool, bool ask, int& msgId) override {
    PrescanCalls.emplace_back(slot, ask ? 1 : 0);
    const auto it = Prescan.find(slot);
    msgId = it == Prescan.end() ? 0 : it->second.second;
    return it == Prescan.end() ? 1 : it->second.first;
  }
  int InitVecFramesFromToolpath(int slot) override {
    ++VecFramesBuilt;
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& frames = gFrameSet.Lists[TR_VEC];
    frames.Clear();
    frames.kind = TR_VEC;
    // The view of this toolpath's commands, one frame each.
    if (VecFramesResult) frames.InitFromLines(gLayers->GetLyr(slot));
    return VecFramesResult;
  }
  void SuspendTraceCheck() override { ++Suspends; }
  void ResumeTraceCheck() override { ++Resumes; }

  // ---- The scanned surface and the work state ----
  bool ScanGrid = false;
  bool ScanPoints = false;
  TScanGridWpz ScanGridWpz;         // the zero point the open grid keeps
  std::vector<int> SurfaceShown;  // ShowScanSurface's arguments
  int ApplyResult = 1;
  std::vector<int> Applied;
  int SaveStateResult = 1;
  int StateSaves = 0;
  bool HasScanGrid() override { return ScanGrid; }
  bool HasScanPoints() override { return ScanPoints; }
  int ApplyScanSurfToPath(int slot) override {
    Applied.push_back(slot);
    if (ApplyResult) PrimaryList = false;
    return ApplyResult;
  }
  TScanGridWpz GetScanGridWZero() override { return ScanGridWpz; }
  void ShowScanSurface(int show) override { SurfaceShown.push_back(show); }
  int32_t GetScanGridFileSize() override { return 0; }
  void OpenScanGridOfSize(int32_t) override {}
  int SaveWorkStateBuf(TWorkState*) override {
    ++StateSaves;
    return SaveStateResult;
  }

  // ---- Bars and views ----
  std::vector<int64_t> ShownTimes;
  std::vector<std::string> TimeLabels;
  bool MainView = true;
  bool View3D = false;
  int ListTop = 0, ListCursor = 0;
  std::vector<std::pair<int, int>> Scrolls;
  int ListingResets = 0;
  std::vector<int> ListingRefreshes;
  TCamera3D Camera;
  std::vector<std::optional<TCamera3D>> Cameras;  // what ResetView3D received
  int PresetOfCamera = 1;
  void ShowWorkTime(int64_t ms) override { ShownTimes.push_back(ms); }
  void SetWorkTimeLabel(const std::string& text) override { TimeLabels.push_back(text); }
  void ShowDonePercent(int) override {}
  bool HasMainView() override { return MainView; }
  void GetListingPos(int& top, int& cursor) override {
    top = ListTop;
    cursor = ListCursor;
  }
  void ScrollListingTo(int top, int cursor) override { Scrolls.emplace_back(top, cursor); }
  void ResetListing() override { ++ListingResets; }
  void RefreshListing(int lineCount) override { ListingRefreshes.push_back(lineCount); }
  bool Has3DView() override { return View3D; }
  TCamera3D GetCamera3D() override { return Camera; }
  void ResetView3D(const TCamera3D* camera) override {
    Cameras.push_back(camera ? std::optional<TCamera3D>(*camera) : std::nullopt);
  }
  int GetPresetViewType(const TCamera3D&) override { return PresetOfCamera; }
  void SetPresetViewAngles(TCamera3D& camera, int preset) override {
    camera.Quat = {1.0, 0.0, 0.0, 0.0};
    camera.A = preset;
  }

 private:
  TInstalledSeam<IToolpathServices> ToolpathInstalled{gToolpathServices, this};
  TInstalledSeam<IPathClipServices> PathClipInstalled{gPathClipServices, this};
  TInstalledSeam<ITraceServices> TraceInstalled{gTraceServices, this};
  TInstalledSeam<IScanSurfaceServices> ScanSurfaceInstalled{gScanSurfaceServices, this};
  TInstalledSeam<IWorkStateServices> WorkStateInstalled{gWorkStateServices, this};
  TInstalledSeam<IBarServices> BarInstalled{gBarServices, this};
  TInstalledSeam<IMillViewServices> MillViewInstalled{gMillViewServices, this};

  // One command per line moving to X, Y (millimetres, machine Y up).
  void AddMove(const std::string& line) {
    if (line.size() < 3 || line[0] != 'G' || line.find('X') == std::string::npos) return;
    const double x = std::strtod(line.c_str() + line.find('X') + 1, nullptr);
    const double y = std::strtod(line.c_str() + line.find('Y') + 1, nullptr);
    TToolpathCmd c;
    c.X = static_cast<int32_t>(std::lround(x * 1000));
    c.Y = static_cast<int32_t>(std::lround(y * 1000));
    c.PenUp = line.compare(0, 3, "G0X") == 0 ? -1 : 0;
    const TToolpathCmd prev = Cmds.empty() ? TToolpathCmd{} : Cmds.back();
    c.Dx = static_cast<int16_t>(c.X - prev.X);
    c.Dy = static_cast<int16_t>(c.Y - prev.Y);
    Cmds.push_back(c);
  }
};

class TWorkLayerTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsProcessLyrCurOnly = 0;
    XOptions.ZCtlMode = 0;
    XOptions.DxfZff_Mkm = 2000;
    XOptions.IsLogFile = 0;
    Frame = std::make_unique<TFakeMainFrame>();
    gWorkThread.Reset();
    ResetFrameSet();
  }
  void TearDown() override {
    Frame.reset();
    gWorkThread.Reset();
    ResetFrameSet();
    TLayerTableTest::TearDown();
  }
  static void ResetFrameSet() {
    gFrameSet.Reset(false);
    std::lock_guard lock(gFrameSet.Lock);
    for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) gFrameSet.Lists[kind].kind = kind;
    gFrameSet.Reason = TRC_STARTED;
  }

  // A vector layer at the top drawing a square of the side (micrometres) with a diagonal, its
  // vector file in the test's home folder; its slot.
  int AddVecLayer(float side = 5000, const std::string& name = "plate__Text") {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    TLayer& l = gLayers->GetLyr(slot);
    l.Flags |= LF_VISIBLE;
    auto p = std::make_shared<TVecPath>();
    p->points = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}, {side, side}};
    p->types = {0, 1, 1, 1, 0, 1};
    SetVecPath(l, p);
    l.SrcPath = Home.Path + "/" + name + std::to_string(slot) + ".kvx";
    l.X = 16000;
    l.Y = 32000;
    return slot;
  }
  static void SetVecPath(TLayer& l, std::shared_ptr<TVecPath> p) {
    const TRectF b = GetVecPathBounds(*p);
    l.VecPath = std::move(p);
    l.VecX = b.x;
    l.VecY = b.y;
    l.VecW = b.width;
    l.VecH = b.height;
  }
  // A visible raster layer at the top; its slot.
  int AddRasterLayer() {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER);
    gLayers->GetLyr(slot).Flags |= LF_VISIBLE;
    return slot;
  }
  static std::string GFileOf(int slot) {
    return MakeVecGFileName(gLayers->GetLyr(GetBaseLyr(slot)).SrcPath);
  }
  static bool Exists(const std::string& path) { return std::ifstream(path).good(); }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static int64_t WorkTimeOf(int slot) {
    std::lock_guard lock(gFrameSet.Lock);
    return gLayers->GetLyr(slot).WorkTime;
  }

  std::unique_ptr<TFakeMainFrame> Frame;
  TFakeWorkLayerServices Work;
};
