/*
 * Checks how UpdatePsdLayout brings an open layout in line with its Photoshop file after that file
 * was edited. SetUp builds the layout in gLayers by hand, a test writes an edited Garden.psd, and
 * the update is then judged by the layers' pixels and places, the status text and the undo record.
 * A layer is matched to the file through its SrcPath, which follows the reader's
 * "Garden__name.bmp" pattern. Places are kept in steps, one file pixel being kLayoutStep units.
 */
#include "document/psd/psd_update.h"

#include <gtest/gtest.h>

#include "common/files/file_info.h"
#include "common/options/options_record.h"
#include "document/doc_test_env.h"
#include "document/psd/psd_test_files.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"

namespace {

constexpr int kLayoutStep = 1600;

// A layout made from "Garden.psd": "Sky" at (2, 3) and "Stone" at (0, 0), both 6 x 4 of grey 100.
class PsdUpdate : public TDocTest {
 protected:
  void SetUp() override {
    TDocTest::SetUp();
    XOptions.StepY = 800;
    XOptions.HStep = 0;
    gUndo.InitNames(true);
    Sky = &Member("Sky", 2, 3);
    Stone = &Member("Stone", 0, 0);
    TLayers& t = *gLayers;
    t.IsLayout = 1;
    t.PsdPath = HomeFile("Garden.psd");
    t.PsdWidth = 20;
    t.PsdHeight = 10;
    t.PsdStep = kLayoutStep;
  }
  // The picture is 6 x 4 of grey 100, and the place is given in file pixels: left 2 becomes X =
  // 3200 and top 3 becomes Y = 4800.
  TLayer& Member(const std::string& name, int left, int top) {
    TLayer& l = MakeUniformLayer(6, 4, 100);
    l.SrcPath = HomeFile("Garden__" + name + ".bmp");
    l.Material.CpStep = kLayoutStep;
    l.X = left * kLayoutStep;
    l.Y = top * kLayoutStep;
    return l;
  }
  // The file as edited: each layer's grey value and place.
  void WritePsd(uint8_t sky, int skyLeft, uint8_t stone, int stoneLeft, int width = 20) {
    // The tops, the sizes and the resolution repeat those of SetUp, so a difference can come only
    // from the arguments. The 24 pixels at width 6 make 4 rows.
    TPsdWriterFile f;
    f.Width = width;
    f.Height = 10;
    f.Resolution = 254;
    f.Layers = {PsdLayer("Sky", skyLeft, 3, 6, std::vector<uint8_t>(24, sky)),
                PsdLayer("Stone", stoneLeft, 0, 6, std::vector<uint8_t>(24, stone))};
    ASSERT_TRUE(WritePsdFile(f, HomeFile("Garden.psd")));
  }

