// The Edit menu's clipboard commands in the real main window on the offscreen platform, whose
// clipboard lives in the process: Copy offers the program's BMP and a picture other programs
// read, Paste takes it back or a grey picture another program offers, and another program's
// copy takes the program's own copy away.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/files/le_bytes.h"
#include "common/files/user_folders.h"
#include "common/options/options_record.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/clipboard_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"
#include "document/ui/layer_dlg.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vector_path.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "support/emf_writer.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "views/selection/selection.h"

namespace {

constexpr int kWidth = 60, kHeight = 40;

class ClipboardWindow : public TFrameTest {
 protected:
  ClipboardWindow() {
    // The working layouts of the recent list are named from the state file, as at start.
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    gRecentDocs.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  }
  ~ClipboardWindow() override { gRecentDocs = TRecentDocs(); }
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsShowWarnPasteReplace = 0;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string picture = Home.Path + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(picture, kWidth, kHeight));
    Frame.OpenStartDocument(picture);
    ASSERT_NE(gLayers->GetLyrAt(0), nullptr);
    gLayers->GetLyrAt(0)->Material.CpStep = 1600;
    gLayers->ModifiedMask = 0;
    SetLastVisitedDir(Home.Path);
    QApplication::clipboard()->clear();
    Ui = std::make_unique<TScriptedUi>();
  }
  void TearDown() override {
    Ui.reset();
    QApplication::clipboard()->clear();
    SetLastVisitedDir({});
    ResetClipState();
    ResetSelection();
  }
  bool Enabled(int id) { return Frame.CommandUi(id, Frame.CommandState()).Enabled; }
  void SelectOnLayer(const TRect& r) {
    gSelection.Rect = r;
    gSelection.Layer = gLayers->CurSlot;
  }

  CMainFrame Frame;
  std::unique_ptr<TScriptedUi> Ui;
};

}  // namespace

TEST_F(ClipboardWindow, TheEditMenuHoldsTheClipboardCommandsWithTheirKeysAndPrompts) {
  struct Item {
    int id;
    const char* keys;
    const char* prompt;
  } items[] = {
      {ID_EDIT_CUT, "Ctrl+X", "Cut selected contents of current layer and save to the clipboard"},
      {ID_EDIT_COPY, "Ctrl+C", "Copy selected contents of current layer to the clipboard"},
      {ID_COPY_MERGED_LAYERS, "Ctrl+Shift+C",
       "Copy merged contents for all visible layers inside selection to the clipboard"},
      {ID_EDIT_PASTE, "Ctrl+V", "Insert image from the clipboard to the new layer"},
      {ID_EDIT_CLEAR, "Ctrl+Del", "Clear selected contents of current layer with black color"},
      {ID_COPY_IMAGE_MASK, "Ctrl+Alt+C",
       "Copy image mask of the whole image (not the selection) to the clipboard"},
      {ID_PASTE_IMAGE_MASK, "Ctrl+Alt+V",
       "Insert image mask from the Clipboard to the current image layer"},
      {ID_PASTE_WORKPIECE_SHAPE, "", "Paste workpiece shape as image and convert it to workpiece contour"},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.id);
    QAction* a = Frame.Menus().Action(item.id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->statusTip().toStdString(), item.prompt);
    if (*item.keys) {
      EXPECT_TRUE(a->shortcuts().contains(QKeySequence(item.keys)))
          << a->shortcut().toString().toStdString();
    }
  }
  // Nothing on the clipboard and nothing selected.
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
  EXPECT_FALSE(Enabled(ID_EDIT_COPY));
}

