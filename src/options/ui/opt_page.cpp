/*
 * Gives the option pages their common behaviour: marking differences, refusing values, asking
 * before a reset, checking speeds and making the standard buttons. The constructor takes the
 * highlight colour, the difference word and the unit system once, so a page keeps the same view of
 * them while it is open. A page calls Refuse or CorrectGroups from its accept and stays open when
 * a value is bad or was corrected. Captions and units in messages are read from the page's own
 * grid layout, so the messages depend on how fields and labels are placed.
 */
#include "options/ui/opt_page.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/texts/wrong_value_text.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "link/worker/work_thread.h"
#include "options/cfg_check.h"
#include "options/opt_page_format.h"
#include "options/ui/dlg_options.h"

namespace {
constexpr int kPageWrongValue = 838, kPageAskReset = 260;
constexpr QRgb kPagePink = 0xFFFFC0C0, kPageYellow = 0xFFFFFF50;

// The text of the label beside the field in its grid row (step -1 the caption before it, 1 the
// unit after it); empty when there is none.
std::string PageGridText(const QWidget* field, int step) {
  const QWidget* page = field->parentWidget();
  if (!page) return {};
  for (const QGridLayout* grid : page->findChildren<QGridLayout*>()) {
    const int index = grid->indexOf(field);
    if (index < 0) continue;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Fields of one caption side by side (one per axis) share it and the unit behind them.
    const QLabel* label = nullptr;
    // Steps over widgets that are no labels until it meets one or leaves the grid. For the Y box
    // of a motor row in column 2, step -1 passes the X box in column 1 and finds the caption in
    // column 0; step 1 passes the Z box in column 3 and finds the hint in column 4. Starting
    // behind columnSpan keeps a wide field from meeting itself.
    for (int at = step < 0 ? column - 1 : column + columnSpan;
         !label && at >= 0 && at < grid->columnCount(); at += step) {
      const QLayoutItem* item = grid->itemAtPosition(row, at);
      label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    }
    if (!label) return {};
    // A hint that states the range itself in place of a unit ("Ri (0.1 .. 100)") is no unit.
    const QString text = label->text().trimmed();
    if (step > 0 && text.contains(QRegularExpression("[0-9]"))) return {};
    return text.toStdString();
  }
  return {};
}

// A range is shown as a floating value even for a whole-number field; a hexadecimal field
// shows it in decimal.
std::string PageRangeFormat(const std::string& format) {
  // The last character of the format tells its kind, and an empty format counts as whole-number.
  // The range values are doubles, so "%d" or "%X" becomes "%.0lf" and a limit of 255 reads 255,
  // while "%.2lf" is kept.
  const char kind = format.empty() ? 'd' : format.back();
  return kind == 'd' || kind == 'x' || kind == 'X' ? std::string("%.0lf") : format;
}
}  // namespace

COptPage::COptPage(CDlgOptions& options, int templateId, int difWord)
    : QDialog(&options), OptionsDlg(options) {
  Numbered(this, templateId);
  setModal(true);
  TWorkThread& w = gWorkThread;
  Highlight = w.Results.IsSettingsFromMx ? kPagePink : kPageYellow;
  // A number outside the table leaves Dif at 0, and the page then marks nothing.
  if (difWord >= 0 && difWord < N_SETDIF_WORDS) {
    // The word is copied under the lock, so painting works from the copy and does not need the
    // lock again.
    std::lock_guard lock(w.WorkLock);
    Dif = w.Results.SetDifWords[static_cast<size_t>(difWord)];
  }
  InchesShown = XOptions.IsInches != 0;
}

const char* COptPage::LengthFormat() const { return PageLengthFormat(InchesShown); }

QString COptPage::FormatLength(int value) const {
  return QString::fromStdString(FormatPageLength(value, InchesShown));
}

bool COptPage::Refuse(QWidget* field, double rangeMin, double rangeMax, bool withRange) {
  const std::string label = PageGridText(field, -1);
  // Stays null for a field that is no CLstEdit or when no range is wanted; the message then has
  // just the caption, if one was found.
  const auto* edit = withRange ? qobject_cast<const CLstEdit*>(field) : nullptr;
  if (!edit || label.empty()) {
    ErrorWinStr(LoadStr(kPageWrongValue) + (label.empty() ? std::string() : "\n\n" + label),
                STR_CAPTION_ERROR);
  } else {
    const TNumberEditParams& p = edit->Params();
    // The default pair 0, 0 is not a range, so the limits of the arrows are shown; a pair such as
    // 1, 50 replaces them.
    const bool own = rangeMin < rangeMax;
    ErrorWinStr(WrongValueText(label, own ? rangeMin : p.Min, own ? rangeMax : p.Max,
                               PageRangeFormat(p.Format).c_str(), PageGridText(field, 1)),
                STR_CAPTION_ERROR);
  }
  field->setFocus();
  return false;
}

void COptPage::PaintDifferences(const std::vector<std::pair<int, QWidget*>>& bitControls) {
  // The bit is tested before the shift, as shifting by a negative count or by 32 is undefined, and
  // the cast keeps bit 31 from being treated as a sign. A word of 5 marks the controls of bits 0
  // and 2; the others get their normal look back.
  for (const auto& [bit, w] : bitControls)
    PaintControl(w, bit >= 0 && bit < 32 && ((static_cast<uint32_t>(Dif) >> bit) & 1u) != 0,
                 Highlight);
}

bool COptPage::AskReset() {
  return YesNoDialogId(kPageAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

bool COptPage::CorrectGroups(TOptions& o, unsigned groups) {
  // Starts empty on each call, so the report covers the corrections of this check and none from an
  // earlier one.
  TCfgMarks marks{};
  CheckMachineCfg(o, groups | OG_REPORT, marks);
  return OptionsDlg.ReportCorrections(marks);
}

CLstEdit* COptPage::NewEdit(int id, double min, double max, double step, double ctrlStep,
                            const char* format) {
  auto* e = Numbered(new CLstEdit(this), id);
  e->SetParams(NUMEDIT_STEP_KEYS, min, max, step, ctrlStep, format);
  return e;
}

QPushButton* COptPage::AddButtons(QBoxLayout* layout, int resetId) {
  auto* ok = Numbered(new QPushButton("OK", this), 1);
  auto* cancel = Numbered(new QPushButton("Cancel", this), 2);
  ok->setDefault(true);
  layout->addWidget(ok);
  layout->addWidget(cancel);
  // accept is virtual, so the click reaches the override of the page although the base class makes
  // the connection.
  connect(ok, &QPushButton::clicked, this, &COptPage::accept);
  connect(cancel, &QPushButton::clicked, this, &COptPage::reject);
  if (!resetId) return nullptr;
  auto* reset = Numbered(new QPushButton("Reset", this), resetId);
  layout->addWidget(reset);
  return reset;
}

void PaintControl(QWidget* w, bool on, QRgb color) {
  if (!on) {
    w->setAutoFillBackground(false);
    // An empty palette drops the page's colours, and the control takes its inherited ones again.
    w->setPalette(QPalette());
    return;
  }
  QPalette p = w->palette();
  // Different kinds of controls draw their background from different roles: edit boxes from Base,
  // labels and check boxes from Window, buttons from Button. Setting the three lets one function
  // serve them.
  p.setColor(QPalette::Base, QColor::fromRgb(color));
  p.setColor(QPalette::Window, QColor::fromRgb(color));
  p.setColor(QPalette::Button, QColor::fromRgb(color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
