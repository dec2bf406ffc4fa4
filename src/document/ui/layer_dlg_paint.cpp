// The Layers panel's drawing: the list off screen, row by row, with the drop marker and the
// dragged row's image while a drag is under way.

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/texts/string_table.h"
#include "common/ui/sans_font.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers_panel/lyr_row_text.h"
#include "document/seams/material_table_services.h"
#include "document/ui/layer_dlg.h"

namespace {

constexpr int kCellLabel = 301;
constexpr int kContrastLabel = 411;
constexpr float kMaskLegPoints = 5;

QColor Argb(QRgb c) { return QColor::fromRgba(c); }

// The bits of the layer's material that differ from its table entry.
uint32_t DiffBits(const TLayer& l) {
  const TMaterialSetView set = MaterialTableServices().GetMaterialSet(l.IsVector() ? 1 : 0);
  // With no valid table entry there is nothing to compare with, so no bit is reported as
  // different.
  if (l.MaterialIndex < 0 || l.MaterialIndex >= set.Count || !set.Materials) return 0;
  return MaterialDiffBits(l.Material, set.Materials[l.MaterialIndex]);
}

// Rows are padded to a multiple of four bytes: a width of 50 gives a stride of 52, and 52 stays
// 52. A buffer too short for all rows gives a null image, which DrawRow leaves out, instead of a
// read past its end.
QImage ThumbnailImage(const TLayer& l) {
  if (l.ThumbW <= 0 || l.ThumbH <= 0) return {};
  const int stride = (l.ThumbW + 3) & ~3;
  if (l.Thumbnail.size() < static_cast<size_t>(stride) * static_cast<size_t>(l.ThumbH)) return {};
  // A QImage built on foreign memory only refers to it; copy() gives the result its own pixels,
  // independent of the layer.
  return QImage(l.Thumbnail.data(), l.ThumbW, l.ThumbH, stride, QImage::Format_Grayscale8).copy();
}

}  // namespace

void CLayerDlg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(ListRect().topLeft(), RenderList());
}

// Draws from back to front: rows, drop marker, dragged image, then the border, which stays visible
// over all of them.
QImage CLayerDlg::RenderList() {
  QImage img(std::max(G.W, 1), std::max(G.H, 1), QImage::Format_ARGB32_Premultiplied);
  QColor face = palette().color(QPalette::Button);
  face.setAlpha(255);
  img.fill(face);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Rows out of view are not drawn again, so without this they would keep item rectangles from an
  // earlier scroll position.
  for (TRowItems& row : Rows) row = {};
  if (gLayers && gLayers->Count > 0) {
    const TVisibleRows rows = GetVisibleLyrRows(G, gLayers->Count, gLayers->PanelScroll);
    for (int pos = rows.First; pos <= rows.Last; ++pos)
      DrawRow(p, pos, G.RowTop(pos, gLayers->Count, gLayers->PanelScroll), false, -1);
    // The marker shows a gap between rows, which means nothing for a dragged parameter item.
    if (DragStarted && DragItem < 0) DrawDropMarker(p);
    if (!DragImage.isNull()) {
      // The image stops at the last row or at the bottom of the list, whichever is higher. Three
      // rows of 40 in a list 100 high give min(80, 60) = 60. In a list lower than one row this is
      // negative, and the max with 0 keeps the bounds of clamp in order.
      const int top = std::min(G.M.RowHeight * (gLayers->Count - 1), G.H - G.M.RowHeight);
      const int y = std::clamp(PointerY - GrabOffset, 0, std::max(top, 0));
      p.setOpacity(0.6);
      p.drawImage(0, y, DragImage);
      p.setOpacity(1.0);
    }
  }
  p.setPen(QPen(Argb(LYR_BORDER), G.M.PixPerPoint));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, img.width() - 1, img.height() - 1));
  return img;
}

