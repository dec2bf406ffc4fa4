#pragma once
// Spindle frequency-inverter models: the text form of a model (the comma-separated data string
// of a list entry), its reading into the fixed record TInvModel and its writing back, and the
// models the program knows out of the box.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/options/options_record.h"

constexpr int N_BUILTIN_INV_MODELS = 7;

// Value codes that stand for quantities the controller knows only at run time; written in text
// by name ("fmin", "fmax", "fhz", "fmin1", "-fhz").
constexpr uint16_t INV_VAL_FMIN = 0xFFF0;
constexpr uint16_t INV_VAL_FMAX = 0xFFF1;
constexpr uint16_t INV_VAL_FHZ = 0xFFF2;
constexpr uint16_t INV_VAL_FMIN1 = 0xFFF3;
constexpr uint16_t INV_VAL_NEG_FHZ = 0xFFF4;

// Built-in model i (0..6); an empty entry for any other index.
const TInvModelEntry& BuiltInInvModel(int i);

// Empties the 50 entries (NInvModel and CurInvModel 0). Without the built-ins the inverter
// record gets its defaults and the result is true; with them the seven built-in models are
// entered and the result is ParseInvModelData of the first into the inverter record.
bool InitInvModels(TOptions& o, bool withBuiltIns);

// Reads an entry's name and data string into the record. False when the name is not 1..7
// characters, an item does not read, a blank item stands before word 40 or the record is not
// valid; the record then holds the defaults.
bool ParseInvModelData(const TInvModelEntry& e, TInvModel& m);

// One trimmed item: "0x" and hexadecimal digits, decimal digits (reading stops at the first
// other character) or a placeholder name. False for anything else and for 65536 or more.
bool ParseInvValue(std::string_view item, uint16_t& value);

// Writes the field that starts at the given word into out. Returns the words it covers, 0 when
// nothing was written (an empty register or list with keepEmpty off), -1 on failure (empty
// name, no field starts at that word, a pair value above the placeholders).
int FormatInvModelField(const TInvModel& m, int word, std::string& out, bool keepEmpty);

// Rewrites the entry's data string from the record and, with setName, its name. On failure
// the data string is empty and the result false.
bool FormatInvModelData(TInvModelEntry& e, const TInvModel& m, bool setName);
