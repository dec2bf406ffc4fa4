#include "support/log_sink_recorder.h"

#include <gtest/gtest.h>

namespace {

// The recorder installed, guarded by its lock, so that a line logged while the recorder goes is
// either recorded or dropped, never written into a recorder that is gone.
std::mutex gRecorderLock;
TLogSinkRecorder* gRecorder = nullptr;

}  // namespace

TLogSinkRecorder::TLogSinkRecorder() {
  {
    std::lock_guard g(gRecorderLock);
    if (gRecorder) ADD_FAILURE() << "a log recorder is installed already";
    gRecorder = this;
  }
  Previous = gLogSink.exchange(Record);
}

TLogSinkRecorder::~TLogSinkRecorder() {
  gLogSink.store(Previous);
  std::lock_guard g(gRecorderLock);
  if (gRecorder == this) gRecorder = nullptr;
}

std::vector<TLogSinkRecorder::TLine> TLogSinkRecorder::Lines() const {
  std::lock_guard g(gRecorderLock);
  return Recorded;
}

std::vector<std::string> TLogSinkRecorder::Texts() const {
  std::lock_guard g(gRecorderLock);
  std::vector<std::string> texts;
  for (const TLine& line : Recorded) texts.push_back(line.Text);
  return texts;
}

std::vector<std::string> TLogSinkRecorder::UiTexts() const {
  std::vector<std::string> texts;
  for (const TLine& line : Lines()) {
    EXPECT_TRUE(line.Ui) << "not for the user-interface buffer: " << line.Text;
    EXPECT_FALSE(line.TimeStamp) << "with a time stamp: " << line.Text;
    texts.push_back(line.Text);
  }
  return texts;
}

void TLogSinkRecorder::Clear() {
  std::lock_guard g(gRecorderLock);
  Recorded.clear();
}

void TLogSinkRecorder::Record(const char* text, bool ui, bool timeStamp) {
  std::lock_guard g(gRecorderLock);
  if (gRecorder) gRecorder->Recorded.push_back({text ? text : "", ui, timeStamp});
}
