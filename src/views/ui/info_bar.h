#pragma once
// The information bar of the work mode (CKweltDlgBar), docked under the views: the mode's own
// controls and the message area in which five notices rotate above, the read-outs of running
// work below, as the mode's layout has them (102 engraving, 232 relief scanning, 440 milling).
// Every control's objectName is its control number; captions sit on the left of their fields.
// The elapsed time shows in one box although the work writes its hours and minutes (1020) and
// its seconds (1026) apart: the box holds the two as frameless texts side by side.
//
// Controls by layout: engraving the zoom box (1001) or, over a vector layer, the current-line
// button (1216), the picture size (1214), "Second pass" (1349), "Do current layer only" (1350)
// and "Total time" (1484); relief scanning the zoom box, the picture size and the filter radius
// (1957 with its spin 1972) and detail (2151 with 1956); milling the current-line button, the
// picture size, the feed override (1578 with its spin 1580) and "Fast Feed" (1582). Every
// layout has the message area 1315. The relief layout's read-outs add the scan step (1327), the
// height and angle (1346) and the count of points scanned (1030). Its texts come from the string
// table in the language in force when the bar is made; the bar is made again when the language
// changes.

#include <QWidget>
#include <functional>
#include <string>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class CLstEdit;

// The picture size text ("Picture size on workpiece").
constexpr int SIZE_TEXT_ID = 1214;

// Control numbers of the bar's own controls.
enum : int {
  IDC_BAR_CUR_LINE = 1216,
  IDC_BAR_LINE_CAPTION = 2149,
  IDC_BAR_ZOOM_CAPTION = 2145,
  IDC_BAR_SECOND_PASS = 1349,
  IDC_BAR_CUR_LAYER_ONLY = 1350,
  IDC_BAR_TOTAL_TIME = 1484,
  IDC_BAR_FEED_OVR = 1578,
  IDC_BAR_FEED_SPIN = 1580,
  IDC_BAR_FAST_FEED = 1582,
  IDC_BAR_FILTER = 1957,
  IDC_BAR_FILTER_SPIN = 1972,
  IDC_BAR_DETAIL = 2151,
  IDC_BAR_DETAIL_SPIN = 1956,
  IDC_BAR_MESSAGE = 1315,
};

// What the frame decides about the bar's commands (the bar's own checks decide themselves).
struct TBarEnable {
  bool ToolpathLines = false;  // 1216: the toolpath has lines
  bool PictureSize = true;     // 1214
  bool TotalTime = false;      // 1484
  bool FeedOverride = true;    // 1578, 1580 and 1582: not while a surface scan runs
};

class CKweltDlgBar final : public QWidget {
  Q_OBJECT
 public:
  // layout: the dialog template, 102, 232 or 440; another one is taken as 102.
  CKweltDlgBar(int layout, QWidget* parent);

  int Layout() const { return LayoutId; }
  // The layout has the read-out.
  bool HasControl(int id) const;
  // The read-out's text; empty when the layout has no such control.
  std::string GetInfoText(int id) const;
  // Sets the read-out's text; nothing when the layout has no such control.
  void SetInfoText(int id, const std::string& text);
  // The zoom box (control 1001); null in the milling layout.
  QComboBox* ZoomBox() const { return Zoom; }

  // The next notice whose switch (IsShowInfo) is on, in the direction (-1, 0, 1), into the
  // message area; false when no switch is on (nothing changes).
  bool ShowNextNotice(int direction);
  int NoticeIndex() const { return Notice; }
  // The feed override after the edit (value -1) or a value, with a step (0 none): an accepted
  // value becomes MillVOvrPercent with the milling time and the running job following it; the
  // field shows the stored value again either way.
  void SetFeedOverride(int value, int step);
  // The fast-feed override box set (IsMillOvrFF) with the milling time following it.
  void SetFastFeedOverride(bool on);
  // The override edit shows the percent and the fast-feed box the flag; nothing else follows.
  // Nothing outside the milling layout.
  void ShowFeedOverride(int percent, bool fastFeed);
  // The filter radius and the detail of the relief from their fields, with a step.
  void ApplyFilterRadius(int step);
  void ApplyDetail(int step);
  // Engraving: the current-line button over a vector layer, else the zoom box.
  void ShowZoomOrLine();
  // The current-line button shows the line (0-based) + 1, or nothing for -1.
  void ShowCurLineNumber(int line);
  // Enables the commands by the frame's state; the second-pass check by the options; the feed
  // override shows the stored value unless it is being typed.
  void UpdateEnable(const TBarEnable& e);
  // "Total time" with the total work time behind its own caption.
  void SetTotalTimeText(const std::string& text);

 signals:
  void GoToLineClicked();
  void PictureSizeClicked();
  void TotalTimeClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 public:
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  // The controls' panel at least as wide as they need, from the bar's left edge.
  void FitContent();
  QLabel* Control(int id) const;
  QLabel* AddCaption(QBoxLayout* row, const QString& text);
  void AddReadOut(QBoxLayout* row, const QString& caption, int id, const QString& widest);
  void AddElapsedBox(QBoxLayout* row, const QString& caption);
  CLstEdit* AddNumberField(QBoxLayout* row, int id, int spinId, int width);
  void AddEngravingControls(QBoxLayout* row);
  void AddReliefControls(QBoxLayout* row);
  void AddMillingControls(QBoxLayout* row);
  void AddCurLineButton(QBoxLayout* row);
  // The "Zoom:" caption and its editable zoom box.
  void AddZoomBox(QBoxLayout* row);
  void SetUpSecondPass();
  void ShowStored(CLstEdit* edit, double value, const char* format);
  // Two arrow buttons in a box numbered id; a click steps by small, or large with Ctrl held.
  QWidget* AddSpin(QBoxLayout* row, int id, const std::function<void(int step)>& apply, int small,
                   int large);

  int LayoutId;
  int Notice = 0;
  QWidget* Content = nullptr;
  QComboBox* Zoom = nullptr;
  QLabel* ZoomCaption = nullptr;
  QLabel* LineCaption = nullptr;
  QPushButton* CurLine = nullptr;
  QCheckBox* SecondPass = nullptr;
  QPushButton* TotalTime = nullptr;
  QString TotalTimeCaption;
  CLstEdit* FeedOvr = nullptr;
  QWidget* FeedSpin = nullptr;
  QCheckBox* FastFeed = nullptr;
  CLstEdit* Filter = nullptr;
  CLstEdit* Detail = nullptr;
  QLabel* Message = nullptr;
  // Ctrl was held when a spin's arrow was pressed.
  bool SpinCtrl = false;
};
