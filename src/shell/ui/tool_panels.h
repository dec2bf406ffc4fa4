#pragma once
// The floating tool panels of the main frame: which may be open (IsPanelAllowed), opening and
// closing them, refreshing the open ones, hiding and bringing back all of them (Ctrl+Tab), the
// order in which they were last activated, and their places, kept per view in two sets (A for
// the engraving layout view, B for every other view) and in the state file.
//
// A panel is a CToolDlg (common/ui/tool_dlg.h) made by the factory and turned into a tool window
// over the frame; the frame owns it while it is open. An index the factory makes nothing for
// stays closed.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/config/ini_state.h"
#include "common/frame/panel_rules.h"
#include "common/math/rect.h"
#include "common/ui/tool_dlg.h"

class CToolPanels final : public QObject {
  Q_OBJECT
 public:
  // Makes the panel of the index (without parent), or none.
  using TFactory = std::function<CToolDlg*(int index)>;
  using TContextSource = std::function<TPanelContext()>;

  // frame: the owner of the panels; context: the state the allowed rule reads, asked afresh
  // each time.
  CToolPanels(QWidget* frame, TContextSource context);
  ~CToolPanels() override;

  void SetFactory(TFactory factory) { Factory = std::move(factory); }

  bool IsAllowed(int index) const;
  bool IsOpen(int index) const;
  CToolDlg* Panel(int index) const;
  // Opens (show) or closes the panel; nothing when it already is so. True when the panel is
  // open afterwards as asked: false when it was to open and none could be made. A new panel is
  // placed, gets AfterCreate, then Refresh(TOOL_REFRESH_ALL) and UpdateEnable, and is shown.
  bool ShowToolDlg(int index, bool show);
  // The user's toggle: the shown flag becomes whether the panel was closed; then it opens or
  // closes. False when it was to open and none could be made.
  bool TogglePanel(int index);
  // Refreshes the panel of the index, or every panel for -1, by the flags: the panel's Refresh
  // gets the low 31 bits unless the flags are exactly 0x80000000; with bit 31 its UpdateEnable
  // follows.
  // Index -1 first swaps an open materials panel for the one that fits the current layer, and
  // afterwards refreshes the full-screen legend's values; a request for panel 1 or 6 goes to
  // the one that fits.
  void UpdateToolDlgs(int index, int flags);
  // Hides every panel but the frames, remote and input-contour panels (remembering which were
  // open), or brings the remembered ones back.
  void SwitchToolDlgs(bool show);
  bool ArePanelsShown() const { return PanelsShown; }
  // A panel Ctrl+Tab switches in this view is wanted visible (shown, or hidden by Ctrl+Tab
  // to come back): in the layout view panels 0, 1, 6, 2 and 7, else 0, 1, 6, 3 and 4.
  bool IsSwitchWanted(bool layoutView) const;

  bool IsShown(int index) const { return Slots[index].Shown; }
  // The panel starts closed however the last run left it (the work panels at the first show).
  void ClearShown(int index) { Slots[index].Shown = false; }
  void MarkShown(int index) { Slots[index].Shown = true; }
  bool IsRemembered(int index) const { return Slots[index].Remembered; }
  const std::vector<int>& ActivationOrder() const { return Order; }
  void SetActivationOrder(const std::vector<int>& order);
  // Moves the index to the end of the activation order.
  void NotePanelActivated(int index);
  // Appends the index unless it is there already or the order is full.
  void AddPanelOrder(int index);

  // The panel's place from its state entry for a screen: an entry with all ten values keeps
  // each rectangle that meets the screen shrunk by 4 pixels and drops the others; an entry with
  // fewer marks the panel shown with no place.
  void LoadPanelRect(int index, const TRect& screen);
  // The open panel's window rectangle into the current set.
  void SaveToolDlgRect(int index);
  // The state entries of the allowed panels, with the open ones' rectangles taken first;
  // nothing in full screen.
  std::array<std::optional<TPanelPos>, N_TOOL_PANELS> SavePanelRects();
  TPanelPos PanelPos(int index) const;
  // Opens, places or closes every panel by the rule and the saved state, the most recently
  // activated last; when an allowed panel has no place in the current set, the whole
  // arrangement is reset instead.
  void ArrangeToolDlgs();
  // "Reset all panels": every panel's natural size into both sets (a closed work panel keeps
  // its own), the default stack along the right edge for both, all eleven state entries written,
  // then (outside full screen) every allowed panel opened (5, 8 and 9 only when wanted) and the
  // others closed.
  void ResetAllPanels();
  // Closes every panel and opens again those that were open, so that their texts are made
  // anew (a change of language).
  void RebuildPanels();
  // The set of rectangles in use: A in the engraving layout view, else B.
  int CurrentSet() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The frame a shown panel had last.
  std::optional<QMargins> PanelFrame;
  struct TSlot {
    std::array<TRect, 2> Rect;  // sets A and B
    QPointer<CToolDlg> Panel;
    bool Shown = false;       // the panel should be open
    bool Remembered = false;  // it was open when Ctrl+Tab hid them all
    bool Placed = false;
    // Where the panel's frame is to stand, until the window system has framed it there.
    std::optional<QPoint> FrameAt;
  };

  void PlaceToolDlg(int index);
  // The window frame around a panel: a framed panel's own, else the last one a panel had, else
  // the main frame's (a panel that was never shown has no frame yet).
  QMargins FrameMargins(const QWidget& panel) const;
  // The panel's rectangle with its frame, on the screen.
  QRect FramedRect(const QWidget& panel) const;
  // A panel placed before it was framed stands with its frame where it was placed: a window
  // system that put the panel's inside there instead has it moved back by its frame.
  void KeepFramePlace(int index);
  // A panel of the index can be made (the factory has one) and measured: a closed work panel
  // (5, 8, 9) is not.
  bool CanMake(int index);
  // The panel's natural size as a rectangle at 0, 0, made and destroyed again to measure it;
  // empty when none can be made. A closed work panel keeps the size of its saved place.
  TRect NaturalSize(int index);
  int IndexOf(const QObject* panel) const;
  void Refresh(int index, int flags);

  QWidget* Frame;
  TContextSource Context;
  TFactory Factory;
  std::array<TSlot, N_TOOL_PANELS> Slots;
  std::vector<int> Order;
  bool PanelsShown = true;
};