// Position 0 is the bottom row, and target t means the lower edge of row t. With 3 rows of 40, no
// scroll and t = 1, y is (3 - 1 - 1) * 40 + 40 = 80, the line between rows 1 and 0. The targets
// skipped here are those at which a release would move nothing.
void CLayerDlg::DrawDropMarker(QPainter& p) {
  const int count = gLayers->Count, t = DropTarget, s = DragSource;
  if (t == -1 || t == s || t == s + 1 || t > count) return;
  int y = (count - t - 1) * G.M.RowHeight - gLayers->PanelScroll + G.M.RowHeight;
  // Below the bottom row the bar, 4 high, is lifted so that it ends above that row's lower edge:
  // 120 becomes 114 and the bar ends at 118. At the very top it moves down by one.
  if (t == 0) y -= 6;
  if (t == count) y += 1;
  p.fillRect(QRect(0, y, G.W, 4), Argb(LYR_DROP_MARKER));
  p.setPen(QPen(Qt::black, G.M.PixPerPoint));
  p.drawLine(QPointF(0, y), QPointF(G.W, y));
  p.drawLine(QPointF(0, y + 4), QPointF(G.W, y + 4));
}

// Used for the list and for the drag image. With forDrag the background and the busy frame are
// left out, as StartDragImage has already filled the image. An onlyItem of 0 or more reduces the
// row to that one parameter item, but its place is still worked out among all the others.
void CLayerDlg::DrawRow(QPainter& p, int pos, int y0, bool forDrag, int onlyItem) {
  const TLayer* lp = gLayers->GetLyrAt(pos);
  if (!lp) return;
  const TLayer& l = *lp;
  const int r = G.M.RowHeight;
  const int textX = G.TextX();
  const bool busy = GetBusyLyrSlot() == l.Slot;
  if (!forDrag) {
    // Zero is fully transparent: a row neither current nor selected lets the panel's face show
    // through. The current row's colour wins over the selection's.
    QRgb bg = 0;
    if (pos == gLayers->CurPos)
      bg = busy ? LYR_CURRENT_BUSY_BG : LYR_CURRENT_BG;
    else if (gLayers->IsLyrSelected(pos))
      bg = LYR_SELECTED_BG;
    if (qAlpha(bg) != 0) p.fillRect(QRect(textX, y0, G.W - textX, r), Argb(bg));
  }
  if (onlyItem < 0) {
    if (l.IsRepeat()) p.fillRect(QRect(1, y0, textX - 2, r), Argb(LYR_REPEAT_SHADE));
    // The layer's colour fills the strip above the icon: with the icon at 20 it is 17 high. If the
    // icon sits too close to the top, the strip is dropped.
    const int markerH = RoundFloatToInt(G.IconY - 3);
    if (markerH > 0) p.fillRect(QRect(2, y0 + 1, G.C1 - 2, markerH), QColor(QRgb(l.Color | 0xFF000000)));
    // Hidden is tested first, so a hidden layer shows that icon whatever its type.
    const QImage& icon = !l.IsVisible() ? IconHidden : l.IsVector() ? IconVector : IconRaster;
    const QPoint iconAt(RoundFloatToInt(G.IconX), y0 + RoundFloatToInt(G.IconY));
    p.drawImage(iconAt, icon);
    if (gLayers->IsTransform) p.fillRect(QRect(iconAt, icon.size()), Argb(LYR_TRANSFORM_VEIL));
    const QImage thumb = ThumbnailImage(l);
    if (!thumb.isNull()) {
      const QRect at(G.C1 + G.M.Margin + l.ThumbX, y0 + G.M.Margin + l.ThumbY, thumb.width(),
                     thumb.height());
      p.drawImage(at.topLeft(), thumb);
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::NoBrush);
      // drawRect with a 1-pixel pen paints one pixel more than the width, so this frame lies just
      // outside the picture: an image covering 10 to 59 gets its lines at 9 and 60.
      p.drawRect(at.adjusted(-1, -1, 0, 0));
    }
    if (l.IsRaster() && LayerHasMask(l.Slot)) DrawMaskMarks(p, l, y0);
    p.setPen(QPen(Argb(LYR_GRID), G.M.PixPerPoint));
    p.drawLine(QPointF(0, y0 + r - 0.5), QPointF(G.W, y0 + r - 0.5));
    p.drawLine(QPointF(G.C1 + 0.5, y0), QPointF(G.C1 + 0.5, y0 + r));
    p.drawLine(QPointF(textX + 0.5, y0), QPointF(textX + 0.5, y0 + r));
  }
  DrawRowTexts(p, l, pos, y0, onlyItem);
  // Drawn last so that the fill lies over the whole row, texts included.
  if (busy && !forDrag) {
    p.setPen(QPen(Argb(LYR_BUSY_PEN), 2));
    p.setBrush(Argb(LYR_BUSY_FILL));
    p.drawRect(QRect(1, y0 + 1, G.W - 2, r - 2));
    p.setBrush(Qt::NoBrush);
  }
}

