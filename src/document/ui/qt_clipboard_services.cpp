#include "document/ui/qt_clipboard_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <atomic>
#include <cstring>
#include <utility>

#include "document/clipboard/clip_bmp.h"

namespace {

const QString kQtImage = QStringLiteral("application/x-qt-image");

// One count for every instance: a new services object never repeats a count an earlier one gave.
std::atomic<int64_t> gClipChanges{0};

// The program's own content: the items as they were put, and the picture of a BMP item made
// for whoever asks for an image.
class CClipMimeData final : public QMimeData {
 public:
  explicit CClipMimeData(std::vector<TClipItem> items) : Items(std::move(items)) {}

  QStringList formats() const override {
    QStringList list;
    for (const TClipItem& item : Items) list << QString::fromStdString(item.Mime);
    if (Find(CLIP_MIME_BMP)) list << kQtImage;
    return list;
  }
  bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

 protected:
  QVariant retrieveData(const QString& mime, QMetaType type) const override {
    if (mime == kQtImage) {
      const TClipItem* bmp = Find(CLIP_MIME_BMP);
      if (!bmp) return {};
      return QImage::fromData(bmp->Bytes.data(), static_cast<int>(bmp->Bytes.size()), "BMP");
    }
    const TClipItem* item = Find(mime.toStdString());
    if (!item) return QMimeData::retrieveData(mime, type);
    // The bytes stay with this object; the caller copies what it keeps.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(item->Bytes.data()),
                                   static_cast<qsizetype>(item->Bytes.size()));
  }

 private:
  const TClipItem* Find(const std::string& mime) const {
    for (const TClipItem& item : Items)
      if (item.Mime == mime) return &item;
    return nullptr;
  }
  std::vector<TClipItem> Items;
};

const QMimeData* Current() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->mimeData() : nullptr;
}

// The grey level of each palette entry when all are grey; empty otherwise.
std::vector<uint8_t> GreyLevels(const QImage& image) {
  std::vector<uint8_t> levels;
  for (QRgb c : image.colorTable()) {
    if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return {};
    levels.push_back(static_cast<uint8_t>(qRed(c)));
  }
  return levels;
}

}  // namespace

CQtClipboardServices::CQtClipboardServices() {
  ++gClipChanges;
  // Qt signals the program's own changes as it makes them, and another program's as the display
  // server reports them.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    Changed = QObject::connect(clipboard, &QClipboard::dataChanged, [] { ++gClipChanges; });
}

CQtClipboardServices::~CQtClipboardServices() { QObject::disconnect(Changed); }

int64_t CQtClipboardServices::ChangeCount() {
  // Without a clipboard to follow every question is asked afresh.
  return Changed ? gClipChanges.load() : -1;
}

bool CQtClipboardServices::Empty() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->clear();
  ++gClipChanges;
  return true;
}

bool CQtClipboardServices::Put(std::vector<TClipItem> items) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setMimeData(new CClipMimeData(std::move(items)));
  ++gClipChanges;
  return true;
}

bool CQtClipboardServices::HasFormat(const std::string& mime) {
  const QMimeData* data = Current();
  return data && data->hasFormat(QString::fromStdString(mime));
}

bool CQtClipboardServices::Get(const std::string& mime, std::vector<uint8_t>& bytes) {
  const QMimeData* data = Current();
  const QString type = QString::fromStdString(mime);
  if (!data || !data->hasFormat(type)) return false;
  const QByteArray raw = data->data(type);
  ReserveClipBytes(bytes, static_cast<size_t>(raw.size()));
  bytes.assign(reinterpret_cast<const uint8_t*>(raw.constData()),
               reinterpret_cast<const uint8_t*>(raw.constData()) + raw.size());
  return true;
}

bool CQtClipboardServices::HasPicture() {
  const QMimeData* data = Current();
  return data && (data->hasImage() || data->hasFormat(QString::fromLatin1(CLIP_MIME_BMP)));
}

TClipPicture CQtClipboardServices::GetPicture(std::vector<uint8_t>& bmpFile) {
  const QMimeData* data = Current();
  if (!data || !data->hasImage()) return CLIP_PICTURE_NONE;
  const QImage image = qvariant_cast<QImage>(data->imageData());
  if (image.isNull()) return CLIP_PICTURE_NONE;
  std::vector<uint8_t> levels;
  if (image.format() == QImage::Format_Indexed8) {
    levels = GreyLevels(image);
    if (levels.empty()) return CLIP_PICTURE_OTHER;
  } else if (image.format() != QImage::Format_Grayscale8) {
    return CLIP_PICTURE_OTHER;
  }
  TClipBmp bmp;
  if (!MakeClipBmp(bmp, image.width(), image.height(), 0)) return CLIP_PICTURE_OTHER;
  SetClipBmpResolution(bmp, image.dotsPerMeterX(), image.dotsPerMeterY());
  for (int y = 0; y < image.height(); ++y) {
    const uchar* src = image.constScanLine(y);
    uint8_t* row = bmp.Row(image.height() - 1 - y);
    if (levels.empty()) {
      std::memcpy(row, src, static_cast<size_t>(image.width()));
    } else {
      for (int x = 0; x < image.width(); ++x)
        row[x] = src[x] < levels.size() ? levels[src[x]] : 0;
    }
  }
  bmpFile = std::move(bmp.Bytes);
  return CLIP_PICTURE_GREY;
}
