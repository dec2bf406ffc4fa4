#pragma once
// Connects a job's work-state record with the machine link: when a task starts, the record's
// start part is filled (what was started, where the machine must stand, the material and the
// view); when a saved state is loaded or a paused job continues, the worker's vector-control
// record is rebuilt from it so that the next vector block resumes at the right line and place.

#include "link/work_state/work_state.h"

struct TMaterial;

// The start kinds of PrepareWorkCtl.
constexpr int WS_START_TASK = 0;
constexpr int WS_START_MILL = 1;

// Spindle speeds a 'C' or 'D' command may carry.
constexpr int32_t SPINDLE_SPEED_MIN = 60;
constexpr int32_t SPINDLE_SPEED_MAX = 60000;

// Fills the record's start fields for a task starting at startFrame (a frame of the vector
// trace in engraving, a toolpath line otherwise) and brings its bytes up to date. 0 in milling
// when the spindle state at the start line could not be read or is not valid: 'C' with the
// default speed is kept then. Else 1.
int PrepareWorkCtl(int startKind, TWorkState& ws, int startFrame);

// The material copy of an engraving's record: the material's bytes with its two table words
// zeroed (they point into memory) and, unless it is a vector material, each amplitude table it
// has with its flag.
void FillWorkStateMaterial(const TMaterial& material, TWorkState& ws);
// The material an engraving's record keeps, with the amplitude tables saved beside it, read and
// checked as a material file's is (isLayoutDoc: the document is a layout). False, out zeroed,
// for a copy that is no valid material, such as the zeros of a record that holds none.
bool TakeWorkStateMaterial(const TWorkState& ws, TMaterial& out, bool isLayoutDoc);

// Rebuilds the worker's vector-control record from the record.
void SaveStateToVectorCtl(const TWorkState& ws);