// Besides drawing, a full pass records each item's rectangle and text in Rows. The items take two
// passes, because PlaceLyrItems needs all the widths before any of them has a place.
void CLayerDlg::DrawRowTexts(QPainter& p, const TLayer& l, int pos, int y0, int onlyItem) {
  const int x = RoundFloatToInt(G.TextX() + G.M.LineGap);
  const QFont normal = ItemFont(false), bold = ItemFont(true);
  const QFontMetricsF fmNormal(normal), fmBold(bold);
  TRowItems& row = Rows[static_cast<size_t>(pos)];
  if (onlyItem < 0) {
    const bool saveBold = (gLayers->SaveMask >> l.Slot) & 1u;
    // The name must be measured in the font it is drawn with; bold letters measured as normal ones
    // could run past G.NameW.
    const QFontMetricsF& fm = saveBold ? fmBold : fmNormal;
    const std::string name = FitNameText(l.Name, G.NameW, G.DotsW, [&fm](const std::string& t) {
      return fm.horizontalAdvance(QString::fromStdString(t));
    });
    row.Name = QString::fromStdString(name);
    GdipDrawTextHalo(p, row.Name, saveBold ? bold : normal, QPointF(x, y0 + G.M.LineGap), 0, LYR_TEXT);
    const auto label = [&](int boxX, int textId, bool on) {
      // These are the boxes that OnLabelClick tests, so a shift here has to be made there too. The
      // text is centred: 18 wide in a box of 30 starts 6 in.
      const QRectF box(boxX, y0 + G.LabelY, G.LabelW, G.LabelH);
      const QString text = QString::fromStdString(LoadStr(textId));
      const double w = fmNormal.horizontalAdvance(text);
      GdipDrawTextHalo(p, text, normal, QPointF(box.x() + (box.width() - w) / 2, box.y()), 0,
                       on ? LYR_TEXT : LYR_FAINT_TEXT);
    };
    if (l.IsRaster()) {
      label(G.CellX, kCellLabel, l.CellMode != 0);
      if (l.IsRepeat()) label(G.ContrastX, kContrastLabel, l.Contrast != 0);
    }
    DrawLockGlyph(p, l, y0);
  }
  // The parameter items of the second line.
  const TLyrItemMachine machine{IsLaser(), IsLaserDiode()};
  const uint32_t diff = DiffBits(l);
  const int n = LyrParamItemCount(l, machine);
  std::vector<TItemBox> boxes(static_cast<size_t>(n));
  std::vector<TLyrParamItem> items(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    TLyrParamItem& item = items[static_cast<size_t>(k)];
    TItemBox& box = boxes[static_cast<size_t>(k)];
    box.Shown = FormatLyrParamItem(l, k, diff, machine, item);
    // A hidden item keeps its entry, so k stays the same item number in boxes, rects and Rows.
    if (!box.Shown) continue;
    const QFontMetricsF& fm = (item.Style & LPI_DIFFERS) ? fmBold : fmNormal;
    box.Width = fm.horizontalAdvance(QString::fromStdString(item.Text));
    box.Gap = (item.Style & LPI_GAP) != 0;
  }
  // The second line is measured from the bottom of the row: height 40, gap 2 and font height 10
  // put it at 28. The items must end one gap before the work time.
  const int lineY = y0 + G.M.RowHeight - RoundFloatToInt(G.M.LineGap) - G.M.FontHeight2;
  const int limit = G.TimeX - RoundFloatToInt(G.M.LineGap);
  const std::vector<TRect> rects = PlaceLyrItems(boxes, x, lineY, G.M.FontHeight2, limit, G.ItemGap);
  for (int k = 0; k < n; ++k) {
    const TRect& rc = rects[static_cast<size_t>(k)];
    // An empty rectangle means that the item has no place in the line, so it is neither drawn nor
    // recorded.
    if (rc.right <= rc.left) continue;
    const TLyrParamItem& item = items[static_cast<size_t>(k)];
    const QString text = QString::fromStdString(item.Text);
    if (onlyItem < 0) {
      row.Rects[static_cast<size_t>(k)] = QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
      row.Texts[static_cast<size_t>(k)] = text;
    } else if (k != onlyItem) {
      continue;
    }
    const bool differs = (item.Style & LPI_DIFFERS) != 0;
    QRgb colour = differs ? LYR_DIFFERS_TEXT : LYR_TEXT;
    // A layer without a material entry gets its own colour, which overrides the one for differing
    // values.
    if (l.MaterialIndex < 0) colour = LYR_NO_MATERIAL_TEXT;
    GdipDrawTextHalo(p, text, differs || onlyItem >= 0 ? bold : normal, QPointF(rc.left, lineY),
                     0, colour);
  }
  if (onlyItem >= 0) return;
  const std::string time = FormatLyrWorkTime(l.WorkTime);
  if (!time.empty())
    GdipDrawTextHalo(p, QString::fromStdString(time), normal, QPointF(G.TimeX, y0 + G.TimeY), 0,
                     LYR_TIME_TEXT);
}

