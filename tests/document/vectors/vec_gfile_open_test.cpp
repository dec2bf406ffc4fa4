/*
 * Runs OpenVecGFile against a simulated work environment and checks when a layer's G-code file is
 * written, read again or left alone. A result of 1 means clipped to the selection, 2 nothing to
 * work, 3 the whole path and 0 no usable toolpath. The changed output tells whether the file had
 * to be written. A toolpath already loaded for the layer is reused while it matches. Otherwise a
 * matching file on disk is read, and failing that the file is written and read back. Work.Reads
 * records those reads in order, so the tests can tell the routes apart.
 */
#include "document/vectors/vec_gfile_open.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/work_layer_test_env.h"

namespace {

class VecGFileOpen : public TWorkLayerTest {
 protected:
  // The defaults give the ordinary call: no forced write, no discard, and the selection respected
  // where it applies.
  int Open(int slot, int* changed = nullptr, bool force = false, bool whole = false) {
    return OpenVecGFile(slot, force, false, false, whole, changed);
  }
  // Another layer's toolpath takes the place of the loaded one.
  void LoadSomethingElse() {
    // Lines is set after the reset so that a toolpath appears to be loaded, but for slot 29
    // instead of the layer under test.
    Work.ResetToolpath();
    Work.Lines = 3;
    Work.LoadedLyr = 29;
  }
  size_t WrittenReads() const {
    size_t n = 0;
    // The second value of a read entry is true when the file had just been written, so this counts
    // rewrites and leaves out plain reloads.
    for (const auto& r : Work.Reads) n += r.second ? 1 : 0;
    return n;
  }
};

TEST_F(VecGFileOpen, WritesLoadsAndKeepsAnUnchangedFile) {
  const int slot = AddVecLayer();
  int changed = -1;
  ASSERT_EQ(Open(slot, &changed), 3);
  EXPECT_EQ(changed, 1);
  const std::string name = GFileOf(slot);
  // Searching with rfind from position 0 makes this a starts-with test, so the attribute line must
  // be the very first thing in the file.
  EXPECT_EQ(ReadText(name).rfind("%GFA01C3P6W0,0,0,0B0,0,80000,80000X16000,32000PB0,0\r\n", 0), 0u);
  ASSERT_EQ(Work.Reads.size(), 1u);
  EXPECT_EQ(Work.Reads[0], std::make_pair(name, true));
  EXPECT_EQ(Work.LoadedLyr, slot);
  EXPECT_EQ(Work.TimeCalcs, 0);  // a file just read brings its time
  // The simulated reader gives 1000 ms for each command, and that time must reach the layer.
  EXPECT_EQ(WorkTimeOf(slot), static_cast<int64_t>(Work.Cmds.size()) * 1000);
  EXPECT_EQ(Work.ListingRefreshes.back(), Work.Lines);

  // Loaded for this layer and unchanged: neither written nor read again.
  const auto written = std::filesystem::last_write_time(name);
  ASSERT_EQ(Open(slot, &changed), 3);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Work.Reads.size(), 1u);
  // The modification time also catches a rewrite that would produce identical bytes.
  EXPECT_EQ(std::filesystem::last_write_time(name), written);

  // Another toolpath loaded meanwhile: the file on disk is read, not written.
  LoadSomethingElse();
  ASSERT_EQ(Open(slot, &changed), 3);
  EXPECT_EQ(changed, 0);
  ASSERT_EQ(Work.Reads.size(), 2u);
  EXPECT_EQ(Work.Reads[1], std::make_pair(name, false));
  EXPECT_EQ(Work.LoadedLyr, slot);
  EXPECT_EQ(Work.TimeCalcs, 0);
  EXPECT_EQ(Work.Cmds.size(), 5u);  // no move to the first point
}

