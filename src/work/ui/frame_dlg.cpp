/*
 * Lays out the Frames panel and joins its widgets to a TFramePanel, which holds the state and
 * prepares the texts. A step or an entered number goes to that object first, and ShowTexts then
 * copies its texts and ranges back into the widgets. The contour choices take another path: they
 * are stored in XOptions, the contour trace is built again, and InvalidateFrames and Refresh bring
 * the panel and the view up to date. Captions, pressed states and enabling are worked out afresh
 * from the panel state, XOptions and the contour move.
 */
#include "work/ui/frame_dlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/scan_surface_services.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/cstart/start_contour_actions.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_contour_move.h"
#include "work/frames/frame_panel_work.h"
#include "work/frames/frame_text.h"
#include "work/ui/frame_dlg_icons.h"

namespace {

// The names of the trace choices 0 .. 5.
constexpr int kFrameChoiceNames[FRAME_CHOICE_COUNT] = {743, 744, 745, 759, 215, 1285};
// The position in this list is the value stored in XOptions.ContLyrs, so a change of order would
// change the meaning of the stored option.
constexpr int kContLyrsNames[] = {1204, 1205, 1206, 1222};
constexpr int IDS_FRM_FAST = 991;
constexpr int IDS_FRM_PREC = 992;
constexpr int IDS_FRM_CONT_FAST = 490;
constexpr int kFrameTextWeight = 400;

QString FrameStr(int id) { return QString::fromStdString(LoadStr(id)); }
QString FrameQ(const std::string& text) { return QString::fromStdString(text); }

CLightButton* FrameIconButton(QWidget* parent, int id, int icon) {
  auto* b = Numbered(new CLightButton(parent), id);
  b->SetIcon(FrameDlgIcon(icon));
  return b;
}

CLightButton* FrameTextButton(QWidget* parent, int id) {
  auto* b = Numbered(new CLightButton(parent), id);
  b->SetFontWeight(kFrameTextWeight);
  return b;
}

// Without a layer table, or when it returns no layer for -1, the answer is no, so the controls
// that need a used layer stay disabled.
bool FrameCurLayerUsed() {
  const TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  return layer && layer->IsUsed();
}

// A missing layer does not count as a raster one, which keeps the acceleration button hidden.
bool FrameCurLayerRaster() {
  const TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  return layer && !layer->IsVector();
}

}  // namespace

CFrameDlg::CFrameDlg() : CToolDlg(PANEL_FRAMES, "Frames"), Panel(std::make_unique<TFramePanel>()) {
  // The contour starts without acceleration in mill mode, and for laser engraving unless
  // IsLaserScan and IsLdLevelLaser are both set. Outside mill mode, engraving with only
  // IsLaserScan set gives 1, engraving with both set gives 0, and no engraving gives 0.
  XOptions.IsContNoAccel =
      IsMillMode() || (XOptions.IsLaserEngrave && !(XOptions.IsLaserScan && XOptions.IsLdLevelLaser))
          ? 1
          : 0;
  Build();
}

CFrameDlg::~CFrameDlg() {
  // The panel object goes while the widgets still exist: Qt deletes the child widgets later, in
  // the base class destructor.
  Panel.reset();
  // The other panels enable again once this one is gone: while it is being destroyed the panel
  // manager still lists it.
  QTimer::singleShot(0, qApp, [] {
    // This runs from the event loop after the window is gone, so the lambda captures nothing of it
    // and works through global functions only.
    WorkFrame().UpdateToolDlgs(-1, TOOL_UPDATE_ENABLE);
    WorkFrame().RedrawWorkView();
    if (IsMillMode()) MillViewServices().Redraw3DView();
  });
}

