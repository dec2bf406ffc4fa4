/*
 * Builds the Workpiece panel and moves values both ways between its controls and the current
 * layout. Typed text goes through ApplyEdit to ApplyStoneEdit, whether a step, Enter or the loss
 * of focus caused it; ShowValues writes the current placing, margins and workpiece back into the
 * controls. Both directions share the Updating flag, which keeps the panel's own writes from being
 * applied as input. Controls are found by their number, so BuildControls has to run before
 * anything else touches them. In zero point mode the left and top edits stand for the zero point's
 * offsets instead of margins.
 */
#include "shell/ui/stone_dlg_bar.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/numbered_widget.h"
#include "common/units/unit_texts.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "document/edits/pending_transform.h"
#include "document/ui/lst_edit_cp.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/stone_bar_icons.h"
#include "surface/scan_grid_state.h"
#include "trace/workpiece/stone_cross_check.h"
#include "trace/workpiece/stone_panel_actions.h"
#include "trace/workpiece/stone_panel_values.h"

namespace {

constexpr int STR_STONE_ZERO_CODES = 935;
constexpr int STR_STONE_ANCHOR_FIRST = 966;
// The anchor "right bottom" has an id of its own: 969 names another text.
constexpr int STR_STONE_ANCHOR_RIGHT_BOTTOM = 61969;
constexpr int STONE_N_ANCHOR_ITEMS = 9;
// Divides the limit below for the inch display: 2500 / 25.4 gives about 98.43 inches.
constexpr double STONE_MM_PER_INCH = 25.4;
constexpr double STONE_MAX_MM = 2500;

constexpr int kStoneEditIds[] = {STONE_ID_WIDTH, STONE_ID_HEIGHT, STONE_ID_TOP,
                                 STONE_ID_LEFT,  STONE_ID_RIGHT,  STONE_ID_BOTTOM};

// Menu items count from 1, so item 1 gives 966 and item 9 gives 974. Item 4 would give 969 and
// takes the separate id instead.
int StoneAnchorTextId(int item) {
  const int id = STR_STONE_ANCHOR_FIRST + item - 1;
  return id == 969 ? STR_STONE_ANCHOR_RIGHT_BOTTOM : id;
}

bool IsStoneEdit(int id) {
  for (int e : kStoneEditIds)
    if (e == id) return true;
  return false;
}

// An edit of the panel: losing the focus applies what was typed.
template <class TBase>
class CStoneEdit final : public TBase {
 public:
  // Set after construction, so it may still be empty when the focus leaves; the handler tests it
  // first.
  std::function<void()> OnLeave;
  explicit CStoneEdit(QWidget* parent) : TBase(parent) {}

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    // The base class finishes its own focus handling first, so the callback reads the text as the
    // base left it.
    TBase::focusOutEvent(event);
    if (OnLeave) OnLeave();
  }
};

QString StoneCaption() {
  return QStringLiteral("Workpiece, ") + QString::fromStdString(LengthUnitText());
}

// The current layer has a picture: a raster layer's mapped picture, a vector layer's drawing.
bool StoneHasImage() {
  // Without a layer table, or with one that has no layers, there is no image, and GetLyrAt is not
  // reached.
  if (!gLayers || !gLayers->HasLayers()) return false;
  const TLayer* l = gLayers->GetLyrAt(-1);
  if (!l || !l->IsUsed()) return false;
  if (l->IsVector()) return l->VecW > 0 && l->VecH > 0;
  return l->Img.IsMapped() && l->Img.Width > 0;
}

}  // namespace

CStoneDlgBar::CStoneDlgBar(TStoneBarFrame frame) : CToolDlg(PANEL_STONE, StoneCaption()),
                                                   Frame(std::move(frame)) {
  // Holds ApplyEdit back while the edits are created and given their ranges, so that setting up
  // the panel changes nothing in the work.
  Updating = true;
  BuildControls();
  SetEditParams();
  LightButton(STONE_ID_CROSS_CHECK)->SetToggled(XOptions.IsStoneCrossCheck != 0);
  // A frame that supplies no IsZeroPointMode callback counts as being outside zero point mode,
  // here and wherever the mode is asked.
  LightButton(STONE_ID_MANUAL_ZERO)->SetToggled(Frame.IsZeroPointMode && Frame.IsZeroPointMode());
  Updating = false;
}

