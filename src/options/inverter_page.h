#pragma once
// The "Frequency Inverter" page apart from its window: which control edits which word of the
// inverter record, how the current model is shown, how the page's texts are read back into the
// model, the range text beside Fmin..max, the marks of the settings that differ from the
// controller's, and the model list's own edits (a new name, add, delete).

#include <string>
#include <vector>

#include "options/page_field_rules.h"

class TOptions;
struct TInvModel;

enum : int {
  IDC_INV_ADD = 4,
  IDC_INV_DELETE = 5,
  IDC_INV_EDIT = 6,
  IDC_INV_ADDRESS = 1906,
  IDC_INV_FORMAT = 1908,
  IDC_INV_FREQUENCY = 1910,
  IDC_INV_DIRECTION = 1912,
  IDC_INV_FMIN = 1914,
  IDC_INV_RETRIES = 1915,
  IDC_INV_FMAX = 1916,
  IDC_INV_INIT = 1918,
  IDC_INV_MANUAL = 1919,
  IDC_INV_START_CW = 1920,
  IDC_INV_START_CCW = 1922,
  IDC_INV_STOP = 1924,
  IDC_INV_SET_F = 1926,
  IDC_INV_ERROR_CODE = 1928,
  IDC_INV_READ_F = 1930,
  IDC_INV_READ_CURRENT = 1932,
  IDC_INV_ACTIVE = 1938,
  IDC_INV_MODEL = 1940,
  IDC_INV_RESET_FAULT = 1944,
  IDC_INV_CURRENT_CTL = 1947,
  IDC_INV_REQUEST = 1948,
  IDC_INV_WRITE_FILE = 1949,
  IDC_INV_K_F1 = 1980,
  IDC_INV_RANGE = 1981,
  IDC_INV_FN03 = 1982,
  IDC_INV_SPEED = 1226,
  IDC_INV_TIMEOUT = 1227,
  IDC_INV_REQUEST_TIME = 1228,
  IDC_INV_CURRENT_LEVEL = 1229,
  // The labels the drop-downs are marked through.
  IDC_INV_MODEL_LABEL = 2940,
  IDC_INV_FORMAT_LABEL = 2908,
  IDC_INV_DIRECTION_LABEL = 2912
};
// The name dialog's fields.
enum : int { IDC_INV_NAME = 1939, IDC_INV_MANUF = 1940 };

enum : int {
  MSG_INV_LIST_FULL = 1003,
  MSG_INV_NAME_EMPTY = 1004,
  MSG_INV_MUST_BE_SET = 1059,
  MSG_INV_TOO_MANY_INIT = 1060,
  MSG_INV_NAME_TAKEN = 1061,
  MSG_INV_NO_CURRENT_REG = 1106,
  MSG_INV_ASK_DELETE = 322,
  STR_INV_RPM = 1035
};
// The initialisation list holds at most this many items (nine register and value pairs).
constexpr int INV_INIT_ITEMS = 18;

// The arrows of the numeric fields.
std::vector<TPageEdit> InvPageEdits();
// The current model's fields, its manual-setting text and the two drop-downs and switches.
// A model whose data does not read shows the default record.
TPageState InvPageFill(const TOptions& o);
// One model list line: the name, then ", " and the manufacturer when there is one.
std::string InvModelLine(const TOptions& o, int model);
// " 6000..24000 rpm" for Fmin 100 and Fmax 400; "" unless both are whole numbers, Fmin above 0
// and Fmax not below it.
std::string InvRangeText(const std::string& fmin, const std::string& fmax);

// Reads the page's texts into the current model: "Active" and "Write current to file", then,
// with a model, whether "Active" is on or off, every field in word order, then (with ok) the
// current control's register, and at last the model's data string, manual-setting text and the
// record of the model in use. The first refusal names its control and message (838, 1059, 1060 or,
// with ok, 1106 on the current-control box); nothing of the model is stored then.
TPageRefusal GatherInvPage(TOptions& o, const TPageState& s, bool ok);

// Every control the settings-difference word marks.
std::vector<TPageMark> InvPageMarks();

// The name dialog's OK: the name without commas and cut to 7 bytes, the manufacturer trimmed
// and without commas. Gives 0, or 1004 for an empty name and 1061 for a name another model
// holds (in any case); an edited model may keep its own.
int CheckInvModelName(const TOptions& o, bool isNew, std::string& name, std::string& manuf);
// A new model, a copy of the current one's stored strings with the name and manufacturer,
// becomes current; false when the list is full.
bool AddInvModel(TOptions& o, const std::string& name, const std::string& manuf);
// The current model leaves the list; the next one (or the one before the last) becomes current.
void DeleteInvModel(TOptions& o);