void CFrameDlg::Build() {
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  grid->addWidget(Numbered(new QLabel(FrameStr(IDC_FRM_FRAME_LABEL), this), IDC_FRM_FRAME_LABEL),
                  0, 0);
  Prev = FrameIconButton(this, IDC_FRM_PREV, FRAME_ICON_PREV);
  FrameEdit = Numbered(new CLstEdit(this), IDC_FRM_FRAME);
  Next = FrameIconButton(this, IDC_FRM_NEXT, FRAME_ICON_NEXT);
  FrameRange = Numbered(new QLabel(this), IDC_FRM_RANGE);
  grid->addWidget(Prev, 0, 1);
  grid->addWidget(FrameEdit, 0, 2);
  grid->addWidget(Next, 0, 3);
  grid->addWidget(FrameRange, 0, 4);
  grid->addWidget(Numbered(new QLabel(FrameStr(IDC_FRM_CELL_LABEL), this), IDC_FRM_CELL_LABEL), 1,
                  0);
  PrevCell = FrameIconButton(this, IDC_FRM_PREV_CELL, FRAME_ICON_PREV);
  CellEdit = Numbered(new CLstEdit(this), IDC_FRM_CELL);
  NextCell = FrameIconButton(this, IDC_FRM_NEXT_CELL, FRAME_ICON_NEXT);
  CellRange = Numbered(new QLabel(this), IDC_FRM_CELL_RANGE);
  grid->addWidget(PrevCell, 1, 1);
  grid->addWidget(CellEdit, 1, 2);
  grid->addWidget(NextCell, 1, 3);
  grid->addWidget(CellRange, 1, 4);
  GoTo = FrameIconButton(this, IDC_FRM_GOTO, FRAME_ICON_GOTO);
  StartFrom = FrameIconButton(this, IDC_FRM_START, FRAME_ICON_START);
  ToWpz = FrameIconButton(this, IDC_FRM_WPZ, FRAME_ICON_WPZ);
  grid->addWidget(GoTo, 0, 5);
  grid->addWidget(StartFrom, 0, 6);
  grid->addWidget(ToWpz, 0, 7);
  Trace = FrameTextButton(this, IDC_FRM_TRACE);
  ContLyrs = FrameTextButton(this, IDC_FRM_CONT_LYRS);
  ContType = FrameTextButton(this, IDC_FRM_CONT_TYPE);
  ContAccel = FrameTextButton(this, IDC_FRM_CONT_ACCEL);
  ContAccel->SetText("A");
  ContStop = FrameIconButton(this, IDC_FRM_CONT_STOP, FRAME_ICON_STOP);
  grid->addWidget(Trace, 1, 5);
  grid->addWidget(ContLyrs, 1, 6);
  grid->addWidget(ContType, 1, 7);
  grid->addWidget(ContAccel, 1, 8);
  grid->addWidget(ContStop, 0, 8);
  ContBack = FrameIconButton(this, IDC_FRM_CONT_BACK, FRAME_ICON_CONT_BACK);
  ContPause = FrameIconButton(this, IDC_FRM_CONT_PAUSE, FRAME_ICON_CONT_PAUSE);
  ContForward = FrameIconButton(this, IDC_FRM_CONT_FORWARD, FRAME_ICON_CONT_FORWARD);
  ContFast = FrameTextButton(this, IDC_FRM_CONT_FAST);
  ContFast->SetText(FrameStr(IDS_FRM_CONT_FAST));
  grid->addWidget(ContBack, 0, 9);
  grid->addWidget(ContPause, 0, 10);
  grid->addWidget(ContForward, 0, 11);
  grid->addWidget(ContFast, 1, 9);
  FrameText = Numbered(new QLabel(this), IDC_FRM_TEXT);
  ContourText = Numbered(new QLabel(this), IDC_FRM_CONT_TEXT);
  grid->addWidget(FrameText, 2, 0, 1, 9);
  grid->addWidget(ContourText, 3, 0, 1, 9);

  // The arrows and the wheel apply the value at once, as Enter does.
  FrameEdit->SetParams(NUMEDIT_STEP_KEYS, 0, 0, 1, 10, "%d", [this](double, double v, bool, bool) {
    // The step arrives as a double and is passed on as whole-number text, the form typed entry has
    // too: 7.0 becomes "7". Both ways thus end in the same EnterFrame.
    Panel->EnterFrame(std::to_string(static_cast<int>(v)));
    ShowTexts();
    return 1;
  });
  CellEdit->SetParams(NUMEDIT_STEP_KEYS, 0, 0, 1, 10, "%d", [this](double, double v, bool, bool) {
    Panel->EnterCell(std::to_string(static_cast<int>(v)));
    ShowTexts();
    return 1;
  });
  // editingFinished comes on Enter and also when the box loses the focus, so a typed number is
  // applied when the operator merely moves on to another control.
  connect(FrameEdit, &QLineEdit::editingFinished, this, [this] {
    Panel->EnterFrame(FrameEdit->text().trimmed().toStdString());
    ShowTexts();
  });
  connect(CellEdit, &QLineEdit::editingFinished, this, [this] {
    Panel->EnterCell(CellEdit->text().trimmed().toStdString());
    ShowTexts();
  });
  // Each step button changes the panel's state first and shows it afterwards. The action is copied
  // into the connection, because it is called long after Build and its locals are gone.
  const auto step = [this](CLightButton* b, auto action) {
    connect(b, &QPushButton::clicked, this, [this, action] {
      action();
      ShowTexts();
    });
  };
  step(Prev, [this] { Panel->StepFrame(-1); });
  step(Next, [this] { Panel->StepFrame(1); });
  step(PrevCell, [this] { Panel->StepCell(-1); });
  step(NextCell, [this] { Panel->StepCell(1); });
  connect(GoTo, &QPushButton::clicked, this, [this] { Panel->GoToFrame(FRAME_GO_MOVE); });
  connect(StartFrom, &QPushButton::clicked, this, [this] { Panel->GoToFrame(FRAME_GO_START); });
  connect(ToWpz, &QPushButton::clicked, this, [this] { Panel->MoveToWorkZero(); });
  connect(Trace, &QPushButton::clicked, this, [this] { SelectTrace(-1); });
  connect(ContLyrs, &QPushButton::clicked, this, [this] { ChooseContLyrs(); });
  connect(ContType, &QPushButton::clicked, this, [this] { ChooseContType(); });
  connect(ContAccel, &QPushButton::clicked, this, [this] { ToggleContAccel(); });
  // The contour buttons act on the running move through free functions and leave the panel's state
  // alone. How they look is settled in ShowModeButtons and UpdateEnable.
  connect(ContStop, &QPushButton::clicked, this, [] { ContourStop(); });
  connect(ContPause, &QPushButton::clicked, this, [] { ContourPause(); });
  connect(ContForward, &QPushButton::clicked, this, [] { ContourMove(false); });
  connect(ContBack, &QPushButton::clicked, this, [] { ContourMove(true); });
  connect(ContFast, &QPushButton::clicked, this,
          [this] { ContFast->SetToggled(ToggleContourSpeed()); });
}

