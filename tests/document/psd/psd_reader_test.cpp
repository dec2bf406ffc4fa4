/*
 * Builds small grayscale Photoshop files in memory, runs them through TPsdLayout and checks the
 * returned code, the layer table and the BMP files left in a temporary folder. The fixture's Read
 * is the usual path: it saves the written bytes as picture.psd and calls ReadQuiet on the
 * fixture's Layout. The table then tells what was recognised, skipped or cropped, and ReadBmpBack
 * tells which pixels reached the disk. FilesIn lists the whole folder, so an exact comparison also
 * catches a leftover temporary file.
 */
#include <gtest/gtest.h>

#include "common/files/file_info.h"
#include "common/frame/ui_services.h"
#include "document/psd/psd_layout.h"
#include "document/psd/psd_test_files.h"
#include "support/scripted_ui.h"

namespace {

constexpr int kRampW = 8, kRampH = 6;

// A ramp with no black pixel, so that no margin is cut.
std::vector<uint8_t> Ramp(int w = kRampW, int h = kRampH) {
  // Values run from 10 at (0, 0) to 10 + 140 + 5 = 155 at (7, 5). At the default size no two
  // pixels are equal, so a picture shifted by a row or a column fails the comparison. A much
  // larger size would wrap at 256 and lose this.
  return PsdPicture(w, h, [](int x, int y) { return static_cast<uint8_t>(10 + x * 20 + y); });
}

// The 40 x 30 size and the 254 dpi are relied on by the tests: the first checks them as read back,
// and the truncation test computes the length of the merged picture from them.
TPsdWriterFile GreyFile(std::vector<TPsdWriterLayer> layers) {
  TPsdWriterFile f;
  f.Width = 40;
  f.Height = 30;
  f.Resolution = 254;
  f.Layers = std::move(layers);
  return f;
}

class PsdReader : public ::testing::Test {
 protected:
  // A second call in one test overwrites picture.psd but leaves the BMP files of the first call in
  // the folder. The layout name becomes the prefix of the layer names, as in "Garden__Sky".
  int Read(const TPsdWriterFile& f, const std::string& layout = "Garden", bool update = false) {
    const std::string bytes = PsdBytes(f);
    WriteBytes(Psd, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return Layout.ReadQuiet(Psd, layout, Dir.Path, update);
  }
  // Skipped layers stay in Layout.Layers but are left out here, so a position in this list is not
  // an index into the table.
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const TPsdLayer& l : Layout.Layers)
      if (!l.Skip && !l.Name.empty()) n.push_back(l.Name);
    return n;
  }

  // Psd is initialised from Dir, so Dir has to stay declared before it.
  TTempFolder Dir;
  const std::string Psd = Dir.File("picture.psd");
  TPsdLayout Layout;
};

TEST_F(PsdReader, WritesEachVisibleLayerWhereItLies) {
  TPsdWriterLayer hidden = PsdLayer("Hidden", 0, 0, kRampW, Ramp());
  // The value 2 in the layer's flags marks it as hidden.
  hidden.Flags = 2;
  ASSERT_EQ(Read(GreyFile({PsdLayer("Sky", 3, 4, kRampW, Ramp()), hidden})), PSD_OK);
  EXPECT_EQ(Layout.Width, 40);
  EXPECT_EQ(Layout.Height, 30);
  EXPECT_DOUBLE_EQ(Layout.ResolutionY, 254);
  EXPECT_EQ(Names(), std::vector<std::string>{"Garden__Sky"});
  const TPsdLayer& sky = Layout.Layers[0];
  EXPECT_EQ(sky.Rect.Left, 3);
  EXPECT_EQ(sky.Rect.Top, 4);
  // Right and bottom are exclusive: a layer 8 wide at 3 covers columns 3 to 10 and ends at 11.
  EXPECT_EQ(sky.Rect.Right, 3 + kRampW);
  EXPECT_EQ(sky.Rect.Bottom, 4 + kRampH);
  TBmpBack bmp;
  ASSERT_TRUE(ReadBmpBack(Dir.File("Garden__Sky.bmp"), bmp));
  ASSERT_EQ(bmp.Width, kRampW);
  ASSERT_EQ(bmp.Height, kRampH);
  EXPECT_EQ(bmp.Pixels, Ramp());
  EXPECT_EQ(bmp.PixelsPerMetre, 10000);  // 254 dpi: 0.1 mm pixels
  EXPECT_EQ(FilesIn(Dir.Path), (std::vector<std::string>{"Garden__Sky.bmp", "picture.psd"}));
}

