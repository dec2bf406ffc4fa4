// In the program's own window on a fresh home folder: File > Open of a drawing, OK in "Vector
// conversion settings" with its defaults. In milling the program written beside the drawing
// opens as the toolpath; in engraving the vector file written beside it opens as a layer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/vectors/kvx_file.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"

namespace {

class DxfOpenWindow : public TFrameTest {
 protected:
  void SetUp() override { StartIn(MD_MILL); }
  void StartIn(int mode, bool layersByColour = false) {
    TOptions o;
    o.SetDefaults(0, 0);
    o.Mode = mode;
    o.IsDxfLyrColor = layersByColour ? 1 : 0;
    WriteCfg("cfg122a1.kwv", o);
  }

  // Answers the windows File > Open shows, in turn: the file dialog takes the drawing, the
  // settings take OK; any other window fails the test.
  void AnswerOpenWindows(const std::string& drawing) {
    AnswerModalsInTest();
    QObject::connect(&Answers, &QTimer::timeout, [this, drawing] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        Shown.push_back("file dialog");
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(drawing));
        static_cast<QDialog*>(files)->accept();
      } else if (modal->objectName() == "461") {
        Shown.push_back(modal->windowTitle().toStdString());
        auto* ok = modal->findChild<QAbstractButton*>(QString::number(IDOK));
        ASSERT_NE(ok, nullptr);
        ok->click();
      } else {
        ADD_FAILURE() << "unplanned window \"" << modal->windowTitle().toStdString() << "\"";
        CloseModal(modal);
      }
    });
    Answers.start(10);
  }

  QTimer Answers;
  std::vector<std::string> Shown;
};

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back("no CR LF: " + text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST_F(DxfOpenWindow, FileOpenOfADrawingWritesTheProgramBesideItAndOpensIt) {
  // A closed square of 20 mm with its corner at (10, 10) and a circle of radius 10 about
  // (60, 20): anchored at its left bottom corner, the square starts at the origin.
  const std::string dxf = Home.File("part.dxf");
  WriteText(dxf,
            "0\nSECTION\n2\nENTITIES\n"
            "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
            "10\n10\n20\n10\n10\n30\n20\n10\n10\n30\n20\n30\n10\n10\n20\n30\n"
            "0\nCIRCLE\n8\n0\n10\n60\n20\n20\n40\n10\n"
            "0\nENDSEC\n0\nEOF\n");
  CMainFrame f;
  f.OnCreate();
  ASSERT_EQ(XOptions.Mode, MD_MILL);
  f.show();
  f.OnIdleStep();
  AnswerOpenWindows(dxf);
  f.OnCommand(ID_FILE_OPEN);
  Answers.stop();

  EXPECT_EQ(Shown, (std::vector<std::string>{"file dialog", "Vector conversion settings"}));
  const std::string tap = Home.File("part.tap");
  const std::vector<std::string> expected = {
      "G17", "G90", "G0Z2.000", "G0X0.000Y0.000S10000M3",
      // the square at depth, the plunge feed first and the cutting feed on its first line
      "G1Z-1.000F18.0", "G1X20.000Y0.000F600.0", "G1X20.000Y20.000", "G1X0.000Y20.000",
      "G1X0.000Y0.000",
      // lifted to the circle's nearer end: its upper half, read first, is the nearer one
      // from its end, so both halves run backwards, clockwise
      "G0Z2.000", "G0X40.000Y10.000", "G1Z-1.000F18.0", "G2X60.000Y10.000R10.000F600.0",
      "G2X40.000Y10.000R10.000",
      // back home
      "G0Z2.000", "G0X0.000Y0.000", "M30"};
  EXPECT_EQ(CrLfLines(ReadText(tap)), expected);
  EXPECT_EQ(gDoc->GetPathName(), tap);
  EXPECT_EQ(gToolpath.FilePath, tap);
  EXPECT_EQ(gToolpath.LineCount, static_cast<int>(expected.size()));
  EXPECT_GT(gToolpath.CmdCount(), 0);
}

class DxfVectorOpenWindow : public DxfOpenWindow {
 protected:
  void SetUp() override { StartIn(MD_ENGRAVE); }
};

class DxfColourOpenWindow : public DxfOpenWindow {
 protected:
  void SetUp() override { StartIn(MD_ENGRAVE, true); }
};

TEST_F(DxfVectorOpenWindow, FileOpenOfADrawingInEngravingOpensItsVectorFileAsALayer) {
  // An open triangle of one colour: one vector file, no colour layers.
  const std::string dxf = Home.File("logo.dxf");
  WriteText(dxf,
            "0\nSECTION\n2\nENTITIES\n"
            "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n30\n21\n0\n"
            "0\nLINE\n8\n0\n10\n30\n20\n0\n11\n30\n21\n20\n"
            "0\nENDSEC\n0\nEOF\n");
  CMainFrame f;
  f.OnCreate();
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  f.show();
  f.OnIdleStep();
  AnswerOpenWindows(dxf);
  f.OnCommand(ID_FILE_OPEN);
  Answers.stop();

  EXPECT_EQ(Shown, (std::vector<std::string>{"file dialog", "Vector conversion settings"}));
  const std::string kvx = Home.File("logo.kvx");
  ASSERT_EQ(gLayers->Count, 1);
  const TLayer& layer = gLayers->GetLyr(gLayers->Order[0]);
  EXPECT_TRUE(layer.IsVector());
  EXPECT_EQ(layer.SrcPath, kvx);
  ASSERT_TRUE(layer.VecPath);
  // The drawing's two lines, 30 mm along and 20 mm up (Y grows downwards in the path).
  ASSERT_EQ(layer.VecPath->points.size(), 3u);
  EXPECT_EQ(layer.VecPath->points[0], (TPointF{0, 0}));
  const TRectF box = GetVecPathBounds(*layer.VecPath);
  EXPECT_FLOAT_EQ(box.width, 30000);
  EXPECT_FLOAT_EQ(box.height, 20000);
}

TEST_F(DxfColourOpenWindow, ADrawingInThreeColoursOpensAsThreeLayers) {
  const std::string dxf = Home.File("logo.dxf");
  std::string entities;
  for (const char* line : {"62\n1\n10\n0\n20\n0\n11\n10\n21\n0\n",
                           "62\n3\n10\n20\n20\n0\n11\n30\n21\n0\n",
                           "62\n5\n10\n40\n20\n0\n11\n50\n21\n5\n"}) {
    entities += std::string("0\nLINE\n8\n0\n") + line;
  }
  WriteText(dxf, "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n");
  CMainFrame f;
  f.OnCreate();
  f.show();
  f.OnIdleStep();
  AnswerOpenWindows(dxf);
  f.OnCommand(ID_FILE_OPEN);
  Answers.stop();

  EXPECT_EQ(Shown, (std::vector<std::string>{"file dialog", "Vector conversion settings"}));
  EXPECT_EQ(gDoc->GetPathName(), Home.File("logo.kwl"));
  ASSERT_EQ(gLayers->Count, 3);
  for (int k = 0; k < 3; ++k) {
    const TLayer& layer = gLayers->GetLyr(gLayers->Order[static_cast<size_t>(k)]);
    EXPECT_TRUE(layer.IsVector()) << k;
    EXPECT_NE(layer.SrcPath.find("logo__color"), std::string::npos) << layer.SrcPath;
  }
}

}  // namespace
