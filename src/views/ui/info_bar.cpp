#include "views/ui/info_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/units/unit_texts.h"
#include "document/layers/layer_queries.h"
#include "work/info/bar_controls.h"
#include "work/info/info_bar_ids.h"
#include "work/info/mill_feed_override.h"
#include "work/info/relief_filter_radius.h"
#include "work/info/relief_readouts.h"
#include "work/info/relief_spin_guard.h"
#include "work/monitor/mill_work_time.h"

namespace {

constexpr int kEngravingLayout = 102;
constexpr int kReliefLayout = 232;
constexpr int kMillingLayout = 440;
constexpr int kZoomBox = 1001;
// Between a caption and its field, and between one captioned field and the next.
constexpr int kCaptionGap = 4;
constexpr int kFieldGap = 8;

// Captions of the bar (string table).
enum : int {
  STR_BAR_ZOOM = 61800,
  STR_BAR_LINE,
  STR_BAR_IMAGE_SIZE,
  STR_BAR_SECOND_PASS,
  STR_BAR_CUR_LAYER_ONLY,
  STR_BAR_TOTAL_TIME,
  STR_BAR_FILTER,
  STR_BAR_DETAIL,
  STR_BAR_FEED_OVR,
  STR_BAR_PERCENT,
  STR_BAR_FAST_FEED,
  STR_BAR_FRAME,
  STR_BAR_TIME,
  STR_BAR_LEFT,
  STR_BAR_TOTAL,
  STR_BAR_DONE,
  STR_BAR_ERRORS,
  STR_BAR_FEED,
  STR_BAR_STEP,
  STR_BAR_HOURS_MINUTES,
};

int KnownLayout(int layout) {
  return layout == kReliefLayout || layout == kMillingLayout ? layout : kEngravingLayout;
}

QHBoxLayout* NewBarRow(QVBoxLayout* rows) {
  auto* row = new QHBoxLayout;
  row->setSpacing(kCaptionGap);
  rows->addLayout(row);
  return row;
}

QString Text(int id) { return LoadQStr(id); }

}  // namespace

