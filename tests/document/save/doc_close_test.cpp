#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "document/doc_test_env.h"
#include "document/seams/null/core/null_trace_services.h"
#include "document/seams/null/core/null_work_thread_services.h"
#include "document/unstoppable_trace.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace fs = std::filesystem;

namespace {

class DocClose : public TDocTest {};

// Whether closing waited for the trace thread to end (rather than only asking it to stop).
class TClosingTrace final : public TNullTraceServices {
 public:
  // Notes the number of layers at the moment of the call, which is how a test can tell that the
  // thread ended before the layers were dropped and not after.
  void EndTraceCalc() override {
    ++Ends;
    LayersWhenEnded = gLayers->Count;
  }
  int Ends = 0;
  // Stays at -1 if the end was never asked for, which no real count can equal.
  int LayersWhenEnded = -1;

 private:
  // Declared after the counters, so they are initialised before the object is installed as the
  // trace service.
  TInstalledSeam<ITraceServices> Installed{gTraceServices, this};
};

TEST_F(DocClose, ConstructorNamesTheTemporaryFilesOfTheConfigurationInUse) {
  const struct {
    const char* Switch;
    const char* Number;
  } cases[] = {{nullptr, "1"}, {"-cfg3", "3"}, {"-cfg0", "0"}};
  for (const auto& c : cases) {
    // Clears the choice of the case before, so that the case without a switch really gets the
    // default number 1.
    ResetCfgFileName();
    if (c.Switch) ChooseConfiguration({c.Switch});
    // The names are fixed in the constructor, so the configuration has to be chosen before the
    // document is made.
    const CKweltDoc doc;
    const std::string n = c.Number;
    EXPECT_EQ(doc.ReliefWorkFile, GetDataPath("imgx122a" + n + ".kwv"));
    EXPECT_EQ(doc.SwapFile, GetDataPath("imgxu122a" + n + ".kwv"));
    EXPECT_EQ(doc.MaskSwapFile, GetDataPath("imgxm122a" + n + ".kwv"));
    // The %d stays in the name as a place for a later number. Only the configuration's number is
    // filled in here.
    EXPECT_EQ(doc.WorkStatePattern, GetDataPath("ws%d122a" + n + ".kwv"));
    EXPECT_EQ(doc.TmpFileE, GetDataPath("imge122a" + n + ".kwv"));
    EXPECT_EQ(doc.TmpFileR, GetDataPath("imgr122a" + n + ".kwv"));
    EXPECT_EQ(doc.AskName, 1);
    EXPECT_EQ(doc.Rect, TRect());
  }
  // The choice is global, and the tests that follow expect the default configuration.
  ResetCfgFileName();
}

TEST_F(DocClose, DeleteTmpFilesDeletesTheFiveNamesOfThisConfigurationAndNothingElse) {
  const std::vector<std::string> own = {Doc->TmpFileE, Doc->TmpFileR, Doc->ReliefWorkFile,
                                        Doc->SwapFile, Doc->MaskSwapFile};
  // Near misses on purpose: the numbers of other configurations, a work state file, a name without
  // a number, and one that carries this configuration's number but a different stem. A deletion by
  // pattern would take some of them.
  const std::vector<std::string> others = {GetDataPath("imge122a2.kwv"),
                                           GetDataPath("imgx122a3.kwv"),
                                           GetDataPath("ws1122a1.kwv"), GetDataPath("imge.kwv"),
                                           GetDataPath("imgxs122a1.kwv")};
  for (const std::string& f : own) WriteBytes(f, {1});
  for (const std::string& f : others) WriteBytes(f, {2});
  // A temporary file left read-only goes too.
  ASSERT_EQ(chmod(Doc->SwapFile.c_str(), S_IRUSR), 0);
  // The file made read-only above has to go as well, and the second call below finds nothing and
  // must still return quietly.
  Doc->DeleteTmpFiles();
  for (const std::string& f : own) EXPECT_FALSE(fs::exists(f)) << f;
  for (const std::string& f : others) EXPECT_TRUE(fs::exists(f)) << f;
  // Nothing there is nothing to do.
  Doc->DeleteTmpFiles();
}

TEST_F(DocClose, SaveQuestionDuringShutdownIsAnsweredYesWithoutShowing) {
  MakeSourcedLayer("photo.bmp", 10);
  MakeLayout(HomeFile("job.kwl"));
  gLayers->ModifiedMask = 1;
  // With the session ending, SaveModified writes the layout to its known path and clears the mask
  // without a message or a file dialog. No answer is queued, since none may be asked for.
  DocFrame.Shutdown = true;
  EXPECT_TRUE(Doc->SaveModified());
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Ui.FileDialogs().empty());
  EXPECT_TRUE(fs::exists(HomeFile("job.kwl")));
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
}

