// Every field of every option page (and of the switchable warnings) reaches the configuration
// file: each page is opened from the real Options dialog, every field the user can reach gets a
// value other than its own (a number one step up its arrows, or down at the top of its range; a
// list's last number one higher; the next item of a drop-down; a check box turned over), the
// page and the dialog are confirmed, the options are read back from the file as the next start
// reads them, and the page opened again must show what was typed, greyed fields included.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <map>
#include <set>
#include <string>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/options/inverter_models.h"
#include "common/ui/lst_edit.h"
#include "options/inverter_page.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"

namespace {

// A field by its control number, or by its kind and place among the page's controls.
using TFieldValues = std::map<std::string, std::string>;

bool Reachable(QWidget* page, QWidget* w) { return w->isEnabled() && w->isVisibleTo(page); }

// The page's fields it shows (only those the user can reach, when asked), each with the name
// it is known by.
template <class TVisit>
void ForEachField(QWidget* page, bool reachableOnly, TVisit&& visit) {
  int n = 0;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                       qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
    if (!field) continue;
    ++n;
    if (qobject_cast<QComboBox*>(w->parentWidget()) || !w->isVisibleTo(page)) continue;
    if (reachableOnly && !Reachable(page, w)) continue;
    const std::string name = w->objectName().isEmpty() ? std::string(w->metaObject()->className()) +
                                                             "#" + std::to_string(n)
                                                       : w->objectName().toStdString();
    visit(name, w);
  }
}

std::string ValueOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "on" : "off";
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return qobject_cast<QPlainTextEdit*>(w)->toPlainText().toStdString();
}

TFieldValues FieldValues(QWidget* page) {
  TFieldValues values;
  ForEachField(page, false,
               [&](const std::string& name, QWidget* w) { values[name] = ValueOf(w); });
  return values;
}

// Fields whose own steps the record does not keep: the value typed instead.
const std::map<int, const char*>& TypedInstead() {
  static const std::map<int, const char*> values = {
      {IDC_INV_SPEED, "19200"},  // kept in tens of baud
  };
  return values;
}

// A list with its last number one higher ("0x2000,1" becomes "0x2000,2", "fmax, 1.5, fmin"
// becomes "fmax, 2.5, fmin"); false when the list holds no number.
bool RaiseLastNumber(QString& text) {
  const QStringList items = text.split(',');
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    const QString item = items[i].trimmed();
    bool ok = false;
    QString raised;
    if (item.startsWith("0x", Qt::CaseInsensitive)) {
      const qlonglong v = item.mid(2).toLongLong(&ok, 16);
      raised = "0x" + QString::number(v + 1, 16).toUpper().rightJustified(item.size() - 2, '0');
    } else if (const qsizetype point = item.indexOf('.'); point >= 0) {
      const double v = item.toDouble(&ok);
      raised = QString::number(v + 1, 'f', static_cast<int>(item.size() - point - 1));
    } else {
      raised = QString::number(item.toLongLong(&ok) + 1);
    }
    if (!ok) continue;
    QStringList out = items;
    out[i] = (items[i].startsWith(' ') ? " " : "") + raised;
    text = out.join(',');
    return true;
  }
  return false;
}

// Another value the field accepts, as the user would give it; false when it has none to give
// (an empty command list).
bool ChangeField(QWidget* w) {
  if (const auto typed = TypedInstead().find(w->objectName().toInt());
      typed != TypedInstead().end()) {
    qobject_cast<QLineEdit*>(w)->setText(typed->second);
    return true;
  }
  if (auto* e = qobject_cast<CLstEdit*>(w)) {
    const QString old = e->text();
    e->StepValue(false, 1, false);
    if (e->text() == old) e->StepValue(true, 1, false);
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    QString text = line->text();
    if (!RaiseLastNumber(text)) return false;
    line->setText(text);
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
    c->click();
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    const int index = c->count() > 0 ? (c->currentIndex() + 1) % c->count() : -1;
    c->setCurrentIndex(index);
    emit c->activated(index);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    QString text = t->toPlainText();
    if (!RaiseLastNumber(text)) text += "1";
    t->setPlainText(text);
  }
  return true;
}

class OptionFieldsRoundTrip : public OptionsDialogTest {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    // A board that lets every page's fields be reached, the inverter in use.
    XOptions.BoardIC = 1;
    XOptions.DriveIC = 0;
    InitInvModels(XOptions, true);
    XOptions.IsSpndCtl = 1;
    ControllerHolds(XOptions);
  }

  // Opens the page from its button in a new Options dialog, runs the action on it, then ends
  // the dialog with OK (true) or Cancel.
  void OnPage(int button, bool ok, const std::function<void(QWidget*)>& action) {
    auto dlg = Open(OPTDLG_NO_MACHINE);
    {
      TModalAnswerer page(action);
      Click(dlg.get(), button);
    }
    Click(dlg.get(), ok ? 1 : 2);
    EXPECT_EQ(dlg->result(), ok ? IDOK : IDCANCEL);
  }
  // The options as the next start reads them from the configuration file.
  static void RestartFromFile() {
    TOptions back;
    back.SetDefaults(XOptions.BoardIC, XOptions.DriveIC);
    ASSERT_TRUE(ReadCfgFileAtStartup(GetDataPath(GetCfgFileName()), back));
    XOptions = back;
  }
};

TEST_F(OptionFieldsRoundTrip, EveryFieldOfEveryPageReachesTheConfigurationFile) {
  // The option pages, and the switchable warnings the dialog keeps beside them.
  std::vector<int> buttons;
  for (const TOptPageEntry& row : OptPageTable()) buttons.push_back(row.Button);
  buttons.push_back(IDC_OPT_WARNINGS);
  for (const int button : buttons) {
    SCOPED_TRACE("page of button " + std::to_string(button));
    TScriptedUi ui;
    // The laser page's level control asks to turn the laser sensor on as well.
    if (button == IDC_OPT_LASER) ui.Answer(IDYES);
    TFieldValues typed, reopened;
    std::set<std::string> changed;
    OnPage(button, true, [&](QWidget* page) {
      // Drop-downs first, as a choice may fill other fields from a preset; check boxes last,
      // as one may grey fields: what was typed in them must stay all the same.
      for (const int pass : {0, 1, 2}) {
        ForEachField(page, true, [&](const std::string& name, QWidget* w) {
          const int kind = qobject_cast<QComboBox*>(w) ? 0 : qobject_cast<QCheckBox*>(w) ? 2 : 1;
          if (kind != pass) return;
          const std::string old = ValueOf(w);
          if (!ChangeField(w)) return;
          EXPECT_NE(ValueOf(w), old) << name << " took no other value";
          changed.insert(name);
        });
      }
      typed = FieldValues(page);
      Click(page, 1);
      EXPECT_FALSE(page->isVisible())
          << "the page refused what was typed in "
          << (page->focusWidget() ? page->focusWidget()->objectName().toStdString() : "?");
      if (page->isVisible()) Click(page, 2);
    });
    RestartFromFile();
    OnPage(button, false, [&](QWidget* page) {
      reopened = FieldValues(page);
      Click(page, 2);
    });
    EXPECT_FALSE(changed.empty());
    for (const auto& [name, value] : typed) {
      EXPECT_EQ(reopened[name], value) << name << " was lost on the way to the file";
    }
    EXPECT_EQ(ui.Shown().size(), button == IDC_OPT_LASER ? 1u : 0u);
  }
}

}  // namespace
