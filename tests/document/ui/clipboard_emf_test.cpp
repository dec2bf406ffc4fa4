// The metafile of the clipboard: "image/x-emf" before "image/emf", nothing without either.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <vector>

#include "document/clipboard/metafile/emf_reader.h"
#include "document/clipboard/metafile/emf_walk.h"
#include "document/layers/layer_table.h"
#include "document/ui/clipboard_emf.h"
#include "support/emf_writer.h"

namespace {

// The size is passed along with the pointer, so zero bytes inside the metafile do not end the
// copy. QByteArray copies the bytes, which lets callers pass a temporary vector.
QByteArray Bytes(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

TEST(ClipboardEmf, TheXEmfTypeComesFirstThenEmf) {
  const std::vector<uint8_t> a = TEmfWriter().Rectangle(0, 0, 1, 1).Bytes();
  const std::vector<uint8_t> b = TEmfWriter().Ellipse(0, 0, 1, 1).Bytes();
  QMimeData both;
  both.setData("image/emf", Bytes(b));
  // The preferred type is stored last and the two pictures differ, so getting a back shows that
  // the type name decides and not the order of storing.
  both.setData("image/x-emf", Bytes(a));
  EXPECT_EQ(a, ReadClipboardEmf(&both));
  QMimeData one;
  one.setData("image/emf", Bytes(b));
  EXPECT_EQ(b, ReadClipboardEmf(&one));
  QMimeData none;
  none.setText("drawing");
  EXPECT_TRUE(ReadClipboardEmf(&none).empty());
  EXPECT_TRUE(ReadClipboardEmf(nullptr).empty());
}

TEST(ClipboardEmf, AMetafileOnTheClipboardReadsBack) {
  auto* data = new QMimeData;
  data->setData("image/x-emf", Bytes(TEmfWriter().MapMode(2).Rectangle(0, 0, 100, 50).Bytes()));
  // The clipboard takes ownership of data, so the test never deletes it.
  QGuiApplication::clipboard()->setMimeData(data);
  ResetLayers();
  TEmfReader reader;
  // The bytes go the whole way: written, put on the clipboard, picked by type and parsed. The
  // single rectangle has to arrive as one entity.
  EXPECT_EQ(0, ReadEnhMetafile(ReadClipboardEmf(QGuiApplication::clipboard()->mimeData()),
                               reader));
  EXPECT_EQ(1u, reader.Entities.size());
  QGuiApplication::clipboard()->clear();
  ResetLayers();
}

}  // namespace
