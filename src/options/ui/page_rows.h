#pragma once
// Building blocks of the option pages' windows: a row of a caption, a numeric field and its unit,
// the arrows of a field from its page's table, and a page's texts and choices moved between its
// controls and a TPageState by their numbers.

#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

#include "common/ui/lst_edit.h"
#include "options/page_field_rules.h"

class QGridLayout;
class QLabel;
class QWidget;

// The field's arrows and format; a callback, when given, takes the field's own range.
void ApplyPageEdit(CLstEdit* edit, const TPageEdit& params, CLstEdit::TCallback callback = {});
// The table's row of the control; a row with Control 0 when it has none.
TPageEdit FindPageEdit(const std::vector<TPageEdit>& edits, int control);

// Adds "caption | field | unit" at the grid's row; the unit label carries unitId when not 0.
CLstEdit* AddEditRow(QGridLayout* grid, int row, int control, const QString& caption,
                     const QString& unit = {}, int unitId = 0);
// A label with its number (or none for 0).
QLabel* NewLabel(QWidget* parent, const QString& text, int id = 0);

// Writes the state's texts into the numbered line and text edits and its choices into the
// numbered check boxes and combo boxes of the page.
void ShowPageState(QWidget* page, const TPageState& state);
// The texts of every numbered line and text edit and the choices of every numbered check box
// and combo box of the page.
TPageState ReadPageState(const QWidget* page);

// Paints each marked control the page holds whose bits meet the word in the colour, and gives
// the others back their own: light buttons in their fill, other controls in their background.
void PaintPageMarks(QWidget* page, const std::vector<TPageMark>& marks, int32_t word, QRgb color);
