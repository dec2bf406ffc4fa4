#include "views/ui/info_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"
#include "work/info/info_bar_ids.h"

namespace {

constexpr int kEngravingLayout = 102;
constexpr int kReliefLayout = 232;
constexpr int kMillingLayout = 440;
constexpr int kZoomBox = 1001;

int KnownLayout(int layout) {
  return layout == kReliefLayout || layout == kMillingLayout ? layout : kEngravingLayout;
}

}  // namespace

CKweltDlgBar::CKweltDlgBar(int layout, QWidget* parent)
    : QWidget(parent), LayoutId(KnownLayout(layout)) {
  setObjectName(QString::number(LayoutId));
  // A window narrower than the read-outs clips the bar instead of growing to hold it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  if (LayoutId != kMillingLayout) {
    Zoom = new QComboBox(this);
    Zoom->setObjectName(QString::number(kZoomBox));
    Zoom->setEditable(true);
    Zoom->setInsertPolicy(QComboBox::NoInsert);
    Zoom->setMinimumContentsLength(6);
    row->addWidget(Zoom);
  }
  AddReadOut(SIZE_TEXT_ID, " 00000.0 x 00000.0 mm");
  if (LayoutId == kEngravingLayout) AddReadOut(IDC_INFO_FRAME, "00000/0");
  AddReadOut(IDC_INFO_X, "-00000.0000");
  AddReadOut(IDC_INFO_Y, "-00000.0000");
  AddReadOut(IDC_INFO_THIRD, "-00000.0000");
  // The coordinates are in the display unit the options chose when the bar was made.
  AddCaption(QString::fromStdString(LoadStr(XOptions.IsInches ? STR_UNIT_INCH_MARK : STR_UNIT_MM)));
  if (LayoutId == kMillingLayout) {
    AddCaption("F=");
    AddReadOut(IDC_INFO_FEED, "00000");
  }
  AddReadOut(IDC_INFO_ELAPSED_HM, "000 : 00 :");
  AddReadOut(IDC_INFO_ELAPSED_S, "00");
  AddReadOut(IDC_INFO_REMAINING_HM, "000 : 00");
  AddReadOut(IDC_INFO_TOTAL_HM, "000 : 00");
  AddReadOut(IDC_INFO_PERCENT, "100 %");
  AddReadOut(IDC_INFO_RS_ERRORS, "RS= 0000");
  row->addStretch(1);
}

bool CKweltDlgBar::HasControl(int id) const { return Control(id) != nullptr; }

std::string CKweltDlgBar::GetInfoText(int id) const {
  const QLabel* label = Control(id);
  return label ? label->text().toStdString() : std::string();
}

void CKweltDlgBar::SetInfoText(int id, const std::string& text) {
  if (QLabel* label = Control(id)) label->setText(QString::fromStdString(text));
}

QLabel* CKweltDlgBar::Control(int id) const {
  return findChild<QLabel*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CKweltDlgBar::AddCaption(const QString& text) { layout()->addWidget(new QLabel(text, this)); }

void CKweltDlgBar::AddReadOut(int id, const QString& widest) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::number(id));
  label->setFrameShape(QFrame::StyledPanel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Wide enough for its longest value, so that the bar does not shift as the values change.
  const int frame = 2 * label->frameWidth() + 2 * label->margin() + 4;
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + frame);
  layout()->addWidget(label);
}
