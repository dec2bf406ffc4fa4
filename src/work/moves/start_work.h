#pragma once
// Starting one machine command of a task: the worker's shared state is prepared for the kind
// and the work thread started. The modal runner starts its own short commands directly.

// 1 when the work thread was started.
int StartWork(int mcmd);
