/*
 * Edits the workpiece's kind, size and contour in a TStoneParamsEdit owned by the caller. Each
 * user action changes that record through a function of the workpiece core, and ShowValues then
 * copies the record back into the controls and repaints the preview. Sizes are taken over when an
 * edit loses the focus, which the event filter notices, and once more in accept().
 * FinishStoneParams runs only after the sizes have passed, just before the dialog closes.
 */
#include "trace/ui/stone_shape_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "trace/ui/stone_safe_dlg.h"
#include "trace/workpiece/stone_params_edit.h"
#include "trace/workpiece/stone_shape_command.h"

namespace {

constexpr int kShapeAskReset = 771;
constexpr int kShapeWrongValue = 838;
constexpr std::size_t kShapeFileTextLen = 32;
constexpr QRgb kShapeFill = 0xFF606060;

// The limits depend on the unit, 0.5 to 120 in inches and 10 to 2500 in millimetres, and inches
// get a second decimal to match their finer step.
CLstEdit* ShapeSizeEdit(QWidget* parent, int id, bool inches) {
  auto* edit = Numbered(new CLstEdit(parent), id);
  if (inches)
    edit->SetParams(NUMEDIT_STEP_KEYS, 0.5, 120, 0.05, 0.5, "%.2lf");
  else
    edit->SetParams(NUMEDIT_STEP_KEYS, 10, 2500, 1, 10, "%.1lf");
  return edit;
}

}  // namespace

// Keeps a reference, not a copy: the vector must outlive the widget, and a changed contour appears
// with the next repaint.
CImgStShape::CImgStShape(QWidget* parent, const std::vector<Txy>& contour)
    : QWidget(parent), Contour(contour) {
  setObjectName(QString::number(SHAPE_PREVIEW));
  setFixedSize(96, 104);
}

// Scales the box evenly and centres it with at least 2 pixels left on each side. For a 96 x 104
// control and an outline from (0, 0) to (99999, 49999), the box is 100000 x 50000, s is the
// smaller of 92 / 100000 and 100 / 50000, so 0.00092, and the drawing is 92 x 46 pixels at offset
// (2, 29).
QImage CImgStShape::Render(QSize size) const {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  // Two points or fewer enclose no area, so the picture stays white.
  if (Contour.size() <= 2) return image;
  // The box holds the origin too, so an outline off its zero point shows where it lies.
  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const Txy& p : Contour) {
    minX = std::min<int64_t>(minX, p.x);
    minY = std::min<int64_t>(minY, p.y);
    maxX = std::max<int64_t>(maxX, p.x);
    maxY = std::max<int64_t>(maxY, p.y);
  }
  // Adding 1 counts both end coordinates, which keeps a flat outline, with equal smallest and
  // largest values, from dividing by zero below.
  const double bw = static_cast<double>(std::max<int64_t>(maxX - minX + 1, 1));
  const double bh = static_cast<double>(std::max<int64_t>(maxY - minY + 1, 1));
  const double s = std::min((size.width() - 4) / bw, (size.height() - 4) / bh);
  const double ox = (size.width() - bw * s) / 2, oy = (size.height() - bh * s) / 2;
  QPolygonF polygon;
  for (const Txy& p : Contour)
    polygon << QPointF(ox + static_cast<double>(p.x - minX) * s,
                       oy + static_cast<double>(p.y - minY) * s);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kShapeFill));
  painter.drawPolygon(polygon);
  // Smoothing starts only after the fill; the 2 pixel black edge drawn next covers the fill's
  // jagged border.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(polygon);
  return image;
}

void CImgStShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Render(size()));
}

// The record is changed in place while the dialog is open, and rejecting does not undo that, so
// the caller has to discard it unless the result is Accepted.
CDlgStoneShape::CDlgStoneShape(QWidget* parent, TStoneParamsEdit& edit)
    : QDialog(parent), Edit(edit), Inches(XOptions.IsInches != 0) {
  setObjectName(QString::number(STONE_SHAPE_DLG_ID));
  setWindowTitle("Workpiece parameters");
  setFont(QFont("Arial", 9));
  setModal(true);

  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  Kind = Numbered(new QComboBox(this), SHAPE_KIND_LIST);
  Kind->addItems({"rectangle", "ellipse", "contour"});
  grid->addWidget(new QLabel("Shape:", this), 0, 0);
  grid->addWidget(Kind, 0, 1, 1, 3);
  auto* contour = Numbered(new QPushButton("Contour...", this), SHAPE_CONTOUR_BUTTON);
  contour->setAutoDefault(false);
  grid->addWidget(contour, 1, 1, 1, 3);
  File = Numbered(new QLabel(this), SHAPE_FILE_TEXT);
  grid->addWidget(new QLabel("Contour:", this), 2, 0);
  grid->addWidget(File, 2, 1, 1, 3);
  Width = ShapeSizeEdit(this, SHAPE_WIDTH_EDIT, Inches);
  Height = ShapeSizeEdit(this, SHAPE_HEIGHT_EDIT, Inches);
  grid->addWidget(new QLabel("Size:", this), 3, 0);
  grid->addWidget(Width, 3, 1);
  grid->addWidget(new QLabel("x", this), 3, 2);
  grid->addWidget(Height, 3, 3);
  auto* reset = Numbered(new QPushButton("Reset", this), SHAPE_RESET);
  auto* margins = Numbered(new QPushButton("Margins...", this), SHAPE_MARGINS);
  reset->setAutoDefault(false);
  margins->setAutoDefault(false);
  grid->addWidget(reset, 4, 0, 1, 2);
  grid->addWidget(margins, 4, 2, 1, 2);
  layout->addLayout(grid);

  auto* side = new QVBoxLayout;
  Preview = new CImgStShape(this, Edit.Contour);
  side->addWidget(Preview);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                       Qt::Vertical, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  side->addWidget(buttons);
  layout->addLayout(side);

  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgStoneShape::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Kind, &QComboBox::currentIndexChanged, this, &CDlgStoneShape::OnKindChanged);
  connect(contour, &QPushButton::clicked, this, &CDlgStoneShape::OnContour);
  connect(reset, &QPushButton::clicked, this, &CDlgStoneShape::OnReset);
  // The margins have their own OK, which stores them at once; cancelling this dialog later does
  // not take them back.
  connect(margins, &QPushButton::clicked, this, [this] { RunSafetyMarginsDlg(this); });
  Width->installEventFilter(this);
  Height->installEventFilter(this);
  ShowValues();
  AppendUnitsToTitle(this);
}

