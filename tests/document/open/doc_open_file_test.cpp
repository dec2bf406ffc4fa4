// Opening single files: the questions before anything changes, the file dialog, the checks of
// the file and the disk, and the work mode and kind the extension chooses.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/files/file_info.h"
#include "document/open/doc_open_test_env.h"
#include "document/seams/toolpath_services.h"
#include "document/unstoppable_trace.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vector_path.h"

namespace {

using DocOpenFile = TDocOpenTest;

// A picture file of the size in bytes: a sound 4 x 4 picture cut or padded.
void WriteSizedFile(const std::string& path, size_t size) {
  // The content is zeros throughout; what the caller controls is the length.
  std::vector<uint8_t> bytes(size, 0);
  ASSERT_TRUE(WriteBytes(path, bytes));
}

TEST_F(DocOpenFile, APictureBecomesTheDocumentAndTheNewestRecentEntry) {
  OpenBefore();
  Doc.Stone.Width = 1600000;
  ASSERT_TRUE(WriteUniformPicture(HomeFile("photo.bmp"), 8, 6, 90));
  EXPECT_NE(0, Doc.OpenFile(HomeFile("photo.bmp"), 2));
  EXPECT_EQ(HomeFile("photo.bmp"), Doc.GetPathName());
  EXPECT_EQ(std::vector<std::string>{HomeFile("photo.bmp")}, Sources());
  EXPECT_EQ(MD_ENGRAVE, XOptions.Mode);
  // The document it replaced was recorded as it closed; the picture is the newest entry.
  const int newest = gRecentDocs.GetHighestUsed();
  // GetHighestUsed gives -1 for an empty list, which the cast below would turn into a huge index,
  // so the test has to stop here.
  ASSERT_GE(newest, 0);
  const TRecentDoc& entry = gRecentDocs.Entries[static_cast<size_t>(newest)];
  EXPECT_EQ(HomeFile("photo.bmp"), entry.Path);
  ASSERT_GT(entry.Number, 0);
  EXPECT_TRUE(FileExists(gRecentDocs.GetWorkLayoutPath(entry.Number)));
  // The workpiece as opened is the saved one, and so is the layer's place.
  EXPECT_EQ(Doc.Stone, Doc.SavedStone);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DocOpenFile, CancelInTheDialogChangesNothing) {
  OpenBefore();
  // An empty choice stands for Cancel. The dialog appears because OpenFile is given an empty path.
  Ui.ChooseFile("");
  EXPECT_EQ(0, Doc.OpenFile("", OPEN_ASK_SAVE | 2));
  ASSERT_EQ(1u, Ui.FileDialogs().size());
  EXPECT_EQ(LoadStr(303), Ui.FileDialogs()[0].Filter);
  ExpectBeforeStays();
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(-1, gRecentDocs.GetHighestUsed());
}

TEST_F(DocOpenFile, ARefusedScalingStopsBeforeTheDialog) {
  OpenBefore();
  // The frame refuses before a file is asked for, so neither a dialog nor a change to the document
  // may follow.
  DocFrame.TransformRefused = true;
  EXPECT_EQ(0, Doc.OpenFile("", OPEN_ASK_SAVE | 2));
  EXPECT_TRUE(Ui.FileDialogs().empty());
  ExpectBeforeStays();
}

TEST_F(DocOpenFile, TheChosenFileOpensFromTheDialog) {
  ASSERT_TRUE(WriteUniformPicture(HomeFile("chosen.bmp"), 4, 4, 10));
  Ui.ChooseFile(HomeFile("chosen.bmp"));
  EXPECT_NE(0, Doc.OpenFile("", OPEN_ASK_SAVE | 2));
  EXPECT_EQ(HomeFile("chosen.bmp"), Doc.GetPathName());
}

TEST_F(DocOpenFile, AFileShortOfABmpHeaderIsRefusedWith442) {
  OpenBefore();
  WriteSizedFile(HomeFile("short.bmp"), 1077);
  Ui.Answer(IDOK);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("short.bmp"), 2));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ(LoadStr(442), Ui.Shown()[0].Text);
  EXPECT_EQ("Image error", Ui.Shown()[0].Caption);
  // The failed open leaves a new empty document.
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ("", Doc.GetPathName());
  // The replaced document may have been recorded as it closed, so the list need not be empty; it
  // just must not hold the refused file.
  for (const TRecentDoc& e : gRecentDocs.Entries) EXPECT_NE(HomeFile("short.bmp"), e.Path);
}

