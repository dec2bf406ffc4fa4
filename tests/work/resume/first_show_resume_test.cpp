// The saved work of the last run at the first idle step: a Save & Exit record comes back with
// its document and asks for the resume dialog, a record that cannot be applied is refused and
// its files deleted, and a job lost by an unexpected stop is offered with question 111.

#include "work/resume/first_show_resume.h"

#include <gtest/gtest.h>

#include "common/texts/string_table.h"
#include "work/resume/apply_work_state.h"
#include "work/resume/resume_test_env.h"

namespace {

// Writes records to the two work-state files, calls ResumeAtFirstShow and checks what is left: the
// dialogs shown, the document's path, the record held in gWorkExec, the command flags and the
// files on disk. The records start from GreyJob, a raster job at frame 2 of 5, and each test
// changes only the fields its case turns on. The dialogs open inside the call, so their answers
// are queued beforehand in the order of the questions. Whether a record still fits is steered
// through Answers, which stands in for the trace and the work display.
constexpr int kFirstShowContinueQuestion = 497;

using FirstShowResume = TResumeTest;

TEST_F(FirstShowResume, ASaveAndExitRecordBringsThePictureBackAndAsksForTheResumeDialog) {
  TWorkState saved = GreyJob();
  saved.IsSaveExit = 1;
  saved.StartFrame = 1;
  WsSave(saved, 0);
  // File 1 is two frames ahead of file 0, so a choice by frame alone would load it; the IsSaveExit
  // of 1 found later shows that file 0 was taken.
  TWorkState later = GreyJob();
  later.StartFrame = 3;
  WsSave(later, 1);
  // It installs itself as the work frame on construction, so it has to exist before the call, or
  // the request for the dialog would not be counted.
  TResumeDlgFrame frame;
  ResumeAtFirstShow();
  EXPECT_TRUE(Ui.Shown().empty()) << "no question for a job saved on purpose";
  EXPECT_EQ(Doc.GetPathName(), Picture);
  EXPECT_EQ(gLayers->CurSlot, 0);
  EXPECT_EQ(gWorkThread.Task.WZero, (std::array<int32_t, 3>{1200, -340, 56}));
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->IsSaveExit, 1) << "Save & Exit beats the later frame";
  EXPECT_EQ(frame.Shows, 1);
  EXPECT_TRUE(gWorkThread.Command.IsResume_SaveExit) << "the dialog offers the job";
  EXPECT_TRUE(WsExists(0));
  EXPECT_TRUE(WsExists(1));
}

// Without a main window no dialog offers the job: it waits for "Continue work" as a job of its
// own, and the next start of work is not taken for its resume.
TEST_F(FirstShowResume, ASaveAndExitRecordWithoutAWindowWaitsForContinueWork) {
  TWorkState saved = GreyJob();
  saved.IsSaveExit = 1;
  WsSave(saved, 0);
  ResumeAtFirstShow();
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Doc.GetPathName(), Picture);
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->IsSaveExit, 1);
  EXPECT_FALSE(gWorkThread.Command.IsResume_SaveExit);
}