void CDlgStoneShape::ShowValues() {
  // setCurrentIndex emits currentIndexChanged, and without this flag OnKindChanged would treat the
  // refresh as a user's choice, select the kind again and call back into here.
  Showing = true;
  Kind->setCurrentIndex(Edit.Info.Shape);
  Showing = false;
  Width->setText(QString::fromStdString(FormatStoneSize(Edit.Info.Width, Inches)));
  Height->setText(QString::fromStdString(FormatStoneSize(Edit.Info.Height, Inches)));
  QString fileText;
  if (Edit.Info.Shape == STONE_CONTOUR) {
    // A copy is shortened for display, so the record keeps the full path.
    std::string name = Edit.Info.ContourPath;
    ShortenPath(name, kShapeFileTextLen);
    fileText = " " + QString::fromStdString(name);
  }
  File->setText(fileText);
  Preview->update();
}

// Takes one side from its edit into the record. A text that does not parse is reported and leaves
// the record unchanged, with false returned. With show set, the controls are refilled, which also
// brings up the other side when keepProportion changed it.
bool CDlgStoneShape::ApplySize(bool width, bool show, bool keepProportion) {
  int32_t fine = 0;
  if (!ParseStoneSize((width ? Width : Height)->text().toStdString(), Inches, fine)) {
    ErrorWinId(kShapeWrongValue, STR_CAPTION_WARNING);
    return false;
  }
  ApplyStoneSize(Edit, width, fine, keepProportion);
  if (show) ShowValues();
  return true;
}

// Selects the whole text on entering a size edit and applies the size on leaving it. The event is
// still passed on, so the edit handles its focus change as usual.
bool CDlgStoneShape::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == Width || watched == Height)) {
    static_cast<CLstEdit*>(watched)->selectAll();
  } else if (event->type() == QEvent::FocusOut && !Closing &&
             (watched == Width || watched == Height)) {
    ApplySize(watched == Width, true, true);
  }
  return QDialog::eventFilter(watched, event);
}

void CDlgStoneShape::OnKindChanged(int index) {
  // An index of -1 means that the list has no selection, which is no kind to pass on.
  if (Showing || index < 0) return;
  SelectStoneKind(Edit, index);
  ShowValues();
}

void CDlgStoneShape::OnContour() {
  if (ChooseStoneContourFile(Edit)) ShowValues();
}

void CDlgStoneShape::OnReset() {
  // Only Yes resets; No, which is the default, and Cancel both leave the record alone.
  if (YesNoDialogId(kShapeAskReset, STR_CAPTION_WARNING, MB_YESNOCANCEL | MB_DEFBUTTON2) != IDYES)
    return;
  ResetStoneParams(Edit);
  ShowValues();
}

// Takes over the sizes before closing, as Enter can arrive while an edit still has the focus and
// its text has not been applied. For a 100 x 50 contour with 200 typed as the width, only the
// width is read and the height follows as 100; reading both edits would take the stale 50.
// Otherwise both sides are read as they stand.
void CDlgStoneShape::accept() {
  const bool widthFocused = Width->hasFocus(), heightFocused = Height->hasFocus();
  if (Edit.Info.Shape == STONE_CONTOUR && (widthFocused || heightFocused)) {
    // Enter in a size edit: the other side follows from it, as when leaving the edit.
    CLstEdit* edit = widthFocused ? Width : Height;
    // The controls are not refilled, because the dialog closes next.
    if (!ApplySize(widthFocused, false, true)) {
      edit->setFocus();
      return;
    }
  } else {
    // The width is applied before the height is parsed, so it stays in the record when the height
    // is refused.
    for (bool width : {true, false}) {
      if (!ApplySize(width, false, false)) {
        (width ? Width : Height)->setFocus();
        return;
      }
    }
  }
  // Closing hides the dialog and takes the focus from the edit; the flag keeps that focus loss
  // from applying a size again after FinishStoneParams.
  Closing = true;
  FinishStoneParams(Edit);
  QDialog::accept();
}

bool RunStoneParamsDlg(QWidget* parent) {
  // The callback reports only whether OK was chosen; DoStoneShapeDlg supplies the record and turns
  // that into the final result.
  return DoStoneShapeDlg([parent](TStoneParamsEdit& edit) {
    CDlgStoneShape dlg(parent, edit);
    return dlg.exec() == QDialog::Accepted;
  });
}
