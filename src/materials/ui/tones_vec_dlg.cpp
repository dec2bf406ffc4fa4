/*
 * Builds the panel as rows of label, edit and spin with a fast-feed box and three buttons, and
 * moves values between them and the layer's material. Typed text, arrow keys and spin clicks end
 * in ApplyVecValue, which checks and stores the value and then asks for the panel to be refreshed.
 * ShowValues goes the other way: it copies the material and rewrites the edits, tints and colour
 * from the copy. Handlers find their edit by its control id in Rows, so the controls must be built
 * before anything else uses the panel.
 */
#include "materials/ui/tones_vec_dlg.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/layers/layer.h"
#include "document/seams/document_services.h"
#include "link/worker/work_thread.h"
#include "materials/list/material_list_flow.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/vector/vec_actions.h"
#include "materials/vector/vec_apply.h"
#include "materials/vector/vec_enabling.h"
#include "materials/vector/vec_layer.h"
#include "materials/vector/vec_texts.h"
#include "raster/material/material_marks.h"

namespace {

constexpr int STR_VEC_FOCUS = 1339;    // "Focus:"
constexpr int STR_VEC_COLOR_C = 1331;  // "C"

// An edit of the panel: its Up and Down keys step it as its spin arrows do (posDelta -1 up,
// 1 down, as a spin reports it), and losing the focus applies what was typed.
class CVecEdit final : public CLstEdit {
 public:
  std::function<void(int posDelta, bool ctrl)> OnStep;
  std::function<void()> OnLeave;

  explicit CVecEdit(QWidget* parent) : CLstEdit(parent) {
    // No stepping of its own: the keys go to the spin, the wheel does nothing.
    SetParams(0, 0, 0, 1, 1, "%g");
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool up = event->key() == Qt::Key_Up;
    if ((up || event->key() == Qt::Key_Down) && OnStep) {
      OnStep(up ? -1 : 1, event->modifiers() & Qt::ControlModifier);
      event->accept();
      return;
    }
    CLstEdit::keyPressEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    CLstEdit::focusOutEvent(event);
    // The base class finishes its own handling first. The handler may be empty, as the panel's
    // destructor clears it.
    if (OnLeave) OnLeave();
  }
};

// The two arrows of a spin button; clicks never take the focus from the edit.
QWidget* MakeVecSpin(QWidget* parent, int id, const std::function<void(int posDelta)>& onStep) {
  auto* spin = Numbered(new QWidget(parent), id);
  auto* layout = new QVBoxLayout(spin);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const bool up : {true, false}) {
    auto* arrow = new QToolButton(spin);
    arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    arrow->setObjectName(up ? "up" : "down");
    // An arrow held down emits clicked again and again, so the value keeps stepping.
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(16, 10);
    // The callback and the direction are copied into the handler, since both are out of scope when
    // a click comes. With the spin as context, the connection ends when the spin is destroyed.
    QObject::connect(arrow, &QToolButton::clicked, spin, [onStep, up] { onStep(up ? -1 : 1); });
    layout->addWidget(arrow);
  }
  return spin;
}

// The clicked signal of a button carries no modifiers, so Ctrl is read from the application at the
// moment of the step.
bool IsVecCtrlHeld() { return QGuiApplication::keyboardModifiers() & Qt::ControlModifier; }

}  // namespace

CTonesVecDlg::CTonesVecDlg() : CToolDlg(PANEL_TONES_VEC, "Material") {
  BuildControls();
  // The labels and the hidden step row are settled here for the life of the panel.
  const bool laser = IsLaserEngrave();
  ApLabel->setText(laser ? "P =" : "A =");
  if (laser) {
    // The hidden row stays in Rows, so the loops over the rows still reach its edit and spin.
    Row(VC_STEP)->Edit->hide();
    Row(VC_STEP)->Spin->hide();
    StepLabel->hide();
    ClrnceLabel->setText(QString::fromStdString(LoadStr(STR_VEC_FOCUS)));
  }
}

CTonesVecDlg::~CTonesVecDlg() {
  // The focus leaving an edit while the panel goes applies nothing.
  for (const TVecRow& row : Rows) static_cast<CVecEdit*>(row.Edit)->OnLeave = nullptr;
}