CStoneDlgBar::~CStoneDlgBar() {
  // The focus leaving an edit while the panel goes applies nothing.
  Updating = true;
}

// The width and height edits are of the CLstEditCp kind, the four others plain CLstEdit. OnLeave
// exists only in the CStoneEdit wrapper, so it is set before the pointer is narrowed to the common
// base. The lambda captures the panel, which is also the edit's parent.
CLstEdit* CStoneDlgBar::MakeEdit(int id, bool size) {
  CLstEdit* edit = nullptr;
  const auto leave = [this, id] { ApplyEdit(id); };
  if (size) {
    auto* e = new CStoneEdit<CLstEditCp>(this);
    e->OnLeave = leave;
    edit = e;
  } else {
    auto* e = new CStoneEdit<CLstEdit>(this);
    e->OnLeave = leave;
    edit = e;
  }
  Numbered(edit, id);
  edit->setFixedWidth(52);
  return edit;
}

// The rows are the shape and top margin, the zero buttons with the left and right margins, the
// image size with the bottom margin, and the placing buttons. The margin edits thus form a cross
// at columns 7 to 9. Each control that is looked up later gets its number here.
void CStoneDlgBar::BuildControls() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);

  grid->addWidget(new QLabel("Shape:", this), 0, 0);
  auto* shape = Numbered(new QPushButton(this), STONE_ID_SHAPE);
  grid->addWidget(shape, 0, 1, 1, 5);
  auto* zeroPos = Numbered(new CLightButton(this), STONE_ID_ZERO_POS);
  zeroPos->setFixedSize(28, 22);
  grid->addWidget(zeroPos, 0, 6);
  grid->addWidget(MakeEdit(STONE_ID_TOP, false), 0, 8);

  auto* topLeft = Numbered(new QPushButton("0", this), STONE_ID_TOP_LEFT);
  topLeft->setFixedWidth(22);
  grid->addWidget(topLeft, 1, 0);
  auto* manual = Numbered(new CLightButton(this), STONE_ID_MANUAL_ZERO);
  manual->setFixedSize(28, 22);
  manual->SetIcon(StoneBarIcon(STONE_ICON_MANUAL_ZERO));
  grid->addWidget(manual, 1, 5);
  auto* cross = Numbered(new CLightButton(this), STONE_ID_CROSS_CHECK);
  cross->setFixedSize(28, 22);
  cross->SetText("X");
  grid->addWidget(cross, 1, 6);
  grid->addWidget(MakeEdit(STONE_ID_LEFT, false), 1, 7);
  grid->addWidget(MakeEdit(STONE_ID_RIGHT, false), 1, 9);

  grid->addWidget(new QLabel("Image:", this), 2, 0);
  grid->addWidget(MakeEdit(STONE_ID_WIDTH, true), 2, 1);
  grid->addWidget(Numbered(new QLabel("x", this), STONE_ID_X_LABEL), 2, 2);
  grid->addWidget(MakeEdit(STONE_ID_HEIGHT, true), 2, 3);
  auto* apply = Numbered(new CLightButton(this), STONE_ID_APPLY_SIZE);
  apply->setFixedSize(28, 22);
  apply->SetIcon(StoneBarIcon(STONE_ICON_APPLY_SIZE));
  grid->addWidget(apply, 2, 5);
  grid->addWidget(MakeEdit(STONE_ID_BOTTOM, false), 2, 8);

  auto* maxSize = Numbered(new QPushButton("Max size", this), STONE_ID_MAX_SIZE);
  auto* centerX = Numbered(new QPushButton("Center X", this), STONE_ID_CENTER_X);
  auto* centerY = Numbered(new QPushButton("Center Y", this), STONE_ID_CENTER_Y);
  grid->addWidget(maxSize, 3, 0, 1, 2);
  grid->addWidget(centerX, 3, 2, 1, 2);
  grid->addWidget(centerY, 3, 4, 1, 3);

  connect(shape, &QPushButton::clicked, this, [this] {
    // The frame's callbacks are optional; without RunCommand the button does nothing.
    if (Frame.RunCommand) Frame.RunCommand(ID_WORKPIECE_PARAMETERS);
  });
  connect(topLeft, &QPushButton::clicked, this, [] { StoneImageTopLeft(); });
  connect(maxSize, &QPushButton::clicked, this, [] { StoneMaxSize(); });
  connect(centerX, &QPushButton::clicked, this, [] { StoneCenter(true); });
  connect(centerY, &QPushButton::clicked, this, [] { StoneCenter(false); });
  connect(apply, &QPushButton::clicked, this, [] { ApplyPendingTransform(false, 0); });
  connect(zeroPos, &QPushButton::clicked, this, [this] { OnZeroPos(); });
  connect(manual, &QPushButton::clicked, this, [this] { OnManualZero(); });
  connect(cross, &QPushButton::clicked, this, [this] { OnCrossCheck(); });
}

