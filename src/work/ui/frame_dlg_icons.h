#pragma once
// The pictures of the Frames panel's buttons, drawn at 16 x 16.

#include <QImage>

enum : int {
  FRAME_ICON_PREV = 243,
  FRAME_ICON_NEXT = 241,
  FRAME_ICON_GOTO = 249,
  FRAME_ICON_START = 290,
  FRAME_ICON_WPZ = 247,
  FRAME_ICON_STOP = 432,
  FRAME_ICON_CONT_BACK = 425,
  FRAME_ICON_CONT_FORWARD = 427,
  FRAME_ICON_CONT_PAUSE = 429
};

// The picture of the id; empty for another id.
QImage FrameDlgIcon(int iconId);