// A Save & Exit record the document no longer fits: 495 with the reason, both files gone.
TEST_F(FirstShowResume, ASaveAndExitRecordThatCannotBeAppliedIsRefusedAndItsFilesDeleted) {
  struct TCase {
    const char* Name;
    int Reason;
    std::function<void(TResumeAnswers&)> Change;
  };
  // Each change comes after the record is saved. GreyJob stores the display's outline width of
  // 400000, which 500000 then contradicts, and its NFrames of 5 is set against a trace that builds
  // 7.
  const TCase cases[] = {
      {"workpiece width", WS_ERR_WORKPIECE, [](TResumeAnswers& a) { a.Display.Outline[0] = 500000; }},
      {"frame count", WS_ERR_FRAMES_CHANGED, [](TResumeAnswers& a) { a.Frames = 7; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkState saved = GreyJob();
    saved.IsSaveExit = 1;
    WsSave(saved, 0);
    WsSave(GreyJob(), 1);
    // Put back at the end of the pass, so that the next case differs from its record only by its
    // own change.
    const TWorkDisplay display = Answers.Display;
    c.Change(Answers);
    // Ui serves both cases and its list keeps growing, so the new message is found by comparing
    // with the count before the call.
    const size_t before = Ui.Shown().size();
    Ui.Answer(IDOK);
    ResumeAtFirstShow();
    ASSERT_EQ(Ui.Shown().size(), before + 1);
    EXPECT_EQ(Ui.Shown().back().Text, "Can't resume work cancelled:\n" + LoadStr(c.Reason));
    EXPECT_EQ(Ui.Shown().back().Caption, "Warning");
    EXPECT_FALSE(WsExists(0));
    EXPECT_FALSE(WsExists(1));
    EXPECT_FALSE(gWorkExec.WorkStateBuf);
    EXPECT_FALSE(gWorkThread.Command.IsResume_SaveExit);
    Answers.Display = display;
    Answers.Frames = 5;
  }
}

// Leaves two running saves, neither marked as a Save & Exit nor as a stopped job: frame 1 in file
// 0 and frame 2 in file 1. A StartFrame of 2 in a result therefore tells that file 1's record was
// chosen.
class UnexpectedStop : public TResumeTest {
 protected:
  void SetUp() override {
    TResumeTest::SetUp();
    TWorkState early = GreyJob();
    early.StartFrame = 1;
    WsSave(early, 0);
    WsSave(GreyJob(), 1);
  }
  void ExpectQuestion111(size_t index) {
    // A failed ASSERT leaves only this helper and the calling test runs on, so a test that reads
    // further messages checks their number itself.
    ASSERT_GT(Ui.Shown().size(), index);
    EXPECT_EQ(Ui.Shown()[index].Text,
              "Unexpected program stop occured. Do you want to continue now?");
    EXPECT_EQ(Ui.Shown()[index].Caption, "Warning");
    EXPECT_EQ(Ui.Shown()[index].Flags, unsigned{MB_YESNO | MB_ICONWARNING});
  }
};

TEST_F(UnexpectedStop, YesContinuesTheJobWhoseRecordStaysLoadedAndOnDisk) {
  // The first Yes answers question 111 and the second the continue question, number 497.
  Ui.Answer(IDYES);
  Ui.Answer(IDYES);
  ResumeAtFirstShow();
  ExpectQuestion111(0);
  ASSERT_EQ(Ui.Shown().size(), 2u) << "the record fits the document: no refusal";
  EXPECT_EQ(Ui.Shown()[1].Text, LoadStr(kFirstShowContinueQuestion)) << "a relative machine asks first";
  EXPECT_EQ(Doc.GetPathName(), Picture) << "the continue applied the record";
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->StartFrame, 2) << "file 1's later frame";
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  EXPECT_FALSE(gWorkThread.Command.IsResume_SaveExit);
  EXPECT_TRUE(WsExists(0));
  EXPECT_TRUE(WsExists(1));
}

TEST_F(UnexpectedStop, NoKeepsTheJobAsAStoppedFileZeroAndTheNextStartAsksNothing) {
  Ui.Answer(IDNO);
  ResumeAtFirstShow();
  ExpectQuestion111(0);
  EXPECT_TRUE(Doc.GetPathName().empty()) << "nothing is applied";
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  EXPECT_FALSE(WsExists(1));
  ASSERT_TRUE(WsExists(0));
  // File 0 held frame 1 before the call, so frame 2 read from it shows that file 1's record took
  // its place rather than being lost with file 1.
  const TWorkState kept = WsRead(0);
  EXPECT_EQ(kept.IsStopExit, 1);
  EXPECT_EQ(kept.StartFrame, 2) << "the better record is the one kept";
  EXPECT_EQ(kept.OrigImgPath, Picture);

  // No answer is queued for this call: the IsStopExit mark now in file 0 lets the record load
  // without a question.
  ResumeAtFirstShow();
  EXPECT_EQ(Ui.Shown().size(), 1u) << "the next start asks nothing";
  ASSERT_TRUE(gWorkExec.WorkStateBuf) << "but the job can still be continued";
  EXPECT_EQ(gWorkExec.WorkStateBuf->IsStopExit, 1);
  EXPECT_TRUE(WsExists(0));
}

TEST_F(UnexpectedStop, YesToARecordTheDocumentNoLongerFitsShowsWhatChangedAndKeepsIt) {
  // Both records say 5 frames, so neither file fits the 9 the trace now builds. The third answer
  // below closes the refusal.
  Answers.Frames = 9;
  Ui.Answer(IDYES);
  Ui.Answer(IDYES);
  Ui.Answer(IDOK);
  ResumeAtFirstShow();
  ExpectQuestion111(0);
  ASSERT_EQ(Ui.Shown().size(), 3u);
  EXPECT_EQ(Ui.Shown()[2].Text,
            "Can not continue work. Image changed after the moment when work stopped.\n " +
                LoadStr(WS_ERR_FRAMES_CHANGED) + " changed.");
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  // A refused Save & Exit record is dropped with both files; here the record stays loaded and on
  // disk, so the job is not lost by a Yes that failed.
  EXPECT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_TRUE(WsExists(0));
  EXPECT_TRUE(WsExists(1));
}

TEST_F(FirstShowResume, NoFilesAndDamagedFilesAskNothing) {
  ResumeAtFirstShow();
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  ASSERT_TRUE(WriteText(GetWorkStateFileName(0), "not a work state"));
  TWorkState cut = GreyJob();
  WsSave(cut, 1);
  // A whole record is saved first and then cut, so its beginning is genuine and only the missing
  // rest marks it as damaged. The record has to be longer than 1000 bytes, since resize would
  // otherwise pad it with zeros.
  std::vector<uint8_t> bytes = ReadBytes(GetWorkStateFileName(1));
  bytes.resize(1000);
  ASSERT_TRUE(WriteBytes(GetWorkStateFileName(1), bytes));
  ResumeAtFirstShow();
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  EXPECT_FALSE(WsExists(0));
  EXPECT_FALSE(WsExists(1));
}

TEST_F(FirstShowResume, AJobOfAnotherWorkModeIsNotOfferedAndStaysOnDisk) {
  TWorkState mill = GreyJob();
  mill.Mode = MD_MILL;
  mill.Path.NLinesFile = mill.Path.NVectors = 100;
  mill.Path.LenMm = 1;
  mill.Path.MillVOvrPercent = 100;
  WsSave(mill, 0);
  ResumeAtFirstShow();
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  // A damaged file is deleted, but a readable record of another mode is left where it is.
  EXPECT_TRUE(WsExists(0));
}

}  // namespace
