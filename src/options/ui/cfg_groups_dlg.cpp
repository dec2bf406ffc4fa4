/*
 * Lets the user tick sections of the configuration and hands the choice back as a bit mask.
 * Current holds the starting selection and what the two "All" buttons set; ShowGroups puts it on
 * the boxes, and accept builds it anew from them. The caller's mask is written only on OK, so its
 * pointer must stay valid until then.
 */
#include "options/ui/cfg_groups_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/numbered_widget.h"
#include "options/cfg_groups_file.h"

// The row number is the bit number, so the rows must not be sorted by id, although 1712 follows
// 1721; moving a row would make its box select another section.
const std::array<TCfgGroupBox, CFG_GROUPS_N>& CfgGroupBoxes() {
  // Each box is labelled with the section its bit selects.
  static const std::array<TCfgGroupBox, CFG_GROUPS_N> boxes = {{
      {1704, "Common"},
      {1705, "Drives"},
      {1706, "Machine settings"},
      {1708, "Impact engraving"},
      {1709, "Laser"},
      {1710, "Mill"},
      {1711, "Surface 3D-scanner"},
      {1713, "Mill scanner"},
      {1721, "DXF import"},
      {1712, "Test data acquisition"},
      {1714, "Additional settings"},
      {1717, "Vorblen settings"},
      {1719, "Magnet test"},
      {1723, "Warnings"},
  }};
  return boxes;
}

CDlgWrCfgFlags::CDlgWrCfgFlags(QWidget* parent, unsigned* mask, unsigned current,
                               unsigned available)
    : QDialog(parent), Mask(mask), Current(current), Available(available) {
  Numbered(this, CFG_GROUPS_DLG_ID);
  setWindowTitle("Option groups");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // Rounded up so that two columns hold an odd number too; with 14 groups there are 7 rows, and
  // group 7 opens the second column at row 0.
  const int rows = (CFG_GROUPS_N + 1) / 2;
  for (int i = 0; i < CFG_GROUPS_N; ++i) {
    const TCfgGroupBox& b = CfgGroupBoxes()[static_cast<size_t>(i)];
    Boxes[static_cast<size_t>(i)] = Numbered(new QCheckBox(b.Label, this), b.Id);
    grid->addWidget(Boxes[static_cast<size_t>(i)], i % rows, i / rows);
  }
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  auto* allOn = Numbered(new QPushButton("All is on", this), CFG_GROUPS_ALL_ON);
  auto* allOff = Numbered(new QPushButton("All is off", this), CFG_GROUPS_ALL_OFF);
  auto* ok = Numbered(new QPushButton("OK", this), IDOK);
  auto* cancel = Numbered(new QPushButton("Cancel", this), IDCANCEL);
  for (QPushButton* b : {allOn, allOff, ok, cancel}) {
    // A focused auto-default button would take the Enter key; with that off, Enter goes to OK.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  ok->setDefault(true);
  connect(allOn, &QPushButton::clicked, this, [this] {
    // Available need not be applied here: ShowGroups leaves the missing groups unticked and accept
    // keeps them out of the mask.
    Current = CFG_OPTION_GROUPS;
    ShowGroups();
  });
  connect(allOff, &QPushButton::clicked, this, [this] {
    Current = 0;
    ShowGroups();
  });
  connect(ok, &QPushButton::clicked, this, &CDlgWrCfgFlags::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgWrCfgFlags::reject);
  ShowGroups();
}

void CDlgWrCfgFlags::ShowGroups() {
  for (size_t i = 0; i < Boxes.size(); ++i) {
    const unsigned bit = 1u << i;
    const bool available = (Available & bit) != 0;
    Boxes[i]->setEnabled(available);
    Boxes[i]->setChecked(available && (Current & bit) != 0);
  }
}

void CDlgWrCfgFlags::accept() {
  // Single ticks are not followed while the dialog is open, so Current may be out of date and is
  // collected again from the boxes.
  Current = 0;
  for (size_t i = 0; i < Boxes.size(); ++i) {
    const unsigned bit = 1u << i;
    if ((Available & bit) && Boxes[i]->isChecked()) Current |= bit;
  }
  *Mask = Current;
  done(IDOK);
}

// Esc and the close box arrive here as well; the caller gets IDCANCEL instead of Qt's own
// Rejected, and its mask stays as it was.
void CDlgWrCfgFlags::reject() { done(IDCANCEL); }