void CTonesVecDlg::BuildControls() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  struct TLayoutRow {
    int Id;
    int SpinId;
    int LabelId;  // 0: a label without a number
    const char* Label;
    const char* Unit;
  };
  // The order here is the order on the panel and in Rows. Rows has room for five entries, so a new
  // line needs a larger array.
  const TLayoutRow layoutRows[] = {
      {VC_AP, IDC_VEC_AP_SPIN, IDC_VEC_AP_LABEL, "A =", ""},
      {VC_FEED, IDC_VEC_FEED_SPIN, 0, "V =", "mm/s"},
      {VC_OVERRIDE, IDC_VEC_OVERRIDE_SPIN, 0, "", "%"},
      {VC_STEP, IDC_VEC_STEP_SPIN, IDC_VEC_STEP_LABEL, "Step:", ""},
      {VC_CLRNCE, IDC_VEC_CLRNCE_SPIN, IDC_VEC_CLRNCE_LABEL, "Clrnce:", ""},
  };
  int r = 0;
  for (const TLayoutRow& lr : layoutRows) {
    auto* label = new QLabel(lr.Label, this);
    if (lr.LabelId) Numbered(label, lr.LabelId);
    auto* edit = Numbered(new CVecEdit(this), lr.Id);
    edit->setFixedWidth(64);
    // The handlers run long after the loop, so they capture this copy and not the loop's
    // reference.
    const int id = lr.Id;
    edit->OnStep = [this, id](int posDelta, bool ctrl) { StepEdit(id, posDelta, ctrl); };
    edit->OnLeave = [this, id] { ApplyEdit(id); };
    QWidget* spin = MakeVecSpin(
        this, lr.SpinId, [this, id](int posDelta) { StepEdit(id, posDelta, IsVecCtrlHeld()); });
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
    grid->addWidget(spin, r, 2);
    if (*lr.Unit) grid->addWidget(new QLabel(lr.Unit, this), r, 3);
    Rows[static_cast<size_t>(r)] = {id, edit, spin};
    if (lr.LabelId == IDC_VEC_AP_LABEL) ApLabel = label;
    if (lr.LabelId == IDC_VEC_STEP_LABEL) StepLabel = label;
    if (lr.LabelId == IDC_VEC_CLRNCE_LABEL) ClrnceLabel = label;
    ++r;
  }
  FastFeed = Numbered(new QCheckBox("FF", this), IDC_VEC_FAST_FEED);
  // Grid row 2 is the override's line in the table above; if the lines are reordered, this number
  // must follow.
  grid->addWidget(FastFeed, 2, 4);
  connect(FastFeed, &QCheckBox::clicked, this, [this] { SetVecFastFeed(FastFeed->isChecked()); });

  auto* buttons = new QHBoxLayout;
  Color = Numbered(new CLightButton(this), IDC_VEC_COLOR);
  Color->SetTextId(STR_VEC_COLOR_C);
  Color->setFixedSize(24, 22);
  Save = Numbered(new QPushButton("Save...", this), IDC_VEC_SAVE);
  List = Numbered(new QPushButton("List...", this), IDC_VEC_LIST);
  buttons->addWidget(Color);
  buttons->addWidget(Save);
  buttons->addWidget(List);
  // r is now 5, the first free grid row, and the buttons span all five columns, the one of the FF
  // box included.
  grid->addLayout(buttons, r, 0, 1, 5);
  connect(Color, &QPushButton::clicked, this, [] { ChooseVecColor(); });
  connect(Save, &QPushButton::clicked, this, [] { SaveVecMaterial(); });
  connect(List, &QPushButton::clicked, this, [] { OnMaterialList(); });
}

CLstEdit* CTonesVecDlg::Edit(int id) const {
  for (const TVecRow& row : Rows)
    if (row.Id == id) return row.Edit;
  // Ids without a row give null, which is how callers tell an edit from a button.
  return nullptr;
}

CTonesVecDlg::TVecRow* CTonesVecDlg::Row(int id) {
  for (TVecRow& row : Rows)
    if (row.Id == id) return &row;
  return nullptr;
}

void CTonesVecDlg::ApplyEdit(int id) {
  const CLstEdit* edit = Edit(id);
  // The first 0 makes ApplyVecValue read the text and the second enters the value instead of
  // stepping it. Text that does not start with a number is refused.
  ApplyVecValue(id, 0, 0, 0, {edit ? edit->text().toStdString() : std::string(), false});
}

void CTonesVecDlg::StepEdit(int id, int posDelta, bool ctrl) {
  const CLstEdit* edit = Edit(id);
  if (!edit) return;
  // Clearance and step move by a length (µm); the others pass the spin's direction.
  int delta = posDelta;
  // Up arrives as -1, so the sign is turned to make it raise the value: one step up adds 10 µm, or
  // 100 µm of focus on a laser machine.
  if (id == VC_CLRNCE) delta = -posDelta * (IsLaserEngrave() ? 100 : 10);
  if (id == VC_STEP) delta = -posDelta * 10;
  // A step starts from the text in the edit and not from the stored value, so a number typed but
  // not yet applied counts. With 2 typed for the clearance, one step up on an impact machine
  // stores 2010 µm.
  ApplyVecValue(id, 0, delta, 0, {edit->text().toStdString(), ctrl});
}

void CTonesVecDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const QWidget* focused = focusWidget();
    // Without a focused widget the id is 1, which has no row here and no rule in ApplyVecValue, so
    // no value is stored. A focused control that is not one of the edits ends the same way, with
    // an empty text.
    const int id = focused ? ControlId(focused) : 1;
    const CLstEdit* edit = Edit(id);
    ApplyVecValue(id, 0, 0, 0, {edit ? edit->text().toStdString() : std::string(), false});
  }
  CToolDlg::keyPressEvent(event);
}