TEST_F(PsdReader, RawRowsReadAsPackBitsDo) {
  TPsdWriterLayer l = PsdLayer("Raw", 0, 0, kRampW, Ramp());
  // Compression 0 stores the rows as they are, without the PackBits coding.
  l.Channels[0].Compression = 0;
  ASSERT_EQ(Read(GreyFile({l})), PSD_OK);
  TBmpBack bmp;
  ASSERT_TRUE(ReadBmpBack(Dir.File("Garden__Raw.bmp"), bmp));
  EXPECT_EQ(bmp.Pixels, Ramp());
}

TEST_F(PsdReader, NamesAreCleanedPrefixedAndMadeUnique) {
  // "Sky" and "sky" differ only in case and still count as the same name. The numbers run on
  // through the file: 1 goes to "sky", 2 to the unnamed layer and 3 to "ab".
  ASSERT_EQ(
      Read(GreyFile({PsdLayer("Sky", 0, 0, kRampW, Ramp()), PsdLayer("sky", 0, 0, kRampW, Ramp()),
                     PsdLayer("_top_", 0, 0, kRampW, Ramp()), PsdLayer("", 0, 0, kRampW, Ramp()),
                     PsdLayer("a.b", 0, 0, kRampW, Ramp()), PsdLayer("ab", 0, 0, kRampW, Ramp())})),
      PSD_OK);
  // "a.b" and "ab" would share one file: the second is made unique too.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Garden__Sky", "Garden__sky-1", "Garden__top",
                                               "Layer 002", "Garden__a.b", "Garden__ab-3"}));
  // The dot of "a.b" stays in the layer's name but is dropped from its file name, which is why
  // "ab" collides with it. The order is by byte value, so "ab-3.bmp" comes before "ab.bmp".
  EXPECT_EQ(FilesIn(Dir.Path),
            (std::vector<std::string>{"Garden__Sky.bmp", "Garden__ab-3.bmp", "Garden__ab.bmp",
                                      "Garden__sky-1.bmp", "Garden__top.bmp", "Layer 002.bmp",
                                      "picture.psd"}));
}

TEST_F(PsdReader, UnnamedFirstLayerIsLayer001) {
  ASSERT_EQ(Read(GreyFile({PsdLayer("", 0, 0, kRampW, Ramp())})), PSD_OK);
  EXPECT_EQ(Names(), std::vector<std::string>{"Layer 001"});
  EXPECT_TRUE(FileExists(Dir.File("Layer 001.bmp")));
}

TEST_F(PsdReader, CyrillicNamesBecomeUtf8) {
  // "Небо" in Windows-1251.
  ASSERT_EQ(Read(GreyFile({PsdLayer("\xCD\xE5\xE1\xEE", 0, 0, kRampW, Ramp())})), PSD_OK);
  EXPECT_EQ(Names(), std::vector<std::string>{"Garden__Небо"});
  EXPECT_TRUE(FileExists(Dir.File("Garden__Небо.bmp")));
}

