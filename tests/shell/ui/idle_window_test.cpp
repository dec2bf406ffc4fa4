// The idle window reads what the command rules need of the clipboard and of the undo files
// without asking on every pass: a change of the clipboard still shows in Paste at once, the
// undo files' coming and going still shows in "Undo to open file" once the folder's change
// notice arrives, and the state pane widens when its font draws the progress wider.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "document/clipboard/clip_state.h"
#include "document/clipboard/clipboard_services.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/undo/undo_record.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/picture_files.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

// The window's clipboard services with their questions counted.
class TIdleCountingClipboard final : public IClipboardServices {
 public:
  explicit TIdleCountingClipboard(IClipboardServices& real) : Real(real) {}
  bool Empty() override { return Real.Empty(); }
  bool Put(std::vector<TClipItem> items) override { return Real.Put(std::move(items)); }
  bool HasFormat(const std::string& mime) override {
    ++Questions;
    return Real.HasFormat(mime);
  }
  bool Get(const std::string& mime, std::vector<uint8_t>& bytes) override {
    ++Questions;
    return Real.Get(mime, bytes);
  }
  bool HasPicture() override {
    ++Questions;
    return Real.HasPicture();
  }
  TClipPicture GetPicture(std::vector<uint8_t>& bmpFile) override { return Real.GetPicture(bmpFile); }
  int64_t ChangeCount() override { return Real.ChangeCount(); }

  int Questions = 0;

 private:
  IClipboardServices& Real;
};

QImage GreyPicture() {
  QImage image(8, 6, QImage::Format_Grayscale8);
  image.fill(120);
  return image;
}

class IdleWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    QApplication::clipboard()->clear();
    ResetClipState();
  }
  bool Enabled(int id) { return Frame.CommandUi(id, Frame.CommandState()).Enabled; }
  bool PasteActionEnabled() {
    Frame.Menus().UpdateAll();
    return Frame.Menus().Action(ID_EDIT_PASTE)->isEnabled();
  }

  CMainFrame Frame;
};

}  // namespace

TEST_F(IdleWindow, AChangedClipboardShowsInPasteAtOnce) {
  EXPECT_FALSE(PasteActionEnabled());
  QApplication::clipboard()->setImage(GreyPicture());
  EXPECT_TRUE(PasteActionEnabled());
  QApplication::clipboard()->setText("from another program");
  EXPECT_FALSE(PasteActionEnabled());
  QApplication::clipboard()->setImage(GreyPicture());
  EXPECT_TRUE(PasteActionEnabled());
  QApplication::clipboard()->clear();
  EXPECT_FALSE(PasteActionEnabled());
}

TEST_F(IdleWindow, TheClipboardIsAskedAgainOnlyAfterItChanged) {
  IClipboardServices* installed = gClipboardServices;
  TIdleCountingClipboard counting(ClipboardServices());
  gClipboardServices = &counting;
  Frame.CommandState();
  const int first = counting.Questions;
  EXPECT_GT(first, 0);
  Frame.CommandState();
  Frame.Menus().UpdateAll();
  EXPECT_EQ(counting.Questions, first);
  QApplication::clipboard()->setText("changed");
  Frame.CommandState();
  EXPECT_GT(counting.Questions, first);
  gClipboardServices = installed;
}

TEST_F(IdleWindow, UndoToOpenFileFollowsTheUndoPictureComingAndGoing) {
  const std::string picture = Home.Path + "/plate.bmp";
  ASSERT_TRUE(WritePatternPicture(picture, 40, 30));
  Frame.OpenStartDocument(picture);
  ASSERT_NE(gLayers->GetLyrAt(0), nullptr);
  ASSERT_TRUE(std::filesystem::exists(gUndo.OpenFileCopy));
  const std::string undoPicture = GetUndoSlot(gLayers->CurSlot).UndoImgPath;
  ASSERT_FALSE(undoPicture.empty());
  std::filesystem::remove(undoPicture);
  EXPECT_FALSE(Frame.CommandState().UndoToOpenFile);
  // The folder's change notice arrives through the event loop.
  ASSERT_TRUE(CopyLyrFile(picture, undoPicture));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Frame.CommandState().UndoToOpenFile; }));
  std::filesystem::remove(undoPicture);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame.CommandState().UndoToOpenFile; }));
  std::filesystem::remove(gUndo.OpenFileCopy);
  ASSERT_TRUE(CopyLyrFile(picture, undoPicture));
  // Without the copy of the file as opened the undo picture alone does not do.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame.CommandState().UndoToOpenFile; }));
}

TEST_F(IdleWindow, TheStatePaneWidensWhenItsFontDrawsTheProgressWider) {
  auto* pane = Frame.findChild<QLabel*>("33198");
  ASSERT_NE(pane, nullptr);
  QFont font = pane->font();
  font.setPointSizeF(font.pointSizeF() * 3);
  pane->setFont(font);
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
  }
  Frame.UpdateStatusPanes(-1);
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_NONE;
  }
  ASSERT_EQ(pane->text().left(2), "T:");
  EXPECT_GE(pane->width(), pane->sizeHint().width());
  EXPECT_GE(pane->contentsRect().width(), pane->fontMetrics().horizontalAdvance("T:100% S:100%"));
}