TEST_F(VecGFileOpen, AToolpathOfNoLayerIsNotTakenForTheCurrentLayers) {
  const int slot = AddVecLayer();
  // The layer is made current so that a loaded slot of -1 could be mistaken for it. The extra read
  // below shows that it is not.
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true));
  ASSERT_EQ(Open(slot), 3);
  // Lines loaded without a layer, say a milling file: the layer's file is read again.
  Work.LoadedLyr = -1;
  int changed = -1;
  ASSERT_EQ(Open(slot, &changed), 3);
  EXPECT_EQ(changed, 0);
  ASSERT_EQ(Work.Reads.size(), 2u);
  EXPECT_FALSE(Work.Reads[1].second);
}

TEST_F(VecGFileOpen, ChangesMakeTheFileBeWrittenAgain) {
  const struct {
    const char* name;
    void (*change)(TLayer&, TFakeMainFrame&);
  } cases[] = {
      {"position", [](TLayer& l, TFakeMainFrame&) { l.X += 16; }},
      {"point count",
       [](TLayer& l, TFakeMainFrame&) {
         // The path is copied and replaced as a whole. VecW stays as it was, so only the point
         // count differs from the stored block.
         auto p = std::make_shared<TVecPath>(*l.VecPath);
         p->points.push_back({100, 100});
         p->types.push_back(1);
         l.VecPath = p;
       }},
      {"bounds", [](TLayer& l, TFakeMainFrame&) { l.VecW += 1; }},
      {"selection in the layout view",
       [](TLayer&, TFakeMainFrame& f) {
         f.LayoutView = true;
         f.SelectionRect = {0, 0, 1600000, 1600000};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The selection case changes the shared frame, so both fields are reset before each case.
    Frame->LayoutView = false;
    Frame->SelectionRect = {};
    const int slot = AddVecLayer();
    ASSERT_EQ(Open(slot), 3);
    c.change(gLayers->GetLyr(slot), *Frame);
    // The first round finds the changed layer still loaded and must rewrite its file. That file
    // then matches, so the second round, with another toolpath loaded, only has to read it.
    for (bool loaded : {true, false}) {
      if (!loaded) LoadSomethingElse();
      int changed = -1;
      const size_t writtenBefore = WrittenReads();
      EXPECT_EQ(Open(slot, &changed), 3);
      EXPECT_EQ(changed, loaded ? 1 : 0) << "loaded " << loaded;
      EXPECT_EQ(WrittenReads(), writtenBefore + (loaded ? 1 : 0));
    }
  }
}

TEST_F(VecGFileOpen, ADamagedFileOnDiskIsWrittenAgain) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"shorter than 10 bytes", "%GFA01C3\r\n"},
      {"no attribute line", "T1M6\r\nG17\r\nG90\r\nG0Z2.000\r\nM30\r\n"},
      {"other version", "%GFA02C3P6W0,0,0,0B0,0,80000,80000X16000,32000PB0,0\r\nM30\r\n"},
      {"line cut short", "%GFA01C3P6W0,0,0,0B0,0,80000,800"},
      {"invalid block", "%GFA01C3P0W0,0,0,0B0,0,80000,80000X16000,32000PB0,0\r\nM30\r\n"},
      {"garbage", std::string("\xff\x00\x01%GFA01C3P6", 13) + std::string(5000, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int slot = AddVecLayer();
    ASSERT_EQ(Open(slot), 3);
    const std::string good = ReadText(GFileOf(slot));
    std::ofstream(GFileOf(slot), std::ios::binary | std::ios::trunc) << c.text;
    // Without this the loaded, unchanged toolpath would be reused and the damaged file never
    // looked at.
    LoadSomethingElse();
    int changed = -1;
    EXPECT_EQ(Open(slot, &changed), 3);
    EXPECT_EQ(changed, 1);
    // The layer has not changed, so the rewritten file must match the first one byte for byte.
    EXPECT_EQ(ReadText(GFileOf(slot)), good);
    EXPECT_EQ(Work.LoadedLyr, slot);
  }
}

TEST_F(VecGFileOpen, AFileTheReaderRefusesIsWrittenAgain) {
  const int slot = AddVecLayer();
  ASSERT_EQ(Open(slot), 3);
  LoadSomethingElse();
  // The file on disk is intact, but the reader rejects it, which leads to a rewrite and a second
  // read. When that read fails too, the new file is removed and the toolpath reset.
  Work.FailReads = true;
  // Read back after writing fails too: nothing usable, no file, no toolpath.
  int changed = -1;
  EXPECT_EQ(Open(slot, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(Exists(GFileOf(slot)));
  EXPECT_EQ(Work.Lines, 0);
  EXPECT_EQ(Work.LoadedLyr, -1);
  EXPECT_EQ(WorkTimeOf(slot), -1);
  ASSERT_EQ(Work.Reads.size(), 3u);
  EXPECT_FALSE(Work.Reads[1].second);
  EXPECT_TRUE(Work.Reads[2].second);

  Work.FailReads = false;
  // The failure leaves nothing that blocks a later attempt: once reads work again, the same call
  // succeeds.
  EXPECT_EQ(Open(slot), 3);
}

TEST_F(VecGFileOpen, AFileThatCannotBeWrittenGivesNothing) {
  const int slot = AddVecLayer();
  gLayers->GetLyr(slot).SrcPath = Home.Path + "/missing/plate.kvx";
  // A scroll position other than 0 shows that the listing view is reset even though no new
  // toolpath arrives.
  gLayers->GetLyr(slot).VecView.Top = 7;
  EXPECT_EQ(Open(slot), 0);
  EXPECT_TRUE(Work.Reads.empty());
  EXPECT_EQ(Work.LoadedLyr, -1);
  EXPECT_EQ(gLayers->GetLyr(slot).VecView.Top, 0);
}

TEST_F(VecGFileOpen, LayersWithoutAFileGiveNothing) {
  const int raster = AddRasterLayer();
  const int noName = AddVecLayer();
  gLayers->GetLyr(noName).SrcPath.clear();
  const int noPath = AddVecLayer();
  gLayers->GetLyr(noPath).VecPath.reset();
  // The write is forced here, so the refusal comes from the layer itself and not from a file that
  // happened to be up to date. No layer was added at 25, 30 or -5.
  for (int slot : {raster, noName, noPath, 25, 30, -5}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Open(slot, nullptr, true), 0);
  }
  EXPECT_TRUE(Work.Reads.empty());
  EXPECT_FALSE(Exists(GFileOf(noPath)));
}

TEST_F(VecGFileOpen, APathNoLargerThanAStepGivesNothingToWork) {
  const int slot = AddVecLayer(1.5f);
  // The step equals the size of the path, which still counts as too small. With 1.4 below, the
  // same path is worked.
  Work.MinStepMkm = 1.5;
  // A leftover time shows that the result 2 clears it to -1 and does not keep a stale value.
  gLayers->GetLyr(slot).WorkTime = 100;
  EXPECT_EQ(Open(slot), 2);
  EXPECT_FALSE(Exists(GFileOf(slot)));
  EXPECT_EQ(Work.LoadedLyr, -1);
  EXPECT_EQ(WorkTimeOf(slot), -1);
  Work.MinStepMkm = 1.4;
  EXPECT_EQ(Open(slot), 3);
}

TEST_F(VecGFileOpen, DiscardRemovesFileAndToolpath) {
  const int slot = AddVecLayer();
  ASSERT_EQ(Open(slot), 3);
  gLayers->GetLyr(slot).VecView.SelBegin = 2;
  // The third argument discards. The result is the same 2 as for nothing to work, and the file,
  // the loaded toolpath, the work time and the listing selection all go together.
  EXPECT_EQ(OpenVecGFile(slot, false, true, false, false), 2);
  EXPECT_FALSE(Exists(GFileOf(slot)));
  EXPECT_EQ(Work.Lines, 0);
  EXPECT_EQ(Work.LoadedLyr, -1);
  EXPECT_EQ(WorkTimeOf(slot), -1);
  EXPECT_EQ(gLayers->GetLyr(slot).VecView.SelBegin, -1);
  // The layer's bit in the mask marks its frame for redrawing.
  EXPECT_TRUE(gLayers->FramesDirtyMask & (1u << slot));
}

TEST_F(VecGFileOpen, TheSelectionCutsThePathInTheLayoutView) {
  const int slot = AddVecLayer();
  Frame->LayoutView = true;
  Frame->SelectionRect = {16000, 32000, 48000, 64000};
  // A result of 1 makes the simulated clip hand back ClipPath, which starts at 1000,1000. The way
  // to the bounds corner at 0,0 is therefore -1000 × 16 = -16000 on both axes.
  Work.ClipResult = 1;
  Work.ClipPath.points = {{1000, 1000}, {3000, 1000}, {3000, 2000}};
  Work.ClipPath.types = {0, 1, 1};
  ASSERT_EQ(Open(slot), 1);
  EXPECT_EQ(Work.ClipTestOnly, std::vector<bool>{false});
  // The clipped path starts at the G-code origin; PB leads to the layer bounds' corner.
  EXPECT_EQ(ReadText(GFileOf(slot))
                .rfind("%GFA01C1P6W16000,32000,48000,64000B0,0,80000,80000X16000,32000"
                       "PB-16000,-16000\r\n",
                       0),
            0u);

  // Kept while the selection stays: the clip is only tested.
  int changed = -1;
  ASSERT_EQ(Open(slot, &changed), 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Work.ClipTestOnly.back(), true);

  // The whole path ignores the selection.
  ASSERT_EQ(Open(slot, &changed, false, true), 3);
  EXPECT_EQ(changed, 1);
  // The count of clip calls has not grown, so the whole-path request never consulted the
  // selection.
  EXPECT_EQ(Work.ClipTestOnly.size(), 2u);

  // A path outside the selection gives nothing to work; no path at all gives nothing.
  Work.ClipResult = 2;
  EXPECT_EQ(Open(slot), 2);
  EXPECT_EQ(Work.LoadedLyr, -1);
  Work.ClipResult = 0;
  EXPECT_EQ(Open(slot), 0);

  // Outside the layout view the selection does not apply.
  Frame->LayoutView = false;
  // A clip result of 2 would give 2 if it were asked for, so the 3 below shows that it was not.
  Work.ClipResult = 2;
  EXPECT_EQ(Open(slot), 3);
}

TEST_F(VecGFileOpen, ARepeatPassUsesItsBasesFile) {
  const int base = AddVecLayer();
  const int pass = gLayers->NewLyr(gLayers->Count, LF_VECTOR | LF_REPEAT);
  TLayer& p = gLayers->GetLyr(pass);
  p.BaseSlot = base;
  // The base names itself as its own base, while the pass above points to it, so both lead to the
  // same file.
  gLayers->GetLyr(base).BaseSlot = base;
  ASSERT_EQ(Open(pass), 3);
  EXPECT_TRUE(Exists(GFileOf(base)));
  EXPECT_EQ(Work.LoadedLyr, pass);
  EXPECT_GT(WorkTimeOf(pass), 0);

  // The base finds its file loaded through its pass: it takes the toolpath over.
  Work.TimeMs = 0;
  int changed = -1;
  ASSERT_EQ(Open(base, &changed), 3);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Work.Reads.size(), 1u);
  EXPECT_EQ(Work.LoadedLyr, base);
  EXPECT_EQ(Work.TimeCalcs, 1);
  EXPECT_EQ(WorkTimeOf(base), WorkTimeOf(pass));
}

TEST_F(VecGFileOpen, TheDecisionIsLogged) {
  const int slot = AddVecLayer();
  XOptions.IsLogFile = 1;
  const std::string logPath = Home.Path + "/wlog.kwv";
  ASSERT_TRUE(gWorkThread.OpenLogFile(logPath, false));
  // The log keeps the argument as given, -1, next to the slot it was resolved to, which here is
  // the only layer.
  Open(-1);
  // The log is flushed and closed before it is read, so the expected line is on disk by then.
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  const std::string line =
      "OpenVecGFile(): crop_res=3, IsGFileChanged=1, ilyr=-1, lyr_base.i_lyr=" +
      std::to_string(slot) + "\n";
  EXPECT_NE(ReadText(logPath).find(line), std::string::npos) << ReadText(logPath);
}

}  // namespace
