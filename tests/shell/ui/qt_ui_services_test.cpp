/*
 * Drives the services behind Ui() through real Qt windows: message boxes, file dialogs, the status
 * bar and the poll for Escape during long work. A modal call blocks until its window closes, so
 * each test that opens one first sets up a TModalAnswerer, which acts on the window from inside
 * the call; the result is checked once the call returns. The status and key tests work on the
 * fixture's main window instead, and there the order of posting, polling and processing events is
 * what is being tested.
 */
#include "shell/ui/qt_ui_services.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <thread>

#include "shell/ui/main_frame.h"
#include "support/ui/modal_answerer.h"

namespace {

// A wrong kind of window is reported and gives null. Callers then close the modal window
// themselves, since the blocked Ui() call would otherwise not return.
QMessageBox* Box(QWidget* modal) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  EXPECT_NE(box, nullptr) << "the modal window is not a message box";
  return box;
}

// Same contract as Box: a failure is noted and null returned, and the caller must still close the
// window.
QFileDialog* Dialog(QWidget* modal) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  EXPECT_NE(dialog, nullptr) << "the modal window is not a file dialog";
  return dialog;
}

// Types a name into the dialog's file-name box, as the user does. (selectFile leaves the box
// alone while it has the focus, which it has once the dialog is active.)
void TypeFileName(QFileDialog* dialog, const QString& name) {
  // fileNameEdit is the object name inside Qt's own file dialog, so this works with that dialog
  // and not with a native one of the platform.
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr) << "the file dialog has no file-name box";
  edit->setText(name);
}

// Leaves a one-byte file and overwrites one that is already there. The folder must exist, for a
// failed open goes unreported.
void Touch(const QString& path) { std::ofstream(path.toStdString()) << "x"; }

// Each test gets a fresh main window, so status text, progress and queued keys do not carry over
// from one test to the next.
class QtUiServices : public ::testing::Test {
 protected:
  CMainFrame Window;
};

}  // namespace

// Each row pairs a set of buttons with one Qt button to click and the Windows-style id that must
// come back, so the rows together cover the translation of all seven ids.
TEST_F(QtUiServices, MessageBoxAnswersTheClickedButton) {
  struct {
    unsigned flags;
    QMessageBox::StandardButton click;
    int answer;
  } cases[] = {
      {MB_OK, QMessageBox::Ok, IDOK},
      {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
      {MB_ABORTRETRYIGNORE, QMessageBox::Ignore, IDIGNORE},
      {MB_YESNOCANCEL, QMessageBox::No, IDNO},
      {MB_YESNO, QMessageBox::Yes, IDYES},
      {MB_RETRYCANCEL, QMessageBox::Retry, IDRETRY},
      {0xE, QMessageBox::Ok, IDOK},  // an unknown type shows OK
  };
  for (const auto& c : cases) {
    TModalAnswerer answerer(c.click);
    EXPECT_EQ(Ui().MessageBox("Go on?", "Warning", c.flags), c.answer) << c.flags;
  }
}

// The text holds a tag and an ampersand, which would vanish or change if the box took it as rich
// text. The caption adds Cyrillic letters to show that UTF-8 comes through unharmed.
TEST_F(QtUiServices, MessageBoxShowsTextCaptionIconAndStaysOnTopWhenAsked) {
  struct {
    unsigned flags;
    QMessageBox::Icon icon;
    bool onTop;
  } cases[] = {
      {MB_OK | MB_ICONERROR, QMessageBox::Critical, false},
      {MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL, QMessageBox::Question, true},
      {MB_OK | MB_ICONWARNING | MB_TOPMOST, QMessageBox::Warning, true},
      {MB_OK | MB_ICONINFORMATION, QMessageBox::Information, false},
      {MB_YESNO | MB_ICONWARNING, QMessageBox::Warning, false},
      {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Critical, false},
      // Without an icon flag the kind of box shows: a choice is a question, OK a message.
      {MB_OK, QMessageBox::Information, false},
      {0xE, QMessageBox::Information, false},
      {MB_OKCANCEL, QMessageBox::Question, false},
      {MB_ABORTRETRYIGNORE, QMessageBox::Question, false},
      {MB_YESNOCANCEL | MB_TOPMOST, QMessageBox::Question, true},
      {MB_YESNO | MB_DEFBUTTON2, QMessageBox::Question, false},
      {MB_RETRYCANCEL, QMessageBox::Question, false},
  };
  for (const auto& c : cases) {
    TModalAnswerer answerer([&](QWidget* modal) {
      QMessageBox* box = Box(modal);
      if (!box) return CloseModal(modal);
      EXPECT_EQ(box->windowTitle().toStdString(), "Ошибка <b>");
      EXPECT_EQ(box->text().toStdString(), "File \"<a.bmp>\" & co");
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->icon(), c.icon) << c.flags;
      EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop) << c.flags;
      EXPECT_TRUE(box->isModal());
      // Whatever buttons the row asks for, the default one ends the box, so one lambda serves all
      // rows; the answer itself is not looked at here.
      box->defaultButton()->click();
    });
    Ui().MessageBox("File \"<a.bmp>\" & co", "Ошибка <b>", c.flags);
  }
}

