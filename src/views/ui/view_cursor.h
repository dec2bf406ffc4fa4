#pragma once
// The mouse pointer of the 2D view for a cursor the view's tools ask for.

#include <Qt>

#include "views/tools/select_tool.h"

Qt::CursorShape CursorShape(TViewCursor c);