void CFrameDlg::AfterCreate() { Panel->InitFrameEdits(); }

// Copies the ranges and texts of the panel object into the widgets. The highest number a box
// accepts is the count less one and not below 0: 12 frames give the range 0 to 11, and no frames
// give 0 to 0 instead of a range that ends at -1.
void CFrameDlg::ShowTexts() {
  const TFramePanelState& s = Panel->State;
  FrameEdit->SetParams(NUMEDIT_STEP_KEYS, 0, std::max(s.NFrames - 1, 0), 1, 10, "%d",
                       [this](double, double v, bool, bool) {
                         Panel->EnterFrame(std::to_string(static_cast<int>(v)));
                         ShowTexts();
                         return 1;
                       });
  CellEdit->SetParams(NUMEDIT_STEP_KEYS, 0, std::max(s.NCells - 1, 0), 1, 10, "%d",
                      [this](double, double v, bool, bool) {
                        Panel->EnterCell(std::to_string(static_cast<int>(v)));
                        ShowTexts();
                        return 1;
                      });
  // While the operator is in the box, an equal text is not set again: setText would move the
  // cursor to the end and drop the selection.
  if (!FrameEdit->hasFocus() || FrameEdit->text() != FrameQ(Panel->FrameEdit))
    FrameEdit->setText(FrameQ(Panel->FrameEdit));
  CellEdit->setText(FrameQ(Panel->CellEdit));
  FrameRange->setText(FrameQ(Panel->FrameRange));
  CellRange->setText(FrameQ(Panel->CellRange));
  FrameText->setText(FrameQ(Panel->FrameText));
  if (ContourText->text() != FrameQ(Panel->ContourText))
    ContourText->setText(FrameQ(Panel->ContourText));
}

void CFrameDlg::ShowModeButtons() {
  // A choice outside the name table leaves the trace button blank, so the table is not read out of
  // its bounds.
  const int choice = Panel->CurrentChoice();
  Trace->SetText(choice >= 0 && choice < FRAME_CHOICE_COUNT ? FrameStr(kFrameChoiceNames[choice])
                                                            : QString());
  ContLyrs->SetText(FrameQ(ContLyrsButtonText(XOptions.ContLyrs)));
  ContType->SetText(FrameQ(ContTypeButtonText(XOptions.ContType)));
  // The option is inverted against the button: it records that acceleration is off, so 0 shows
  // pressed.
  ContAccel->SetToggled(XOptions.IsContNoAccel == 0);
  ContFast->SetToggled(IsContourFast());
  // The contour button of the running move's state shows pressed.
  const int lit = ContourLitButton();
  ContBack->SetToggled(lit == CONT_LIT_BACK);
  ContPause->SetToggled(lit == CONT_LIT_PAUSE);
  ContForward->SetToggled(lit == CONT_LIT_FORWARD);
  // The layers' contour choices matter only while their contour is shown.
  const bool layersContour = Panel->State.TraceKind == TR_CONT && !Panel->State.IsWpContour &&
                             (IsSurfMode() || IsEngraveMode());
  ContLyrs->setVisible(layersContour);
  ContType->setVisible(layersContour);
  // Acceleration is offered for a raster layer only, so with a vector layer the button is hidden
  // even while the other two contour choices show.
  ContAccel->setVisible(layersContour && FrameCurLayerRaster());
}

