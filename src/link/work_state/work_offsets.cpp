/*
 * Defines the one shared offsets object, initially without a trace kind.
 */
#include "link/work_state/work_offsets.h"

TWorkOffsets gWorkOffsets;
