#pragma once
// Where the relief's statistics show: the main frame installs the information bar's count of the
// relief's points; without one nothing shows.

#include <cstdint>

using TReliefCountSink = void (*)(int32_t unmaskedPoints);

// Installs the sink; null for none.
void SetReliefCountSink(TReliefCountSink sink);
// Shows the count through the sink installed.
void ShowReliefPointCount(int32_t unmaskedPoints);