TEST_F(PsdReader, BlackMarginsAreCutAndTheRectangleFollows) {
  // Only columns 2 to 4 and rows 1 to 3 are not black, with the values 102 to 104 from left to
  // right.
  const auto framed = PsdPicture(kRampW, kRampH, [](int x, int y) {
    return static_cast<uint8_t>(x >= 2 && x < 5 && y >= 1 && y < 4 ? 100 + x : 0);
  });
  ASSERT_EQ(Read(GreyFile({PsdLayer("Framed", 10, 20, kRampW, framed)})), PSD_OK);
  const TPsdLayer& l = Layout.Layers[0];
  EXPECT_EQ(l.Crop.Left, 2);
  EXPECT_EQ(l.Crop.Top, 1);
  // The rectangle is the layer's place plus the cut margin: 10 + 2 = 12 and 20 + 1 = 21, and the 3
  // x 3 remainder ends at 15 and 24.
  EXPECT_EQ(l.Rect.Left, 12);
  EXPECT_EQ(l.Rect.Top, 21);
  EXPECT_EQ(l.Rect.Right, 15);
  EXPECT_EQ(l.Rect.Bottom, 24);
  TBmpBack bmp;
  ASSERT_TRUE(ReadBmpBack(Dir.File("Garden__Framed.bmp"), bmp));
  ASSERT_EQ(bmp.Width, 3);
  ASSERT_EQ(bmp.Height, 3);
  EXPECT_EQ(bmp.At(0, 0), 102);
  EXPECT_EQ(bmp.At(2, 2), 104);
  EXPECT_EQ(FilesIn(Dir.Path), (std::vector<std::string>{"Garden__Framed.bmp", "picture.psd"}));
}

TEST_F(PsdReader, BlackLayerIsDroppedAndWhiteOneKept) {
  TPsdWriterLayer black = PsdLayer("Black", 0, 0, kRampW, Ramp());
  // The ramp itself has no black pixel. It is the zero alpha that turns the whole picture black
  // and so gets the layer dropped.
  black.Channels.push_back(PsdFlat(PSD_CHANNEL_ALPHA, kRampW, 0));  // all transparent
  const std::vector<uint8_t> white(kRampW * kRampH, 255);
  ASSERT_EQ(Read(GreyFile({black, PsdLayer("White", 0, 0, kRampW, white)})), PSD_OK);
  EXPECT_EQ(Names(), std::vector<std::string>{"Garden__White"});
  // A dropped layer keeps its entry in the table, marked Skip, so the indices of the layers after
  // it do not change.
  EXPECT_TRUE(Layout.Layers[0].Skip);
  EXPECT_EQ(FilesIn(Dir.Path), (std::vector<std::string>{"Garden__White.bmp", "picture.psd"}));
}

TEST_F(PsdReader, ContourIsWhiteWithTheDrawingBlack) {
  // The layer's own pixels are all black, so the drawing can come only from the alpha channel:
  // opaque column 3 turns black and the transparent rest turns white.
  TPsdWriterLayer contour =
      PsdLayer("Stone contour", 2, 2, kRampW, std::vector<uint8_t>(kRampW * kRampH, 0));
  contour.Channels.push_back(
      PsdPixels(PSD_CHANNEL_ALPHA, kRampW,
                PsdPicture(kRampW, kRampH, [](int x, int) { return x == 3 ? 255 : 0; })));
  // Despite the variable's name this layer is not flagged hidden. It is left out because another
  // contour comes before it.
  TPsdWriterLayer hidden = PsdLayer("contour 2", 0, 0, kRampW, Ramp());
  ASSERT_EQ(Read(GreyFile({contour, hidden, PsdLayer("Sky", 0, 0, kRampW, Ramp())})), PSD_OK);
  EXPECT_EQ(Layout.ContourIndex, 0);
  EXPECT_TRUE(Layout.Layers[1].IsContour);
  EXPECT_TRUE(Layout.Layers[1].Skip);  // only the first contour counts
  TBmpBack bmp;
  ASSERT_TRUE(ReadBmpBack(Dir.File("Garden__Stone contour.bmp"), bmp));
  EXPECT_EQ(bmp.Width, kRampW);  // a contour keeps its margins
  EXPECT_EQ(bmp.At(3, 0), 0);
  EXPECT_EQ(bmp.At(0, 0), 255);
}

