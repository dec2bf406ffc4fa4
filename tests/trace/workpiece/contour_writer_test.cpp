/*
 * Checks how a workpiece contour is turned into EPS or DXF text and how that text is saved.
 * MakeContourBox takes the points and the unit, and StoneContourText writes the points mirrored
 * within that box, because the points run y down and the files y up. SaveStoneContourFile takes
 * the unit from XOptions.IsInches, sets the extension by format and reports Written, Kept or
 * Failed. Its name argument changes when a file was written and stays as it was otherwise. The
 * overwrite mode decides whether a file that is not the program's own may be replaced.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/options_guard.h"
#include "support/temp_folder.h"
#include "trace/workpiece/contour_save.h"
#include "trace/workpiece/contour_text.h"

namespace {

// A closed rectangle of 10 x 5 mm in micrometres; the last point repeats the first.
const std::vector<Txy> kRect = {{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 0}};

// Ends each line with CR LF, the last one too; an empty string gives a blank line.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// The guard is there because a test changes the shared XOptions.
class ContourWriter : public ::testing::Test {
 protected:
  TOptionsGuard Options;
  TTempFolder Dir;
};

}  // namespace

TEST_F(ContourWriter, EpsInMillimetresAndInchesShareTheBoxAndDifferInScale) {
  // The box is in points whatever the unit: 10 mm * 72 / 25.4 = 28.346457 and 5 mm give 14.173228.
  const std::string box = "%%BoundingBox: 0.000000 0.000000 28.346457 14.173228";
  const std::string head = "%!PS-Adobe-3.0 EPSF-3.0\r\n" + box + "\r\n" +
                           Lines({"%%Title: Contour data", "%%EndComments", ""});
  // The y values are taken from the bottom, 5 mm: the point (0, 0) is written as 0.000 5.000. The
  // scale 2.834646 is 72 / 25.4, points to a millimetre.
  EXPECT_EQ(StoneContourText(kRect, false, MakeContourBox(kRect, false)),
            head + Lines({"2.834646 2.834646 scale", "0.500 setlinewidth", "", "0.000 5.000 moveto",
                          "10.000 5.000 lineto", "10.000 0.000 lineto", "0.000 0.000 lineto",
                          "0.000 5.000 lineto", "closepath", "stroke"}));
  // In inches 10 mm become 0.394 and 5 mm 0.197, and the line width 0.5 mm becomes 0.020, so the
  // drawing keeps its size under the scale 72.
  EXPECT_EQ(StoneContourText(kRect, false, MakeContourBox(kRect, true)),
            head + Lines({"72.000000 72.000000 scale", "0.020 setlinewidth", "",
                          "0.000 0.197 moveto", "0.394 0.197 lineto", "0.394 0.000 lineto",
                          "0.000 0.000 lineto", "0.000 0.197 lineto", "closepath", "stroke"}));
}

TEST_F(ContourWriter, DxfIsOnePolylineOfVertices) {
  // The head stops after group code 70, the polyline flags; each test text adds the value, 1 for a
  // closed polyline.
  const std::string head = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0", "POLYLINE", " 10",
                                  "0.0", " 20", "0.0", " 30", "0.0", " 70"});
  const std::string tail = Lines({"  0", "SEQEND", "  0", "ENDSEC", "  0", "EOF"});
  auto vertex = [](const char* x, const char* y) {
    return Lines({"  0", "VERTEX", " 10", x, " 20", y, " 30", "0.0"});
  };
  // The list does not repeat its first point, yet the polyline is flagged closed and no fourth
  // vertex is added.
  const std::vector<Txy> triangle = {{0, 0}, {10000, 0}, {0, 5000}};
  EXPECT_EQ(StoneContourText(triangle, true, MakeContourBox(triangle, false)),
            head + Lines({"  1"}) + vertex("0.000", "5.000") + vertex("10.000", "5.000") +
                vertex("0.000", "0.000") + tail);
  EXPECT_EQ(StoneContourText(triangle, true, MakeContourBox(triangle, true)),
            head + Lines({"  1"}) + vertex("0.000", "0.197") + vertex("0.394", "0.197") +
                vertex("0.000", "0.000") + tail);
}

TEST_F(ContourWriter, TwoPointsMakeAnOpenPolyline) {
  const std::vector<Txy> line = {{0, 0}, {10000, 0}};
  const std::string dxf = StoneContourText(line, true, MakeContourBox(line, false));
  // The first 0 is the value of the flags, an open polyline; the second is the group code that
  // begins the vertex.
  EXPECT_NE(dxf.find(" 70\r\n  0\r\n  0\r\nVERTEX\r\n"), std::string::npos) << dxf;
  const std::string eps = StoneContourText(line, false, MakeContourBox(line, false));
  EXPECT_EQ(eps.find("closepath"), std::string::npos);
  EXPECT_NE(eps.find("10.000 0.000 lineto\r\nstroke\r\n"), std::string::npos) << eps;
}

TEST_F(ContourWriter, BoxHoldsTheOriginAndMirrorsWithinIt) {
  // Points away from the origin, some negative: the box reaches to 0 on every side.
  const std::vector<Txy> far = {{-2000, 3000}, {4000, 3000}, {4000, 8000}};
  const TContourBox box = MakeContourBox(far, false);
  EXPECT_EQ(box.Left, -2000);
  // The smallest y is 3000, but the box still reaches up to the origin.
  EXPECT_EQ(box.Top, 0);
  EXPECT_EQ(box.Right, 4000);
  EXPECT_EQ(box.Bottom, 8000);
  const std::string eps = StoneContourText(far, false, box);
  // Mirrored from the bottom at 8000, y 3000 becomes 5.000 and y 8000 becomes 0.000. The x values
  // are not shifted, so -2.000 stays negative.
  EXPECT_NE(eps.find("-2.000 5.000 moveto\r\n4.000 5.000 lineto\r\n4.000 0.000 lineto\r\n"),
            std::string::npos)
      << eps;
}

TEST_F(ContourWriter, SaveReplacesTheExtensionAndNamesTheFileWritten) {
  XOptions.IsInches = 0;
  const std::string bmp = Dir.File("pattern.bmp");
  ASSERT_TRUE(WriteText(bmp, "BM picture"));
  std::string name = bmp;
  EXPECT_EQ(SaveStoneContourFile(kRect, name, false, TContourOverwrite::OwnOnly),
            TContourSave::Written);
  EXPECT_EQ(name, Dir.File("pattern.eps"));
  EXPECT_EQ(ReadText(name), StoneContourText(kRect, false, MakeContourBox(kRect, false)));
  EXPECT_EQ(ReadText(bmp), "BM picture");
  // A finished save leaves no temporary file beside the result.
  EXPECT_TRUE(TempFilesBeside(name).empty());

  XOptions.IsInches = 1;
  name = bmp;
  EXPECT_EQ(SaveStoneContourFile(kRect, name, true, TContourOverwrite::Replace),
            TContourSave::Written);
  EXPECT_EQ(name, Dir.File("pattern.dxf"));
  EXPECT_EQ(ReadText(name), StoneContourText(kRect, true, MakeContourBox(kRect, true)));
}

TEST_F(ContourWriter, DerivedContourReplacesOnlyTheProgramsOwnFiles) {
  const std::string eps = Dir.File("stone.eps");
  // The first line reads like that of the program's own EPS files, so this header alone must not
  // make a file count as own.
  ASSERT_TRUE(WriteText(eps, "%!PS-Adobe-3.0 EPSF-3.0\nuser's own drawing\n"));
  std::string name = Dir.File("stone.bmp");
  EXPECT_EQ(SaveStoneContourFile(kRect, name, false, TContourOverwrite::OwnOnly),
            TContourSave::Kept);
  EXPECT_EQ(name, Dir.File("stone.bmp"));
  EXPECT_EQ(ReadText(eps), "%!PS-Adobe-3.0 EPSF-3.0\nuser's own drawing\n");
  EXPECT_TRUE(TempFilesBeside(eps).empty());

  // Asked, it goes; then the file is the program's own and the next derived contour replaces it.
  EXPECT_EQ(SaveStoneContourFile(kRect, name, false, TContourOverwrite::Replace),
            TContourSave::Written);
  EXPECT_TRUE(IsOwnContourFile(eps, false));
  const std::vector<Txy> other = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 0}};
  // A name that already has the right extension is kept, so the save meets the file written just
  // before.
  name = eps;
  EXPECT_EQ(SaveStoneContourFile(other, name, false, TContourOverwrite::OwnOnly),
            TContourSave::Written);
  EXPECT_EQ(ReadText(eps), StoneContourText(other, false, MakeContourBox(other, false)));

  // A DXF of ours is recognised by its header; an EPS is not a DXF of ours.
  std::string dxf = eps;
  // Starts from the EPS name and ends as the DXF name, so both files now exist side by side for
  // the checks below.
  ASSERT_EQ(SaveStoneContourFile(other, dxf, true, TContourOverwrite::Replace),
            TContourSave::Written);
  EXPECT_TRUE(IsOwnContourFile(dxf, true));
  EXPECT_FALSE(IsOwnContourFile(eps, true));
  EXPECT_FALSE(IsOwnContourFile(dxf, false));
  EXPECT_FALSE(IsOwnContourFile(Dir.File("missing.eps"), false));
}

TEST_F(ContourWriter, ALinkWhereADerivedContourGoesIsKept) {
  std::string own = Dir.File("own.bmp");
  ASSERT_EQ(SaveStoneContourFile(kRect, own, false, TContourOverwrite::Replace),
            TContourSave::Written);
  const std::string before = ReadText(own);
  const std::string link = Dir.File("stone.eps");
  // The link leads to one of the program's own files, so a look at the contents alone would allow
  // the replacement; the link itself must be what stops it.
  std::filesystem::create_symlink(own, link);
  const std::vector<Txy> other = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 0}};
  std::string name = Dir.File("stone.bmp");
  EXPECT_EQ(SaveStoneContourFile(other, name, false, TContourOverwrite::OwnOnly),
            TContourSave::Kept);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Had the save written through the link, this file would hold the other contour.
  EXPECT_EQ(ReadText(own), before);
}

TEST_F(ContourWriter, NothingIsWrittenForNoPointsOrAnUnwritableFolder) {
  std::string name = Dir.File("empty.eps");
  EXPECT_EQ(SaveStoneContourFile({}, name, false, TContourOverwrite::Replace),
            TContourSave::Failed);
  EXPECT_EQ(name, Dir.File("empty.eps"));
  EXPECT_EQ(::access(name.c_str(), F_OK), -1);

  // A missing folder is not created: the save fails and the name stays.
  name = Dir.File("no/such/folder/stone.eps");
  EXPECT_EQ(SaveStoneContourFile(kRect, name, false, TContourOverwrite::Replace),
            TContourSave::Failed);
  EXPECT_EQ(name, Dir.File("no/such/folder/stone.eps"));

  // A disk that takes no more data: the old file stays whole.
  const std::string old = Dir.File("full.eps");
  ASSERT_TRUE(WriteText(old, "old"));
  name = old;
  {
    // Lives just for this block, so the old file is read after the full disk is gone.
    const TFullDisk full;
    EXPECT_EQ(SaveStoneContourFile(kRect, name, false, TContourOverwrite::Replace),
              TContourSave::Failed);
  }
  EXPECT_EQ(ReadText(old), "old");
}
