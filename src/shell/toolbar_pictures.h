#pragma once
// The pictures of the toolbar buttons. Every toolbar command has one of the program's own,
// drawn on one grid in one palette; the standard document and editing commands also name the
// desktop theme's picture for the same action, which stands in for ours where the theme has it.

// The side of the drawn pictures in pixels, before the toolbar's image scale.
constexpr int kToolbarPictureSide = 24;
// A button is its picture and this many pixels more in each direction.
constexpr int kToolbarButtonMargin = 7;

struct TToolbarPicture {
  // The picture's file name among the program's toolbar pictures; null: the command has none.
  const char* File = nullptr;
  // The freedesktop icon name of the same action; null: the picture is always ours.
  const char* ThemeName = nullptr;
};

TToolbarPicture GetToolbarPicture(int cmd);
