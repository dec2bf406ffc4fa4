/*
 * Requires the option to equal exactly 1 and one sample or more.
 */
#include "toolpath/spindle_load/spindle_load_shown.h"

#include "common/options/options_record.h"
#include "toolpath/spindle_load/spindle_load.h"

bool IsSpindleLoadShown() { return XOptions.IsShowSpndA == 1 && gSpindleLoad.SampleCount() > 0; }
