#pragma once
// The main frame's panel factory: the tool panel of an index (PANEL_* of
// common/frame/panel_rules.h), made without parent for the frame's panel manager (CToolPanels).

class CToolDlg;

// None for an index without a panel: its command then says so in the status bar. The
// Layers panel runs the Layer menu's commands through the main frame.
CToolDlg* CreateToolDlg(int index);
