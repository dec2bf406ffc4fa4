#pragma once
// The language of the user interface, chosen by the option VorblenLang.

// 0 the user's own (Russian when the locale of messages is Russian, else English),
// 1 English, 2 Russian; any other index counts as 0. True when the language was set.
bool SetUiLanguage(int index);
// The same for a language chosen while the program runs: true when the texts now speak another
// language than before, so that what shows them must be made again.
bool ApplyUiLanguage(int index);