void CTonesVecDlg::UpdateEnable() {
  const TVecPanelEnabling e = VecPanelEnabling(CurrentVecPanelState());
  for (const TVecRow& row : Rows) {
    // Intensity and override have flags of their own; feed, step and clearance share Editing, so a
    // running job disables those three rows.
    const bool on = row.Id == VC_AP ? e.AP : row.Id == VC_OVERRIDE ? e.Override : e.Editing;
    row.Edit->setEnabled(on);
    row.Spin->setEnabled(on);
  }
  FastFeed->setEnabled(e.Editing);
  Save->setEnabled(e.Editing);
  List->setEnabled(e.Editing);
}

void CTonesVecDlg::Refresh(int flags) { ShowValues(static_cast<unsigned>(flags)); }

void CTonesVecDlg::ShowValues(unsigned bits) {
  const TLayer* l = VecMaterialLayer();
  // Without a current vector layer the panel keeps what it last showed.
  if (!l) return;
  TMaterial m;
  int index = 0;
  {
    // The material and its index are copied under one hold of the lock, so that they belong
    // together; the texts are then made from the copy without holding up the worker.
    std::lock_guard lock(gWorkThread.WorkLock);
    m = l->Material;
    index = l->MaterialIndex;
  }
  const TMaterialTables& tables = MaterialTables();
  if (bits & VSV_TITLE) {
    SetTitleCount(QString::fromStdString(VecPanelTitle(m, tables.MtModified != 0, index)));
  }
  const bool laser = IsLaserEngrave();
  const std::pair<uint32_t, int> fields[] = {{VSV_CLRNCE, VC_CLRNCE},
                                             {VSV_STEP, VC_STEP},
                                             {VSV_AP, VC_AP},
                                             {VSV_OVERRIDE, VC_OVERRIDE},
                                             {VSV_FEED, VC_FEED}};
  // Tints follow the difference mask and not the bits asked for, so a refresh of one field sets
  // them for all fields.
  ShowTints();
  for (const auto& [bit, id] : fields)
    if (bits & bit) SetEditValue(Edit(id), QString::fromStdString(VecValueText(id, m, laser)));
  if (bits & VSV_WINDOW_TITLE) DocumentServices().UpdateTitle();
  if (bits & VSV_COLOR) ShowColor(m.Color);
  // FF has no bit of its own here and is set on each pass; its signals are held back so that
  // showing the stored state is not taken for a switch.
  const QSignalBlocker quiet(FastFeed);
  FastFeed->setChecked(m.FastFeed != 0);
}

void CTonesVecDlg::SetEditValue(CLstEdit* edit, const QString& text) {
  // Equal text is not set again, so a refresh that changes nothing leaves the edit as the user has
  // it.
  if (edit->text() != text) edit->setText(text);
  edit->update();
}

void CTonesVecDlg::ShowTints() {
  const uint32_t mask = MaterialTables().MtDiffMask;
  const bool laser = IsLaserEngrave();
  // On a laser machine the step is hidden and the clearance edit shows the focus; their bit of 0
  // matches no mask, so neither is tinted.
  const std::pair<int, uint32_t> marks[] = {{VC_AP, MTD_VEC_AP},
                                            {VC_FEED, MTD_VEC_FEED},
                                            {VC_OVERRIDE, MTD_VEC_OVERRIDE},
                                            {VC_STEP, laser ? 0u : MTD_VEC_STEP},
                                            {VC_CLRNCE, laser ? 0u : MTD_VEC_CLEARANCE}};
  for (const auto& [id, bit] : marks) {
    CLstEdit* edit = Edit(id);
    QPalette p = edit->palette();
    // The untinted colour comes from the panel's palette, because the edit's own may still hold an
    // earlier tint.
    p.setColor(QPalette::Base, (mask & bit) ? VecDiffTint() : palette().color(QPalette::Base));
    edit->setPalette(p);
  }
  const bool ffMarked = (mask & MTD_VEC_FAST) != 0;
  QPalette p = FastFeed->palette();
  p.setColor(QPalette::Window, ffMarked ? VecDiffTint() : palette().color(QPalette::Window));
  FastFeed->setPalette(p);
  // A child widget paints its Window colour only when it fills its background, so the fill goes on
  // and off with the mark.
  FastFeed->setAutoFillBackground(ffMarked);
}

void CTonesVecDlg::ShowColor(uint32_t color) {
  // A stored colour has no alpha, so it is made opaque: 0x00FF8000 becomes 0xFFFF8000. A colour of
  // 0 stays 0.
  const QRgb fill = color ? (0xFF000000u | color) : 0;
  if (Color->Look().NormalColor != fill) Color->SetNormalColor(fill);
  Color->SetTextId(STR_VEC_COLOR_C);
}
