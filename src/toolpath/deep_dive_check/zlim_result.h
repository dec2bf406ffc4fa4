#pragma once
// "Depth dives information" (dialog 971) without its window: what its controls show of a check
// run's outcome, which of them are enabled, what its buttons do with the fix settings of
// XOptions and how the dialog ends (IDOK for Fix, IDCANCEL for Exit, ZLR_SHOW, ZLR_RECALCULATE).

#include <string>

#include "common/frame/number_stepping.h"
#include "common/options/options_record.h"
#include "toolpath/deep_dive_check/dive_summary.h"

constexpr int ZLIM_RESULT_DLG_ID = 971;
// Its controls.
constexpr int ZLR_LIMIT_TEXT = 1995;
constexpr int ZLR_STEP = 1992;
constexpr int ZLR_FEED = 2005;
constexpr int ZLR_LINK_LABEL = 2001, ZLR_LINK_COUNT = 1988, ZLR_LINK_SWATCH = 1998;
constexpr int ZLR_PASS_LABEL = 2002, ZLR_PASS_COUNT = 1989, ZLR_PASS_SWATCH = 1999;
constexpr int ZLR_SINGLE_LABEL = 2003, ZLR_SINGLE_COUNT = 1990, ZLR_SINGLE_SWATCH = 2000;
constexpr int ZLR_TOTAL_LABEL = 2004, ZLR_TOTAL_COUNT = 1991;
constexpr int ZLR_MAX_DEPTH = 1993;
constexpr int ZLR_INFO = 1996;
constexpr int ZLR_NPASSES = 2011;
constexpr int ZLR_SLOW_DOWN = 2008, ZLR_SLOW_FEED = 2006, ZLR_SLOW_FEED_LABEL = 2007;
constexpr int ZLR_FIX_LINES = 2010;
constexpr int ZLR_SHOW_ON_OPEN = 2009;
// The buttons: IDOK "Fix", IDCANCEL "Exit", and these.
constexpr int ZLR_SHOW = 1994;
constexpr int ZLR_RECALCULATE = 1997;

// The colours that mark the dives of kinds 1, 2 and 3, as 0xRRGGBB.
constexpr unsigned DIVE_KIND_COLOURS[3] = {0xFFA000, 0xA080FF, 0xFF20FF};

// What the dialog shows, and which of its controls are enabled.
struct TZLimResultView {
  std::string LimitText;  // 1995
  std::string Step;       // 1992
  std::string Feed;       // 2005
  // Kinds 1, 2 and 3: the count, empty when the kind is not looked for, and whether its label
  // and count are enabled.
  std::string Counts[3];
  bool KindEnabled[3] = {};
  std::string Total;             // 1991
  bool TotalEnabled = false;     // 2004, 1991 and 1993
  std::string MaxDepth;          // 1993
  std::string Info;              // 1996
  bool PassFixEnabled = false;   // 2011, 2008, 2006 and 2007: there are line-pass dives
  bool FixLinesEnabled = false;  // 2010: there are single-line dives
  bool ShowEnabled = false;      // 1994: there is a deepest dive
};

TZLimResultView ZLimResultViewFrom(const TDiveSummary& s, const TOptions& o);

// What the fix controls hold.
struct TZLimResultForm {
  bool NPasses = false;     // 2011 "Multiple Z passes"
  bool SlowDown = false;    // 2008 "Slow down,"
  std::string SlowFeed;     // 2006
  bool FixLines = false;    // 2010 "Fix toolpath"
  bool ShowOnOpen = false;  // 2009
};

TZLimResultForm ZLimResultFormFrom(const TOptions& o);
// The slow feed edit's stepping, range and format.
TNumberEditParams ZLimSlowFeedParams();

// "Fix" is enabled: line-pass dives with "Multiple Z passes" or "Slow down," ticked, or
// single-line dives with "Fix toolpath" ticked. The dialog's default button is then "Fix", else
// "Exit".
bool IsZLimFixEnabled(const TDiveSummary& s, const TZLimResultForm& form);

// What a button leaves the dialog to do.
struct TZLimResultStep {
  bool End = false;  // the dialog ends with Code
  int Code = 0;
  bool WrongFeed = false;  // it stays with the focus on the slow feed edit
};

// The four switches go to XOptions; the slow feed too when it is a whole number in 6..6000,
// else 838 is shown and the result is false.
bool SaveZLimResultForm(const TZLimResultForm& form);
// Fix: the controls saved; then, with the kind 1 check off, 1141; with link dives, 1137; with
// line-pass dives and only "Slow down," ticked, the question 1143, which No keeps the dialog
// open at; otherwise the dialog ends with IDOK.
TZLimResultStep ZLimResultFix(const TDiveSummary& s, const TZLimResultForm& form);
// Exit: the controls saved, and the dialog ends with IDCANCEL.
TZLimResultStep ZLimResultExit(const TZLimResultForm& form);
// Recalculate: a copy of XOptions in the limits dialog; its OK puts the copy in force and ends
// the dialog with ZLR_RECALCULATE (fix settings changed here and not saved are lost).
TZLimResultStep ZLimResultRecalculate();
