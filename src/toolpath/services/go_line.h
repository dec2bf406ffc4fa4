#pragma once
// "Go to line": the line number the operator typed (1-based) checked against the program.

// The line's index, or -1 after message 838 when the number is not one of the program's lines.
int CheckGoLineNumber(int number, int lineCount);
