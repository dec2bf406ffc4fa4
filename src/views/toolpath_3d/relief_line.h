#pragma once
// The relief line of the current command: the deep-dive check's pass that holds it, drawn white
// over the path with its dives in their colours, its part before the current command fainter.

class IPathSource;
class IScenePainter;

// The pass holding command cur as one strip through the start points of its moves; false when
// the check has no dive list or pass index, no pass holds the command, or the path shows the
// spindle's recorded load. zMinMm: the pass's lowest Z.
bool PaintReliefLine(IScenePainter& painter, IPathSource& source, int cur, double& zMinMm);
