#pragma once
// What the information bar's own controls do with what is typed or stepped in them, apart from
// their widgets: the milling feed override (5..400 %), the relief filter radius (tenths, 5..50)
// and detail (0..4), the second-pass check, the rotation of the five notices, and the width of
// the message area. Unreadable or out-of-range input keeps the stored value and reports
// nothing.

#include <array>
#include <string>

// The feed override after the edit's text (value -1) or a value, with a step (0 none): a step
// is added and the sum limited to 5..400; without one a value outside keeps the stored one.
struct TOverrideEntry {
  int Value = 0;
  bool Accepted = false;
};
TOverrideEntry ParseFeedOverride(int value, const std::string& text, int step, int stored);

// The filter radius in tenths after the text ("%lg", times 10, nearest integer) and a step in
// tenths; limited to 5..50 with a step, else kept when outside or unreadable.
int ParseFilterRadius(const std::string& text, int step, int stored);
// The detail after the text ("%d") and a step; limited to 0..4 with a step, else kept.
int ParseReliefDetail(const std::string& text, int step, int stored);

// "Second pass" is offered with IsReturnFinish and either laser engraving or IsSetAutoClrn; it
// is ticked when it is offered and IsRepeatPass is on.
bool IsSecondPassEnabled();
bool IsSecondPassChecked();

// The notice after index in the direction (-1, 0, 1) among those whose switch is on; 0 counts
// as 1 after the first try. -1 when no switch is on.
int NextNoticeIndex(int index, int direction, const std::array<int, 5>& switches);
// The string ids of the five notices, in their order.
extern const std::array<int, 5> kNoticeIds;
// Timer ticks of 250 ms between two notices (25 s).
constexpr int NOTICE_TICKS = 100;
