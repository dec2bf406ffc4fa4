#pragma once
// Where the comment of a G-code line begins: at its first '%', '(', ':' or ';'. What follows is
// never read as words, so whatever looks at a line's words looks only before it.

// The index of the comment's first character; the length when the line has none.
inline int GCommentStart(const char* line, int length) {
  for (int i = 0; i < length; ++i) {
    const char c = line[i];
    if (c == '%' || c == '(' || c == ':' || c == ';') return i;
  }
  return length;
}
