#include "views/ui/info_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"
#include "work/info/info_bar_ids.h"

namespace {

constexpr int kEngravingLayout = 102;
constexpr int kReliefLayout = 232;
constexpr int kMillingLayout = 440;
constexpr int kZoomBox = 1001;
// Between a caption and its field, and between one captioned field and the next.
constexpr int kCaptionGap = 4;
constexpr int kFieldGap = 12;

int KnownLayout(int layout) {
  return layout == kReliefLayout || layout == kMillingLayout ? layout : kEngravingLayout;
}

QHBoxLayout* NewBarRow(QVBoxLayout* rows) {
  auto* row = new QHBoxLayout;
  row->setSpacing(kCaptionGap);
  rows->addLayout(row);
  return row;
}

}  // namespace

CKweltDlgBar::CKweltDlgBar(int layout, QWidget* parent)
    : QWidget(parent), LayoutId(KnownLayout(layout)) {
  setObjectName(QString::number(LayoutId));
  // A window narrower than the read-outs clips the bar instead of growing to hold it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(4);

  QHBoxLayout* controls = NewBarRow(rows);
  if (LayoutId != kMillingLayout) {
    AddCaption(controls, "Zoom:");
    Zoom = new QComboBox(this);
    Zoom->setObjectName(QString::number(kZoomBox));
    Zoom->setEditable(true);
    Zoom->setInsertPolicy(QComboBox::NoInsert);
    Zoom->setMinimumContentsLength(6);
    controls->addWidget(Zoom);
  }
  AddReadOut(controls, "Image size:", SIZE_TEXT_ID, " 00000.0 x 00000.0 mm");
  controls->addStretch(1);

  QHBoxLayout* readOuts = NewBarRow(rows);
  if (LayoutId == kEngravingLayout) AddReadOut(readOuts, "Frame:", IDC_INFO_FRAME, "00000/0");
  AddReadOut(readOuts, "X=", IDC_INFO_X, "-00000.0000");
  AddReadOut(readOuts, "Y=", IDC_INFO_Y, "-00000.0000");
  AddReadOut(readOuts, "Z=", IDC_INFO_THIRD, "-00000.0000");
  // The coordinates are in the display unit the options chose when the bar was made.
  const int unit = XOptions.IsInches ? STR_UNIT_INCH_MARK : STR_UNIT_MM;
  readOuts->addWidget(new QLabel(QString::fromStdString(LoadStr(unit)), this));
  if (LayoutId == kMillingLayout) AddReadOut(readOuts, "F=", IDC_INFO_FEED, "00000");
  AddElapsedBox(readOuts, "Time:");
  AddReadOut(readOuts, "Left:", IDC_INFO_REMAINING_HM, "000 : 00");
  AddReadOut(readOuts, "Total:", IDC_INFO_TOTAL_HM, "000 : 00");
  AddReadOut(readOuts, "Done:", IDC_INFO_PERCENT, "100 %");
  AddReadOut(readOuts, "Errors:", IDC_INFO_RS_ERRORS, "RS= 0000");
  readOuts->addStretch(1);
}

bool CKweltDlgBar::HasControl(int id) const { return Control(id) != nullptr; }

std::string CKweltDlgBar::GetInfoText(int id) const {
  const QLabel* label = Control(id);
  return label ? label->text().toStdString() : std::string();
}

void CKweltDlgBar::SetInfoText(int id, const std::string& text) {
  if (QLabel* label = Control(id)) label->setText(QString::fromStdString(text));
}

QLabel* CKweltDlgBar::Control(int id) const { return findChild<QLabel*>(QString::number(id)); }

// A caption after another captioned field keeps its distance from that field.
void CKweltDlgBar::AddCaption(QBoxLayout* row, const QString& text) {
  if (row->count() > 0) row->addSpacing(kFieldGap);
  row->addWidget(new QLabel(text, this));
}

void CKweltDlgBar::AddReadOut(QBoxLayout* row, const QString& caption, int id,
                              const QString& widest) {
  AddCaption(row, caption);
  auto* label = new QLabel(this);
  label->setObjectName(QString::number(id));
  label->setFrameShape(QFrame::StyledPanel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Wide enough for its longest value with the frame and indent the label draws it in, so that
  // the bar does not shift as the values change.
  label->setText(widest);
  label->setMinimumWidth(label->sizeHint().width());
  label->clear();
  row->addWidget(label);
}

// "01 : 59 :" and "30" read as "01 : 59 : 30", framed as one read-out.
void CKweltDlgBar::AddElapsedBox(QBoxLayout* row, const QString& caption) {
  AddCaption(row, caption);
  auto* box = new QFrame(this);
  box->setFrameShape(QFrame::StyledPanel);
  box->setFrameShadow(QFrame::Sunken);
  const QFontMetrics metrics = box->fontMetrics();
  // The same room around the text as a framed label leaves.
  const int indent = metrics.horizontalAdvance('x') / 2;
  auto* parts = new QHBoxLayout(box);
  parts->setContentsMargins(indent, 0, indent, 0);
  parts->setSpacing(metrics.horizontalAdvance(' '));
  auto* hoursMinutes = new QLabel(box);
  hoursMinutes->setObjectName(QString::number(IDC_INFO_ELAPSED_HM));
  hoursMinutes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  hoursMinutes->setMinimumWidth(metrics.horizontalAdvance("000 : 00 :"));
  auto* seconds = new QLabel(box);
  seconds->setObjectName(QString::number(IDC_INFO_ELAPSED_S));
  seconds->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  seconds->setFixedWidth(metrics.horizontalAdvance("00"));
  parts->addWidget(hoursMinutes, 1);
  parts->addWidget(seconds);
  row->addWidget(box);
}
