/*
 * Checks how a picture is turned into a grey BMP beside it before it is opened. The fixture
 * installs a fake converter that records its calls and hands over a picture chosen by the test, so
 * what is tested is the choice of target name, the questions and the refusals. On success the path
 * passed in is changed to the BMP; on failure it stays the source. A separate flag tells a
 * cancelled file dialog from other failures.
 */
#include "document/open/picture_to_bmp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/open/fake_grey_converter.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace {

// Holds a source photo.png and the name of its BMP twin, which does not exist until a test or the
// converter writes it. Members are built in order, and the converter registers itself as it is
// built.
class PictureToBmp : public ::testing::Test {
 protected:
  void SetUp() override {
    Source = Home.Path + "/photo.png";
    Twin = Home.Path + "/photo.bmp";
    ASSERT_TRUE(WriteText(Source, "png bytes"));
  }
  // The conversion rewrites its path argument, so path and flag are set afresh here and a test can
  // call this many times.
  bool Convert() {
    Path = Source;
    Cancelled = false;
    return ConvertPictureToBmp(Path, Cancelled);
  }

  TTempHome Home;
  TScriptedUi Ui;
  TFakeGreyConverter Converter;
  std::string Source, Twin, Path;
  bool Cancelled = false;
};

TEST_F(PictureToBmp, ABmpIsLeftAsItIs) {
  // None of these files exists, so the extension alone decides, in upper or lower case.
  for (const char* name : {"/a.bmp", "/b.BMP", "/c.Bmp"}) {
    std::string path = Home.Path + name;
    bool cancelled = false;
    EXPECT_TRUE(ConvertPictureToBmp(path, cancelled));
    EXPECT_EQ(path, Home.Path + name);
  }
  EXPECT_TRUE(Converter.Calls.empty());
}

TEST_F(PictureToBmp, AnotherPictureBecomesTheBmpBesideIt) {
  EXPECT_TRUE(Convert());
  EXPECT_EQ(Path, Twin);
  ASSERT_EQ(Converter.Calls.size(), 1u);
  EXPECT_EQ(Converter.Calls[0], std::make_pair(Source, Twin));
  EXPECT_TRUE(Ui.Shown().empty());
}

// The twin stays on disk through all rows, as the Yes row only replaces its content, so the
// question comes up each time.
TEST_F(PictureToBmp, AnExistingTwinIsAskedAbout) {
  ASSERT_TRUE(WriteText(Twin, "old"));
  const std::string other = Home.Path + "/other.bmp";
  struct Case {
    const char* what;
    int answer;
    std::string dialogChoice;  // empty: the dialog is cancelled
    bool result, cancelled;
    std::string target;  // empty: nothing converted
  } cases[] = {
      {"Yes replaces the twin", IDYES, "", true, false, Twin},
      {"No chooses another name", IDNO, other, true, false, other},
      {"No, then the dialog cancelled", IDNO, "", false, true, ""},
      {"Cancel stops without a message", IDCANCEL, "", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scripted UI for each row keeps Shown() down to that row's one box.
    TScriptedUi ui;
    Converter.Calls.clear();
    ui.Answer(c.answer);
    if (c.answer == IDNO) ui.ChooseFile(c.dialogChoice);
    EXPECT_EQ(Convert(), c.result);
    EXPECT_EQ(Cancelled, c.cancelled);
    const auto shown = ui.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "File \"" + Twin +
                                 "\" is already exists.\nPress \"Yes\" to save the same name, "
                                 "press \"No\" to assign new file name.");
    EXPECT_EQ(shown[0].Caption, "Warning");
    // The masks pick the button set and the default button out of the flags. The second button,
    // No, is the default, so pressing Enter does not overwrite the twin.
    EXPECT_EQ(shown[0].Flags & (MB_TYPEMASK | MB_DEFMASK), MB_YESNOCANCEL | MB_DEFBUTTON2);
    if (c.target.empty()) {
      EXPECT_TRUE(Converter.Calls.empty());
      EXPECT_EQ(Path, Source);
    } else {
      ASSERT_EQ(Converter.Calls.size(), 1u);
      EXPECT_EQ(Converter.Calls[0].second, c.target);
      EXPECT_EQ(Path, c.target);
    }
    if (c.answer == IDNO) {
      const auto dialogs = ui.FileDialogs();
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_TRUE(dialogs[0].Save);
      EXPECT_EQ(dialogs[0].DefaultExt, "bmp");
      EXPECT_EQ(dialogs[0].Filter, "Bitmap images (*.bmp)|*.bmp||");
    }
  }
}

