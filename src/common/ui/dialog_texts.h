#pragma once
// Chores of dialogs and panels: the string table's texts as Qt strings, texts changed only when they differ (so nothing flickers), the
// unit in a title, and placing a dialog over the main window. Controls are found by their
// number, which each carries as its object name.

#include <QString>
#include <string>

class QWidget;

// The string table's text of the id, in the language in use.
QString LoadQStr(int id);

// Replaces the text of the dialog's control (a line edit, label, button or group box) only when
// it differs; true when it changed it. False for a control the dialog does not have.
bool SetDlgItemTextIfChanged(QWidget* dialog, int controlId, const QString& text);
// The same for the key-hint label 1088, with UTF-8 text.
bool SetKeyHintTextIfChanged(QWidget* dialog, const std::string& text);
// Appends ", " and the length unit ("mm" or "inch") to the window's title.
void AppendUnitsToTitle(QWidget* window);
// Centres the dialog's frame over the window's (the main window's when none is given) and
// repaints it.
void PlaceDialogOnFrame(QWidget* dialog, QWidget* window = nullptr);
