/*
 * Lets the user set the stone preview's noise and other screen options, with a live sample of the
 * noise. Each change of the noise text goes by signal to the sample widget, which regenerates its
 * grey pixels and repaints. The other controls have no effect until OK. Then accept checks the
 * noise and copies all controls into Edited, the dialog's own copy of the options it was given;
 * XOptions is not written here.
 */
#include "views/ui/stone_quality_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/ui/numbered_widget.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/stone/stone_sample.h"
#include "raster/stone/stone_simulation.h"
#include "views/render/screen_palette.h"
#include "views/settings/stone_view_settings.h"

namespace {

constexpr int kMsgWrongValue = 838;
constexpr int kDefaultLevelMax = 255;

// Options are stored as integers, and any value other than zero ticks the box.
QCheckBox* Check(QWidget* parent, int id, const char* text, int value) {
  auto* box = Numbered(new QCheckBox(text, parent), id);
  box->setChecked(value != 0);
  return box;
}

// The current layer's material shapes the sample: its grey limit and interlaced lines.
void CurrentMaterialLook(int& levelMax, bool& interlaced) {
  // The defaults are set first, so every early return below leaves usable values: level 255 and no
  // interlacing. They apply with no layer table, a current slot out of range or an unused layer.
  levelMax = kDefaultLevelMax;
  interlaced = false;
  if (!gLayers || gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return;
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (!l.IsUsed()) return;
  levelMax = l.Material.CombC;
  interlaced = l.Material.AmpRaster == 1;
}

}  // namespace

CImgStone::CImgStone(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::number(STONE_SAMPLE));
  setFixedSize(STONE_SAMPLE_WIDTH, STONE_SAMPLE_HEIGHT);
}

// Runs at each keystroke, so half-typed or empty text is normal here: text that does not parse
// draws the sample at quality 1 with no message. The material is read anew each time, so the
// sample follows the layer current at that moment.
void CImgStone::SetNoiseText(const QString& text) {
  int quality = 1;
  if (!ParseStoneNoise(text.toStdString(), quality)) quality = 1;
  int levelMax = kDefaultLevelMax;
  bool interlaced = false;
  CurrentMaterialLook(levelMax, interlaced);
  Pixels = MakeStoneSample(quality, levelMax, interlaced);
  update();
}

void CImgStone::paintEvent(QPaintEvent*) {
  // Before the first sample is made the buffer is empty, and wrapping it in an image would read
  // past its end.
  if (Pixels.size() < static_cast<size_t>(STONE_SAMPLE_WIDTH) * STONE_SAMPLE_HEIGHT) return;
  // The image borrows the buffer without copying it, so Pixels must stay unchanged while it is in
  // use. The row length is passed explicitly because QImage otherwise expects rows padded to four
  // bytes.
  QImage image(Pixels.data(), STONE_SAMPLE_WIDTH, STONE_SAMPLE_HEIGHT, STONE_SAMPLE_WIDTH,
               QImage::Format_Indexed8);
  // The grey levels as the 2D view shows them.
  const TGrayRamp ramp = MakeGrayRamp();
  // The pixels are indices, so the table needs an entry for each of the 256 levels; level i is
  // shown with the brightness ramp[i].
  QVector<QRgb> colours(256);
  for (int i = 0; i < 256; ++i) colours[i] = qRgb(ramp[i], ramp[i], ramp[i]);
  image.setColorTable(colours);
  QPainter p(this);
  // Flips the sample vertically, so the buffer's first row appears at the bottom.
  p.drawImage(0, 0, image.mirrored(false, true));
}

