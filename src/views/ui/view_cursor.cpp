/*
 * Translates tool cursors to Qt shapes through a single switch; a value without a case of its own
 * gets the arrow.
 */
#include "views/ui/view_cursor.h"

Qt::CursorShape CursorShape(TViewCursor c) {
  switch (c) {
    case TViewCursor::Cross: return Qt::CrossCursor;
    case TViewCursor::SizeWE: return Qt::SizeHorCursor;
    case TViewCursor::SizeNS: return Qt::SizeVerCursor;
    // Qt's forward diagonal runs from top left to bottom right, its backward one from bottom left
    // to top right.
    case TViewCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case TViewCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case TViewCursor::Move: return Qt::SizeAllCursor;
    case TViewCursor::Pan: return Qt::OpenHandCursor;
    default: return Qt::ArrowCursor;
  }
}
