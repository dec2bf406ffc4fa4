#pragma once
// CRemoteDlg: the remote-control panel (tool panel 8). It puts the machine's keypad on the
// screen: the display of 2 x 16 characters and the 4 x 4 keys, all painted. While it is open
// the remote-keyboard thread owns the machine link and exchanges the key held here and the
// display text with the controller; the panel paints what the thread leaves in the worker's
// remote block, starts the thread from its 100 ms timer and stops it when it goes.

#include <QFont>
#include <QPainterPath>
#include <QTimer>

#include "common/ui/tool_dlg.h"
#include "work/remote/remote_panel.h"

class CRemoteDlg : public CToolDlg {
 public:
  CRemoteDlg();
  ~CRemoteDlg() override;

  void UpdateEnable() override {}
  void Refresh(int flags) override { UpdatePanel(static_cast<unsigned>(flags)); }

  // Invalidates what the flags name: bit 0 the title; with any of the bits 0x1FF the low byte
  // names a key (below 16) or the whole keypad; 0x200 the display box; 0x7FFFFFFF everything.
  void UpdatePanel(unsigned flags);
  // One tick of the panel's timer (every 100 ms).
  void OnTimer();

  const TRemoteGeometry& Geometry() const { return Geo; }
  const TRemotePanelState& State() const { return Panel; }
  // The display font's character pitch and line height.
  int CharWidth() const { return Cw; }
  int CharHeight() const { return Ch; }
  const QFont& LabelFont() const { return LabelF; }
  const QFont& LargeFont() const { return LargeF; }
  const QFont& DisplayFont() const { return DisplayF; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void MakeFonts();
  void DrawKey(QPainter& p, int key, bool held);
  void DrawDisplay(QPainter& p);
  QRect KeyCell(int key) const;

  TRemotePanelState Panel;
  TRemoteGeometry Geo;
  QFont LabelF;
  QFont LargeF;
  QFont DisplayF;
  int Cw = 0;
  int Ch = 0;
  QPainterPath KeyPath;
  QPainterPath ArrowPath;
  QColor Background;
  QTimer Timer;
};