TEST_F(DocClose, SaveQuestionAnswers) {
  const struct {
    int Answer;
    bool Result, Saved, NotSaved;
  } cases[] = {{IDYES, true, true, false}, {IDNO, true, false, true}, {IDCANCEL, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answer);
    ResetLayers();
    // Answering No sets this flag, and the Cancel case after it expects false, so it is cleared
    // for each case.
    Doc->NotSaved = false;
    // A new script for each case, so that the count of one message below does not include the
    // earlier cases.
    TScriptedUi ui;
    MakeSourcedLayer("photo.bmp", 10);
    MakeLayout(HomeFile("job.kwl"));
    gLayers->ModifiedMask = 1;
    ui.Answer(c.Answer);
    EXPECT_EQ(Doc->SaveModified(), c.Result);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "File \"" + HomeFile("job.kwl") + "\" was modified. Need to save?");
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    // The mask keeps the button bits and drops the rest, such as the icon.
    EXPECT_EQ(ui.Shown()[0].Flags & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(fs::exists(HomeFile("job.kwl")), c.Saved);
    EXPECT_EQ(Doc->NotSaved, c.NotSaved);
    // The Yes case leaves the file behind, and the next case checks that nothing was saved.
    // Removing a file that is not there is no error.
    fs::remove(HomeFile("job.kwl"));
  }
}

TEST_F(DocClose, InReliefScanningTheSaveQuestionNamesTheReliefFileOrUntitled) {
  XOptions.Mode = MD_SURF;
  const struct {
    std::string Path, Named;
  } cases[] = {{HomeFile("stone.ksf"), HomeFile("stone.ksf")}, {"", "untitled"}};
  for (const auto& c : cases) {
    TScriptedUi ui;
    // In this mode the question takes its name from the document's path and not from the layout's.
    // An empty path reads as "untitled", without quoting an empty name.
    Doc->SetPathName(c.Path);
    gLayers->ModifiedMask = 1;
    // Cancel makes SaveModified return false, so the case ends without a save.
    ui.Answer(IDCANCEL);
    EXPECT_FALSE(Doc->SaveModified());
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "File \"" + c.Named + "\" was modified. Need to save?");
  }
}

TEST_F(DocClose, UnmodifiedDocumentClosesWithoutQuestion) {
  MakeSourcedLayer("photo.bmp", 10);
  gLayers->ModifiedMask = 0;
  EXPECT_TRUE(Doc->SaveModified());
  EXPECT_TRUE(Doc->CanCloseFrame());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DocClose, UntitledLayoutAsksForANameFromTheSaveQuestion) {
  MakeSourcedLayer("photo.bmp", 10);
  // A layout at this path in the data folder counts as one without a name. Yes therefore leads to
  // a file dialog, which opens with an empty name and does not suggest "untitled".
  MakeLayout(GetDataPath("untitled.kwl"));
  gLayers->ModifiedMask = 1;
  Ui.Answer(IDYES);
  // The answer to the question and the chosen file are both queued before the call, because
  // SaveModified goes through both dialogs before it returns.
  Ui.ChooseFile(HomeFile("named.kwl"));
  EXPECT_TRUE(Doc->SaveModified());
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(Ui.FileDialogs()[0].FileName.empty());
  EXPECT_TRUE(fs::exists(HomeFile("named.kwl")));
  EXPECT_EQ(gLayers->LayoutPath, HomeFile("named.kwl"));
}

// "Exit" of the resume dialog closes the program to resume the saved job at the next start: a
// changed document and a changed material close without their save questions, and nothing is
// written.
TEST_F(DocClose, TheResumeDialogsExitClosesAChangedDocumentWithoutTheSaveQuestions) {
  // Stands in for the work thread and reports that the user chose to exit from the resume dialog.
  class TResumeExit final : public TNullWorkThreadServices {
   public:
    uint32_t GetResumeFlags() override { return RESUME_SAVE_EXIT | RESUME_EXIT; }

   private:
    TInstalledSeam<IWorkThreadServices> Installed{gWorkThreadServices, this};
  } resumeExit;
  MakeSourcedLayer("photo.bmp", 10);
  MakeLayout(HomeFile("job.kwl"));
  gLayers->ModifiedMask = 1;
  // Marks the material as changed too, so that both questions would be due on an ordinary close.
  Panels.MaterialState = 1;
  EXPECT_TRUE(Doc->CanCloseFrame());
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Panels.MaterialReasons.empty());
  EXPECT_FALSE(fs::exists(HomeFile("job.kwl")));
}

