#pragma once
// The configuration file: every setting of one machine as "key = value" lines in 15 sections
// (config_sections.h), written with CR LF line ends and read back key by key.

#include <string>

class TOptions;

// Writes the chosen sections of the record. The text goes to a temporary file beside the path
// and replaces the old file only once it is complete, so a failed write leaves the old file as
// it was; the failure is shown (857), unless the start-up has told the user that nothing can be
// saved in the data folder the path lies in, and the result is false. When the last read of the path
// was not clean (an error or a fixed key), the old file is first kept as "<path>.bak".
bool WriteCfgFile(const std::string& path, const TOptions& o, unsigned mask);

// Reads the file into the record, which first takes the defaults of the board and drive the
// file names (board (0, 0) when it names no valid pair, or when the mask leaves out the
// machine parameters) and an empty inverter-model list. Without a mask every section is read and a missing strict key is an
// error; with one, only its sections are read, missing keys keep their defaults, and on success
// the mask becomes that of the sections in which a key was read. Every valid key keeps its
// value even when another key was an error: only the bad key keeps its default, so callers
// must not throw the record away on failure. The outcome is in gCfgReadErr (Report shows it).
// True when the file opened and no key was an error.
bool ReadCfgFile(const std::string& path, TOptions& o, unsigned* mask = nullptr);

// The read of the configuration in force when the program starts: a file that cannot be
// opened (the first start) leaves the defaults of the board and drive, with the built-in
// inverter models, instead of the read's empty list. Otherwise as ReadCfgFile.
bool ReadCfgFileAtStartup(const std::string& path, TOptions& o);

// Each of the four 4-bit divider codes of the word is at most 4.
bool IsValidHStep(int word);