TEST_F(DocOpenFile, AFileNeedingMoreSpaceThanTheDiskHasGives876UnlessAResumeIsUnderWay) {
  ASSERT_TRUE(WriteUniformPicture(HomeFile("photo.bmp"), 4, 4, 10));
  const int64_t length = GetFileSize64(HomeFile("photo.bmp"));
  ASSERT_GT(length, 0);
  // The picture is tiny, so the fixed minimum of 32 MB decides: 32 is enough and 31 is not. With
  // either resume flag set, even 0 MB free does not stop the open.
  const struct {
    uint64_t freeMb;
    uint32_t resume;
    bool opens;
  } cases[] = {
      {32, 0, true}, {31, 0, false}, {0, 0, false}, {0, RESUME_SAVE_EXIT, true},
      {0, RESUME_CONTINUE, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.freeMb) + " MB, resume " + std::to_string(c.resume));
    // A UI for each case starts with no messages and no leftover answers, so the counts below hold
    // for that case alone.
    TScriptedUi ui;
    std::string asked;
    SetOpenDiskFreeQuery([&](const std::string& path) {
      asked = path;
      return c.freeMb;
    });
    Resume.Flags = c.resume;
    if (!c.opens) ui.Answer(IDOK);
    EXPECT_EQ(c.opens, Doc.OpenFile(HomeFile("photo.bmp"), 2) != 0);
    if (c.opens) {
      EXPECT_TRUE(ui.Shown().empty());
    } else {
      ASSERT_EQ(1u, ui.Shown().size());
      EXPECT_EQ("Disk full. Erase unused documents first and then try again.", ui.Shown()[0].Text);
      EXPECT_EQ("Image error", ui.Shown()[0].Caption);
      // The space is asked for on the disk of the data folder, not where the picture lies.
      EXPECT_EQ(GetDataPath(""), asked);
    }
  }
}

TEST_F(DocOpenFile, AFileThatCannotBeOpenedGivesTheMessageOfItsMode) {
  // A folder with a file's extension has attributes that can be read but cannot be opened as a
  // file. That gets past the check behind message 355 and reaches the message that depends on the
  // work mode.
  ASSERT_EQ(0, mkdir(HomeFile("folder.bmp").c_str(), 0755));
  ASSERT_EQ(0, mkdir(HomeFile("folder.nc").c_str(), 0755));
  const struct {
    const char* name;
    int message;
  } cases[] = {
      {"gone.bmp", 355},    // no attributes to read
      {"gone.nc", 355},
      {"folder.bmp", 834},  // no file to open: engraving
      {"folder.nc", 509},   // milling
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScriptedUi ui;
    // Set again for each case, because a .bmp switches to engraving and a .nc opened from there
    // would stay in engraving instead of choosing milling.
    XOptions.Mode = MD_SURF;  // a path file then opens in milling
    ui.Answer(IDOK);
    EXPECT_EQ(0, Doc.OpenFile(HomeFile(c.name), 2));
    ASSERT_EQ(1u, ui.Shown().size());
    EXPECT_EQ(LoadStr(c.message), ui.Shown()[0].Text);
    EXPECT_EQ("Image error", ui.Shown()[0].Caption);
  }
}