// In each row, enter is the answer to the Return key and escape the answer to Escape, with 0 for a
// box that Escape must not close. MB_YESNOCANCEL with MB_DEFBUTTON2 shows the difference: Return
// gives No, the second button, while Escape still gives Cancel.
TEST_F(QtUiServices, EnterTakesTheDefaultButtonAndEscapeCancelNoOrOk) {
  struct {
    unsigned flags;
    int enter;
    int escape;
  } cases[] = {
      {MB_OK, IDOK, IDOK},
      {MB_OKCANCEL, IDOK, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, IDCANCEL},
      {MB_YESNO, IDYES, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, IDNO, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY, 0},
  };
  for (const auto& c : cases) {
    {
      TModalAnswerer answerer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
      EXPECT_EQ(Ui().MessageBox("Sure?", "Warning", c.flags), c.enter) << c.flags;
    }
    if (c.escape) {
      TModalAnswerer answerer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
      EXPECT_EQ(Ui().MessageBox("Sure?", "Warning", c.flags), c.escape) << c.flags;
    } else {
      // Without Cancel, No or OK, Escape leaves the question open.
      TModalAnswerer answerer([](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        EXPECT_TRUE(modal->isVisible());
        // Escape had no effect, so the box is ended by a button that is neither the default nor
        // the first, which shows that IDIGNORE came from this click.
        ClickButton(modal, QMessageBox::Ignore);
      });
      EXPECT_EQ(Ui().MessageBox("Sure?", "Warning", c.flags), IDIGNORE) << c.flags;
    }
  }
}

// An OK box has no Yes button, so the answerer must report a failure and close the box itself, or
// MessageBox would not return.
static void AnswerAnOkBoxWithYes() {
  TModalAnswerer answerer(QMessageBox::Yes);
  Ui().MessageBox("Done", "Info", MB_OK);
}