TEST_F(ClipboardWindow, CopyOffersTheBmpAndAGreyPictureThatPasteOpensAsUntitled) {
  SelectOnLayer({5, 5, 45, 35});
  ASSERT_TRUE(Enabled(ID_EDIT_COPY));
  Frame.OnCommand(ID_EDIT_COPY);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat("image/bmp"));
  const QByteArray bmp = data->data("image/bmp");
  ASSERT_EQ(bmp.size(), 1078 + 40 * 30);
  const auto* b = reinterpret_cast<const uint8_t*>(bmp.constData());
  EXPECT_EQ(GetLeU32(b + 18), 40u);
  EXPECT_EQ(GetLeU32(b + 22), 30u);
  EXPECT_EQ(GetLeU32(b + 42), 10000u);
  // Other programs see the same picture.
  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(40, 30));
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
  EXPECT_EQ(qGray(image.pixel(0, 0)), PatternPixel(kHeight - 1 - 5, 5));
  EXPECT_EQ(image.dotsPerMeterY(), 10000);

  ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
  Frame.OnCommand(ID_EDIT_PASTE);
  EXPECT_TRUE(Ui->Shown().empty());
  EXPECT_EQ(gDoc->GetPathName(), Home.Path + "/untitled.bmp");
  EXPECT_EQ(gLayers->GetLyrAt(0)->Img.Width, 40);
}

TEST_F(ClipboardWindow, AGreyPictureOfAnotherProgramPastesAndAColourOneGives806) {
  QImage grey(20, 10, QImage::Format_Grayscale8);
  grey.fill(90);
  QApplication::clipboard()->setImage(grey);
  ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
  Frame.OnCommand(ID_EDIT_PASTE);
  EXPECT_TRUE(Ui->Shown().empty());
  EXPECT_EQ(gDoc->GetPathName(), Home.Path + "/untitled.bmp");
  EXPECT_EQ(gLayers->GetLyrAt(0)->Img.Width, 20);

  QImage colour(20, 10, QImage::Format_RGB32);
  colour.fill(Qt::red);
  QApplication::clipboard()->setImage(colour);
  Ui->Answer(IDOK);
  Frame.OnCommand(ID_EDIT_PASTE);
  ASSERT_EQ(Ui->Shown().size(), 1u);
  EXPECT_EQ(Ui->Shown()[0].Text, "Bitmap must have 256 colors (8 bit/pixel, 1 plane)");
}

TEST_F(ClipboardWindow, AnotherProgramsTextDisablesPasteOfTheOwnVectorCopy) {
  // The program's own vector copy, as a copy in the layout view leaves it.
  gClipState.VecPath = std::make_shared<TVecPath>();
  gClipState.VecPath->points = {{0, 0}, {100, 50}};
  gClipState.VecPath->types = {0, 1};
  gClipState.Token = NewClipToken();
  ASSERT_TRUE(ClipboardServices().Put(
      {{CLIP_MIME_TOKEN, std::vector<uint8_t>(gClipState.Token.begin(), gClipState.Token.end())}}));
  EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
  auto* text = new QMimeData;
  text->setText("from another program");
  QApplication::clipboard()->setMimeData(text);
  EXPECT_FALSE(IsOwnClipData());
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
}

