/*
 * Shows the contour in gICont as numbers and lets the operator edit it point by point. The panel
 * keeps no copy of the points: an edit goes into the contour, and the boxes are then filled from
 * it again, so they show what was stored and not what was typed. gICont can be null, so the
 * methods that read or change it check it first. The zoom and delete buttons call the contour
 * frame and the edit functions directly, while leaving the panel is put off until the current
 * event is done.
 */
#include "work/ui/inp_cont_dlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/frame/panel_rules.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/seams/view_services.h"
#include "trace/icont/icont_fields.h"
#include "trace/icont/icont_record.h"
#include "work/icont/icont_edits.h"
#include "work/icont/icont_frame.h"
#include "work/icont/icont_mode.h"
#include "work/icont/icont_progress.h"
#include "work/icont/icont_save.h"

namespace {

constexpr int kIContCaption = 61470;
constexpr int kIContPointText = 61471, kIContTotalText = 61472, kIContXText = 61473,
              kIContYText = 61474, kIContWText = 61475, kIContHText = 61476,
              kIContZoomText = 61477, kIContFitText = 61478, kIContAutoText = 61479,
              kIContDeleteText = 61480, kIContDeleteAllText = 61481, kIContSaveExitText = 40203;
constexpr int kIContMmText = 813;
constexpr int kIContSelfCross = 1189;
// The up-down steps ten points at a time while Ctrl is held.
constexpr int kIContCtrlStep = 10;
constexpr double kIContCoordStep = 0.1, kIContCoordCtrlStep = 1.0;

int IContPointCount() { return gICont ? static_cast<int>(gICont->Points.size()) : 0; }

// Save/Exit destroys the panel: it runs once the click that asked for it has returned.
void PostExitIContPanel() { QTimer::singleShot(0, [] { ExitIContPanel(); }); }

void RedrawIContView() { ViewServices().UpdateView(0); }

QToolButton* IContArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* b = new QToolButton(parent);
  b->setArrowType(arrow);
  b->setObjectName(name);
  b->setAutoRepeat(true);
  // An arrow that took the focus would end the edit in the point box, and editingFinished would
  // apply the typed number before OnUpDown reads it.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// The contour is stored in thousandths of a millimetre and shown with one decimal: 12345 becomes
// "12.3".
QString IContMm(double mkm) { return QString::asprintf("%.1lf", mkm / 1000); }

}  // namespace

CInpContDlg::CInpContDlg() : CToolDlg(PANEL_INPUT_CONTOUR, LoadQStr(kIContCaption)) {
  BuildControls();
  // A new contour starts without a file to use as the workpiece border.
  ForgetIContFile();
}

CInpContDlg::~CInpContDlg() { OnIContPanelDestroyed(); }

