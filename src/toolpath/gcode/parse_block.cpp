// The lines of a chunk of a G-code file: each complete line is cut at its comment, its words
// are parsed, and in command mode the line is indexed and turned into commands.

#include <cstring>

#include "toolpath/commands/gen_batch.h"
#include "toolpath/gcode/comment_start.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"

namespace {

bool HasWord(const char* line, int length) {
  for (int i = 0; i < length; ++i) {
    if (line[i] != ' ' && line[i] != '\t') return true;
  }
  return false;
}

}  // namespace

int TToolpath::ParseBlock(char* text, int length, int& carry, TGState& state, int32_t fileOffset,
                          int& lineIndex, TVecCmd* cmdBuffer, TGWords* wordsOut,
                          TGSpan* spansOut) {
  const bool textMode = wordsOut != nullptr;
  // The buffer holds the file's last byte: a last line without a line feed ends there.
  const bool holdsFileEnd = static_cast<int64_t>(fileOffset) + length == FileSize;
  TGWords lineWords;
  int blockLines = 0;
  int pos = 0;
  carry = 0;
  while (pos < length) {
    char* const start = text + pos;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', length - pos));
    int raw;  // characters before the line feed
    if (lf) {
      raw = static_cast<int>(lf - start);
    } else if (holdsFileEnd && text[length - 1] != 0) {
      raw = length - pos;
    } else {
      // An unfinished line waits for the next chunk; a zero byte never ends the file's last
      // line, so a file ending in one is left unfinished.
      carry = length - pos;
      if (carry > G_MAX_LINE) return GERR_LONG_LINE;
      if (!textMode && pos > 0) std::memmove(text, start, static_cast<size_t>(carry));
      return GERR_NONE;
    }
    if (raw > G_MAX_LINE) return GERR_LONG_LINE;
    if (textMode && blockLines == G_BLOCK_LINES) {
      carry = length - pos;
      return GERR_NONE;
    }
    int len = raw;
    if (len > 0 && start[len - 1] == '\r') --len;
    const int comment = GCommentStart(start, len);
    if (comment < len && start[comment] == ';' && IsWordsLineParsed && !textMode) {
      return GERR_FORMAT;
    }

    if (!textMode && cmdBuffer) {
      state.Line = lineIndex;
      state.Offset = fileOffset + pos;
      if (lineIndex % G_BLOCK_LINES == 0 && !LineSink) States.Append(state);
    }
    TGWords& words = textMode ? wordsOut[blockLines] : lineWords;
    TGSpan* const spans = textMode && spansOut ? spansOut + blockLines * G_SPANS_PER_LINE : nullptr;
    InitGWords(words);
    if (spans) {
      for (int i = 0; i < G_SPANS_PER_LINE; ++i) spans[i] = TGSpan{};
    }
    if (comment > 0) {
      int parsed = comment;
      const int code = ParseLine(start, parsed, words, state, spans);
      // A block read again for the listing or a walk only reads the toolpath: threads parsing
      // blocks ahead run beside each other, and the read kept its own error line.
      if (code) {
        if (!textMode) KeepGErrLine(start, len);
        return code;
      }
      // Blanks alone are no words: an indented ';' header stays a comment.
      if (!textMode && !IsWordsLineParsed) IsWordsLineParsed = HasWord(start, comment);
    } else if (comment < len) {
      words.W[GW_MOTION] = G_COMMENT_ONLY;
    }
    if (spans && comment < len) {
      for (int i = 0; i < G_SPANS_PER_LINE; ++i) {
        if (spans[i].Len == 0) {
          spans[i] = TGSpan{GSPAN_NOTE, static_cast<int16_t>(len + 1)};
          break;
        }
      }
    }
    if (textMode) {
      words.W[GW_TEXT] = pos;
      text[pos + len] = 0;
    } else if (cmdBuffer) {
      const int m = words.W[GW_M];
      if (m == VCMD_SPINDLE_CW || m == VCMD_SPINDLE_CCW || m == VCMD_SPINDLE_OFF) ++NSpindleCodes;
      if (!LineSink) GenerateLineCmds(words, state, *cmdBuffer);
      else if (LineSink->Keep(words, state)) LineSink = LineSink->Sink->Full(LineSink, state);
    } else if (PathImport.Active) {
      const int code = AddLineToPath(words, state);
      if (code) {
        KeepGErrLine(start, len);
        return code;
      }
    }
    ++lineIndex;
    ++blockLines;
    pos += raw + (lf ? 1 : 0);
  }
  return GERR_NONE;
}
