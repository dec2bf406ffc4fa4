#pragma once
// The workpiece zero point dialog as the milling start dialog opens it: 1250 or 1251 when it
// ended with a move request, which the start dialog passes on; any other answer leaves the
// start dialog open.

class QWidget;

int RunMillStartWpzDlg(QWidget* parent);
