#pragma once
// The popup menus of the Materials panel as data: the panel shows the items and hands back the
// chosen id, so that what a choice does runs without a window.

#include <functional>
#include <string>
#include <vector>

struct TTonesMenuItem {
  int Id = 0;
  std::string Text;
  bool Checked = false;
  bool Separator = false;  // a line between groups; Id and Text unused
};

using TTonesMenu = std::vector<TTonesMenuItem>;

// Shows the menu and gives the id chosen, or -1 when it was closed without a choice.
using TTonesMenuChooser = std::function<int(const TTonesMenu&)>;