void CInpContDlg::BuildControls() {
  auto* grid = new QGridLayout(this);
  const auto label = [this](int text) { return new QLabel(LoadQStr(text), this); };
  const auto value = [this](int id) { return Numbered(new QLabel(this), id); };
  const auto button = [this](int id, const QString& text) {
    auto* b = Numbered(new CLightButton(this), id);
    b->SetText(text);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };

  PointLabel = Numbered(label(kIContPointText), IDC_ICONT_POINT_LABEL);
  PointLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Point = Numbered(new CLstEdit(this), IDC_ICONT_POINT);
  // Only typing and the up-down change the number.
  Point->SetParams(0, 0, 0, 1, 1, "%d");
  UpDown = Numbered(new QWidget(this), IDC_ICONT_UPDOWN);
  auto* arrows = new QVBoxLayout(UpDown);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  QToolButton* up = IContArrow(UpDown, Qt::UpArrow, "up");
  QToolButton* down = IContArrow(UpDown, Qt::DownArrow, "down");
  arrows->addWidget(up);
  arrows->addWidget(down);
  X = Numbered(new CLstEdit(this), IDC_ICONT_X);
  Y = Numbered(new CLstEdit(this), IDC_ICONT_Y);
  // X and Y differ only in the axis number, 0 and 1, which goes through to SetIContCoord. A step
  // brings a ready number and takes ApplyCoordValue; typed text has to be parsed first and takes
  // ApplyCoord.
  for (int axis = 0; axis < 2; ++axis) {
    CLstEdit* edit = axis == 0 ? X : Y;
    edit->SetParams(NUMEDIT_STEP_KEYS, -ICONT_COORD_LIMIT_MM, ICONT_COORD_LIMIT_MM,
                    kIContCoordStep, kIContCoordCtrlStep, "%.1lf",
                    [this, axis](double, double stepped, bool, bool) {
                      ApplyCoordValue(axis, stepped);
                      return 0;
                    });
    connect(edit, &QLineEdit::editingFinished, this,
            [this, axis, edit] { ApplyCoord(axis, edit->text()); });
  }
  Total = value(IDC_ICONT_TOTAL);
  Width = value(IDC_ICONT_WIDTH);
  Height = value(IDC_ICONT_HEIGHT);
  Cross = value(IDC_ICONT_CROSS);
  Cross->setAlignment(Qt::AlignCenter);

  grid->addWidget(PointLabel, 0, 0);
  grid->addWidget(Point, 0, 1);
  grid->addWidget(UpDown, 0, 2);
  grid->addWidget(label(kIContTotalText), 0, 3);
  grid->addWidget(Total, 0, 4);
  grid->addWidget(label(kIContXText), 1, 0);
  grid->addWidget(X, 1, 1);
  grid->addWidget(label(kIContMmText), 1, 2);
  grid->addWidget(label(kIContWText), 1, 3);
  grid->addWidget(Width, 1, 4);
  grid->addWidget(label(kIContYText), 2, 0);
  grid->addWidget(Y, 2, 1);
  grid->addWidget(label(kIContMmText), 2, 2);
  grid->addWidget(label(kIContHText), 2, 3);
  grid->addWidget(Height, 2, 4);
  grid->addWidget(Cross, 3, 0, 1, 5);

  ZoomIn = button(IDC_ICONT_ZOOM_IN, "+");
  ZoomOut = button(IDC_ICONT_ZOOM_OUT, "-");
  Fit = button(IDC_ICONT_FIT, LoadQStr(kIContFitText));
  Auto = button(IDC_ICONT_AUTO, LoadQStr(kIContAutoText));
  Auto->SetToggled(AutoFit);
  auto* zoom = new QHBoxLayout;
  zoom->addWidget(label(kIContZoomText));
  for (QWidget* w : {ZoomIn, ZoomOut, Fit, Auto}) zoom->addWidget(w);
  grid->addLayout(zoom, 4, 0, 1, 5);

  Delete = button(IDC_ICONT_DELETE, LoadQStr(kIContDeleteText));
  DeleteAll = button(IDC_ICONT_DELETE_ALL, LoadQStr(kIContDeleteAllText));
  SaveExit = button(IDC_ICONT_SAVE_EXIT, LoadQStr(kIContSaveExitText));
  auto* actions = new QHBoxLayout;
  for (QWidget* w : {Delete, DeleteAll, SaveExit}) actions->addWidget(w);
  grid->addLayout(actions, 5, 0, 1, 5);

  // A delta of 0 takes the typed number as it stands.
  connect(Point, &QLineEdit::editingFinished, this, [this] { ApplyPointNumber(0); });
  connect(up, &QToolButton::clicked, this, [this] { OnUpDown(true); });
  connect(down, &QToolButton::clicked, this, [this] { OnUpDown(false); });
  connect(ZoomIn, &QPushButton::clicked, this, [] { IContFrame().ZoomStep(true); });
  connect(ZoomOut, &QPushButton::clicked, this, [] { IContFrame().ZoomStep(false); });
  connect(Fit, &QPushButton::clicked, this, [] { IContFrame().ZoomToFit(); });
  connect(Auto, &QPushButton::clicked, this, [this] { OnAuto(); });
  connect(Delete, &QPushButton::clicked, this, [] { DeleteIContCurrent(); });
  connect(DeleteAll, &QPushButton::clicked, this, [] { ClearIContAll(); });
  connect(SaveExit, &QPushButton::clicked, this, [] { PostExitIContPanel(); });
}

void CInpContDlg::UpdateEnable() { EnableIContControls(); }

void CInpContDlg::Refresh(int flags) {
  Point->SetParams(0, 0, std::max(0, IContPointCount() - 1), 1, 1, "%d");
  EnableIContControls();
  ShowIContValues(flags);
}

// Refresh touches the controls only. This one also brings the view up to date, so it suits changes
// of the contour itself.
void CInpContDlg::RefreshIContPanel(int flags) {
  Refresh(flags);
  FitOrRedraw();
}