// A drawing shown as its toolpath: Ctrl+C over lines selected in its listing copies the points
// they drew, and Ctrl+V pastes them as a drawing of their own.
TEST_F(ClipboardWindow, CtrlCOverSelectedToolpathLinesThenCtrlVPastesThem) {
  TVecPath drawing;
  drawing.points = {{0, 0}, {10000, 0}, {10000, 5000}, {20000, 0}, {30000, 0}};
  drawing.types = {0, 1, 1, 0, 1};
  const std::string kvx = Home.Path + "/logo.kvx";
  ASSERT_EQ(SaveVecPath(&drawing, kvx), 1);
  Frame.OpenStartDocument(kvx);
  ASSERT_TRUE(gLayers->GetLyr(gLayers->CurSlot).IsVector());
  if (Frame.IsLayoutView()) {
    ASSERT_TRUE(Frame.SetLayoutView(false));
  }
  // Its file: 4 the lift, 5 the plunge, 6 and 7 the lines of the first figure, 8 the lift,
  // 9 the move and 10 the plunge of the second, 11 its line.
  ASSERT_EQ(ToolpathServices().GetToolpathLineCount(), 13);
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
  ToolpathServices().SetToolpathSelRange(7, 11);
  ASSERT_TRUE(Enabled(ID_EDIT_COPY));
  // The menu's commands follow the state at the next idle pass, as the keys find them.
  Frame.OnIdleStep();
  QTest::keyClick(&Frame, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(IsOwnClipData());
  const std::vector<std::string> statuses = Ui->StatusTexts();
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Image has been copied to clipboard"),
            statuses.end());
  ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
  Frame.OnIdleStep();
  QTest::keyClick(&Frame, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(Ui->Shown().empty());
  EXPECT_EQ(gDoc->GetPathName(), Home.Path + "/untitled.kvx");
  const TLayer& pasted = gLayers->GetLyr(gLayers->CurSlot);
  ASSERT_TRUE(pasted.IsVector());
  ASSERT_TRUE(pasted.VecPath);
  // The second line of the first figure, from the point it starts at, and the second figure.
  EXPECT_EQ(pasted.VecPath->points,
            (std::vector<TPointF>{{0, 0}, {0, 5000}, {10000, 0}, {20000, 0}}));
  EXPECT_EQ(pasted.VecPath->types, (std::vector<uint8_t>{0, 1, 0, 1}));
}

TEST_F(ClipboardWindow, CutBlackensTheSelectionAndUndoBringsItBack) {
  SelectOnLayer({0, 0, 20, 20});
  Frame.OnCommand(ID_EDIT_CUT);
  const TLayer& l = *gLayers->GetLyrAt(0);
  auto pixel = [&](int x, int y) {
    return l.Img.GetPixel(static_cast<size_t>(l.Img.Height - 1 - y) * l.Img.Stride + x);
  };
  EXPECT_EQ(pixel(3, 3), 0);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("image/bmp"));
  Frame.OnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(pixel(3, 3), PatternPixel(kHeight - 1 - 3, 3));
}

TEST_F(ClipboardWindow, TheLayersPanelCopiesAndPastesTheMask) {
  QImage grey(kWidth, kHeight, QImage::Format_Grayscale8);
  grey.fill(200);
  QApplication::clipboard()->setImage(grey);
  // The Layers panel belongs to the layout view.
  ASSERT_TRUE(Frame.SetLayoutView(true));
  if (!Frame.Panels().IsOpen(PANEL_LAYERS)) Frame.OnCommand(ID_PANEL_LAYER);
  auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(panel, nullptr);
  const std::unique_ptr<QMenu> menu = panel->MakeMenu(LYR_MENU_MASK, 0);
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "Paste mask") paste = a;
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  panel->RunMenuItem(LYR_MENU_MASK, 0, paste->data().toInt());
  const TLayer& l = *gLayers->GetLyrAt(0);
  EXPECT_TRUE(l.Mask.IsMapped());
  EXPECT_EQ(l.MaskState.IsMaskOn, 1);
  // The mask goes back to the clipboard whole.
  QApplication::clipboard()->clear();
  Frame.OnCommand(ID_COPY_IMAGE_MASK);
  const QImage copied = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
  EXPECT_EQ(copied.size(), QSize(kWidth, kHeight));
  EXPECT_EQ(qGray(copied.pixel(1, 1)), 200);
}