CDlgStoneQuality::CDlgStoneQuality(QWidget* parent, const TOptions& options)
    : QDialog(parent), Edited(options) {
  setObjectName(QString::number(STONE_QUALITY_DLG_ID));
  setWindowTitle("Screen view settings");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* group = new QGroupBox("Stone quality", this);
  auto* groupLayout = new QVBoxLayout(group);
  auto* noiseRow = new QHBoxLayout;
  auto* noiseLabel = new QLabel("Noise:", group);
  Noise = Numbered(new QLineEdit(QString::number(options.ExtVRange), group), STONE_NOISE_EDIT);
  noiseLabel->setBuddy(Noise);
  noiseRow->addWidget(noiseLabel);
  noiseRow->addWidget(Noise);
  noiseRow->addWidget(Numbered(
      new QLabel(QString::asprintf("(0 - the best, %d - the worst)", STONE_QUALITY_MAX), group),
      STONE_NOISE_RANGE));
  groupLayout->addLayout(noiseRow);
  Sample = new CImgStone(group);
  groupLayout->addWidget(Sample);
  auto* canvasRow = new QFormLayout;
  Canvas = Numbered(new QComboBox(group), STONE_CANVAS_COLOR);
  // The position in the list is the stored value (0 black, 1 white, 2 beige), so reordering the
  // entries would change the meaning of saved options.
  Canvas->addItems({"black", "white", "beige"});
  // A stored value outside the list selects the first entry: 3 shows black, and OK then stores 0.
  Canvas->setCurrentIndex(options.CanvasColor >= 0 && options.CanvasColor <= 2 ? options.CanvasColor : 0);
  canvasRow->addRow("Workpiece canvas color:", Canvas);
  groupLayout->addLayout(canvasRow);
  layout->addWidget(group);

  auto* viewRow = new QFormLayout;
  Fade = Numbered(new QComboBox(this), STONE_FADE_MODE);
  // Here too the index is what gets stored, from 0 for the default to 4 for no fade, and a value
  // out of range falls back to 0.
  Fade->addItems({"default", "show engraved only", "strong fade", "litle fade", "no fade"});
  Fade->setCurrentIndex(options.StonePreviewQuality >= 0 && options.StonePreviewQuality <= 4
                            ? options.StonePreviewQuality
                            : 0);
  viewRow->addRow("Working area view settings:", Fade);
  layout->addLayout(viewRow);

  CoordsToWpz = Check(this, STONE_COORDS_TO_WPZ, "Show coords from Workpiece zero",
                      options.IsShowCoordsToWpz);
  PixCoords = Check(this, STONE_PIX_COORDS, "Show coords in pixels", options.IsPixCoords);
  ShowZScan = Check(this, STONE_SHOW_ZSCAN, "Show surface scanned", options.IsMillShowZScan);
  ZScanAllImg =
      Check(this, STONE_ZSCAN_ALL_IMG, "For the whole image", options.IsMillShowZScanAllImg);
  // The scan points are not shown in this view: the box stays off and OK stores it so.
  ScanPoints = Check(this, STONE_SCAN_POINTS, "Show scan points", 0);
  ScanPoints->setEnabled(false);
  ScanTrace =
      Check(this, STONE_SCAN_TRACE, "Show scan trace instead of grid", options.IsMillShowScanTrace);
  for (QCheckBox* box : {CoordsToWpz, PixCoords, ShowZScan, ZScanAllImg, ScanPoints, ScanTrace})
    layout->addWidget(box);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgStoneQuality::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // The edit got its text before this connection existed, so no signal reached the sample; the
  // direct call below draws the first one.
  connect(Noise, &QLineEdit::textChanged, Sample, &CImgStone::SetNoiseText);
  Sample->SetNoiseText(Noise->text());
}

// Only the noise is free text and can be refused. It is parsed into a local variable, so a refusal
// leaves Edited untouched and the dialog open, with the wrong text selected for retyping.
void CDlgStoneQuality::accept() {
  int noise = 0;
  if (!ParseStoneNoise(Noise->text().toStdString(), noise)) {
    ErrorWinId(kMsgWrongValue, STR_CAPTION_ERROR);
    Noise->setFocus();
    Noise->selectAll();
    return;
  }
  Edited.ExtVRange = noise;
  Edited.CanvasColor = Canvas->currentIndex();
  Edited.StonePreviewQuality = Fade->currentIndex();
  Edited.IsShowCoordsToWpz = CoordsToWpz->isChecked() ? 1 : 0;
  Edited.IsPixCoords = PixCoords->isChecked() ? 1 : 0;
  Edited.IsMillShowZScan = ShowZScan->isChecked() ? 1 : 0;
  Edited.IsMillShowZScanAllImg = ZScanAllImg->isChecked() ? 1 : 0;
  Edited.IsMillShowScanPoints = 0;
  Edited.IsMillShowScanTrace = ScanTrace->isChecked() ? 1 : 0;
  QDialog::accept();
}