CKweltDlgBar::CKweltDlgBar(int layout, QWidget* parent)
    : QWidget(parent), LayoutId(KnownLayout(layout)) {
  setObjectName(QString::number(LayoutId));
  // A window narrower than the read-outs clips the bar instead of growing to hold it: the
  // controls lie on a panel of their own width, which the bar cuts on the right. Laid out in
  // the bar itself they were squeezed below their widths and covered one another.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Content = new QWidget(this);
  Content->installEventFilter(this);
  auto* rows = new QVBoxLayout(Content);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(4);

  QHBoxLayout* controls = NewBarRow(rows);
  if (LayoutId == kEngravingLayout) AddEngravingControls(controls);
  if (LayoutId == kReliefLayout) AddReliefControls(controls);
  if (LayoutId == kMillingLayout) AddMillingControls(controls);
  controls->addSpacing(kFieldGap);
  Message = new QLabel(this);
  Message->setObjectName(QString::number(IDC_BAR_MESSAGE));
  QFont bold = Message->font();
  bold.setWeight(QFont::Bold);
  Message->setFont(bold);
  // The rest of the bar, within 300..900 pixels.
  Message->setMinimumWidth(300);
  Message->setMaximumWidth(900);
  Message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  Message->installEventFilter(this);
  controls->addWidget(Message, 1);

  QHBoxLayout* readOuts = NewBarRow(rows);
  if (LayoutId == kEngravingLayout)
    AddReadOut(readOuts, Text(STR_BAR_FRAME), IDC_INFO_FRAME, "00000/0");
  // As wide as the values the layout's work shows on a machine's travel: milling has three
  // decimals everywhere (four in inches), the others one on X and Y (two in inches) and four on
  // the third value.
  const bool milling = LayoutId == kMillingLayout;
  const QString xy = milling ? "-0000.000" : "-0000.00";
  AddReadOut(readOuts, "X=", IDC_INFO_X, xy);
  AddReadOut(readOuts, "Y=", IDC_INFO_Y, xy);
  AddReadOut(readOuts, "Z=", IDC_INFO_THIRD, milling ? "-0000.000" : "-000.0000");
  // The coordinates are in the display unit the options chose when the bar was made.
  const int unit = XOptions.IsInches ? STR_UNIT_INCH_MARK : STR_UNIT_MM;
  readOuts->addWidget(new QLabel(QString::fromStdString(LoadStr(unit)), this));
  if (LayoutId == kMillingLayout) AddReadOut(readOuts, Text(STR_BAR_FEED), IDC_INFO_FEED, "00000");
  AddElapsedBox(readOuts, Text(STR_BAR_TIME));
  // The time left and the total count hours and minutes, which their unit says: without it
  // they read as the minutes and seconds of the elapsed time beside them.
  const QString hoursMinutes = Text(STR_BAR_HOURS_MINUTES);
  AddReadOut(readOuts, Text(STR_BAR_LEFT), IDC_INFO_REMAINING_HM, "000 : 00");
  readOuts->addWidget(new QLabel(hoursMinutes, this));
  AddReadOut(readOuts, Text(STR_BAR_TOTAL), IDC_INFO_TOTAL_HM, "000 : 00");
  readOuts->addWidget(new QLabel(hoursMinutes, this));
  AddReadOut(readOuts, Text(STR_BAR_DONE), IDC_INFO_PERCENT, "100 %");
  AddReadOut(readOuts, Text(STR_BAR_ERRORS), IDC_INFO_RS_ERRORS, "RS= 0000");
  readOuts->addStretch(1);
  // The scan's own read-outs get a row of their own: beside the times they squeezed the row
  // over its neighbours on a window of 1024 pixels.
  if (LayoutId == kReliefLayout) {
    QHBoxLayout* scan = NewBarRow(rows);
    AddReadOut(scan, Text(STR_BAR_STEP), IDC_INFO_SURF_STEP, "000.000");
    AddReadOut(scan, QString(), IDC_INFO_SURF_Z, "z = -0000.000,  a = -000.0");
    AddReadOut(scan, QString(), IDC_INFO_SURF_COUNT,
               QString::fromStdString(LoadStr(STR_SURF_COUNT)).replace("%d", "00000000"));
    scan->addStretch(1);
  }

  Notice = 0;
  ShowNextNotice(0);
  FitContent();
}

QSize CKweltDlgBar::sizeHint() const {
  return Content->sizeHint().expandedTo(Content->minimumSizeHint());
}

QSize CKweltDlgBar::minimumSizeHint() const { return Content->minimumSizeHint(); }

void CKweltDlgBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitContent();
}

void CKweltDlgBar::FitContent() {
  Content->setGeometry(0, 0, std::max(width(), Content->minimumSizeHint().width()), height());
}

void CKweltDlgBar::AddZoomBox(QBoxLayout* row) {
  ZoomCaption = AddCaption(row, Text(STR_BAR_ZOOM));
  ZoomCaption->setObjectName(QString::number(IDC_BAR_ZOOM_CAPTION));
  Zoom = new QComboBox(this);
  Zoom->setObjectName(QString::number(kZoomBox));
  Zoom->setEditable(true);
  Zoom->setInsertPolicy(QComboBox::NoInsert);
  Zoom->setMinimumContentsLength(6);
  row->addWidget(Zoom);
}

void CKweltDlgBar::AddEngravingControls(QBoxLayout* row) {
  AddZoomBox(row);
  AddCurLineButton(row);
  AddReadOut(row, Text(STR_BAR_IMAGE_SIZE), SIZE_TEXT_ID, " 00000.0 x 00000.0 mm");
  row->addSpacing(kFieldGap);
  SecondPass = new QCheckBox(Text(STR_BAR_SECOND_PASS), this);
  SecondPass->setObjectName(QString::number(IDC_BAR_SECOND_PASS));
  connect(SecondPass, &QCheckBox::clicked, this, [this](bool on) {
    XOptions.IsRepeatPass = on ? 1 : 0;
    SetUpSecondPass();
  });
  row->addWidget(SecondPass);
  SetUpSecondPass();
  row->addSpacing(kFieldGap);
  auto* curOnly = new QCheckBox(Text(STR_BAR_CUR_LAYER_ONLY), this);
  curOnly->setObjectName(QString::number(IDC_BAR_CUR_LAYER_ONLY));
  curOnly->setChecked(XOptions.IsProcessLyrCurOnly != 0);
  connect(curOnly, &QCheckBox::clicked, this,
          [](bool on) { XOptions.IsProcessLyrCurOnly = on ? 1 : 0; });
  row->addWidget(curOnly);
  row->addSpacing(kFieldGap);
  TotalTimeCaption = Text(STR_BAR_TOTAL_TIME);
  TotalTime = new QPushButton(TotalTimeCaption, this);
  TotalTime->setObjectName(QString::number(IDC_BAR_TOTAL_TIME));
  TotalTime->setEnabled(false);
  connect(TotalTime, &QPushButton::clicked, this, &CKweltDlgBar::TotalTimeClicked);
  row->addWidget(TotalTime);
  ShowZoomOrLine();
}