// Marks the four corners of the thumbnail box: open angles normally, filled triangles when the
// mask is on with a nonzero MaskMode. An inactive mask stays open whatever its mode.
void CLayerDlg::DrawMaskMarks(QPainter& p, const TLayer& l, int y0) {
  const bool on = l.MaskState.IsMaskOn != 0;
  const bool closed = on && l.MaskState.MaskMode != 0;
  const QColor colour = Argb(on ? LYR_MASK_ON : LYR_MASK_OFF);
  const double leg = kMaskLegPoints * G.M.PixPerPoint;
  const QRectF box(G.C1 + G.M.Margin, y0 + G.M.Margin, G.M.ThumbW, G.M.ThumbH);
  p.setPen(QPen(colour, std::max(1.0, 1.2 * G.M.PixPerPoint)));
  p.setBrush(closed ? QBrush(colour) : QBrush(Qt::NoBrush));
  const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
  // For each corner, the directions that lead into the box, with y growing downwards. At top right
  // these are -1 and 1: a corner at (60, 5) with a leg of 10 gives (50, 5), (60, 5), (60, 15).
  const double dirX[] = {1, -1, -1, 1}, dirY[] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    const QPointF c = corners[i];
    QPolygonF mark{c + QPointF(dirX[i] * leg, 0), c, c + QPointF(0, dirY[i] * leg)};
    if (closed) {
      mark << mark.front();
      p.drawPolygon(mark);
    } else {
      p.drawPolyline(mark);
    }
  }
  p.setBrush(Qt::NoBrush);
}

void CLayerDlg::DrawLockGlyph(QPainter& p, const TLayer& l, int y0) {
  const bool locked = (gLayers->LockedMask >> l.Slot) & 1u;
  const QColor colour = Argb(locked ? LYR_TEXT : LYR_FAINT_TEXT);
  const double x = G.GlyphX, y = y0 + G.GlyphY, w = G.GlyphW, h = G.GlyphH;
  p.fillRect(QRectF(x, y + h / 2, w, h / 2), colour);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 2));
  // Qt counts arcs in sixteenths of a degree, anticlockwise from the right, so this is the upper
  // half. Its ends meet the body: at height 12 the arc's box runs from 2 to 10 with its middle at
  // 6, where the filled half begins.
  p.drawArc(QRectF(x + w / 6, y + h / 6, 2 * w / 3, 2 * h / 3), 0, 180 * 16);
  p.restore();
}