TEST_F(QtUiServices, AnswererWithoutItsButtonFailsAndClosesTheBox) {
  // The macro catches the expected failure, so this test passes exactly when the helper reports
  // one failure containing that text.
  EXPECT_NONFATAL_FAILURE(AnswerAnOkBoxWithYes(), "has no button");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The window's thread sits in join while the worker makes its calls, so a call that waited for
// that thread would hang the test. Questions therefore get an answer without a window: the default
// button, here the second one, No, and a refusal from the file dialog.
TEST_F(QtUiServices, OffTheWindowThreadQuestionsTakeTheirDefaultAndStatusArrives) {
  int answer = 0;
  bool chosen = true;
  std::thread worker([&] {
    answer = Ui().MessageBox("Stop?", "Warning", MB_YESNO | MB_DEFBUTTON2);
    TFileDialogRequest req;
    chosen = Ui().FileDialog(req);
    Ui().SetStatusText("From the worker");
    Ui().SetProgress(30);
  });
  worker.join();
  EXPECT_EQ(answer, IDNO);
  EXPECT_FALSE(chosen);
  // The worker's status text and progress have been queued for the window's thread and reach the
  // widgets when its events are processed.
  QCoreApplication::processEvents();
  EXPECT_EQ(Window.findChild<QLabel*>("StatusPane0")->text().toStdString(), "From the worker");
  EXPECT_EQ(Window.findChild<QProgressBar*>("StatusProgress")->value(), 30);
}

// The bar is hidden until progress is reported. A value above the range is held at 100, so 250
// shows as 100, and -1 hides the bar again.
TEST_F(QtUiServices, StatusTextAndProgressReachTheStatusBar) {
  auto* pane = Window.findChild<QLabel*>("StatusPane0");
  auto* bar = Window.findChild<QProgressBar*>("StatusProgress");
  ASSERT_TRUE(pane && bar);
  EXPECT_TRUE(bar->isHidden());

  Ui().SetStatusText("Making bitmap image, please wait or press ESC to cancel.");
  EXPECT_EQ(pane->text().toStdString(), "Making bitmap image, please wait or press ESC to cancel.");
  Ui().SetProgress(40);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->value(), 40);
  Ui().SetProgress(250);
  EXPECT_EQ(bar->value(), 100);
  Ui().SetProgress(-1);
  EXPECT_TRUE(bar->isHidden());
}

// Counts the paint events of a widget.
class TPaintCounter final : public QObject {
 public:
  int Paints = 0;

