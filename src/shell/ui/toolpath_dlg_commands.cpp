/*
 * Runs the toolpath's small dialogs modally and passes on what the user accepts: a chosen line
 * becomes the current one, an edit goes to RewriteToolpathLine. A cancelled dialog still counts as
 * a handled command.
 */
#include "shell/ui/toolpath_dlg_commands.h"

#include <QDialog>
#include <string>

#include "shell/command_ids.h"
#include "toolpath/edit/edit_line.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "toolpath/services/find_text.h"
#include "toolpath/ui/dlg_edit_mill_line.h"
#include "toolpath/ui/dlg_find_text.h"
#include "toolpath/ui/dlg_go_line.h"

namespace {

// Nothing without commands or without a current line whose block loads.
void EditToolpathLine(QWidget* parent) {
  // Read once, so that the text shown and the later rewrite use the same line number.
  const int line = gToolpath.CurLine;
  std::string text;
  if (gToolpath.CmdCount() <= 0 || !GetToolpathLineText(line, text)) return;
  CDlgEditMillLine dlg(line, text, gToolpath.LineCount, parent);
  // An accepted dialog with action 0 leaves the toolpath alone too.
  if (dlg.exec() != QDialog::Accepted || dlg.Action() == 0) return;
  RewriteToolpathLine(dlg.Action(), line, dlg.Result());
}

}  // namespace

bool RunToolpathDlgCommand(int id, QWidget* parent) {
  switch (id) {
    case ID_GO_TO_LINE: {
      CDlgGoLine dlg(gToolpath.CurLine, gToolpath.LineCount, parent);
      if (dlg.exec() == QDialog::Accepted) SetCurMillLine(dlg.ChosenLine());
      return true;
    }
    case ID_FIND_NEXT:
    case ID_FIND_PREVIOUS:
      // True ends the command here; false falls through to the search dialog.
      if (FindInToolpath(id == ID_FIND_PREVIOUS)) return true;
      [[fallthrough]];
    case ID_FIND: {
      CDlgFindInText dlg(parent);
      dlg.exec();
      return true;
    }
    case ID_EDIT_LINE: EditToolpathLine(parent); return true;
    default: return false;
  }
}