TEST_F(PsdReader, RussianContourAndHiddenContour) {
  TPsdWriterLayer hidden = PsdLayer("\xCA\xEE\xED\xF2\xF3\xF0", 0, 0, kRampW, Ramp());  // "Контур"
  hidden.Flags = 2;
  ASSERT_EQ(Read(GreyFile({hidden, PsdLayer("Sky", 0, 0, kRampW, Ramp())})), PSD_OK);
  EXPECT_TRUE(Layout.Layers[0].IsContour);
  // A hidden contour is still recognised by its name, but it does not become the layout's contour,
  // and the index keeps its value for none.
  EXPECT_EQ(Layout.ContourIndex, -1);
}

TEST_F(PsdReader, ContourLayersAreNotReadInAnUpdate) {
  // The last argument asks for an update. The same contour layer would be written in a plain
  // reading, while here "Sky" alone comes out under the given prefix.
  ASSERT_EQ(Read(GreyFile({PsdLayer("contour", 0, 0, kRampW, Ramp()),
                           PsdLayer("Sky", 0, 0, kRampW, Ramp())}),
                 "psdtmp", true),
            PSD_OK);
  EXPECT_EQ(Names(), std::vector<std::string>{"psdtmp__Sky"});
  EXPECT_FALSE(FileExists(Dir.File("psdtmp__contour.bmp")));
}

TEST_F(PsdReader, MaskIsClippedToTheLayer) {
  TPsdWriterLayer l = PsdLayer("Masked", 0, 0, kRampW, Ramp());
  l.HasMask = true;
  // The mask covers columns 4 to 11 and rows 2 to 9, reaching past the 8 x 6 layer on the right
  // and below. Its picture takes the layer's size, so (5, 3) shows the mask's 0 and (0, 0) lies
  // outside it.
  l.MaskLeft = 4;
  l.MaskTop = 2;
  l.MaskRight = 12;
  l.MaskBottom = 10;
  l.MaskColour = 255;
  l.Channels.push_back(PsdFlat(PSD_CHANNEL_MASK, 8, 0));
  ASSERT_EQ(Read(GreyFile({l})), PSD_OK);
  EXPECT_TRUE(Layout.Layers[0].HasMask);
  EXPECT_EQ(CheckPsdLayerFlag(Layout.Layers[0], 1), 1);
  TBmpBack bmp;
  ASSERT_TRUE(ReadBmpBack(Dir.File("Garden__Masked_mask.bmp"), bmp));
  ASSERT_EQ(bmp.Width, kRampW);
  EXPECT_EQ(bmp.At(0, 0), 255);  // outside the mask: its default colour
  EXPECT_EQ(bmp.At(5, 3), 0);
}

TEST_F(PsdReader, PlainMaskIsDroppedAndTheLayerKept) {
  // A mask of one value throughout is dropped whether that value is 0 or 255, and the layer's own
  // picture must survive in both cases.
  for (const uint8_t value : {0, 255}) {
    TPsdWriterLayer l = PsdLayer("Plain", 0, 0, kRampW, Ramp());
    l.HasMask = true;
    l.MaskRight = kRampW;
    l.MaskBottom = kRampH;
    l.MaskFlags = 2;
    l.Channels.push_back(PsdFlat(PSD_CHANNEL_MASK, kRampW, value));
    // A new table for each value, so that the second pass cannot pass or fail on what the first
    // one left.
    TPsdLayout fresh;
    std::swap(Layout, fresh);
    ASSERT_EQ(Read(GreyFile({l})), PSD_OK) << int(value);
    EXPECT_EQ(Names(), std::vector<std::string>{"Garden__Plain"});
    EXPECT_FALSE(Layout.Layers[0].HasMask);
    EXPECT_EQ(CheckPsdLayerFlag(Layout.Layers[0], 1), 0);
    EXPECT_FALSE(FileExists(Dir.File("Garden__Plain_mask.bmp")));
  }
}