TEST_F(DocOpenFile, AWriteProtectedPictureOpensAndStaysWriteProtected) {
  const std::string path = HomeFile("locked.bmp");
  ASSERT_TRUE(WriteUniformPicture(path, 4, 4, 10));
  // Read permission alone is left, so the open can succeed just if it needs no write access to the
  // picture.
  ASSERT_EQ(0, chmod(path.c_str(), S_IRUSR | S_IRGRP));
  EXPECT_NE(0, Doc.OpenFile(path, 2));
  EXPECT_EQ(path, Doc.GetPathName());
  struct stat st {};
  ASSERT_EQ(0, stat(path.c_str(), &st));
  EXPECT_EQ(0u, st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
  EXPECT_TRUE(Ui.Shown().empty());
}

// The core's import draws the program into "<name>.kvx" beside it, which the layer takes.
TEST_F(DocOpenFile, ATapFileInEngravingIsImportedIntoAVectorLayer) {
  OpenBefore();
  ASSERT_TRUE(WriteText(HomeFile("path.tap"), "G0 X1 Y1\nG1 X5 Y1\nG1 X5 Y4\n"));
  EXPECT_NE(0, Doc.OpenFile(HomeFile("path.tap"), 2));
  EXPECT_EQ(MD_ENGRAVE, XOptions.Mode);
  EXPECT_TRUE(Ui.Shown().empty());
  ASSERT_EQ(1, gLayers->Count);
  // Order gives the slot at a position, and GetLyr takes the slot, so the two numbers must not be
  // mixed up.
  const TLayer& l = gLayers->GetLyr(gLayers->Order[0]);
  EXPECT_TRUE(l.IsVector());
  EXPECT_EQ(HomeFile("path.kvx"), l.SrcPath);
  ASSERT_TRUE(l.VecPath);
  // Points are in micrometres from the drawing's top left corner along X and from its first point
  // along Y, with Y turned over: the program's (1,1), (5,1), (5,4) mm become (0,0), (4000,0),
  // (4000,-3000).
  const std::vector<TPointF> want = {{0, 0}, {4000, 0}, {4000, -3000}};
  EXPECT_EQ(want, l.VecPath->points);
  // The workpiece zero is the program's: 1 mm left of the drawing and 4 mm below its top.
  EXPECT_EQ(-16000, Doc.Stone.ZeroX);
  EXPECT_EQ(64000, Doc.Stone.ZeroY);
}

TEST_F(DocOpenFile, ATapFileInEngravingOpensAsTheVectorLayerItWasConvertedTo) {
  // This object answers the import in place of the core: it records the path it was asked for and
  // hands back the file and origin set here. The test thus covers what opening does with a result,
  // not the conversion.
  TOpenVecImport import;
  import.Converted = HomeFile("path.kvx");
  import.OrgX = 16000;
  import.OrgY = -32000;
  TVecPath drawing;
  drawing.points = {{0, 0}, {5, 0}, {5, 5}};
  drawing.types = {0, 1, 1};
  // The layer is loaded from the converted file, so that file must exist before the open.
  ASSERT_NE(0, SaveVecPath(&drawing, import.Converted));
  ASSERT_TRUE(WriteText(HomeFile("path.tap"), "G0 X1 Y1\n"));
  EXPECT_NE(0, Doc.OpenFile(HomeFile("path.tap"), 2));
  EXPECT_EQ(std::vector<std::string>{HomeFile("path.tap")}, import.Imported);
  EXPECT_EQ(MD_ENGRAVE, XOptions.Mode);
  ASSERT_EQ(1, gLayers->Count);
  const TLayer& l = gLayers->GetLyr(gLayers->Order[0]);
  EXPECT_TRUE(l.IsVector());
  EXPECT_EQ(import.Converted, l.SrcPath);
  EXPECT_TRUE(l.Flags & LF_CONVERTED);
  // The document takes the path of the converted file, not that of the .tap the user opened.
  EXPECT_EQ(import.Converted, Doc.GetPathName());
  EXPECT_EQ(0, Doc.Stone.ZeroKind);
  EXPECT_EQ(16000, Doc.Stone.ZeroX);
  EXPECT_EQ(-32000, Doc.Stone.ZeroY);
}

TEST_F(DocOpenFile, ZMovesWithXYMovesAskBeforeTheVectorLayerOpens) {
  TOpenVecImport import;
  import.Converted = HomeFile("path.kvx");
  import.ZWithXy = 3;
  ASSERT_TRUE(WriteText(HomeFile("path.tap"), "G1 X1 Z1\n"));
  // No converted file is written in this test, since the answer No has to end the open before a
  // layer would load from it.
  Ui.Answer(IDNO);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("path.tap"), 2));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ(LoadStr(573), Ui.Shown()[0].Text);
  EXPECT_FALSE(gLayers->HasLayers());
}