void CFrameDlg::Refresh(int flags) {
  if (flags & TOOL_REFRESH_TITLE) UpdateTitleCount();
  // This is a comparison with the whole value, not a test of one bit: other flag combinations skip
  // the new selection of the current frame. The texts, buttons and enabling below are redone on
  // each call, whatever the flags.
  if (flags == TOOL_REFRESH_ALL) Panel->SelectFrame(Panel->State.CurFrame, true);
  ShowTexts();
  ShowModeButtons();
  UpdateEnable();
}

// Decides for each control whether it can be used now. The choices and steps are all blocked while
// the panel is busy. The stop, pause, back, forward and speed buttons do not look at busy here:
// they take their state from ContourMoveButtons, so that they can stay usable during a contour
// move.
void CFrameDlg::UpdateEnable() {
  const TFramePanelState& s = Panel->State;
  const bool busy = TFramePanel::IsBusy();
  // With one of these traces shown, going to a frame, starting from it and moving to the workpiece
  // zero are all disabled.
  const bool contourLike = s.TraceKind == TR_CONT || s.TraceKind == TR_SGRID ||
                           s.TraceKind == TR_MOVE;
  const bool grid = ScanSurfaceServices().HasScanGrid();
  const bool contFrames = gFrameSet.HasFrames(TR_CONT);
  Prev->setEnabled(!busy);
  Next->setEnabled(!busy);
  // Any one source of frames is enough here: a used layer, a scan grid or mill mode.
  FrameEdit->setEnabled(!busy && (FrameCurLayerUsed() || grid || IsMillMode()));
  PrevCell->setEnabled(!busy && s.NCells > 1);
  NextCell->setEnabled(!busy && s.NCells > 1);
  CellEdit->setEnabled(FrameCurLayerUsed() && !busy && s.NCells > 1);
  // Mill mode alone is enough. Otherwise the move needs absolute coordinates switched on and is
  // ruled out in surface mode.
  ToWpz->setEnabled(!busy && !contourLike && (IsMillMode() || (!IsSurfMode() && IsAbsCoordsOn())));
  GoTo->setEnabled(!busy && !contourLike);
  StartFrom->setEnabled(!busy && !contourLike);
  // A scan grid counts only while IsMillScanGridOn is set. Without it the current layer has to be
  // in use.
  Trace->setEnabled(((grid && XOptions.IsMillScanGridOn) || FrameCurLayerUsed()) && !busy);
  // The contour move dialog owns the contour's choices while it is open.
  const bool contourDlg = IsStartContourDlgOpen();
  // In mill mode and for laser engraving a click cannot change the setting that the constructor
  // has chosen.
  ContAccel->setEnabled(!busy && !contourDlg && !IsMillMode() && !XOptions.IsLaserEngrave);
  ContType->setEnabled(!busy && !contourDlg);
  // Without contour frames RebuildContour returns at once, so a choice of layers would have
  // nothing to act on.
  ContLyrs->setEnabled(contFrames && !busy && !contourDlg);
  const TContourMoveButtons move = ContourMoveButtons();
  for (CLightButton* b : {ContStop, ContPause, ContForward, ContBack}) b->setEnabled(move.Move);
  ContFast->setEnabled(move.Speed);
}

void CFrameDlg::InvalidateFrames() {
  // The panel's numbers are reset before the view and the status panes are redrawn, so that these
  // do not show a frame of the former trace.
  Panel->InitFrameEdits();
  WorkFrame().RedrawWorkView();
  WorkFrame().UpdateStatusPanes(-1);
}