void CKweltDlgBar::AddReliefControls(QBoxLayout* row) {
  AddZoomBox(row);
  AddReadOut(row, Text(STR_BAR_IMAGE_SIZE), SIZE_TEXT_ID, " 00000.0 x 00000.0 mm");
  AddCaption(row, Text(STR_BAR_FILTER));
  Filter = AddNumberField(row, IDC_BAR_FILTER, IDC_BAR_FILTER_SPIN, 5);
  Filter->SetParams(NUMEDIT_STEP_KEYS, 0.5, 5.0, 0.1, 1.0, "%.1f",
                    [this](double, double, bool ctrl, bool down) {
                      ApplyFilterRadius((down ? -1 : 1) * (ctrl ? 10 : 1));
                      return 1;
                    });
  // A click queued behind a long relief operation is dropped (relief_spin_guard.h).
  AddSpin(
      row, IDC_BAR_FILTER_SPIN,
      [this](int step) {
        if (!IsReliefSpinHeld()) ApplyFilterRadius(step);
      },
      1, 1);
  AddCaption(row, Text(STR_BAR_DETAIL));
  Detail = AddNumberField(row, IDC_BAR_DETAIL, IDC_BAR_DETAIL_SPIN, 3);
  Detail->SetParams(NUMEDIT_STEP_KEYS, 0, 4, 1, 1, "%d", [this](double, double, bool, bool down) {
    ApplyDetail(down ? -1 : 1);
    return 1;
  });
  AddSpin(
      row, IDC_BAR_DETAIL_SPIN,
      [this](int step) {
        if (!IsReliefSpinHeld()) ApplyDetail(step);
      },
      1, 1);
  ShowStored(Detail, XOptions.ScanOpt.SurfDetail3D, "%.0lf");
  ShowStored(Filter, XOptions.ScanOpt.SurfRad / 10.0, "%.1lf");
}

void CKweltDlgBar::AddMillingControls(QBoxLayout* row) {
  AddCurLineButton(row);
  LineCaption->show();
  CurLine->show();
  AddReadOut(row, Text(STR_BAR_IMAGE_SIZE), SIZE_TEXT_ID, " 00000.0 x 00000.0 mm");
  AddCaption(row, Text(STR_BAR_FEED_OVR));
  FeedOvr = AddNumberField(row, IDC_BAR_FEED_OVR, IDC_BAR_FEED_SPIN, 4);
  FeedOvr->SetParams(NUMEDIT_STEP_KEYS, 5, 400, 1, 10, "%d",
                     [this](double, double, bool ctrl, bool down) {
                       SetFeedOverride(-1, (down ? -1 : 1) * (ctrl ? 10 : 1));
                       return 1;
                     });
  FeedSpin = AddSpin(
      row, IDC_BAR_FEED_SPIN, [this](int step) { SetFeedOverride(-1, step); }, 1, 10);
  row->addWidget(new QLabel(Text(STR_BAR_PERCENT), this));
  ShowStored(FeedOvr, XOptions.MillVOvrPercent, "%.0lf");
  row->addSpacing(kFieldGap);
  FastFeed = new QCheckBox(Text(STR_BAR_FAST_FEED), this);
  FastFeed->setObjectName(QString::number(IDC_BAR_FAST_FEED));
  FastFeed->setChecked(XOptions.IsMillOvrFF != 0);
  connect(FastFeed, &QCheckBox::clicked, this, [](bool on) {
    XOptions.IsMillOvrFF = on ? 1 : 0;
    FindMillWorkTime(false);
  });
  row->addWidget(FastFeed);
}

