#pragma once
// Code built for the processor's plain SSE instructions runs several times slower while another
// library (the window system's drawing, the maths library) has left the upper halves of the
// wide AVX registers in use: every instruction then waits on the merged register. A loop of
// many short floating-point steps that follows such a library clears them first.

// Marks the upper halves unused where the processor has them; nothing elsewhere.
void ClearUpperVectorState();
