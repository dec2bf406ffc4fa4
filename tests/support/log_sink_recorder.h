#pragma once
// Records every line sent to the log sink (gLogSink) while it lives, from any thread, and puts
// back the sink that was there before. One recorder at a time.

#include <string>
#include <vector>

#include "common/log/log_sink.h"

class TLogSinkRecorder {
 public:
  struct TLine {
    std::string Text;
    bool Ui = false;         // into the user-interface thread's buffer
    bool TimeStamp = false;  // with the time since the work thread started
  };

  TLogSinkRecorder();
  ~TLogSinkRecorder();
  TLogSinkRecorder(const TLogSinkRecorder&) = delete;
  TLogSinkRecorder& operator=(const TLogSinkRecorder&) = delete;

  std::vector<TLine> Lines() const;
  // The texts alone, in order.
  std::vector<std::string> Texts() const;
  // The texts of lines the user-interface thread logs (message boxes, the choice of the
  // configuration): a line meant for the work thread's buffer or with a time stamp fails the test.
  std::vector<std::string> UiTexts() const;
  void Clear();

 private:
  static void Record(const char* text, bool ui, bool timeStamp);

  std::vector<TLine> Recorded;
  TLogSinkProc Previous = nullptr;
};