  TLayer* Sky = nullptr;
  TLayer* Stone = nullptr;
};

TEST_F(PsdUpdate, RepaintedAndMovedLayersFollowInOneUndoStep) {
  // "Sky" is repainted in its old place and "Stone" is moved from 0 to 2 with its old grey, so
  // each of the two counts comes from a different layer.
  WritePsd(120, 2, 100, 2);
  ASSERT_EQ(UpdatePsdLayout(), 1);
  EXPECT_EQ(Ui.StatusText(), "Updating layout, 1 layers changed, 1 layers moved ");
  EXPECT_EQ(Sky->Img.Row(0)[0], 120);
  EXPECT_EQ(Sky->X, 2 * kLayoutStep);
  EXPECT_EQ(Stone->X, 2 * kLayoutStep);
  EXPECT_EQ(Stone->Img.Row(0)[0], 100);
  // One call takes back both the repaint and the move.
  UndoRedo(false, false);
  EXPECT_EQ(Stone->X, 0);
  EXPECT_EQ(Sky->Img.Row(0)[0], 100);
  EXPECT_EQ(Sky->X, 2 * kLayoutStep);
}

TEST_F(PsdUpdate, AMoveUnderHalfTheGridStepIsNoChange) {
  WritePsd(100, 2, 100, 0);
  // The file has "Stone" at 0 and the layer stands at 700, less than 800, which is half of the
  // 1600 step. The layer keeps its 700 and is not snapped to 0.
  Stone->X = 700;
  ASSERT_EQ(UpdatePsdLayout(), 1);
  EXPECT_EQ(Ui.StatusText(), "Updating layout, no changes");
  EXPECT_EQ(Stone->X, 700);
  EXPECT_FALSE(gUndo.HasRecord());
}

TEST_F(PsdUpdate, AFileOfAnotherSizeChangesNothing) {
  // The file is 21 wide against the layout's 20. It also holds a repaint and moves, so the
  // unchanged layers below show that none of it was applied.
  WritePsd(120, 5, 100, 5, 21);
  Ui.Answer(IDOK);
  EXPECT_EQ(UpdatePsdLayout(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Width, height or resolution of PSD-image is changed");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(Sky->Img.Row(0)[0], 100);
  EXPECT_EQ(Stone->X, 0);
  EXPECT_FALSE(FileExists(HomeFile("psdtmp__Sky.bmp")));
}

TEST_F(PsdUpdate, ALayerOfAnotherStepTakesTheFilesPictureResampledToItsStep) {
  // "Rock" has cells twice as large as the file's pixels: 3 x 2 cells for 6 x 4 pixels.
  TLayer& rock = MakeUniformLayer(3, 2, 100);
  rock.SrcPath = HomeFile("Garden__Rock.bmp");
  // The steps make the sizes agree: 3 cells of 3200 and 6 pixels of 1600 are both 9600 units.
  rock.Material.CpStep = 2 * kLayoutStep;
  TPsdWriterFile f;
  f.Width = 20;
  f.Height = 10;
  f.Resolution = 254;
  f.Layers = {PsdLayer("Sky", 2, 3, 6, std::vector<uint8_t>(24, 100)),
              PsdLayer("Stone", 0, 0, 6, std::vector<uint8_t>(24, 100)),
              PsdLayer("Rock", 4, 2, 6, std::vector<uint8_t>(24, 150))};
  ASSERT_TRUE(WritePsdFile(f, HomeFile("Garden.psd")));
  ASSERT_EQ(UpdatePsdLayout(), 1);
  EXPECT_EQ(Ui.StatusText(), "Updating layout, 1 layers changed ");
  EXPECT_EQ(rock.Img.Width, 3);
  EXPECT_EQ(rock.Img.Height, 2);
  EXPECT_EQ(rock.Img.Row(0)[0], 150);
  EXPECT_EQ(rock.Img.Row(1)[2], 150);
  // The place is counted in the file's pixels, not in the layer's cells: 4 x 1600 = 6400.
  EXPECT_EQ(rock.X, 4 * kLayoutStep);
  EXPECT_EQ(rock.Y, 2 * kLayoutStep);

  // Grown in the file, the layer takes the file's size in its own step.
  f.Layers[2] = PsdLayer("Rock", 4, 2, 10, std::vector<uint8_t>(10 * 6, 90));
  ASSERT_TRUE(WritePsdFile(f, HomeFile("Garden.psd")));
  ASSERT_EQ(UpdatePsdLayout(), 1);
  // The 10 x 6 pixels at half the density give 5 x 3 cells.
  EXPECT_EQ(rock.Img.Width, 5);
  EXPECT_EQ(rock.Img.Height, 3);
  EXPECT_EQ(rock.Img.Row(2)[4], 90);

  // This undoes the second update alone, so the grey is the first update's 150 and not the
  // original 100.
  UndoRedo(false, false);
  EXPECT_EQ(rock.Img.Width, 3);
  EXPECT_EQ(rock.Img.Row(0)[0], 150);
}

TEST(PsdUpdateText, CountsInTheirOrder) {
  // The counts are given as added, changed, moved. A count of zero is left out of the text, as the
  // status texts above show.
  EXPECT_EQ(PsdUpdateText({1, 2, 3}),
            "Updating layout, 1 layers added, 2 layers changed, 3 layers moved ");
  EXPECT_EQ(PsdUpdateText({}), "Updating layout, no changes");
}

}  // namespace
