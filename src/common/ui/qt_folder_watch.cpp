#include "common/ui/qt_folder_watch.h"

#include <QString>

CQtFolderWatch::CQtFolderWatch(QObject* parent) : QObject(parent), Before(gFolderWatch) {
  // A folder that is deleted or moved away drops out of the watcher: it is followed anew at
  // the next question.
  connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
    ++Changes;
    if (!Watcher.directories().contains(folder)) Followed.erase(folder.toStdString());
  });
  gFolderWatch = this;
}

CQtFolderWatch::~CQtFolderWatch() {
  gFolderWatch = Before;
  ForgetKeptFiles();
}

bool CQtFolderWatch::Follow(const std::string& folder) {
  if (Followed.count(folder)) return true;
  if (!Watcher.addPath(QString::fromStdString(folder))) return false;
  Followed.insert(folder);
  // Whatever was kept for the folder before it was followed may be stale.
  ++Changes;
  return true;
}
