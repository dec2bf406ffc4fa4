#include "support/cab_tools.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <sstream>

bool HasTool(const std::string& name) {
  std::string output;
  return RunTool("command -v " + name + " >/dev/null 2>&1", output) == 0;
}

int RunTool(const std::string& command, std::string& output) {
  output.clear();
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<TCabListed> GcabList(const std::string& cab) {
  std::string output;
  // The format keeps local time without a zone and gcab shows it as UTC turned into the zone in
  // force: under UTC it shows the time as stored.
  if (RunTool("TZ=UTC gcab -l " + ShellQuoted(cab), output) != 0) return {};
  std::vector<TCabListed> files;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // "name size yyyy-mm-dd hh:mm:ss attributes"; the name may hold blanks.
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() < 5) continue;
    const size_t n = w.size();
    const size_t nameEnd = line.rfind(" " + w[n - 4] + " " + w[n - 3] + " " + w[n - 2]);
    files.push_back({line.substr(0, nameEnd), std::stoll(w[n - 4]), w[n - 3] + " " + w[n - 2]});
  }
  return files;
}

std::string CabTimeOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  std::tm t{};
  localtime_r(&st.st_mtim.tv_sec, &t);
  t.tm_sec &= ~1;
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
  return text;
}

std::string ShellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
