#include <algorithm>
#include <initializer_list>

#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "shell/command_tables.h"

namespace {

void RemoveCommands(TModeMenu& menu, std::initializer_list<int> ids) {
  for (TMenuPopup& popup : menu)
    std::erase_if(popup.Items, [&](const TMenuItem& item) {
      return std::find(ids.begin(), ids.end(), item.Cmd) != ids.end();
    });
}

// The positions of the picture "View" and "Select" popups of menu 128; the toolpath pair
// follows each of them.
constexpr size_t kPictureViewPopup = 2;
constexpr size_t kPictureSelectPopup = 7;

}  // namespace

int GetModeResourceId(int mode) {
  switch (mode) {
    case MD_SURF: return RES_SURF;
    case MD_MILL: return RES_MILL;
    default: return RES_ENGRAVE;
  }
}

TModeMenu LoadModeMenu(int menuId, bool engraving, bool with3DPane) {
  TModeMenu menu = GetMenuResource(menuId);
  if (menuId == RES_ENGRAVE || menuId == RES_MILL)
    RemoveCommands(menu, {ID_TEST_DATA_ACQUISITION, ID_SAVE_TEST_DATA, ID_SHOW_SPINDLE_LOAD,
                          ID_ADJUST_RASTER});
  if (menuId == RES_ENGRAVE && engraving && menu.size() > kPictureSelectPopup + 1) {
    // Keep one popup of each pair; the later one goes first so the earlier position holds.
    const size_t drop = with3DPane ? 0 : 1;
    menu.erase(menu.begin() + static_cast<std::ptrdiff_t>(kPictureSelectPopup + drop));
    menu.erase(menu.begin() + static_cast<std::ptrdiff_t>(kPictureViewPopup + drop));
  }
  if (menuId == RES_MILL) RemoveCommands(menu, {ID_MODELING, ID_SAVE_AS_STL});
  return menu;
}
