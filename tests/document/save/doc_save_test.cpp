/*
 * Drives the document's save paths from start to finish and checks what they leave behind: files
 * on disk, source paths of the layers, change masks, the recent list and the dialogs shown. A test
 * makes layers with pictures on disk, may give the table a layout path, scripts the user's answers
 * and then calls SaveFile(name, SaveAs, AsLayout) or a menu command. With a layout, the layers go
 * into files of their own beside it; without one, the picture itself is written. Answers have to
 * be scripted before the save, because the dialogs take them while it runs. A save that is
 * refused, cancelled or fails returns 0.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/files/data_folder.h"
#include "document/doc_test_env.h"
#include "document/save/save_name.h"
#include "document/seams/workpiece_services.h"
#include "support/file_contents.h"
#include "support/without_file_override.h"
#include "trace/workpiece/contour_save.h"
#include "trace/workpiece/eps_contour_reader.h"

namespace fs = std::filesystem;

namespace {

// Bits 31 and 30 of a layer mask have to survive a save, which clears only the bits of the layer
// slots.
constexpr uint32_t kKeptBits = 0xc0000000;

class DocSave : public TDocTest {};

// In milling mode the save has to give up before it looks at its arguments, so each pairing of the
// two flags is tried both with a name and without one. The masks are set beforehand so that a save
// that went ahead would have work to do and would clear ModifiedMask.
TEST_F(DocSave, MillingSavesNothingAndShowsNothing) {
  XOptions.Mode = MD_MILL;
  MakeSourcedLayer("a.bmp", 10);
  gLayers->ModifiedMask = gLayers->SaveMask = 1;
  const struct {
    bool SaveAs, AsLayout;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(Doc->SaveFile(HomeFile("m.kwl"), c.SaveAs, c.AsLayout), 0);
    EXPECT_EQ(Doc->SaveFile({}, c.SaveAs, c.AsLayout), 0);
  }
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Ui.FileDialogs().empty());
  EXPECT_TRUE(Ui.StatusTexts().empty());
  EXPECT_FALSE(fs::exists(HomeFile("m.kwl")));
  EXPECT_EQ(gLayers->ModifiedMask, 1u);
}

// One layer is marked in ModifiedMask and the other in SaveMask, yet Save As under a new name has
// to write both, since the new layout needs a file for each. Only the slot bits go from the two
// masks.
TEST_F(DocSave, LayoutSaveWritesEachLayerBesideTheLayoutAndClearsTheLayerBits) {
  TLayer& a = MakeSourcedLayer("photo.bmp", 10);
  TLayer& b = MakeSourcedLayer("plate.bmp", 200);
  MakeLayout(HomeFile("old.kwl"));
  gLayers->ModifiedMask = kKeptBits | (1u << a.Slot);
  gLayers->SaveMask = 0x40000000 | (1u << b.Slot);
  const std::string layout = HomeFile("job.kwl");
  Ui.ChooseFile(layout);
  ASSERT_EQ(Doc->SaveFile({}, true, false), 1);

  for (const TLayer* l : {&a, &b}) {
    // A member file is named after the layout and the layer's source: job.kwl and photo.bmp give
    // job__photo.bmp. The layer's SrcPath then moves to that file, while ImgPath still names the
    // picture it is compared with.
    const std::string member = HomeFile("job__" + std::string(l == &a ? "photo" : "plate") + ".bmp");
    EXPECT_EQ(ReadBytes(member), ReadBytes(l->ImgPath)) << member;
    EXPECT_EQ(l->SrcPath, member);
    EXPECT_EQ(l->IsNew, 0);
  }
  EXPECT_TRUE(fs::exists(layout));
  EXPECT_EQ(gLayers->LayoutPath, layout);
  EXPECT_EQ(gLayers->ModifiedMask, kKeptBits);
  EXPECT_EQ(gLayers->SaveMask, 0x40000000u);
  EXPECT_EQ(Doc->GetPathName(), layout);
  EXPECT_EQ(Doc->AskName, 0);
  EXPECT_EQ(NewestRecent(), layout);
  EXPECT_EQ(Ui.StatusText(), "Document is saved");
  EXPECT_TRUE(Ui.Shown().empty());
  // The sources the layers came from are the user's and stay as they were.
  EXPECT_EQ(ReadBytes(HomeFile("photo.bmp")), ReadBytes(a.ImgPath));
}

// No layer is marked for saving here, so the member file shows that the command writes layers
// regardless of SaveMask. The layout already has a path, which is why no file dialog may appear.
TEST_F(DocSave, SaveLayoutCommandSwitchesTheLayoutViewOnAndWritesEveryLayer) {
  TLayer& a = MakeSourcedLayer("photo.bmp", 10);
  MakeLayout(HomeFile("job.kwl"));
  Doc->OnSaveLayout();
  EXPECT_EQ(DocFrame.Asked, std::vector<std::string>{"layout view on"});
  EXPECT_EQ(a.SrcPath, HomeFile("job__photo.bmp"));
  EXPECT_TRUE(fs::exists(HomeFile("job.kwl")));
  EXPECT_TRUE(Ui.FileDialogs().empty());

  // A layout view that cannot be shown saves nothing.
  DocFrame.AllowLayoutView = false;
  // The first save left this file, so it has to go before its absence can prove that the second
  // save wrote nothing.
  fs::remove(HomeFile("job.kwl"));
  EXPECT_EQ(Doc->SaveFile({}, false, true), 0);
  EXPECT_FALSE(fs::exists(HomeFile("job.kwl")));
}

// The workpiece outline was read from a user's drawing. Saving the layout writes the outline held
// in memory to job.eps and points ContourPath there, so later saves no longer depend on the
// drawing, which must keep its text.
TEST_F(DocSave, AContourWorkpieceGoesBesideTheLayoutAsItsOwnEpsAndTheDrawingStays) {
  MakeSourcedLayer("photo.bmp", 10);
  MakeLayout(HomeFile("old.kwl"));
  const std::string drawing = HomeFile("drawing.eps");
  const std::string drawingText = "0 0 moveto\n30 0 lineto\n0 20 lineto\n";
  ASSERT_TRUE(WriteText(drawing, drawingText));
  Doc->Stone.Shape = STONE_CONTOUR;
  Doc->Stone.ContourPath = drawing;
  WorkpieceServices().SetStoneShape(Doc->Stone, true);
  // The three points of the drawing give four contour points. Checking this first makes sure that
  // there is an outline to save.
  ASSERT_EQ(Doc->StoneContour.size(), 4u);
  Ui.ChooseFile(HomeFile("job.kwl"));
  ASSERT_EQ(Doc->SaveFile({}, true, false), 1);

  EXPECT_EQ(Doc->Stone.ContourPath, HomeFile("job.eps"));
  EXPECT_TRUE(IsOwnContourFile(HomeFile("job.eps"), false));
  std::vector<Txy> back;
  int32_t w = 0, h = 0;
  // Reading the file back and comparing the points checks the written outline itself, not just
  // that a file with the right mark exists.
  ASSERT_TRUE(ReadEpsContour(HomeFile("job.eps"), back, w, h));
  EXPECT_EQ(back, Doc->StoneContour);
  EXPECT_EQ(ReadText(drawing), drawingText);
}

// Neither kind of layer has a picture of its own to write, but both are marked new and in
// SaveMask, so a save that skipped them altogether would leave IsNew set.
TEST_F(DocSave, RepeatPassAndPlaceholderAreNotWrittenButLoseTheirChangeMark) {
  for (uint32_t kind : {LF_RASTER | LF_REPEAT, LF_PLACEHOLDER}) {
    SCOPED_TRACE(kind);
    // Both rounds use the same file names, so the layer table and the recent list start empty each
    // time. The member file is removed at the end of a round for the same reason.
    ResetLayers();
    gRecentDocs.Clear();
    TLayer& base = MakeSourcedLayer("photo.bmp", 10);
    TLayer& other = gLayers->GetLyr(AddLayers(1, kind)[0]);
    if (kind & LF_REPEAT) other.LinkRepeatPass(base, nullptr);
    other.SrcPath = HomeFile("other.bmp");
    other.Name = "other";
    other.IsNew = 1;
    MakeLayout(HomeFile("job.kwl"));
    gLayers->SaveMask = 1u << other.Slot;
    ASSERT_EQ(Doc->SaveFile({}, false, true), 1);
    EXPECT_EQ(other.IsNew, 0);
    EXPECT_FALSE(fs::exists(HomeFile("job__other.bmp")));
    if (kind & LF_REPEAT) {
      // A repeat pass follows its base layer: once photo.bmp is saved as job__photo.bmp, the pass
      // names that file too. The placeholder has no base and keeps the path it had.
      EXPECT_EQ(other.SrcPath, HomeFile("job__photo.bmp"));
    } else {
      EXPECT_EQ(other.SrcPath, HomeFile("other.bmp"));
    }
    fs::remove(HomeFile("job__photo.bmp"));
  }
}

// A layer whose source already carries the job__ prefix is written in place. One from elsewhere
// gets a new member file, because writing to holiday.bmp would destroy the user's picture. The
// layer without a SaveMask bit is left alone although its picture differs from its file.
TEST_F(DocSave, PlainLayoutSaveWritesOnlyMarkedLayersAndNeverOverAForeignSource) {
  // Each picture differs from the file it came from, as after an edit.
  TLayer& own = MakeSourcedLayer("job__own.bmp", 10, 77);
  TLayer& foreign = MakeSourcedLayer("holiday.bmp", 20, 77);
  TLayer& unmarked = MakeSourcedLayer("job__same.bmp", 30, 77);
  MakeLayout(HomeFile("job.kwl"));
  gLayers->SaveMask = (1u << own.Slot) | (1u << foreign.Slot);
  // The source files are all filled with 77, so holiday.bmp and job__same.bmp start with equal
  // bytes and this one copy serves to check both.
  const auto original = ReadBytes(HomeFile("holiday.bmp"));
  ASSERT_EQ(Doc->SaveFile({}, false, false), 1);
  EXPECT_TRUE(Ui.FileDialogs().empty());
  EXPECT_EQ(ReadBytes(HomeFile("job__own.bmp")), ReadBytes(own.ImgPath));
  EXPECT_EQ(own.SrcPath, HomeFile("job__own.bmp"));
  EXPECT_EQ(ReadBytes(HomeFile("holiday.bmp")), original);
  EXPECT_EQ(foreign.SrcPath, HomeFile("job__holiday.bmp"));
  EXPECT_EQ(ReadBytes(foreign.SrcPath), ReadBytes(foreign.ImgPath));
  EXPECT_EQ(ReadBytes(HomeFile("job__same.bmp")), original);
  EXPECT_EQ(unmarked.SrcPath, HomeFile("job__same.bmp"));
}

// Both sources would become job__photo.bmp, since the folder is not part of the member name. The
// pictures are filled with 10 and 20, so if one layer overwrote the other, the byte comparison
// would fail.
TEST_F(DocSave, LayersOfOneNameGetFilesOfTheirOwn) {
  fs::create_directory(HomeFile("x"));
  TLayer& a = MakeSourcedLayer("photo.bmp", 10);
  TLayer& b = MakeSourcedLayer("x/photo.bmp", 20);
  MakeLayout(HomeFile("job.kwl"));
  ASSERT_EQ(Doc->SaveFile({}, false, true), 1);
  EXPECT_NE(a.SrcPath, b.SrcPath);
  EXPECT_EQ(ReadBytes(a.SrcPath), ReadBytes(a.ImgPath));
  EXPECT_EQ(ReadBytes(b.SrcPath), ReadBytes(b.ImgPath));
}

// A known layout path is not enough to save silently: while AskName is set, a plain Save puts the
// question with the current name filled in. A successful save clears AskName.
TEST_F(DocSave, AfterALayoutOpensSaveAsksTheNameAgainPrefilled) {
  MakeSourcedLayer("photo.bmp", 10);
  MakeLayout(HomeFile("job.kwl"));
  Doc->AskName = 1;  // as opening a layout leaves it
  Ui.ChooseFile(HomeFile("job.kwl"));
  Doc->OnFileSave();
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  const TFileDialogRequest req = Ui.FileDialogs()[0];
  EXPECT_TRUE(req.Save);
  EXPECT_EQ(req.FileName, HomeFile("job.kwl"));
  EXPECT_EQ(req.DefaultExt, "kwl");
  EXPECT_EQ(req.Filter, "Layout files (*.kwl)|*.kwl|All files (*.*)|*.*||");
  EXPECT_EQ(req.RefuseName, "untitled");
  EXPECT_EQ(Doc->AskName, 0);
  // Saved once, the next Save keeps the name without asking.
  Doc->OnFileSave();
  EXPECT_EQ(Ui.FileDialogs().size(), 1u);
}

TEST_F(DocSave, CancelledNameQuestionSavesNothing) {
  MakeSourcedLayer("photo.bmp", 10);
  MakeLayout(HomeFile("job.kwl"));
  gLayers->ModifiedMask = 1;
  // An empty choice stands for Cancel in the scripted file dialog.
  Ui.ChooseFile("");
  EXPECT_EQ(Doc->SaveFile({}, true, false), 0);
  EXPECT_FALSE(fs::exists(HomeFile("job.kwl")));
  EXPECT_EQ(gLayers->ModifiedMask, 1u);
  EXPECT_TRUE(Ui.StatusTexts().empty());
}

// The name is passed in, so the only dialog is the error message. Since the write fails, the
// document must go on as if no save had been tried: the old layout path, the modified bit, the
// empty document path and the recent list all stay.
TEST_F(DocSave, FailedLayoutWriteShows277WithTheNameAndReasonAndLeavesTheOldFile) {
  MakeSourcedLayer("photo.bmp", 10);
  const std::string layout = HomeFile("job.kwl");
  WriteBytes(layout, {1, 2, 3});
  ASSERT_EQ(chmod(layout.c_str(), S_IRUSR), 0);
  MakeLayout(HomeFile("old.kwl"));
  gLayers->ModifiedMask = 1;
  gLayers->SaveMask = 0;
  Ui.Answer(IDOK);
  // Root may write to a file whatever its mode says, so the save has to run without that right for
  // the chmod to make it fail.
  ASSERT_TRUE(RunWithoutFileOverride([&] { EXPECT_EQ(Doc->SaveFile(layout, false, false), 0); }));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Error writing layout file\n\nThe file \"" + layout +
                                    "\" cannot be written: Permission denied.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  EXPECT_EQ(ReadBytes(layout), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(gLayers->LayoutPath, HomeFile("old.kwl"));
  EXPECT_EQ(gLayers->ModifiedMask, 1u);
  EXPECT_TRUE(Doc->GetPathName().empty());
  EXPECT_TRUE(NewestRecent().empty());
  EXPECT_TRUE(Ui.StatusTexts().empty());
}

// Without a layout, Save As writes the one picture to the chosen name. The workpiece and the layer
// position of (160, 320) are copied into the Saved fields as the state on disk, and a work layout
// is kept for the recent entry.
TEST_F(DocSave, PictureSaveAsWritesTheLayerAndKeepsTheWorkpieceAsSaved) {
  TLayer& l = MakeSourcedLayer("photo.bmp", 10);
  l.X = 160;
  l.Y = 320;
  Doc->Stone.Width = 3200000;
  gLayers->ModifiedMask = kKeptBits | (1u << l.Slot);
  Ui.ChooseFile(HomeFile("copy.bmp"));
  ASSERT_EQ(Doc->SaveFile({}, true, false), 1);
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_EQ(Ui.FileDialogs()[0].DefaultExt, "bmp");
  EXPECT_EQ(Ui.FileDialogs()[0].FileName, HomeFile("photo.bmp"));
  EXPECT_EQ(ReadBytes(HomeFile("copy.bmp")), ReadBytes(l.ImgPath));
  EXPECT_EQ(l.SrcPath, HomeFile("copy.bmp"));
  EXPECT_EQ(NewestRecent(), HomeFile("copy.bmp"));
  EXPECT_TRUE(fs::exists(gRecentDocs.GetWorkLayoutPath(1)));
  EXPECT_EQ(Doc->SavedStone, Doc->Stone);
  EXPECT_EQ(Doc->SavedLyrX, 160);
  EXPECT_EQ(Doc->SavedLyrY, 320);
  EXPECT_EQ(gLayers->ModifiedMask, kKeptBits);
  EXPECT_EQ(Doc->GetPathName(), HomeFile("copy.bmp"));
}

// Both paths count as untitled, whatever the case of the letters, and so ask for a name. Only the
// one in the program's data folder is a temporary file that may be deleted; a file of that name in
// the user's folder is the user's own.
TEST_F(DocSave, UntitledPictureOfTheProgramIsDeletedOnceSavedButAUsersIsKept) {
  const struct {
    std::string Source;
    bool Deleted;
  } cases[] = {{GetDataPath("untitled.bmp"), true}, {HomeFile("Untitled.bmp"), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    ResetLayers();
    TScriptedUi ui;
    TLayer& l = MakeUniformLayer(4, 3, 50);
    ASSERT_TRUE(WriteUniformPicture(c.Source, 4, 3, 50));
    l.SrcPath = c.Source;
    // With AskName at 0 and SaveAs false, the untitled source is the only reason left for the
    // question.
    Doc->AskName = 0;
    ui.ChooseFile(HomeFile("mine.bmp"));
    ASSERT_EQ(Doc->SaveFile({}, false, false), 1);
    ASSERT_EQ(ui.FileDialogs().size(), 1u) << "an untitled picture always asks for a name";
    EXPECT_TRUE(ui.FileDialogs()[0].FileName.empty());
    EXPECT_EQ(fs::exists(c.Source), !c.Deleted);
    EXPECT_TRUE(Doc->TempLayoutFile.Get().empty());
    fs::remove(HomeFile("mine.bmp"));
    fs::remove(c.Source);
  }
}

// A refused name brings the warning and then the dialog again, so each round scripts a bad name,
// the OK and a good name in that order. Folder and extension are dropped before the comparison,
// and what is left has to match as a whole: untitled2 and a folder called untitled are fine.
TEST_F(DocSave, UntitledIsRefusedInAnyCaseFolderAndExtension) {
  const std::string typed[] = {"untitled.bmp", "UNTITLED.kwl", "/tmp/x/Untitled", "untitled.tar"};
  for (const std::string& bad : typed) {
    SCOPED_TRACE(bad);
    TScriptedUi ui;
    ui.ChooseFile(bad);
    ui.Answer(IDOK);
    ui.ChooseFile(HomeFile("fine.bmp"));
    std::string name = HomeFile("photo.bmp");
    ASSERT_EQ(AskSaveFileName(SAVE_PICTURE, name), 1);
    EXPECT_EQ(name, HomeFile("fine.bmp"));
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text,
              "\"untitled\" is internal name. Please give another name to your file. ");
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  }
  TFileDialogRequest req;
  req.RefuseName = "untitled";
  for (const char* fine : {"untitled2.bmp", "my_untitled.bmp", "/untitled/photo.bmp", ""})
    EXPECT_FALSE(IsRefusedFileName(req, fine)) << fine;
  // A request with no RefuseName refuses nothing.
  EXPECT_FALSE(IsRefusedFileName(TFileDialogRequest(), "untitled.bmp"));
}

// The name is passed by reference, so on Cancel the caller's string must come back unchanged.
TEST_F(DocSave, CancelledSaveNameQuestionKeepsTheName) {
  Ui.ChooseFile("");
  std::string name = HomeFile("photo.bmp");
  EXPECT_EQ(AskSaveFileName(SAVE_VECTOR, name), 0);
  EXPECT_EQ(name, HomeFile("photo.bmp"));
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_EQ(Ui.FileDialogs()[0].DefaultExt, "kvx");
  EXPECT_EQ(Ui.FileDialogs()[0].Filter, "Vectors (*.kvx)|*.kvx||");
}

// The answer is 0 before any question is put, even for Save As, because there is nothing to write.
TEST_F(DocSave, WithoutAReliefReliefScanningSavesNothing) {
  XOptions.Mode = MD_SURF;
  EXPECT_EQ(Doc->SaveFile({}, true, false), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Ui.FileDialogs().empty());
}

// The frame is asked to settle a pending scaling before the save. When that is declined, the
// layout must not be written with a half-decided size.
TEST_F(DocSave, RefusedPendingTransformSavesNothing) {
  MakeSourcedLayer("photo.bmp", 10);
  MakeLayout(HomeFile("job.kwl"));
  DocFrame.TransformAgrees = false;
  EXPECT_EQ(Doc->SaveFile({}, false, true), 0);
  EXPECT_FALSE(fs::exists(HomeFile("job.kwl")));
}

}  // namespace