TEST_F(PsdReader, LayerAfterARejectedRecordIsReadFromItsOwnData) {
  TPsdWriterLayer bad = PsdLayer("Bad", 0, 0, kRampW, std::vector<uint8_t>(kRampW * kRampH, 77));
  // Left becomes 8 and right 0. The pixel data of the rejected layer still lies in the file ahead
  // of the next layer's, so the reader has to step over it. Otherwise "Good" would be read from
  // the 77s.
  std::swap(bad.Left, bad.Right);  // right left of left: the record is rejected
  bad.Channels[0] = PsdFlat(0, kRampW, 77);
  ASSERT_EQ(Read(GreyFile({bad, PsdLayer("Good", 0, 0, kRampW, Ramp())})), PSD_OK);
  EXPECT_EQ(Names(), std::vector<std::string>{"Garden__Good"});
  TBmpBack bmp;
  ASSERT_TRUE(ReadBmpBack(Dir.File("Garden__Good.bmp"), bmp));
  EXPECT_EQ(bmp.Pixels, Ramp());
}

TEST_F(PsdReader, FlattenedFileIsOnePictureNamedAfterTheLayout) {
  TPsdWriterFile f;
  f.Width = kRampW;
  f.Height = kRampH;
  // The channels of the merged picture follow one another, so rows 0 to 5 are the grey channel and
  // rows from 6 on belong to the second one. That one is filled with 9, which must not show up in
  // the BMP.
  f.Channels = 2;
  const auto ramp = Ramp();
  f.MergedRow = [&](int row, uint8_t* out) {
    for (int x = 0; x < kRampW; ++x)
      out[x] = row < kRampH ? ramp[static_cast<size_t>(row * kRampW + x)] : 9;
  };
  // Compression 1 is PackBits and 0 is raw rows. The same Layout serves both readings and the
  // channel count stays 2, so a reading must not add to what an earlier one left.
  for (const uint16_t compression : {1, 0}) {
    f.MergedCompression = compression;
    ASSERT_EQ(Read(f), PSD_OK);
    EXPECT_TRUE(Layout.Layers.empty());
    EXPECT_EQ(Layout.MergedChannels.size(), 2u);
    TBmpBack bmp;
    ASSERT_TRUE(ReadBmpBack(Dir.File("Garden.bmp"), bmp));
    EXPECT_EQ(bmp.Pixels, ramp);
  }
}

// Each damaged or unsupported file gives its code and leaves only itself in the folder.
TEST_F(PsdReader, RefusedFilesGiveTheirCodeAndWriteNothing) {
  // One way to spoil a good two-layer file, with the code it must give. Change works on a new copy
  // in each case, so the cases do not add up.
  struct TCase {
    const char* What;
    std::function<void(TPsdWriterFile&)> Change;
    int Code;
  };
  const std::vector<TCase> cases = {
      {"RGB", [](TPsdWriterFile& f) { f.Mode = 3; }, PSD_NOT_GRAYSCALE},
      {"version 2", [](TPsdWriterFile& f) { f.Version = 2; }, PSD_PARSE_ERROR},
      {"depth 16", [](TPsdWriterFile& f) { f.Depth = 16; }, PSD_NOT_SUPPORTED},
      {"no channels", [](TPsdWriterFile& f) { f.Channels = 0; }, PSD_PARSE_ERROR},
      {"ZIP data", [](TPsdWriterFile& f) { f.Layers[1].Channels[0].Compression = 2; },
       PSD_NOT_SUPPORTED},
      {"all hidden",
       [](TPsdWriterFile& f) {
         for (auto& l : f.Layers) l.Flags = 2;
       },
       PSD_NO_LAYERS},
      {"too wide",
       [](TPsdWriterFile& f) {
         // The layer is 40000 pixels wide in a file 40 wide. The fault sits in the second layer,
         // behind a good one, so the check of the folder also covers the picture of the layer
         // before it.
         f.Layers[1].Right = 40000;
         f.Layers[1].Channels[0] = PsdFlat(0, 40000, 5);
       },
       PSD_BMP_WRITE_ERROR},
  };
  for (const TCase& c : cases) {
    TPsdWriterFile f =
        GreyFile({PsdLayer("One", 0, 0, kRampW, Ramp()), PsdLayer("Two", 0, 0, kRampW, Ramp())});
    c.Change(f);
    TPsdLayout fresh;
    std::swap(Layout, fresh);
    EXPECT_EQ(Read(f), c.Code) << c.What;
    EXPECT_EQ(FilesIn(Dir.Path), std::vector<std::string>{"picture.psd"}) << c.What;
  }
}