TEST_F(DocClose, BusyFrameStaysOpenAndPausesUnlessShuttingDown) {
  MakeSourcedLayer("photo.bmp", 10);
  DocFrame.Busy = true;
  EXPECT_FALSE(Doc->CanCloseFrame());
  EXPECT_EQ(DocFrame.Asked, std::vector<std::string>{"pause"});
  // Busy is still true here. At shutdown the frame closes all the same.
  DocFrame.Shutdown = true;
  EXPECT_TRUE(Doc->CanCloseFrame());
}

// The trace thread reads the layers' pictures: while its build cannot be stopped, neither the
// window's close (after the save question) nor a new document drops them, but for the end of
// the session, which waits for the build instead.
TEST_F(DocClose, ATraceBuildThatCannotBeStoppedKeepsTheDocument) {
  MakeSourcedLayer("photo.bmp", 10);
  gLayers->ModifiedMask = 1;
  TUnstoppableTrace trace;
  // No lets the close pass the save question, so the false result below comes from the trace build
  // alone.
  Ui.Answer(IDNO);
  EXPECT_FALSE(Doc->CanCloseFrame());
  EXPECT_EQ(Ui.Shown().size(), 1u) << "the save question comes first";
  EXPECT_EQ(trace.Stops, 1);

  EXPECT_FALSE(Doc->OnNewDocument());
  EXPECT_EQ(trace.Stops, 2);
  // Both refusals asked the build to stop and neither waited for its end, which would have held up
  // the window.
  EXPECT_EQ(trace.Ends, 0);
  EXPECT_TRUE(gLayers->HasLayers());

  // Clears the change so that the close at shutdown has nothing to save and shows the trace's part
  // alone.
  gLayers->ModifiedMask = 0;
  DocFrame.Shutdown = true;
  EXPECT_TRUE(Doc->CanCloseFrame());
  // The count has not grown: at shutdown the close does not ask whether the build can be stopped.
  EXPECT_EQ(trace.Stops, 2);
}

TEST_F(DocClose, ToolsOrPendingTransformCanKeepTheWindow) {
  MakeSourcedLayer("photo.bmp", 10);
  DocFrame.ToolsAgree = false;
  EXPECT_FALSE(Doc->CanCloseFrame());
  DocFrame.ToolsAgree = true;
  DocFrame.TransformAgrees = false;
  EXPECT_TRUE(Doc->CanCloseFrame()) << "the pending transform counts in the layout view only";
  // The same refusal of the transform was ignored a line earlier. Showing the layout view is all
  // that changes the result.
  Frame.LayoutView = true;
  EXPECT_FALSE(Doc->CanCloseFrame());
}

TEST_F(DocClose, DroppingEngravingDataEmptiesTheDocument) {
  MakeSourcedLayer("photo.bmp", 10);
  MakeSourcedLayer("plate.bmp", 20);
  MakeLayout(HomeFile("job.kwl"));
  gLayers->ModifiedMask = 3;
  // These fields are moved away from their starting values, so the checks below see a reset and
  // not a value that was never touched.
  Doc->AskName = 0;
  Doc->UndoRedoFlag = true;
  Doc->Rect = {1, 2, 3, 4};
  WriteBytes(Doc->TmpFileE, {1});
  TClosingTrace trace;
  Doc->CloseModeData();
  EXPECT_EQ(trace.Ends, 1);
  EXPECT_EQ(trace.LayersWhenEnded, 2) << "the trace thread has ended before the layers go";
  // An emptied document still has a count of 1, because a placeholder layer stays in the table.
  // HasLayers, and not Count, tells whether there is a picture.
  EXPECT_EQ(gLayers->Count, 1);
  EXPECT_TRUE(gLayers->GetLyr(gLayers->Order[0]).Flags & LF_PLACEHOLDER);
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ(gLayers->IsLayout, 0);
  EXPECT_TRUE(gLayers->LayoutPath.empty());
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
  EXPECT_EQ(Doc->AskName, 1);
  EXPECT_FALSE(Doc->UndoRedoFlag);
  EXPECT_EQ(Doc->Rect, TRect());
  EXPECT_FALSE(fs::exists(Doc->TmpFileE));
  // A layout is the user's own file: dropping it writes no working layout.
  EXPECT_TRUE(NewestRecent().empty());
}

