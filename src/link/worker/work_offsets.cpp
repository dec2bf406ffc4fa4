/*
 * Defines the one global TWorkOffsets object, which lives until program exit.
 */
#include "link/worker/work_offsets.h"

TWorkOffsets gWorkOffsets;