TEST_F(PsdReader, MissingFileAndNonPsdGiveTheirCodes) {
  EXPECT_EQ(Layout.ReadQuiet(Dir.File("none.psd"), "G", Dir.Path, false), PSD_CANT_OPEN);
  // These 20 bytes are fewer than a file header holds, yet the answer is a parse error: the wrong
  // signature is noticed before the missing rest.
  WriteText(Psd, "not a picture at all");
  EXPECT_EQ(Layout.ReadQuiet(Psd, "G", Dir.Path, false), PSD_PARSE_ERROR);
  // Three bytes cannot fill the four-byte signature "8BPS", so this is a failed read and not a
  // wrong format.
  WriteText(Psd, "8BP");
  EXPECT_EQ(Layout.ReadQuiet(Psd, "G", Dir.Path, false), PSD_READ_ERROR);
}

TEST_F(PsdReader, EveryTruncationIsAnErrorWithNothingWritten) {
  // The merged picture of this file is one raw channel: 2 bytes of compression and 40 x 30 = 1200
  // bytes of pixels. The subtraction below depends on that and has to follow any change of size or
  // coding in GreyFile.
  const TPsdWriterFile f =
      GreyFile({PsdLayer("One", 1, 1, kRampW, Ramp()), PsdLayer("Two", 0, 0, kRampW, Ramp())});
  const std::string bytes = PsdBytes(f);
  // The merged picture at the end is not read for a layered file: cut before it.
  const size_t layersEnd = bytes.size() - 2 - 40 * 30;
  for (size_t n = 0; n < layersEnd; ++n) {
    WriteBytes(Psd, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
    TPsdLayout l;
    const int code = l.ReadQuiet(Psd, "G", Dir.Path, false);
    EXPECT_NE(code, PSD_OK) << n;
    // Stops at the first leftover, because that file would stay in the folder and fail all the
    // longer cuts too.
    ASSERT_EQ(FilesIn(Dir.Path), std::vector<std::string>{"picture.psd"}) << n;
  }
}

TEST_F(PsdReader, ReadShowsTheCodesMessage) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  TPsdWriterFile f = GreyFile({PsdLayer("One", 0, 0, kRampW, Ramp())});
  f.Mode = 3;
  const std::string bytes = PsdBytes(f);
  WriteBytes(Psd, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // Read, unlike ReadQuiet, also shows the message of the code, so an answer had to be queued
  // before it.
  EXPECT_EQ(Layout.Read(Psd, "G", Dir.Path, false), PSD_NOT_GRAYSCALE);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "PSD file image must be grayscale");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  // The duplicate-name message takes the name from this field, which is set by hand here because
  // no reading in this test fills it.
  Layout.DuplicatedName = "G__Sky";
  EXPECT_EQ(Layout.CodeMessage(PSD_DUPLICATE_NAME), "Layer name is duplicated: 'G__Sky'");
  EXPECT_EQ(Layout.CodeMessage(42), "Unknown error reading PSD file");
}

}  // namespace

