#include "shell/ui/qt_ui_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <vector>

#include "common/files/file_filter.h"
#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "work/ui/warn_dlg.h"

namespace {

struct TButton {
  QMessageBox::StandardButton Button;
  int Answer;
};

std::vector<TButton> ButtonsOf(unsigned flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

// Escape answers Cancel where the box has it, else No, else OK; otherwise it does nothing.
int EscapeAnswerOf(const std::vector<TButton>& buttons) {
  for (int answer : {IDCANCEL, IDNO, IDOK}) {
    for (const TButton& b : buttons) {
      if (b.Answer == answer) return answer;
    }
  }
  return 0;
}

// The icon the flags ask for; without one, the box's kind shows: a choice of answers is a
// question, a lone OK a message.
QMessageBox::Icon IconOf(unsigned flags, const std::vector<TButton>& buttons) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return buttons.size() > 1 ? QMessageBox::Question : QMessageBox::Information;
  }
}

// A message box whose Escape key does nothing when no button answers it (Abort, Retry,
// Ignore), where a plain QMessageBox would take Abort.
class CMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!escapeButton() && event->matches(QKeySequence::Cancel)) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
};


// A file dialog that will not take a name the program keeps for itself: the user is told, and
// chooses again in the same dialog.
class CFileDialogU final : public QFileDialog {
 public:
  CFileDialogU(QWidget* owner, const TFileDialogRequest& req) : QFileDialog(owner), Req(req) {}

  void accept() override {
    if (IsRefused()) {
      YesNoDialog(Req.RefuseText, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
      return;
    }
    QFileDialog::accept();
  }

 private:
  // A folder typed in the name box is opened, never refused.
  bool IsRefused() const {
    for (const QString& path : selectedFiles()) {
      if (!QFileInfo(path).isDir() && IsRefusedFileName(Req, path.toStdString())) return true;
    }
    return false;
  }

  const TFileDialogRequest& Req;
};

bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

QWidget* DialogOwner(QWidget* frame) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : frame;
}

}  // namespace

CQtUiServices::CQtUiServices(QWidget* frame, QLabel* statusPane, QProgressBar* progress)
    : Frame(frame), StatusPane(statusPane), Progress(progress) {
  QCoreApplication::instance()->installEventFilter(this);
}

int CQtUiServices::SwitchableWarning(const std::string& text, int* showSwitch) {
  if (!OnUiThread()) return IDYES;
  return ShowWarnDlg(DialogOwner(Frame), text, showSwitch);
}

int CQtUiServices::ChangeOptionsWarning(const TChangeOptionsWarning& warning) {
  if (!OnUiThread()) return IDYES;
  return ShowWarnChangeOptionsDlg(DialogOwner(Frame), warning);
}

int CQtUiServices::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  if (!OnUiThread()) return DefaultMessageBoxAnswer(flags);

  CMessageBox box(DialogOwner(Frame));
  box.setWindowTitle(QString::fromStdString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  const std::vector<TButton> buttons = ButtonsOf(flags);
  box.setIcon(IconOf(flags, buttons));
  const int defaultAnswer = DefaultMessageBoxAnswer(flags);
  const int escapeAnswer = EscapeAnswerOf(buttons);
  for (const TButton& b : buttons) {
    QPushButton* button = box.addButton(b.Button);
    if (b.Answer == defaultAnswer) box.setDefaultButton(button);
    if (b.Answer == escapeAnswer) box.setEscapeButton(button);
  }
  if (flags & (MB_SYSTEMMODAL | MB_TOPMOST)) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();

  for (const TButton& b : buttons) {
    if (box.clickedButton() == box.button(b.Button)) return b.Answer;
  }
  // Closed without a button: the answer Escape would have given.
  return escapeAnswer ? escapeAnswer : defaultAnswer;
}

bool CQtUiServices::FileDialog(TFileDialogRequest& req) {
  if (!OnUiThread()) return false;

  CFileDialogU dialog(DialogOwner(Frame), req);
  // Qt's own dialog: the same on every desktop, and one that tests can drive.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The filter's names are shown as written; their patterns only choose the files.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (!req.Title.empty()) dialog.setWindowTitle(QString::fromStdString(req.Title));
  if (req.Save) {
    // Qt asks before a file is overwritten.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!req.DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(req.DefaultExt));

  const std::vector<TQtNameFilter> filters = QtNameFilters(req.Filter);
  QStringList names;
  for (const TQtNameFilter& f : filters) names << QString::fromStdString(f.Filter);
  if (!names.isEmpty()) {
    dialog.setNameFilters(names);
    const int index = req.FilterIndex >= 1 && req.FilterIndex <= names.size() ? req.FilterIndex : 1;
    dialog.selectNameFilter(names[index - 1]);
  }
  if (!req.InitialDir.empty()) dialog.setDirectory(QString::fromStdString(req.InitialDir));
  if (!req.FileName.empty()) dialog.selectFile(QString::fromStdString(req.FileName));

  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  req.FileName = chosen.first().toStdString();
  if (int index = QtNameFilterIndex(filters, dialog.selectedNameFilter().toStdString())) {
    req.FilterIndex = index;
  }
  return true;
}

void CQtUiServices::SetStatusText(const std::string& text) {
  QMetaObject::invokeMethod(StatusPane, [pane = StatusPane, text = QString::fromStdString(text)] {
    pane->setText(text);
    // Long operations set their text and go on working before the window repaints.
    pane->repaint();
  });
}

void CQtUiServices::SetProgress(int percent) {
  QMetaObject::invokeMethod(Progress, [bar = Progress, percent] {
    if (percent < 0) {
      bar->hide();
      bar->reset();
      return;
    }
    const bool placed = bar->isVisible();
    bar->setValue(std::clamp(percent, 0, 100));
    bar->show();
    // Long operations report their progress and go on working before the window repaints: a
    // bar just shown is placed in the status bar, and the bar paints at once.
    if (!placed && bar->parentWidget())
      QCoreApplication::sendPostedEvents(bar->parentWidget(), QEvent::LayoutRequest);
    bar->repaint();
  });
}

bool CQtUiServices::PollEscape() {
  if (OnUiThread() && PollLoopLevel < 0) {
    PollLoopLevel = QThread::currentThread()->loopLevel();
    QCoreApplication::processEvents();
    PollLoopLevel = -1;
    // Posted after processing, the held input waits in the queue past this poll: the next
    // poll holds it again, and the event loop delivers it once the operation is over.
    for (THeldEvent& h : Held) {
      if (h.Receiver) QCoreApplication::postEvent(h.Receiver, h.Event.release());
    }
    Held.clear();
  }
  return EscapePressed.exchange(false);
}

bool CQtUiServices::eventFilter(QObject* watched, QEvent* event) {
  if (PollLoopLevel < 0 || !event->isInputEvent() ||
      QThread::currentThread()->loopLevel() != PollLoopLevel) {
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    EscapePressed = true;
  } else {
    Held.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
  }
  return true;
}