// Sets limits, steps and number format for the chosen unit. Lengths are typed in that unit, so the
// limit is converted too: 2500 with one decimal in millimetres, about 98.43 with two decimals in
// inches.
void CStoneDlgBar::SetEditParams() {
  const bool inches = XOptions.IsInches != 0;
  const double unit = inches ? STONE_MM_PER_INCH : 1.0;
  const double max = STONE_MAX_MM / unit;
  const std::string format = inches ? "%.2lf" : "%.1lf";
  const auto apply = [this](int id) {
    // The values handed to the callback are ignored: ApplyEdit reads the edit's text again, so
    // stepping and typing take the same path.
    return [this, id](double, double, bool, bool) {
      ApplyEdit(id);
      return 0;
    };
  };
  const double step = inches ? 0.01 : 0.1;
  const double ctrlStep = inches ? 0.1 : 1.0;
  // A size cannot go below 0, and both step arguments are the same here. The margins below may be
  // negative and take a second step ten times the first, 1.0 against 0.1 mm.
  for (int id : {STONE_ID_WIDTH, STONE_ID_HEIGHT})
    Edit(id)->SetParams(NUMEDIT_STEP_KEYS | NUMEDIT_LAYER_STEP, 0, max, step, step, format,
                        apply(id));
  for (int id : {STONE_ID_TOP, STONE_ID_LEFT, STONE_ID_RIGHT, STONE_ID_BOTTOM})
    Edit(id)->SetParams(NUMEDIT_STEP_KEYS, -max, max, step, ctrlStep, format, apply(id));
}

// Looks for a direct child whose object name is the number in decimal. The result is null when no
// such child exists or it has another type; callers here use it unchecked, so they must pass the
// id of an edit made in BuildControls.
CLstEdit* CStoneDlgBar::Edit(int id) const {
  return findChild<CLstEdit*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

CLightButton* CStoneDlgBar::LightButton(int id) const {
  return findChild<CLightButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QPushButton* CStoneDlgBar::Button(int id) const {
  return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CStoneDlgBar::FocusControl(int id) {
  if (auto* w = findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly))
    w->setFocus();
}

void CStoneDlgBar::ApplyEdit(int id) {
  // Ignores texts the panel is writing itself, and ids that are not one of the six edits. The
  // second test lets keyPressEvent pass the id of whatever has the focus, and guards the unchecked
  // lookup below.
  if (Updating || !IsStoneEdit(id)) return;
  // The mode goes along because the left and top edits mean zero point offsets while it is on.
  const bool manual = Frame.IsZeroPointMode && Frame.IsZeroPointMode();
  ApplyStoneEdit(id, Edit(id)->text().toStdString(), manual);
}

void CStoneDlgBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const QWidget* focused = focusWidget();
    ApplyEdit(focused ? ControlId(focused) : 1);
  }
  // The key is passed on even after Enter has applied the edit, so the base panel still handles
  // it.
  CToolDlg::keyPressEvent(event);
}