namespace {

TPsdWriterFile FlatFile() {
  TPsdWriterFile f;
  f.Width = kRampW;
  f.Height = kRampH;
  const std::vector<uint8_t> ramp = Ramp();
  // The ramp is captured by copy because the function is called after this one has returned. It
  // holds 6 rows, so it fits a file with a single merged channel.
  f.MergedRow = [ramp](int row, uint8_t* out) {
    std::copy_n(ramp.begin() + row * kRampW, kRampW, out);
  };
  return f;
}

TPsdWriterFile FramedFile() {
  const auto framed = PsdPicture(kRampW, kRampH, [](int x, int y) {
    return static_cast<uint8_t>(x >= 2 && x < 5 && y >= 1 && y < 4 ? 100 + x : 0);
  });
  return GreyFile({PsdLayer("Sky", 0, 0, kRampW, framed)});
}

TPsdWriterFile MaskedFile() {
  TPsdWriterLayer l = PsdLayer("Sky", 0, 0, kRampW, Ramp());
  l.HasMask = true;
  l.MaskRight = kRampW;
  l.MaskBottom = kRampH;
  // The mask is a ramp because a mask of a single value would be dropped and no mask picture would
  // be written.
  l.Channels.push_back(PsdPixels(PSD_CHANNEL_MASK, kRampW, Ramp()));
  return GreyFile({l});
}

}  // namespace

// A symbolic link where a picture goes, leading to another file: the reading stops with its
// message naming the picture, the file the link leads to stays as it was, and nothing the
// reading wrote is left behind.
TEST_F(PsdReader, ALinkWhereAPictureGoesIsRefusedAndNotWrittenThrough) {
  const struct {
    const char* Name;
    TPsdWriterFile File;
    const char* Picture;
  } cases[] = {
      {"a layer", GreyFile({PsdLayer("Sky", 0, 0, kRampW, Ramp())}), "Garden__Sky.bmp"},
      {"a layer cut to its content", FramedFile(), "Garden__Sky.bmp"},
      {"a layer's mask", MaskedFile(), "Garden__Sky_mask.bmp"},
      {"a flattened file", FlatFile(), "Garden.bmp"},
  };
  for (const auto& c : cases) {
    TTempFolder elsewhere;
    const std::string target = elsewhere.File("precious.bmp");
    ASSERT_TRUE(WriteText(target, "precious"));
    const std::string link = Dir.File(c.Picture);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // The layout is renewed for each case, so the message checked below comes from this reading.
    Layout = TPsdLayout();
    EXPECT_EQ(Read(c.File), PSD_SYMLINK) << c.Name;
    EXPECT_EQ(
        Layout.CodeMessage(PSD_SYMLINK),
        "The file \"" + link + "\" is a symbolic link. The program does not write through it.")
        << c.Name;
    EXPECT_EQ(ReadText(target), "precious") << c.Name;
    // In the mask case the link stands at the mask's name alone, so the exact list also proves
    // that the layer's own picture was not left behind.
    EXPECT_EQ(FilesIn(Dir.Path), (std::vector<std::string>{c.Picture, "picture.psd"})) << c.Name;
    // Three cases use the prefix "Garden__Sky" and two of them the same name, and symlink fails on
    // a name that exists. unlink removes the link and not its target.
    unlink(link.c_str());
  }
}

// A picture already there from an earlier reading (or a file of the user's of that name) is
// replaced by a new file, never written into: a second name for it keeps the old contents.
TEST_F(PsdReader, APictureTakesItsNameByARenameOnceWhole) {
  const std::string picture = Dir.File("Garden__Sky.bmp");
  ASSERT_TRUE(WriteText(picture, "old"));
  const std::string other = Dir.File("other name");
  // A hard link gives the same file a second name. Writing into the file would change what both
  // names show, while a rename over the first name leaves the second with "old".
  ASSERT_EQ(link(picture.c_str(), other.c_str()), 0);
  ASSERT_EQ(Read(GreyFile({PsdLayer("Sky", 0, 0, kRampW, Ramp())})), PSD_OK);
  TBmpBack bmp;
  ASSERT_TRUE(ReadBmpBack(picture, bmp));
  EXPECT_EQ(bmp.Pixels, Ramp());
  EXPECT_EQ(ReadText(other), "old");
  EXPECT_EQ(FilesIn(Dir.Path),
            (std::vector<std::string>{"Garden__Sky.bmp", "other name", "picture.psd"}));
}
