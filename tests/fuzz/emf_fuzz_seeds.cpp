// Writes the seed files of the metafile reader's fuzz target into the folder given: a drawing
// with every record kind the reader takes, in 32-bit and 16-bit points, and a bitmap alone.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "document/clipboard/metafile/emf_format.h"
#include "support/emf_writer.h"

namespace {

// Replaces whatever the file held, since "wb" truncates it. The folder must already exist, because
// fopen makes none.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close stands first so that it runs even after a short write. Buffered bytes may reach the
  // disk only here, so a failed close also counts as a failed write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means a wrong argument count, 1 a seed that could not be written.
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  // The Bezier record carries three points, two controls and an end, and starts from the current
  // point: here the curve runs from (10,10), where the polyline stopped, to (0,10).
  const std::vector<uint8_t> drawing =
      TEmfWriter()
          .Description(u"seed")
          .MapMode(2)
          .Pen(0x0000FF)
          .Rectangle(0, 0, 100, 50)
          .Ellipse(10, 10, 40, 30)
          .Brush(0x00FF00)
          .BeginPath()
          .MoveTo(0, 0)
          .Poly(EMR_POLYLINETO, {{10, 0}, {10, 10}})
          .Poly(EMR_POLYBEZIERTO, {{8, 12}, {2, 12}, {0, 10}})
          .Poly(EMR_POLYGON, {{20, 20}, {30, 20}, {30, 30}})
          .CloseFigure()
          .EndPath()
          .ExtPen(0xFF0000)
          .PolyPoly(EMR_POLYPOLYGON, {{{0, 0}, {5, 0}, {5, 5}}, {{7, 7}, {8, 9}}})
          .PolyDraw(true, {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
                    {EMF_PT_MOVETO, EMF_PT_LINETO, EMF_PT_BEZIERTO, EMF_PT_BEZIERTO})
          .MoveTo(0, 0)
          .LineTo(9, 9)
          .Bytes();
  // PolyDraw pairs each point with one type; the close flag is OR-ed onto the last line's type.
  const std::vector<uint8_t> narrow =
      TEmfWriter()
          .MapMode(1)
          .Pen(0x00FFFF)
          .BeginPath()
          .MoveTo(0, 0)
          .Poly(EMR_POLYLINETO16, {{10, 0}, {10, 10}})
          .Poly(EMR_POLYBEZIERTO16, {{8, 12}, {2, 12}, {0, 10}})
          .EndPath()
          .PolyPoly(EMR_POLYPOLYLINE16, {{{0, 0}, {5, 0}, {5, 5}}})
          .PolyDraw(false, {{1, 1}, {2, 2}, {3, 3}},
                    {EMF_PT_MOVETO, EMF_PT_LINETO, EMF_PT_LINETO | EMF_PT_CLOSEFIGURE})
          .Bytes();
  // The first failed write skips the rest, and seeds already written stay in the folder.
  return Write(folder + "/drawing.emf", drawing) && Write(folder + "/narrow.emf", narrow) &&
                 Write(folder + "/bitmap.emf", TEmfWriter().Bitmap().Bytes())
             ? 0
             : 1;
}
