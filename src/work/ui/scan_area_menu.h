#pragma once
// The popup menus of the surface-scan dialog's scan area and scanned layers, opened under their
// buttons.

class QWidget;

// The scan area picked (0 image, 1 work region, 2 workpiece), or the current one.
int TrackScanAreaMenu(QWidget* button, int current);
// The layers picked (0 visible .. 4 workpiece contour), or the current ones.
int TrackScanLayersMenu(QWidget* button, int current);