// A drawing another program offers as an enhanced metafile: over a single picture its two pen
// colours open as a layout of two vector layers; into that layout a metafile holding only a
// picture pastes the picture offered beside it as a new layer, named in the layer name dialog.
TEST_F(ClipboardWindow, AMetafileOfTwoColoursOpensAsALayoutAndAPictureOnlyOnePastesThePicture) {
  const std::vector<uint8_t> emf = TEmfWriter()
                                       .MapMode(2)
                                       .Pen(0x0000FF)
                                       .Rectangle(100, 0, 200, 100)
                                       .Pen(0x00FF00)
                                       .Rectangle(300, 20, 400, 50)
                                       .Bytes();
  auto* data = new QMimeData;
  data->setData("image/x-emf",
                QByteArray(reinterpret_cast<const char*>(emf.data()), static_cast<int>(emf.size())));
  QApplication::clipboard()->setMimeData(data);
  ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
  Frame.OnCommand(ID_EDIT_PASTE);
  EXPECT_TRUE(Ui->Shown().empty());
  EXPECT_EQ(gDoc->GetPathName(), Home.Path + "/untitled.kwl");
  ASSERT_TRUE(gLayers->IsLayout);
  ASSERT_EQ(gLayers->Count, 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(gLayers->GetLyr(gLayers->Order[i]).IsVector()) << i;

  const std::vector<uint8_t> pictureOnly = TEmfWriter().MapMode(2).Bitmap().Bytes();
  QImage grey(20, 10, QImage::Format_Grayscale8);
  grey.fill(90);
  auto* both = new QMimeData;
  both->setData("image/emf", QByteArray(reinterpret_cast<const char*>(pictureOnly.data()),
                                        static_cast<int>(pictureOnly.size())));
  both->setImageData(grey);
  QApplication::clipboard()->setMimeData(both);
  AnswerModalsInTest();
  {
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Layer name");
      static_cast<QDialog*>(modal)->accept();
    });
    Frame.OnCommand(ID_EDIT_PASTE);
  }
  EXPECT_TRUE(Ui->Shown().empty());
  ASSERT_EQ(gLayers->Count, 3);
  const TLayer& added = gLayers->GetLyr(gLayers->CurSlot);
  EXPECT_TRUE(added.IsRaster());
  EXPECT_EQ(added.Img.Width, 20);
}

// A black shape on white that another program copies becomes the workpiece contour of the
// layout, whose file goes beside the layout; the program's own copy of the picture goes again.
TEST_F(ClipboardWindow, PasteWorkpieceShapeMakesTheBlackShapeTheWorkpiece) {
  ASSERT_EQ(gLayers->MakeLayout(Home.Path + "/plate.kwl"), 1);
  QImage shape(30, 20, QImage::Format_Grayscale8);
  shape.fill(255);
  for (int y = 4; y < 16; ++y)
    for (int x = 5; x < 25; ++x) shape.setPixel(x, y, 0);
  shape.setDotsPerMeterX(1000);  // pixels of 1 mm
  shape.setDotsPerMeterY(1000);
  QApplication::clipboard()->setImage(shape);
  gLayers->ModifiedMask = 0;
  Frame.OnCommand(ID_PASTE_WORKPIECE_SHAPE);
  EXPECT_TRUE(Ui->Shown().empty());
  const TStoneInfo& s = gDoc->Stone;
  EXPECT_EQ(s.Shape, STONE_CONTOUR);
  EXPECT_EQ(s.Width, 19 * 16000);
  EXPECT_EQ(s.Height, 11 * 16000);
  EXPECT_EQ(s.ContourPath, Home.Path + "/plate.eps");
  EXPECT_EQ(gLayers->ContourOfsX, 5 * 16000);
  EXPECT_EQ(gLayers->ContourOfsY, 4 * 16000);
  EXPECT_NE(gLayers->ModifiedMask, 0u);
  EXPECT_FALSE(std::filesystem::exists(GetCfgDataPath("imgcont.bmp")));

  // A colour picture is refused with its message, and the workpiece stays.
  QImage colour(20, 10, QImage::Format_RGB32);
  colour.fill(Qt::red);
  QApplication::clipboard()->setImage(colour);
  Ui->Answer(IDOK);
  Frame.OnCommand(ID_PASTE_WORKPIECE_SHAPE);
  ASSERT_EQ(Ui->Shown().size(), 1u);
  EXPECT_EQ(Ui->Shown()[0].Text, "Bitmap must have 256 colors (8 bit/pixel, 1 plane)");
  EXPECT_EQ(Ui->Shown()[0].Caption, "Image error");
  EXPECT_EQ(gDoc->Stone.Shape, STONE_CONTOUR);
  EXPECT_FALSE(std::filesystem::exists(GetCfgDataPath("imgcont.bmp")));
}