void CStoneDlgBar::UpdateEnable() {
  TStonePanelState s;
  {
    // The lock covers only the question about running work and is released before the layers are
    // looked at.
    std::lock_guard lock(gWorkThread.WorkLock);
    s.Busy = IsWorkRunning(true);
  }
  // An active frame panel blocks the controls just as running work does.
  s.Busy = s.Busy || IsFramePanelActive();
  if (gLayers) {
    s.Transform = gLayers->IsTransform != 0;
    // Also true for an empty table, where both counts are 0.
    s.AllInFrame = gLayers->FrameCount >= gLayers->Count;
  }
  s.HasImage = StoneHasImage();
  s.ManualZero = Frame.IsZeroPointMode && Frame.IsZeroPointMode();
  const TStonePanelEnabling e = StonePanelEnabling(s);
  const auto enable = [this](int id, bool on) {
    // An id without a control is skipped.
    if (auto* w = findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly))
      w->setEnabled(on);
  };
  for (int id : {STONE_ID_SHAPE, STONE_ID_ZERO_POS, STONE_ID_MANUAL_ZERO}) enable(id, e.Shape);
  enable(STONE_ID_APPLY_SIZE, e.ApplySize);
  for (int id : {STONE_ID_WIDTH, STONE_ID_HEIGHT, STONE_ID_X_LABEL}) enable(id, e.Size);
  for (int id : {STONE_ID_TOP, STONE_ID_LEFT}) enable(id, e.TopLeftEdits);
  for (int id : {STONE_ID_RIGHT, STONE_ID_BOTTOM, STONE_ID_CENTER_X, STONE_ID_CENTER_Y,
                 STONE_ID_TOP_LEFT, STONE_ID_MAX_SIZE})
    enable(id, e.Placing);
  enable(STONE_ID_CROSS_CHECK, e.CrossCheck);
}

void CStoneDlgBar::Refresh(int flags) { ShowValues(static_cast<unsigned>(flags)); }

void CStoneDlgBar::SetEditText(int id, const std::string& text) {
  CLstEdit* edit = Edit(id);
  const QString value = QString::fromStdString(text);
  // Text that is already shown is not set again, so a refresh leaves an unchanged edit alone.
  if (edit->text() != value) edit->setText(value);
}

