#pragma once
// The folder watch of the window (common/files/file_presence.h): the system's change notices for
// the followed folders, through Qt's file system watcher. Installed for its lifetime.

#include <QFileSystemWatcher>
#include <QObject>
#include <set>
#include <string>

#include "common/files/file_presence.h"

class CQtFolderWatch final : public QObject, public IFolderWatch {
  Q_OBJECT
 public:
  explicit CQtFolderWatch(QObject* parent = nullptr);
  ~CQtFolderWatch() override;

  bool Follow(const std::string& folder) override;
  int64_t ChangeCount() override { return Changes; }

 private:
  QFileSystemWatcher Watcher;
  std::set<std::string> Followed;
  IFolderWatch* Before = nullptr;
  int64_t Changes = 0;
};
