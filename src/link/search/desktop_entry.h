#pragma once
// Desktop entry files (".desktop"), as far as the program's own shortcuts need them: writing
// one that starts a program with its arguments in a working folder, and reading back its
// group "Desktop Entry" with the command line split into its arguments. The quoting and
// escaping rules are those every desktop follows; whatever breaks them reads as a failure.

#include <map>
#include <optional>
#include <string>
#include <vector>

// The keys of the group "Desktop Entry", their values unescaped.
using TDesktopKeys = std::map<std::string, std::string>;

// The text of an application entry: Type, Name, Exec (the program and its arguments, each
// quoted where it needs it), Path (the working folder) and Terminal=false.
std::string MakeDesktopEntry(const std::string& name, const std::vector<std::string>& command,
                             const std::string& workFolder);

// The keys of the group "Desktop Entry"; nothing when the text has no such group, a line of
// that group is neither a key, a comment nor blank, or a value's escape is broken.
std::optional<TDesktopKeys> ParseDesktopEntry(const std::string& text);

// The arguments of an unescaped Exec value; nothing when a quote is left open, a quoted
// argument holds an escape other than \" \` \$ \\, an unquoted one holds a reserved
// character, or a '%' is not followed by another '%'.
std::optional<std::vector<std::string>> SplitExecLine(const std::string& exec);