// Everything that acts on points is disabled while there is no contour or an empty one. The zoom
// buttons are left out of the list, so the view can still be zoomed.
void CInpContDlg::EnableIContControls() {
  const bool any = IContPointCount() > 0;
  // The element type is spelled out because the members are pointers to different widget classes,
  // from which the compiler could not deduce one.
  for (QWidget* w : std::initializer_list<QWidget*>{Point, PointLabel, UpDown, X, Y, Delete,
                                                    DeleteAll, SaveExit})
    w->setEnabled(any);
}

// The flags choose between the current point and the totals, while the text about a self-crossing
// is renewed on every call.
void CInpContDlg::ShowIContValues(int flags) {
  const TICont* c = gICont.get();
  const int count = IContPointCount();
  if (flags & ICONT_SHOW_POINT) {
    UpdateTitleCount();
    const bool any = c && count > 0;
    // The index is held within the points, so an outdated Cur cannot read past them: with 5 points
    // a Cur of 7 reads index 4 and shows number 5. The test for an empty contour has to come
    // first, since std::clamp must not be given an upper bound below the lower one.
    const int cur = any ? std::clamp(c->Cur, 0, count - 1) : 0;
    Point->setText(QString::number(any ? cur + 1 : 0));
    X->setText(IContMm(any ? c->Points[cur].x : 0));
    Y->setText(IContMm(any ? c->Points[cur].y : 0));
  }
  if (flags & ICONT_SHOW_TOTALS) {
    Total->setText(QString::asprintf(" %d", count));
    Width->setText(QString::asprintf(" %.1lf", c ? c->Width / 1000.0 : 0.0));
    Height->setText(QString::asprintf(" %.1lf", c ? c->Height / 1000.0 : 0.0));
  }
  // A negative Cross stands for no crossing, so 0 already shows the text.
  Cross->setText(c && c->Cross >= 0 ? LoadQStr(kIContSelfCross) : QString());
}

void CInpContDlg::FitOrRedraw() {
  // With AutoFit off the zoom is not touched at all. The plain redraw covers that case and also a
  // ZoomToFit that returns false, so the view is not left with the former contour.
  if (!AutoFit || !IContFrame().ZoomToFit()) RedrawIContView();
}

// Hands over the text of the box together with the step, so the arrows count from a number that
// was typed but not yet confirmed. The box is then filled from the contour, which replaces
// whatever was typed by the number of its current point.
void CInpContDlg::ApplyPointNumber(int delta) {
  if (!gICont) return;
  ApplyIContPointNumber(*gICont, Point->text().toStdString(), delta);
  ShowIContValues(ICONT_SHOW_POINT);
  RedrawIContView();
}

void CInpContDlg::ApplyCoord(int axis, const QString& text) {
  if (!gICont) return;
  // A text that is no number changes nothing; the refresh shows the stored value again.
  double mm = 0;
  if (ParseIContNumber(text.toStdString(), mm)) SetIContCoord(*gICont, axis, mm);
  // The totals are shown again too, because moving one point can change the width and the height.
  UpdateIContPanel(ICONT_SHOW_POINT | ICONT_SHOW_TOTALS);
}

void CInpContDlg::ApplyCoordValue(int axis, double mm) {
  if (!gICont) return;
  SetIContCoord(*gICont, axis, mm);
  UpdateIContPanel(ICONT_SHOW_POINT | ICONT_SHOW_TOTALS);
}

void CInpContDlg::OnUpDown(bool up) {
  const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
  const int step = ctrl ? kIContCtrlStep : 1;
  // With "12" in the box, up passes "12" and 1, and down with Ctrl held passes "12" and -10.
  ApplyPointNumber(up ? step : -step);
}

void CInpContDlg::OnAuto() {
  // Toggle returns the new state, which is kept for later refreshes. Switching on fits the view at
  // once; switching off leaves the zoom where it is.
  AutoFit = Auto->Toggle();
  if (AutoFit) IContFrame().ZoomToFit();
}

void CInpContDlg::closeEvent(QCloseEvent* event) {
  // The close is refused and replaced by the exit that the Save/Exit button uses. Both ways out
  // thus pass through ExitIContPanel, and the panel is not destroyed inside its own event handler.
  event->ignore();
  PostExitIContPanel();
}
