#pragma once
// The text form of the impact frequency list (configuration key Fopt): frequencies in hertz
// separated by commas, high to low, each optionally marked: "t" the threshold between the
// normal and the turbo range, "r" a reference frequency (the high one before the threshold, the
// low one after it), "rt" or "tr" a value that is both the threshold and the low reference.
// In memory the list holds up to MAX_FOPT frequencies in 0.1 Hz, descending, zeros past count.

#include <array>
#include <string>
#include <string_view>

#include "common/options/options_record.h"

using TFoptArray = std::array<int, MAX_FOPT>;

// True when the text is a valid list. Every output is written: on failure the list is all
// zeros and count, threshold and references are 0. Values above 8010 (0.1 Hz) are accepted but
// not kept; a value outside 1.5..2000 Hz or an item that is not a number refuses the text.
// Without a marked threshold, 400 Hz becomes the threshold and joins the list when it has room.
bool ParseFoptList(std::string_view text, TFoptArray& list, int& count, int& threshold,
                   int& refLow, int& refHigh);

// The text of a list, each value with one decimal ("r800.0, 750.0, ..., t400.0, ...").
std::string FormatFoptList(const TFoptArray& list, int count, int threshold, int refLow,
                           int refHigh);
