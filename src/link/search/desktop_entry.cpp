#include "link/search/desktop_entry.h"

#include <string_view>

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";
// Characters that make an argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters a quoted argument writes behind a backslash.
constexpr std::string_view kQuotedEscapes = "\"`$\\";

// The string escapes of every value: backslash, line ends, tab and leading space.
std::string EscapeValue(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == ' ' && i == 0) out += "\\s";
    else out += c;
  }
  return out;
}

std::optional<std::string> UnescapeValue(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      // A backslash before anything else is an Exec quote's escape, read by SplitExecLine.
      default: out += '\\'; out += value[i]; break;
    }
  }
  return out;
}

// The argument as Exec writes it: '%' doubled; quoted, with its escapes, where needed.
std::string QuoteArg(const std::string& arg) {
  std::string doubled;
  for (char c : arg) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  if (!doubled.empty() && doubled.find_first_of(kReserved) == std::string::npos) return doubled;
  std::string out = "\"";
  for (char c : doubled) {
    if (kQuotedEscapes.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// '%%' becomes '%'; false for any other '%' (a field code the program never writes).
bool TakePercents(std::string& arg) {
  std::string out;
  for (size_t i = 0; i < arg.size(); ++i) {
    if (arg[i] != '%') {
      out += arg[i];
      continue;
    }
    if (i + 1 == arg.size() || arg[i + 1] != '%') return false;
    out += '%';
    ++i;
  }
  arg = std::move(out);
  return true;
}

}  // namespace

std::string MakeDesktopEntry(const std::string& name, const std::vector<std::string>& command,
                             const std::string& workFolder) {
  std::string exec;
  for (const std::string& arg : command) {
    if (!exec.empty()) exec += ' ';
    exec += QuoteArg(arg);
  }
  // Appended piece by piece: g++ 12 warns of a false overflow in a chain of temporaries here.
  std::string entry(kGroup);
  entry += "\nType=Application\nName=";
  entry += EscapeValue(name);
  entry += "\nExec=";
  entry += EscapeValue(exec);
  entry += "\nPath=";
  entry += EscapeValue(workFolder);
  entry += "\nTerminal=false\n";
  return entry;
}

std::optional<TDesktopKeys> ParseDesktopEntry(const std::string& text) {
  TDesktopKeys keys;
  bool inGroup = false;
  bool found = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return std::nullopt;
      inGroup = line == kGroup;
      // A second group of the same name is no valid entry.
      if (inGroup && found) return std::nullopt;
      found = found || inGroup;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    if (!inGroup) continue;
    const std::string key(Trim(line.substr(0, eq)));
    auto value = UnescapeValue(Trim(line.substr(eq + 1)));
    if (!value || keys.count(key)) return std::nullopt;
    keys.emplace(key, std::move(*value));
  }
  if (!found) return std::nullopt;
  return keys;
}

std::optional<std::vector<std::string>> SplitExecLine(const std::string& exec) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < exec.size()) {
    if (exec[i] == ' ' || exec[i] == '\t') {
      ++i;
      continue;
    }
    std::string arg;
    if (exec[i] == '"') {
      ++i;
      bool closed = false;
      while (i < exec.size()) {
        const char c = exec[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i == exec.size() || kQuotedEscapes.find(exec[i]) == std::string_view::npos)
            return std::nullopt;
          arg += exec[i++];
          continue;
        }
        arg += c;
      }
      // The closing quote ends the argument: something glued to it is malformed.
      if (!closed || (i < exec.size() && exec[i] != ' ' && exec[i] != '\t')) return std::nullopt;
    } else {
      while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') {
        if (kReserved.find(exec[i]) != std::string_view::npos) return std::nullopt;
        arg += exec[i++];
      }
    }
    if (!TakePercents(arg)) return std::nullopt;
    args.push_back(std::move(arg));
  }
  return args;
}