// Each bit selects the values to rewrite; the manual zero button follows the mode whatever the
// bits are.
void CStoneDlgBar::ShowValues(unsigned bits) {
  // The earlier value is put back at the end, not false, so a call made while Updating is already
  // set does not lift the outer guard.
  const bool wasUpdating = Updating;
  Updating = true;
  const bool inches = XOptions.IsInches != 0;
  const bool manual = Frame.IsZeroPointMode && Frame.IsZeroPointMode();
  LightButton(STONE_ID_MANUAL_ZERO)->SetToggled(manual);
  const TStoneInfo& stone = PanelStone();
  // Keeps the grid step at 1 or more when the edit step is zero or negative.
  const int32_t grid = gVecEditStep > 0 ? gVecEditStep : 1;
  // Without a layer table a default place is used, and the margins are worked out from that.
  const TImgPlace p = gLayers ? GetImgPlace(*gLayers, grid) : TImgPlace{};
  const TStoneMargins m = GetStoneMargins(p, stone);
  if (bits & STONE_SHOW_WIDTH) {
    UpdateTitleCount();
    SetEditText(STONE_ID_WIDTH, FormatStoneLength(p.W, inches));
  }
  if (bits & STONE_SHOW_HEIGHT) SetEditText(STONE_ID_HEIGHT, FormatStoneLength(p.H, inches));
  if (!manual) {
    if (bits & STONE_SHOW_TOP) SetEditText(STONE_ID_TOP, FormatStoneLength(m.Top, inches));
    if (bits & STONE_SHOW_BOTTOM) SetEditText(STONE_ID_BOTTOM, FormatStoneLength(m.Bottom, inches));
    if (bits & STONE_SHOW_LEFT) SetEditText(STONE_ID_LEFT, FormatStoneLength(m.Left, inches));
    if (bits & STONE_SHOW_RIGHT) SetEditText(STONE_ID_RIGHT, FormatStoneLength(m.Right, inches));
  } else {
    // In this mode left and top answer to the zero offset bits, not to their margin bits. Right
    // and bottom keep the text they had.
    if (bits & STONE_SHOW_ZERO_DX) SetEditText(STONE_ID_LEFT, FormatStoneLength(stone.ZeroX, inches));
    if (bits & STONE_SHOW_ZERO_DY) SetEditText(STONE_ID_TOP, FormatStoneLength(stone.ZeroY, inches));
  }
  if (bits & STONE_SHOW_ZERO_POS)
    LightButton(STONE_ID_ZERO_POS)
        ->SetText(QString::fromStdString(ZeroPosText(stone, LoadStr(STR_STONE_ZERO_CODES))));
  if (bits & STONE_SHOW_SHAPE) {
    const std::string kind = LoadStr(StoneKindNameId(stone.Shape));
    Button(STONE_ID_SHAPE)->setText(QString::fromStdString(StoneShapeText(stone, kind, inches)));
  }
  if (bits & STONE_SHOW_CROSS) UpdateStoneBarColor();
  Updating = wasUpdating;
}

int CStoneDlgBar::RunZeroPosMenu() {
  // A ChooseZeroPos callback, when set, answers in place of the menu.
  if (ChooseZeroPos) return ChooseZeroPos();
  QMenu menu(this);
  for (int item = 1; item <= STONE_N_ANCHOR_ITEMS; ++item)
    menu.addAction(QString::fromStdString(LoadStr(StoneAnchorTextId(item))))->setData(item);
  const QWidget* button = LightButton(STONE_ID_ZERO_POS);
  const QAction* chosen = menu.exec(button->mapToGlobal(QPoint(3, 3)));
  // Items start at 1, which leaves 0 to mean that the menu was closed without a choice; OnZeroPos
  // then changes nothing.
  return chosen ? chosen->data().toInt() : 0;
}

void CStoneDlgBar::OnZeroPos() {
  const int item = RunZeroPosMenu();
  if (item > 0) SetStoneZeroPos(item);
}

void CStoneDlgBar::OnManualZero() {
  const bool on = Frame.IsZeroPointMode && Frame.IsZeroPointMode();
  // The question comes only when the mode is about to be switched on while a surface scan is
  // loaded. Switching off, or on without a scan, goes straight through.
  if (on || !IsSurfaceScanLoaded() || AskStoneSurfaceScan(0)) {
    if (Frame.ToggleZeroPointMode) Frame.ToggleZeroPointMode();
  }
  // The mode is asked again, so the button shows the real state even when the question was
  // declined or the frame did not switch.
  LightButton(STONE_ID_MANUAL_ZERO)->SetToggled(Frame.IsZeroPointMode && Frame.IsZeroPointMode());
}

void CStoneDlgBar::OnCrossCheck() {
  // Toggle flips the button first, and the state it returns is the one stored.
  const bool on = LightButton(STONE_ID_CROSS_CHECK)->Toggle();
  SetStoneCrossCheck(on);
  UpdateStoneBarColor();
}

void CStoneDlgBar::UpdateStoneBarColor() {
  CLightButton* cross = LightButton(STONE_ID_CROSS_CHECK);
  // The colour matters only while the button is lit, so OnCrossCheck and ShowValues can call this
  // without testing the state.
  if (!cross->IsToggled()) return;
  const QRgb color = StoneCrossColor(gStoneCrossCheck.NShown, gStoneCrossCheck.ShownWhole);
  if (cross->Look().OnColor != color) cross->SetOnColor(color);
}
