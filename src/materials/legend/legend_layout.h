#pragma once
// Where the legend's fields sit and what they show, by the work mode and the machine kind.

// Rebuilds the sixteen fields for the screen's horizontal and vertical pixels per inch: rows,
// positions, fonts, visibility, labels, formats and steps, each field showing its label. The
// active field stays when it is still visible, else moves down to the nearest lower field that
// is visible and selectable (it stays when there is none). While a job is busy the work status
// is polled once, so that the fields show the live values. Called at every work-mode or
// full-screen change.
void LayoutLegend(int dpiX, int dpiY);
