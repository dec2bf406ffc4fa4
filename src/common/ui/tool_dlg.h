#pragma once
// CToolDlg: the base of every tool panel of the main frame (work region, materials, workpiece,
// layers, ...). The frame's panel manager (shell/ui/tool_panels.h, CToolPanels) makes a panel
// through its factory, turns it into a tool window over the main frame, places, shows, hides
// and refreshes it; a panel only builds its controls and answers the three operations below.
//
// What every panel gets from the base:
// - the panel background RGB(255, 192, 192) (ToolPanelBackground), which the light buttons
//   (light_button.h) recognise;
// - Enter and Escape never close the panel: they reach the focused control and stop there;
// - the main window's keys (F9 Start and the rest) work while the panel has the focus: the
//   panel manager makes it a tool window of the frame, and Qt applies a window's shortcuts
//   while one of its tool windows is active;
// - a hint for the control under the mouse in pane 0 of the status bar: the string-table text
//   whose id is the control's number (its objectName, for example "1872"), with the unit of a
//   length or feed control appended (AppendUnitsToHint); over an empty spot of the panel the
//   idle text ("Ready");
// - the title "<caption> (<configuration number>)" (UpdateTitleCount).
//
// A panel's controls carry their numbers as objectName. A control inside a container (a group
// box, a frame) gets its hint as well: the nearest numbered widget under the mouse counts.
//
// Closing the panel's window (its close box) closes the panel; the panel manager then deletes
// it and remembers that the user no longer wants it.

#include <QColor>
#include <QString>
#include <QWidget>

class QLineEdit;

// Refresh flags every panel understands; the other bits are the panel's own.
enum : unsigned {
  TOOL_REFRESH_TITLE = 0x1,          // the configuration number in the title
  TOOL_REFRESH_ALL = 0x7FFFFFFF,     // everything
  TOOL_UPDATE_ENABLE = 0x80000000u,  // the frame also calls UpdateEnable
};

// The background of every tool panel, RGB(255, 192, 192).
QColor ToolPanelBackground();

class CToolDlg : public QWidget {
  Q_OBJECT
 public:
  // index: the panel's slot in the frame (PANEL_* of common/frame/panel_rules.h); caption: its
  // title without the configuration number, which the base appends at once.
  CToolDlg(int index, const QString& caption, QWidget* parent = nullptr);
  ~CToolDlg() override;
  CToolDlg(const CToolDlg&) = delete;
  CToolDlg& operator=(const CToolDlg&) = delete;

  int PanelIndex() const { return Index; }

  // Called by the panel manager right after it made the panel, before the first refresh.
  virtual void AfterCreate() {}
  // Enables or disables the controls for the current state (work running, work mode).
  virtual void UpdateEnable() = 0;
  // Brings the panel's values up to date. The frame passes the flags less bit 31:
  // TOOL_REFRESH_TITLE asks for the title (call UpdateTitleCount), TOOL_REFRESH_ALL for
  // everything, the other bits are the panel's own. The first refresh after the panel was
  // made is TOOL_REFRESH_ALL, followed by UpdateEnable.
  virtual void Refresh(int flags) = 0;
  // Whether the panel may close now: its close box and its menu command do nothing while not.
  virtual bool CanClosePanel() const { return true; }

  // A title longer than three characters is cut before its first '(' (when it has one),
  // trimmed, and " (n)" with the running configuration number is appended.
  void UpdateTitleCount();
  // The caption as it stands, with " (n)" appended when it is longer than three characters:
  // for titles that carry text of the user's own, which may hold a '('.
  void SetTitleCount(const QString& caption);
  // Pane 0 of the status bar: the hint of the control under the point (global coordinates),
  // or the idle text over an empty spot.
  void ShowControlHint(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Index;
};

// The control's number: its objectName read as a whole number, 0 when it is none.
int ControlId(const QWidget* control);

// Reads the edit's text as a number and writes it back in the shortest form ("%lg"); false,
// leaving the text, when it is no number. Panels call it when an edit loses the focus.
bool ReformatEditNumber(QLineEdit* edit);