// The toolpath model reads it as the milling document; a file it refuses shows its message and
// the toolpath loaded before stays.
TEST_F(DocOpenFile, ATapFileOutsideEngravingChoosesMillingAndIsRead) {
  // Both starting modes end in milling. The mode is set again in each round because the open
  // before has already changed it.
  for (const int mode : {MD_SURF, MD_MILL}) {
    SCOPED_TRACE(mode);
    TScriptedUi ui;
    XOptions.Mode = mode;
    ASSERT_TRUE(WriteText(HomeFile("path.tap"), "G0 X1 Y1\n"));
    EXPECT_EQ(1, Doc.OpenFile(HomeFile("path.tap"), 2));
    EXPECT_EQ(MD_MILL, XOptions.Mode);
    EXPECT_EQ(1, ToolpathServices().GetToolpathLineCount());
    EXPECT_TRUE(ui.Shown().empty());
  }
  TScriptedUi ui;
  ASSERT_TRUE(WriteText(HomeFile("bad.tap"), "g1 X1\n"));
  ui.Answer(IDOK);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("bad.tap"), 2));
  ASSERT_EQ(1u, ui.Shown().size());
  EXPECT_NE(std::string::npos, ui.Shown()[0].Text.find("Code 5"));
  EXPECT_EQ(MD_MILL, XOptions.Mode);
  EXPECT_EQ(1, ToolpathServices().GetToolpathLineCount());
  // The path still names the good file, so the document and the toolpath that stayed loaded agree.
  EXPECT_EQ(HomeFile("path.tap"), Doc.GetPathName());
  // With none loaded before, the refused file leaves none.
  Doc.OnNewDocument();
  ui.Answer(IDOK);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("bad.tap"), 2));
  // The same UI still holds the message of the first refusal, so this is one new message and not
  // two.
  EXPECT_EQ(2u, ui.Shown().size());
  EXPECT_EQ(0, ToolpathServices().GetToolpathCmdCount());
}

TEST_F(DocOpenFile, AReliefFileChoosesReliefScanningAndABadOneIsRefused) {
  // Without the relief's services installed no relief opens; the user is told why.
  ASSERT_TRUE(WriteText(HomeFile("scan.kws"), "relief"));
  Ui.Answer(IDOK);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("scan.kws"), 2));
  // The extension has switched the mode even though the load then failed.
  EXPECT_EQ(MD_SURF, XOptions.Mode);
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("Can't load surface scan data file", Ui.Shown()[0].Text);
}

TEST_F(DocOpenFile, ATruncatedPhotoshopFileIsAReadErrorAndMakesNoLayout) {
  // The four letters are the signature that starts a Photoshop file, with the rest of its header
  // cut off.
  ASSERT_TRUE(WriteText(HomeFile("layers.psd"), "8BPS"));
  Ui.Answer(IDOK);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("layers.psd"), 2));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("Error reading PSD file", Ui.Shown()[0].Text);
  EXPECT_EQ("Error", Ui.Shown()[0].Caption);
  EXPECT_FALSE(FileExists(HomeFile("layers.kwl")));
}

TEST_F(DocOpenFile, AFileOnRemovableMediaAsksFirstAndNoLeavesTheDocument) {
  OpenBefore();
  Ui.Answer(IDNO);
  // No picture is created at this path, yet the one message is the question and not one about a
  // missing file, so the question comes before the file is looked at.
  EXPECT_EQ(0, Doc.OpenFile("/media/stick/photo.bmp", 2));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ(LoadStr(962), Ui.Shown()[0].Text);
  // The second button, No, is the default, so pressing Enter keeps the document.
  EXPECT_EQ(MB_DEFBUTTON2, Ui.Shown()[0].Flags & MB_DEFMASK);
  ExpectBeforeStays();
}

}  // namespace

namespace {

TEST_F(DocOpenFile, ATraceBuildThatCannotBeStoppedKeepsTheDocument) {
  OpenBefore();
  ASSERT_TRUE(WriteUniformPicture(HomeFile("photo.bmp"), 8, 6, 90));
  // While this object lives, a trace build refuses to stop. The open asks it once and gives up
  // before the document or the recent list changes.
  TUnstoppableTrace trace;
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("photo.bmp"), 2));
  EXPECT_EQ(trace.Stops, 1);
  EXPECT_EQ(trace.Ends, 0);
  ExpectBeforeStays();
  EXPECT_EQ(-1, gRecentDocs.GetHighestUsed());
}

}  // namespace
