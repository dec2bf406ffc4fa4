#include "work/start/start_stand_ins.h"

#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"


// Level mode 1 is the prescanned surface.
bool IsPrescanOn() { return IsLaserEngrave() && XOptions.ZCtlMode == 1; }
