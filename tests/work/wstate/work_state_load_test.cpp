/*
 * Writes records with SaveWorkState, sometimes damages them, and checks how they are judged,
 * chosen and used. ReadWorkStateFile judges a single file and gives either a record or an error
 * number. LoadWorkState weighs the two files against each other, keeps the winner in
 * gWorkExec.WorkStateBuf, and decides whether a message is shown and which files are deleted.
 * Called with a null path, it puts a Save & Exit record back through gWorkResumeHooks, which the
 * tests replace with their own functions. ClearResumeFlags ends the record's life once a resumed
 * job has moved on.
 */
#include "work/wstate/work_state_load.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "link/work_state/work_state_check.h"
#include "common/texts/string_table.h"
#include "link/work_state/work_state_file.h"
#include "work/monitor/work_monitor.h"
#include "work/wstate/work_state_test_env.h"

namespace {

class WorkStateLoad : public TWorkStateTest {
 protected:
  // A valid raster record of the test's picture at frame.
  TWorkState Raster(int32_t frame, int32_t saveExit = 0) const {
    TWorkState ws;
    ws.Mode = MD_ENGRAVE;
    ws.MCmd = MCMD_ENGRAVE;
    ws.StartFrame = frame;
    ws.IsSaveExit = saveExit;
    ws.OrigImgPath = Picture;
    ws.Lyr = kWsSlot;
    ws.NFrames = kWsFrames;
    ws.W = kWsPictureW;
    ws.H = kWsPictureH;
    return ws;
  }
  // A valid milling record of the test's toolpath.
  TWorkState Milling(int32_t frame) const {
    TWorkState ws;
    ws.Mode = MD_MILL;
    ws.MCmd = MCMD_VECTOR;
    ws.StartFrame = frame;
    ws.OrigImgPath = Toolpathfile;
    ws.Path.NLinesFile = 5000;
    ws.Path.NVectors = 4900;
    ws.Path.LenMm = 812.5;
    ws.Path.MillVOvrPercent = 100;
    return ws;
  }
  // A valid relief-scanning record of a relief file (the test's picture stands in for it).
  TWorkState Relief() const {
    TWorkState ws;
    ws.Mode = MD_SURF;
    ws.MCmd = MCMD_SURF;
    ws.OrigImgPath = Picture;
    // The window step is 4 and the steps are 4 and -2, so the X step sits right at its limit and
    // is still valid. The cases that set a step to 5 or -5 go just past it.
    ws.Relief = {-900, -20, 64000, 0, 1, 4, 4, -2, 3, 5, 1, 5, 128, 40, 3};
    return ws;
  }
  static bool Exists(int n) { return access(GetWorkStateFileName(n).c_str(), F_OK) == 0; }
  // ASSERT needs a function returning void, and on failure it leaves this helper only; the calling
  // test goes on.
  static void Save(const TWorkState& ws, int n) { ASSERT_EQ(SaveWorkState(ws, n), 1); }
  static void Damage(int n) {
    std::vector<uint8_t> b = ReadBytes(GetWorkStateFileName(n));
    // Flipping a bit changes the byte whatever it held, so the stored checksum no longer fits the
    // content.
    b[600] ^= 0x40;
    ASSERT_TRUE(WriteBytes(GetWorkStateFileName(n), b));
  }
};

TEST_F(WorkStateLoad, TheChecksRefuseRecordsAJobCannotGoOnFrom) {
  struct TCase {
    const char* Name;
    int Mode;
    std::function<void(TWorkState&)> Change;
    int ErrId;
  };
  // The cases stand on both sides of each limit. An override of 5 to 400 is valid, both ends
  // included. Milling frame 4900 equals the command count and is already past the toolpath. A
  // raster job cannot go on from its last frame, so kWsFrames - 2 is the last one accepted.
  const TCase cases[] = {
      {"valid raster", MD_ENGRAVE, [](TWorkState&) {}, 0},
      {"valid milling", MD_MILL, [](TWorkState&) {}, 0},
      {"override 4", MD_MILL, [](TWorkState& ws) { ws.Path.MillVOvrPercent = 4; }, 822},
      {"override 401", MD_MILL, [](TWorkState& ws) { ws.Path.MillVOvrPercent = 401; }, 822},
      {"override 5", MD_MILL, [](TWorkState& ws) { ws.Path.MillVOvrPercent = 5; }, 0},
      {"override 400", MD_MILL, [](TWorkState& ws) { ws.Path.MillVOvrPercent = 400; }, 0},
      {"valid relief", MD_SURF, [](TWorkState&) {}, 0},
      {"relief step X past its window step", MD_SURF, [](TWorkState& ws) { ws.Relief.StepX = 5; }, 822},
      {"relief step Y past its window step", MD_SURF, [](TWorkState& ws) { ws.Relief.StepY = -5; }, 822},
      {"relief points scanned negative", MD_SURF, [](TWorkState& ws) { ws.Relief.NMeasured = -1; }, 822},
      {"relief file gone", MD_SURF, [this](TWorkState& ws) { ws.OrigImgPath = Home.File("gone.kwx"); }, 862},
      {"relief record in milling", MD_MILL, [this](TWorkState& ws) { ws = Relief(); }, 148},
      {"milling frame past the toolpath", MD_MILL, [](TWorkState& ws) { ws.StartFrame = 4900; }, 822},
      {"last raster frame", MD_ENGRAVE, [](TWorkState& ws) { ws.StartFrame = kWsFrames - 1; }, 938},
      {"frame before the last", MD_ENGRAVE, [](TWorkState& ws) { ws.StartFrame = kWsFrames - 2; }, 0},
      {"layer slot 30", MD_ENGRAVE, [](TWorkState& ws) { ws.Lyr = 30; }, 822},
      {"missing mask", MD_ENGRAVE, [this](TWorkState& ws) { ws.BmpMaskPath = Home.File("gone.bmp"); }, 496},
      {"other absolute coordinates", MD_ENGRAVE, [](TWorkState& ws) { ws.IsAbsCoords = 1; }, 835},
      {"missing picture", MD_ENGRAVE, [this](TWorkState& ws) { ws.OrigImgPath = Home.File("gone.bmp"); }, 862},
      {"other work mode", MD_MILL, [this](TWorkState& ws) { ws = Raster(3); }, 148},
      {"picture changed", MD_ENGRAVE,
       [](TWorkState& ws) {
         ws.W = kWsPictureW + 1;
         gLayers->GetLyr(kWsSlot).SrcPath.clear();
       },
       823},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Set again for each case, because a change may clear it.
    gLayers->GetLyr(kWsSlot).SrcPath = Picture;
    XOptions.Mode = c.Mode;
    TWorkState ws = c.Mode == MD_MILL ? Milling(10) : c.Mode == MD_SURF ? Relief() : Raster(10);
    // Runs on a record that is valid for the mode, and may also replace it whole, as the cases
    // with a record of another work mode do.
    c.Change(ws);
    // Saving succeeds even for a record that will be refused: these checks belong to reading.
    Save(ws, 1);
    const TWorkStateRead r = ReadWorkStateFile(GetWorkStateFileName(1));
    EXPECT_EQ(r.ErrId, c.ErrId);
    EXPECT_EQ(r.Ws.has_value(), c.ErrId == 0);
  }
}

TEST_F(WorkStateLoad, ADamagedOrWronglySizedFileIsWrong) {
  struct TCase {
    const char* Name;
    std::function<void(std::vector<uint8_t>&)> Change;
  };
  // A file of 4104 bytes still holds the whole record and its checksum, and one of 8192 only adds
  // zeros, so in both the size itself is what gets refused.
  const TCase cases[] = {
      {"one changed byte", [](std::vector<uint8_t>& b) { b[1500] ^= 1; }},
      {"4104 bytes", [](std::vector<uint8_t>& b) { b.resize(4104); }},
      {"8192 bytes", [](std::vector<uint8_t>& b) { b.resize(8192, 0); }},
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"text", [](std::vector<uint8_t>& b) { b.assign(4608, 'x'); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Save(Raster(10), 1);
    std::vector<uint8_t> b = ReadBytes(GetWorkStateFileName(1));
    c.Change(b);
    ASSERT_TRUE(WriteBytes(GetWorkStateFileName(1), b));
    const TWorkStateRead r = ReadWorkStateFile(GetWorkStateFileName(1));
    EXPECT_EQ(r.ErrId, 822);
    EXPECT_FALSE(r.Ws);
  }
  // ErrId 0 alone therefore does not prove that a record was read; Ws has to be looked at as well.
  EXPECT_EQ(ReadWorkStateFile(Home.File("none.kwv")).ErrId, 0) << "no file is no error";
}

TEST_F(WorkStateLoad, TheBetterFileIsLoaded) {
  struct TCase {
    const char* Name;
    int32_t Exit0, Frame0, Exit1, Frame1;
    bool Damage0;
    int32_t LoadedFile;
  };
  // The Save & Exit flag counts first, then the later frame, and file 1 wins a tie. In the last
  // case file 0 leads on both flag and frame but drops out because it is damaged.
  const TCase cases[] = {
      {"Save & Exit at frame 10 beats frame 50", 1, 10, 0, 50, false, 0},
      {"Save & Exit in file 1", 0, 30, 1, 5, false, 1},
      {"the later frame", 0, 30, 0, 20, false, 0},
      {"equal flags and frames: file 1", 0, 20, 0, 20, false, 1},
      {"file 0 damaged", 1, 30, 0, 12, true, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkState f0 = Raster(c.Frame0, c.Exit0);
    TWorkState f1 = Raster(c.Frame1, c.Exit1);
    // Marks each record with its file's number, 100 or 101, since the frame cannot tell the files
    // apart when both stand at 20.
    f0.RsErrCount = 100;
    f1.RsErrCount = 101;
    Save(f0, 0);
    Save(f1, 1);
    if (c.Damage0) Damage(0);
    ASSERT_EQ(LoadWorkState(Picture.c_str(), 1), 1);
    ASSERT_TRUE(gWorkExec.WorkStateBuf);
    EXPECT_EQ(gWorkExec.WorkStateBuf->RsErrCount, 100 + c.LoadedFile);
    EXPECT_EQ(gWorkExec.WorkStateBuf->StartFrame, c.LoadedFile ? c.Frame1 : c.Frame0);
    EXPECT_TRUE(Ui.Shown().empty()) << "no message";
    EXPECT_TRUE(Exists(1));
  }
}

TEST_F(WorkStateLoad, AnotherPictureKeepsTheFilesAndUnloadsTheRecord) {
  Save(Raster(10), 0);
  Save(Raster(12), 1);
  const std::string other = Home.File("other.bmp");
  ASSERT_TRUE(WritePatternPicture(other, 4, 4));
  // A picture the records were not made for is no error: the result is 0, with no message and no
  // file deleted, but the buffer is left empty.
  EXPECT_EQ(LoadWorkState(other.c_str(), 1), 0);
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  EXPECT_TRUE(Exists(0) && Exists(1));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WorkStateLoad, RefusedRecordsAreKeptUnlessDamaged) {
  struct TCase {
    const char* Name;
    std::function<void()> Prepare;
    int ErrId;
    bool Keep0, Keep1;
  };
  // Only damage, error 822, costs a file its place on disk; records refused for other reasons
  // stay. When the two files fail differently, the one message names the damage, as the third case
  // shows with 822 rather than 148.
  const TCase cases[] = {
      {"missing picture in both",
       [this] {
         TWorkState ws = Raster(10);
         ws.OrigImgPath = Home.File("gone.bmp");
         Save(ws, 0);
         Save(ws, 1);
       },
       862, true, true},
      {"another work mode in both",
       [this] {
         Save(Milling(10), 0);
         Save(Milling(11), 1);
       },
       148, true, true},
      {"file 0 damaged, file 1 of another work mode",
       [this] {
         Save(Raster(10), 0);
         Damage(0);
         Save(Milling(11), 1);
       },
       822, false, true},
      {"both damaged",
       [this] {
         Save(Raster(10), 0);
         Save(Raster(10), 1);
         Damage(0);
         Damage(1);
       },
       822, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Kept files are part of what is tested, so the previous case's files have to be removed by
    // hand before the next is prepared.
    std::remove(GetWorkStateFileName(0).c_str());
    std::remove(GetWorkStateFileName(1).c_str());
    XOptions.Mode = MD_ENGRAVE;
    c.Prepare();
    // The list of messages grows over all cases, so each is checked for exactly one more than
    // before.
    const size_t shown = Ui.Shown().size();
    Ui.Answer(IDOK);
    EXPECT_EQ(LoadWorkState(Picture.c_str(), 1), 0);
    EXPECT_FALSE(gWorkExec.WorkStateBuf);
    EXPECT_EQ(Exists(0), c.Keep0);
    EXPECT_EQ(Exists(1), c.Keep1);
    ASSERT_EQ(Ui.Shown().size(), shown + 1);
    EXPECT_EQ(Ui.Shown().back().Text, LoadStr(495) + LoadStr(c.ErrId));
    EXPECT_EQ(Ui.Shown().back().Caption, "Warning");
  }
}

TEST_F(WorkStateLoad, AnErrorIsShownOnlyWhenAsked) {
  Save(Raster(10), 0);
  Damage(0);
  EXPECT_EQ(LoadWorkState(Picture.c_str(), 0), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  // Passing 0 silences the message only; the damaged file is deleted all the same.
  EXPECT_FALSE(Exists(0));
}

TEST_F(WorkStateLoad, ASaveAndExitRecordIsPutBackAndItsResumeDialogOpened) {
  // Static, so the hook functions can use them without a capture. They keep their values between
  // runs of the test, hence the reset below.
  static int applied = 0;
  static int dialogs = 0;
  applied = dialogs = 0;
  gWorkResumeHooks.ApplyWorkState = [](TWorkState& ws) {
    applied = ws.StartFrame;
    return 0;
  };
  gWorkResumeHooks.CreateResumeDlg = [] { ++dialogs; };
  Save(Raster(10, 1), 0);
  Save(Raster(30, 0), 1);
  EXPECT_EQ(LoadWorkState(nullptr, 0), 1);
  // The hook stores the frame it was given: 10 shows that the Save & Exit record was chosen over
  // the later frame 30.
  EXPECT_EQ(applied, 10);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(gWorkThread.Command.IsResume_SaveExit);
  // The first call set IsResume_SaveExit. A second one returns 0 and leaves the loaded record in
  // place for the running resume.
  EXPECT_EQ(LoadWorkState(nullptr, 0), 0) << "nothing changes while the resume runs";
  EXPECT_TRUE(gWorkExec.WorkStateBuf);
}

TEST_F(WorkStateLoad, ASaveAndExitRecordThatCannotBePutBackIsShownAndBothFilesGo) {
  // Any result other than 0 counts as a failure and becomes the error number in the message.
  gWorkResumeHooks.ApplyWorkState = [](TWorkState&) { return 938; };
  Save(Raster(10, 1), 0);
  Save(Raster(5, 0), 1);
  Ui.Answer(IDOK);
  EXPECT_EQ(LoadWorkState(nullptr, 0), 0);
  EXPECT_FALSE(gWorkThread.Command.IsResume_SaveExit);
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  // File 1 goes too, although its record was not the one tried. The message below appears even
  // though the second argument was 0.
  EXPECT_FALSE(Exists(0) || Exists(1));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(495) + LoadStr(938));
}

TEST_F(WorkStateLoad, AResumedJobThatMakesProgressDestroysTheState) {
  Save(Raster(10), 0);
  ASSERT_EQ(LoadWorkState(Picture.c_str(), 0), 1);
  // Set by hand in place of a real resume; the record and its file must last until
  // ClearResumeFlags is called.
  gWorkThread.Command.IsResume_Continue = true;
  ClearResumeFlags();
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  EXPECT_FALSE(Exists(0));
}

}  // namespace