// Opens the menu at the button and waits until it closes. The result is the position of the picked
// entry in items, carried in the action's data, or -1 when the menu was closed without a choice. A
// checked value outside the list just leaves every entry unmarked.
int CFrameDlg::ChooseFromMenu(CLightButton* at, const std::vector<std::pair<QString, bool>>& items,
                              int checked) {
  QMenu menu(this);
  for (size_t i = 0; i < items.size(); ++i) {
    QAction* a = menu.addAction(items[i].first);
    a->setEnabled(items[i].second);
    a->setCheckable(true);
    a->setChecked(static_cast<int>(i) == checked);
    a->setData(static_cast<int>(i));
  }
  QAction* chosen = menu.exec(at->mapToGlobal(QPoint(3, 3)));
  return chosen ? chosen->data().toInt() : -1;
}

// Does nothing for another trace or for the contour of the workpiece, as neither comes from the
// visible layers. Retry is off, so the operator's choice of layers is not switched behind a change
// in the Layers panel.
void CFrameDlg::RebuildLayersContour() {
  if (Panel->State.TraceKind == TR_CONT && !Panel->State.IsWpContour) RebuildContour(false);
}

void CFrameDlg::ReloadTrace() {
  Panel->InitFrameEdits();
  Refresh(TOOL_REFRESH_ALL);
  WorkFrame().RedrawWorkView();
}

void CFrameDlg::PickFrameAt(int px, int py) {
  if (Panel->PickFrameAt(px, py)) ShowTexts();
}

// A negative choice asks the operator first, and closing the menu then changes nothing. A choice
// of 0 or more goes straight to the panel object.
void CFrameDlg::SelectTrace(int choice) {
  if (choice < 0) {
    std::vector<std::pair<QString, bool>> items;
    for (int i = 0; i < FRAME_CHOICE_COUNT; ++i)
      items.emplace_back(FrameStr(kFrameChoiceNames[i]), Panel->IsTraceChoiceAvailable(i));
    choice = ChooseFromMenu(Trace, items, Panel->CurrentChoice());
    if (choice < 0) return;
  }
  if (Panel->SelectTrace(choice, false)) InvalidateFrames();
  // The tool panels are updated even when the trace stayed as it was, so the trace button and its
  // neighbours match the state in either case.
  WorkFrame().UpdateToolDlgs(-1, TOOL_REFRESH_ALL | TOOL_UPDATE_ENABLE);
}

// Builds again only a contour that exists already. When the build fails because there were no
// layers for it and retry is set, the choice falls back to CONT_LYRS_CURRENT and the build runs
// once more. The fallback stays in XOptions, so the refresh at the end shows it on the button. The
// panel starts over from its first frame whether or not a build succeeded.
void CFrameDlg::RebuildContour(bool retry) {
  if (!gFrameSet.HasFrames(TR_CONT)) return;
  bool noLayers = false;
  if (!BuildContourTrace(Panel->State.IsWpContour, &noLayers) && retry && noLayers) {
    XOptions.ContLyrs = CONT_LYRS_CURRENT;
    BuildContourTrace(false, nullptr);
  }
  InvalidateFrames();
  Refresh(TOOL_REFRESH_ALL);
}

void CFrameDlg::ChooseContLyrs() {
  std::vector<std::pair<QString, bool>> items;
  for (int id : kContLyrsNames) items.emplace_back(FrameStr(id), true);
  const int choice = ChooseFromMenu(ContLyrs, items, XOptions.ContLyrs);
  if (choice < 0 || choice == XOptions.ContLyrs) return;
  // BuildContourTrace is not handed the choice, so the option has to be stored before the rebuild.
  // Picking the entry already in force has ended above and costs no rebuild.
  XOptions.ContLyrs = choice;
  ShowModeButtons();
  RebuildContour(true);
}

void CFrameDlg::ChooseContType() {
  // The menu position is the stored value: 0 for IDS_FRM_PREC and 1 for IDS_FRM_FAST. Any stored
  // value other than 1 marks the first entry.
  const int choice =
      ChooseFromMenu(ContType, {{FrameStr(IDS_FRM_PREC), true}, {FrameStr(IDS_FRM_FAST), true}},
                     XOptions.ContType == 1 ? 1 : 0);
  if (choice < 0 || choice == XOptions.ContType) return;
  XOptions.ContType = choice;
  ShowModeButtons();
  RebuildContour(false);
}

void CFrameDlg::ToggleContAccel() {
  // The button shows "with acceleration": each click flips the setting.
  XOptions.IsContNoAccel = XOptions.IsContNoAccel ? 0 : 1;
  ShowModeButtons();
  RebuildContour(false);
}