void CKweltDlgBar::AddCurLineButton(QBoxLayout* row) {
  LineCaption = AddCaption(row, Text(STR_BAR_LINE));
  LineCaption->setObjectName(QString::number(IDC_BAR_LINE_CAPTION));
  CurLine = new QPushButton(this);
  CurLine->setObjectName(QString::number(IDC_BAR_CUR_LINE));
  CurLine->setMinimumWidth(CurLine->fontMetrics().horizontalAdvance("0000000 ") + 12);
  CurLine->setEnabled(false);
  connect(CurLine, &QPushButton::clicked, this, &CKweltDlgBar::GoToLineClicked);
  row->addWidget(CurLine);
}

CLstEdit* CKweltDlgBar::AddNumberField(QBoxLayout* row, int id, int, int width) {
  auto* edit = new CLstEdit(this);
  edit->setObjectName(QString::number(id));
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(width, '0')) + 12);
  // Leaving the field takes what was typed, as Enter does.
  edit->installEventFilter(this);
  row->addWidget(edit);
  return edit;
}

QWidget* CKweltDlgBar::AddSpin(QBoxLayout* row, int id, const std::function<void(int step)>& apply,
                               int small, int large) {
  auto* box = new QWidget(this);
  box->setObjectName(QString::number(id));
  auto* arrows = new QVBoxLayout(box);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (bool up : {true, false}) {
    auto* b = new QToolButton(box);
    b->setObjectName(up ? "up" : "down");
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    b->setFixedSize(16, 10);
    b->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, apply, up, small, large] {
      const int step = SpinCtrl ? large : small;
      apply(up ? step : -step);
    });
    arrows->addWidget(b);
  }
  row->addWidget(box);
  return box;
}

void CKweltDlgBar::SetUpSecondPass() {
  if (!SecondPass) return;
  SecondPass->setEnabled(IsSecondPassEnabled());
  SecondPass->setChecked(IsSecondPassChecked());
}

void CKweltDlgBar::ShowStored(CLstEdit* edit, double value, const char* format) {
  if (!edit) return;
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  // Written only when it differs, so that the cursor stays where the user left it.
  if (edit->text() != text) edit->setText(text);
}

void CKweltDlgBar::SetFeedOverride(int value, int step) {
  const std::string text = FeedOvr ? FeedOvr->text().toStdString() : std::string();
  const TOverrideEntry e = ParseFeedOverride(value, text, step, XOptions.MillVOvrPercent);
  if (e.Accepted && e.Value != XOptions.MillVOvrPercent) SetMillFeedOverride(e.Value);
  ShowStored(FeedOvr, XOptions.MillVOvrPercent, "%.0lf");
}

void CKweltDlgBar::SetFastFeedOverride(bool on) {
  XOptions.IsMillOvrFF = on ? 1 : 0;
  if (FastFeed) FastFeed->setChecked(on);
  FindMillWorkTime(false);
}

void CKweltDlgBar::ShowFeedOverride(int percent, bool fastFeed) {
  if (!FeedOvr) return;
  ShowStored(FeedOvr, percent, "%.0lf");
  FastFeed->setChecked(fastFeed);
}

void CKweltDlgBar::ApplyFilterRadius(int step) {
  if (!Filter) return;
  SetReliefFilterRadius(
      ParseFilterRadius(Filter->text().toStdString(), step, XOptions.ScanOpt.SurfRad));
  ShowStored(Filter, XOptions.ScanOpt.SurfRad / 10.0, "%.1lf");
}

void CKweltDlgBar::ApplyDetail(int step) {
  if (!Detail) return;
  XOptions.ScanOpt.SurfDetail3D =
      ParseReliefDetail(Detail->text().toStdString(), step, XOptions.ScanOpt.SurfDetail3D);
  ShowStored(Detail, XOptions.ScanOpt.SurfDetail3D, "%.0lf");
  if (gMainFrame) gMainFrame->Redraw3DView(false);
}

