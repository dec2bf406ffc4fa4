#pragma once
// Marks of a named layout that changed as a whole.

// Outside milling, a change to a layout with a file name marks every layer changed; the
// document's title follows when they were not all marked before.
void MarkLayoutChanged();