// The first three rows are turned down by the check that the converter calls with the decoded
// picture, the last by the error id of a failed write. No row leaves a twin behind, so the
// overwrite question never mixes with the error box.
TEST_F(PictureToBmp, APictureThatIsNotGreyOrCannotBeReadIsRefused) {
  struct Case {
    const char* what;
    TDecodedPicture decoded;
    bool writeFails;
    std::string message;
  } cases[] = {
      {"unreadable", {true, 0, ""}, false, "Can't open image (layout) file"},
      {"unreadable for a reason",
       {true, 0, "the file ends before the picture does"},
       false,
       "Can't open image (layout) file;\n(the file ends before the picture does)"},
      {"not grey", {false, 0, ""}, false, "Palette must be grayscale"},
      {"cannot be written",
       {false, PICTURE_GREY_SPACE, ""},
       true,
       "The converted picture cannot be written: \"" + Twin + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedUi ui;
    Converter.Decoded = c.decoded;
    Converter.WriteFails = c.writeFails;
    ui.Answer(IDOK);
    EXPECT_FALSE(Convert());
    EXPECT_FALSE(Cancelled);
    EXPECT_EQ(Path, Source);
    const auto shown = ui.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, c.message);
    EXPECT_EQ(shown[0].Caption, "Error");
  }
}

// Writing to a link would change the file it points to, so a link is refused both as the default
// twin and as a name chosen in the dialog. The converter is never called, and the target keeps its
// text.
TEST_F(PictureToBmp, ALinkUnderTheBmpsNameIsRefusedAndNotWrittenThrough) {
  const std::string target = Home.Path + "/elsewhere.bmp";
  ASSERT_TRUE(WriteText(target, "kept"));
  std::filesystem::create_symlink(target, Twin);
  Ui.Answer(IDOK);
  EXPECT_FALSE(Convert());
  EXPECT_FALSE(Cancelled);
  // One box: the link is refused without first asking whether to replace it.
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "The file \"" + Twin + "\" is a symbolic link. The program does not write through it.");
  // A link chosen in the dialog after No is refused the same way.
  std::filesystem::remove(Twin);
  // A plain file now has the twin's name, so the question comes up and No leads to the dialog.
  ASSERT_TRUE(WriteText(Twin, "old"));
  const std::string link = Home.Path + "/link.bmp";
  std::filesystem::create_symlink(target, link);
  Ui.Answer(IDNO);
  Ui.ChooseFile(link);
  Ui.Answer(IDOK);
  EXPECT_FALSE(Convert());
  // The boxes add up over both halves: the first refusal, the question, the second refusal.
  ASSERT_EQ(Ui.Shown().size(), 3u);
  EXPECT_EQ(Ui.Shown()[2].Text,
            "The file \"" + link + "\" is a symbolic link. The program does not write through it.");
  EXPECT_TRUE(Converter.Calls.empty());
  EXPECT_EQ(ReadText(target), "kept");
}

// Stands outside the fixture, whose fake converter would register itself. The jpg is not created,
// and the message still names the missing conversion.
TEST(PictureToBmpAlone, WithoutAConverterThePictureIsRefusedWithAMessage) {
  TTempHome home;
  TScriptedUi ui;
  std::string path = home.Path + "/photo.jpg";
  bool cancelled = false;
  ui.Answer(IDOK);
  EXPECT_FALSE(ConvertPictureToBmp(path, cancelled));
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Pictures other than BMP cannot be converted in this version yet: \"" + path + "\"");
}

}  // namespace