// The frames traced for the data that went go with them in every mode, and the layout the view
// drew of the layers goes with the engraving data.
TEST_F(DocClose, DroppingAModesDataEmptiesTheTraceSetAndTheViewsLayoutPictures) {
  const struct {
    const char* What;
    int Mode;
    int OverlayFrees;
  } cases[] = {
      {"engraving", MD_ENGRAVE, 1},
      {"milling", MD_MILL, 0},
      {"relief scanning", MD_SURF, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TLayer& l = MakeSourcedLayer("photo.bmp", 10);
    XOptions.Mode = c.Mode;
    {
      // The lists are filled under the set's lock, and the inner block gives it back before
      // CloseModeData clears the same set.
      std::lock_guard lock(gFrameSet.Lock);
      for (const int kind : {TR_BMP, TR_CONT}) {
        TFrameList& list = gFrameSet.Lists[kind];
        list.kind = kind;
        list.InitArray();
        list.SetFrame(0, TFrame{});
      }
      gFrameSet.State = TRS_READY;
      // Points at a layer that is about to go, so it has to be null afterwards or it would lead to
      // a dropped layer.
      gFrameSet.BusyLayer = &l;
    }
    // The view is shared by the three cases, so the count starts from zero in each.
    View2D.OverlayFrees = 0;
    Doc->CloseModeData();
    EXPECT_FALSE(gFrameSet.HasFrames(TR_BMP));
    EXPECT_FALSE(gFrameSet.HasFrames(TR_CONT));
    EXPECT_EQ(gFrameSet.BusyLayer, nullptr);
    EXPECT_EQ(View2D.OverlayFrees, c.OverlayFrees);
  }
  XOptions.Mode = MD_ENGRAVE;
}

TEST_F(DocClose, DeclinedSaveOfAPictureBringsTheSavedWorkpieceAndPlaceBack) {
  TLayer& l = MakeSourcedLayer("photo.bmp", 10);
  Doc->Stone.Width = 3200000;
  l.X = 16000;
  // The kept state is a width of 3200000 and a place of 16000. The later changes to 4800000 and
  // 32000 are the ones the user declines to save.
  Doc->KeepSavedState();
  Doc->Stone.Width = 4800000;
  l.X = 32000;
  // The mask has one bit for each slot, so the picture's own bit is set whichever slot it was
  // given.
  gLayers->ModifiedMask = 1u << l.Slot;
  Ui.Answer(IDNO);
  ASSERT_TRUE(Doc->SaveModified());
  EXPECT_TRUE(Doc->NotSaved);
  // The old workpiece comes back here and not in SaveModified, which only sets NotSaved. The flag
  // is used up by this call, so it cannot affect the next document.
  Doc->CloseModeData();
  EXPECT_FALSE(Doc->NotSaved);
  EXPECT_EQ(Doc->Stone.Width, 3200000);
  // The picture's working layout keeps the place as it was saved.
  EXPECT_EQ(NewestRecent(), HomeFile("photo.bmp"));
  EXPECT_TRUE(fs::exists(gRecentDocs.GetWorkLayoutPath(1)));
}

TEST_F(DocClose, DroppingReliefDataEmptiesTheLayersAndTemporaryFiles) {
  MakeSourcedLayer("photo.bmp", 10);
  XOptions.Mode = MD_SURF;
  Doc->AskName = 0;
  WriteBytes(Doc->ReliefWorkFile, {1});
  // In relief scanning the call drops the layers and the work file together and makes the document
  // ask for a name again.
  Doc->DeleteContents();
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ(Doc->AskName, 1);
  EXPECT_FALSE(fs::exists(Doc->ReliefWorkFile));
}

TEST_F(DocClose, NewDocumentForgetsTheNameAndTheLayers) {
  MakeSourcedLayer("photo.bmp", 10);
  Doc->SetPathName(HomeFile("photo.bmp"));
  // The document's own flag and the layers' mask are both set, so the new document starts from one
  // that counts as changed.
  Doc->SetModifiedFlag(true);
  gLayers->ModifiedMask = 0x80000001;
  EXPECT_TRUE(Doc->OnNewDocument());
  EXPECT_TRUE(Doc->GetPathName().empty());
  EXPECT_FALSE(Doc->IsModified());
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ(gLayers->IsTransform, 0);
}

// The view's layout pictures were drawn from the document before, in every mode.
TEST_F(DocClose, ANewDocumentInMillingLetsTheViewsLayoutPicturesGo) {
  XOptions.Mode = MD_MILL;
  EXPECT_TRUE(Doc->OnNewDocument());
  // Closing the data in milling frees no layout pictures, as the table of modes above shows, but a
  // new document does so once.
  EXPECT_EQ(View2D.OverlayFrees, 1);
  XOptions.Mode = MD_ENGRAVE;
}

}  // namespace