bool CKweltDlgBar::ShowNextNotice(int direction) {
  const int next = NextNoticeIndex(Notice, direction, XOptions.IsShowInfo);
  if (next < 0) return false;
  Notice = next;
  Message->setText(LoadQStr(kNoticeIds[static_cast<size_t>(next)]));
  return true;
}

void CKweltDlgBar::ShowZoomOrLine() {
  if (LayoutId != kEngravingLayout || !Zoom) return;
  // A vector layer outside the layout view shows its G-code's current line.
  const bool line = IsCurLayerVector() && !IsStone();
  ZoomCaption->setVisible(!line);
  Zoom->setVisible(!line);
  LineCaption->setVisible(line);
  CurLine->setVisible(line);
}

void CKweltDlgBar::ShowCurLineNumber(int line) {
  if (!CurLine) return;
  const QString text = line < 0 ? QString() : QString::number(line + 1) + " ";
  if (CurLine->text() != text) CurLine->setText(text);
}

void CKweltDlgBar::UpdateEnable(const TBarEnable& e) {
  if (CurLine) CurLine->setEnabled(e.ToolpathLines);
  if (TotalTime) TotalTime->setEnabled(e.TotalTime);
  if (QLabel* size = Control(SIZE_TEXT_ID)) size->setEnabled(e.PictureSize);
  if (FeedOvr) {
    FeedOvr->setEnabled(e.FeedOverride);
    FeedSpin->setEnabled(e.FeedOverride);
    FastFeed->setEnabled(e.FeedOverride);
    // An override reported by the machine shows, unless the user is typing one.
    if (!FeedOvr->hasFocus()) ShowStored(FeedOvr, XOptions.MillVOvrPercent, "%.0lf");
  }
  SetUpSecondPass();
}

void CKweltDlgBar::SetTotalTimeText(const std::string& text) {
  if (!TotalTime) return;
  const QString label = TotalTimeCaption + " " + QString::fromStdString(text);
  if (TotalTime->text() != label) TotalTime->setText(label);
}

bool CKweltDlgBar::eventFilter(QObject* watched, QEvent* event) {
  // A control shown or hidden (the zoom box or the current line) changes the width needed.
  if (watched == Content && event->type() == QEvent::LayoutRequest) {
    FitContent();
    updateGeometry();
  }
  if (watched == Message && event->type() == QEvent::MouseButtonPress) {
    // Left: the notice before; right: the next one.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    ShowNextNotice(mouse->button() == Qt::RightButton ? 1 : -1);
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress && qobject_cast<QToolButton*>(watched)) {
    SpinCtrl = (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier) != 0;
  }
  if (watched == Control(SIZE_TEXT_ID) && event->type() == QEvent::MouseButtonPress) {
    emit PictureSizeClicked();
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    if (watched == FeedOvr) SetFeedOverride(-1, 0);
    if (watched == Filter) ApplyFilterRadius(0);
    if (watched == Detail) ApplyDetail(0);
  }
  return QWidget::eventFilter(watched, event);
}

void CKweltDlgBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QWidget::keyPressEvent(event);
    return;
  }
  // Enter takes the value of the field that holds the focus (the zoom box's own field takes its
  // Enter itself).
  QWidget* focus = focusWidget();
  if (LayoutId == kMillingLayout) {
    if (focus == FeedOvr) SetFeedOverride(-1, 0);
  } else if (focus == Filter) {
    ApplyFilterRadius(0);
  } else if (focus == Detail) {
    ApplyDetail(0);
  }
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
QLabel* CKweltDlgBar::AddCaption(QBoxLayout* row, const QString& text) {
  if (row->count() > 0) row->addSpacing(kFieldGap);
  auto* caption = new QLabel(text, this);
  row->addWidget(caption);
  return caption;
}

void CKweltDlgBar::AddReadOut(QBoxLayout* row, const QString& caption, int id,
                              const QString& widest) {
  // A read-out whose text says what it is has no caption of its own.
  if (caption.isEmpty())
    row->addSpacing(kFieldGap);
  else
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
  if (id == SIZE_TEXT_ID) label->installEventFilter(this);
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