 protected:
  // Returning false passes the event on, so the bar is still painted while it is counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

TEST_F(QtUiServices, ProgressPaintsAtOnceWhileTheWindowIsBusy) {
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  auto* bar = Window.findChild<QProgressBar*>("StatusProgress");
  ASSERT_NE(bar, nullptr);
  TPaintCounter counter;
  bar->installEventFilter(&counter);
  // No event is processed between the reports, as in a long operation.
  for (int percent : {10, 60}) {
    // The count is taken anew for each report, so the paint for 10 percent cannot pass for the one
    // at 60.
    const int before = counter.Paints;
    Ui().SetProgress(percent);
    EXPECT_GT(counter.Paints, before) << percent;
    // The first report brings up a hidden bar, which must also have been given its place in the
    // layout; a paint at zero width would show the user nothing.
    EXPECT_GT(bar->width(), 0) << percent;
  }
  bar->removeEventFilter(&counter);
  Ui().SetProgress(-1);
}

// The filter text is a chain of name and pattern pairs split by bars, and FilterIndex counts the
// pairs from 1. The request goes in with 2, All files, and the user's switch to the first filter
// comes back as 1. The pattern *.* becomes * for Qt, which also matches names without a dot.
TEST_F(QtUiServices, OpenDialogReturnsThePathAndFilterIndex) {
  QTemporaryDir dir;
  Touch(dir.filePath("a.bmp"));
  TFileDialogRequest req;
  req.Title = "Open image";
  req.Filter = "Bitmap images (*.bmp)|*.bmp|All files (*.*)|*.*||";
  req.FilterIndex = 2;
  req.InitialDir = dir.path().toStdString();

  TModalAnswerer answerer([&](QWidget* modal) {
    QFileDialog* dialog = Dialog(modal);
    if (!dialog) return CloseModal(modal);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Open image");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), dir.path().toStdString());
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Bitmap images (*.bmp) (*.bmp)", "All files (*.*) (*)"}));
    // The filter names show as written, without a second copy of their patterns.
    EXPECT_EQ(dialog->selectedNameFilter().toStdString(), "All files (*.*)");
    dialog->selectNameFilter("Bitmap images (*.bmp) (*.bmp)");
    TypeFileName(dialog, "a.bmp");
    // QFileDialog declares accept as protected, while in QDialog it is public. The call through
    // the base is virtual, so the file dialog's own checks still run.
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(Ui().FileDialog(req));
  EXPECT_EQ(req.FileName, dir.filePath("a.bmp").toStdString());
  EXPECT_EQ(req.FilterIndex, 1);
}

// After the dialog is cancelled the request must be as the caller filled it, even to the
// FilterIndex of 7 that was out of range and shown as the first filter.
TEST_F(QtUiServices, OpenDialogRefusesAMissingFile) {
  QTemporaryDir dir;
  TFileDialogRequest req;
  req.Filter = "Layout files (*.kwl)|*.kwl||";
  req.FilterIndex = 7;  // out of range: the first filter
  req.FileName = dir.filePath("none.kwl").toStdString();

  TModalAnswerer answerer([&](QWidget* modal) {
    QFileDialog* dialog = Dialog(modal);
    if (!dialog) return CloseModal(modal);
    EXPECT_EQ(dialog->selectedNameFilter().toStdString(), "Layout files (*.kwl)");
    dialog->reject();
  });
  EXPECT_FALSE(Ui().FileDialog(req));
  EXPECT_EQ(req.FileName, dir.filePath("none.kwl").toStdString());
  EXPECT_EQ(req.FilterIndex, 7);
}

// The extension comes from DefaultExt and not from the chosen filter: with All files selected,
// "stone" is still returned as stone.kwl.
TEST_F(QtUiServices, SaveDialogAddsTheDefaultExtension) {
  QTemporaryDir dir;
  TFileDialogRequest req;
  req.Save = true;
  req.Filter = "Layout files (*.kwl)|*.kwl|All files (*.*)|*.*||";
  req.DefaultExt = "kwl";
  req.InitialDir = dir.path().toStdString();

  TModalAnswerer answerer([&](QWidget* modal) {
    QFileDialog* dialog = Dialog(modal);
    if (!dialog) return CloseModal(modal);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->selectNameFilter("All files (*.*) (*)");
    TypeFileName(dialog, "stone");
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(Ui().FileDialog(req));
  EXPECT_EQ(req.FileName, dir.filePath("stone.kwl").toStdString());
  EXPECT_EQ(req.FilterIndex, 2);
}

// The refused name is compared without regard to case, folder or extension, so sub/untitled.bmp is
// refused as well. It must match the whole base name: "untitled2" and "my untitled" pass.
TEST_F(QtUiServices, TheInternalNameIsRefusedAndTheDialogStaysOpen) {
  QTemporaryDir dir;
  // Makes the folder sub and inside it a folder with the refused name. The files touched next are
  // those that the open cases need to exist.
  ASSERT_TRUE(QDir(dir.path()).mkpath("sub/untitled"));
  Touch(dir.filePath("sub/UNTITLED.txt"));
  Touch(dir.filePath("stone.kwl"));
  struct TCase {
    bool Save;
    QString Typed;  // within the folder
    bool Warns;
    bool StaysOpen;
  } cases[] = {
      {true, "untitled", true, true},  // the default extension comes on
      {true, "UnTitled.KWL", true, true},
      {true, "sub/untitled.bmp", true, true},
      {false, "sub/UNTITLED.txt", true, true},
      {true, "untitled2", false, false},
      {true, "my untitled", false, false},
      // A folder of that name is opened, not refused.
      {false, "sub/untitled", false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    TFileDialogRequest req;
    req.Save = c.Save;
    req.Filter = "Layout files (*.kwl)|*.kwl|All files (*.*)|*.*||";
    req.FilterIndex = 2;
    req.DefaultExt = "kwl";
    req.InitialDir = dir.path().toStdString();
    req.RefuseName = "untitled";
    req.RefuseText = "\"untitled\" is internal name.";
    QString warning;
    bool stayedOpen = false;
    TModalAnswerer answerer([&](QWidget* modal) {
      QFileDialog* dialog = Dialog(modal);
      if (!dialog) return CloseModal(modal);
      TypeFileName(dialog, dir.filePath(c.Typed));
      {
        std::unique_ptr<TModalAnswerer> box;
        // The warning opens inside accept, as a second modal window over the dialog, so its
        // answerer has to be ready beforehand. It lives in this inner block and is gone before the
        // next name is tried.
        if (c.Warns) {
          box = std::make_unique<TModalAnswerer>([&](QWidget* m) {
            if (QMessageBox* b = Box(m)) warning = b->windowTitle() + ": " + b->text();
            ClickButton(m, QMessageBox::Ok);
          });
        }
        static_cast<QDialog*>(dialog)->accept();
      }
      stayedOpen = dialog->isVisible();
      // The name was accepted at once and the dialog has closed, so there is no second try to
      // make.
      if (!stayedOpen) return;
      // Another name is taken in the same dialog; the refused file is no longer picked.
      for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->clearSelection();
      TypeFileName(dialog, dir.filePath("stone.kwl"));
      std::unique_ptr<TModalAnswerer> overwrite;
      // stone.kwl already exists, so saving to it brings up the overwrite question, which is
      // answered Yes. Opening it asks nothing.
      if (c.Save) overwrite = std::make_unique<TModalAnswerer>(QMessageBox::Yes);
      static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(Ui().FileDialog(req));
    EXPECT_EQ(stayedOpen, c.StaysOpen);
    if (c.Warns) {
      EXPECT_EQ(warning.toStdString(), "Warning: \"untitled\" is internal name.");
    } else {
      EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    }
    // If the dialog stayed open, the second name is the result. Otherwise it is the typed one with
    // the default extension, as in "untitled2" giving untitled2.kwl.
    const QString want = c.StaysOpen ? "stone.kwl" : c.Typed + ".kwl";
    EXPECT_EQ(req.FileName, dir.filePath(want).toStdString());
  }
}

// The key is still in the queue when the poll starts, so the first poll meets it and answers true.
// That answer uses it up: the second poll gives false, and one key press cannot stop two
// operations.
TEST_F(QtUiServices, EscapePressedDuringAPollIsReportedOnce) {
  QCoreApplication::postEvent(&Window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(Ui().PollEscape());
  EXPECT_FALSE(Ui().PollEscape());
}

// Here the key is delivered by the normal event loop before the first poll, so an Escape meant for
// something earlier does not cancel the operation that starts next.
TEST_F(QtUiServices, EscapePressedBeforeAnOperationIsNotReported) {
  QCoreApplication::postEvent(&Window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::processEvents();
  EXPECT_FALSE(Ui().PollEscape());
}

// Two polls run with one key posted before each. The box must stay empty during both, and then
// receive "ab": a key held back by the first poll must not fall behind one held back by the
// second.
TEST_F(QtUiServices, OtherInputDuringAnOperationWaitsForItsEndInOrder) {
  auto* edit = new QLineEdit;
  Window.setCentralWidget(edit);
  QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  EXPECT_FALSE(Ui().PollEscape());
  QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b"));
  EXPECT_FALSE(Ui().PollEscape());
  EXPECT_EQ(edit->text().toStdString(), "");
  // The operation is over: the event loop delivers what was typed meanwhile.
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->text().toStdString(), "ab");
}

// The letter is queued ahead of Escape, so the poll has to look past it to find the Escape and
// still hand the letter on afterwards, once and unchanged.
TEST_F(QtUiServices, EscapeAmongOtherKeysIsReportedAndTheOthersKept) {
  auto* edit = new QLineEdit;
  Window.setCentralWidget(edit);
  QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
  QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(Ui().PollEscape());
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->text().toStdString(), "x");
}

// The timer fires while the poll is processing events, so the box opens inside PollEscape. The
// Escape then belongs to the box, which answers No, and the poll must report nothing; otherwise
// closing the question would also cancel the operation that polls.
TEST_F(QtUiServices, MessageBoxOpenedDuringAPollKeepsItsKeys) {
  int answer = 0;
  QTimer::singleShot(0, [&] { answer = Ui().MessageBox("Stop?", "Warning", MB_YESNO); });
  TModalAnswerer answerer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_FALSE(Ui().PollEscape());
  EXPECT_EQ(answer, IDNO);
}
