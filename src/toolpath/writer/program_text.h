#pragma once
// The text of a G-code program the toolpath commands write: its numbers in the C locale, with a
// decimal point whatever the user's locale, and its lines written one by one into a file, each
// ended by CR LF, the line end of the program's text files.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Appends the micrometres as millimetres with three decimals ("-1.250"), exactly.
void AppendMkmAsMm(std::string& text, int64_t mkm);
// Appends the value with the decimals, rounded as printf rounds ("%.*f").
void AppendFixed(std::string& text, double value, int decimals);
// Appends the integer.
void AppendInt(std::string& text, int64_t value);

// Lines written into a new file through a buffer. A failed write is remembered, and nothing
// more is written after it.
class TProgramFile {
 public:
  // Creates (empties) the file; false when it cannot, with errno set.
  bool Create(const std::string& path);
  // Writes the text and CR LF.
  void Line(std::string_view text);
  // Writes the buffer out and closes the file once its data is on the disk; false when any
  // write failed or the file was never created.
  bool Close();
  bool Failed() const { return Error; }
  // The system's error number of the first failure, 0 while none.
  int ErrorNumber() const { return Err; }

 private:
  void Flush();
  void Fail();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> File{nullptr, std::fclose};
  std::string Buffer;
  bool Error = false;
  int Err = 0;
};
