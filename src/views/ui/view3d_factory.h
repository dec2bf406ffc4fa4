#pragma once
// The one maker of 3D panes: an OpenGL pane where a context can be made, a plain placeholder on
// Qt's offscreen and minimal platforms (where OpenGL cannot run), and none where the machine
// gives no OpenGL context: then message 172 tells the user, once for the flag the caller keeps,
// and the 2D view works alone.

class IScene3D;
class IView3DPane;
class QWidget;

IView3DPane* MakeView3DPane(QWidget* parent, const IScene3D* scene, bool engraving, bool& failureTold);

// Gives a window that is yet to show the OpenGL surface its OpenGL panes need, where they can be
// made, so that the first pane added later does not make Qt create the native window again.
void PrepareFor3DPanes(QWidget* window);
