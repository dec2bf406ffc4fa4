/*
 * Routes the program's dialogs and status output to one replaceable services object, held in an
 * atomic pointer that starts at a quiet default. Constructors, destructors and SetUiServices share
 * a lock and a set of ended objects, so a late reinstall of a destroyed object ends at the default
 * instead.
 */
#include "common/frame/ui_services.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <set>

#include "common/files/path_names.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

int DefaultMessageBoxAnswer(unsigned flags) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},             // MB_OK
      {IDOK, IDCANCEL, IDCANCEL},     // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},   // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},        // MB_YESNOCANCEL
      {IDYES, IDNO, IDNO},            // MB_YESNO
      {IDRETRY, IDCANCEL, IDCANCEL},  // MB_RETRYCANCEL
  };
  unsigned type = flags & MB_TYPEMASK;
  if (type > MB_RETRYCANCEL) type = MB_OK;
  // The default button sits in bits 8 to 11: MB_YESNO | MB_DEFBUTTON2 is 0x104, so type 4 and def
  // 1 pick IDNO.
  unsigned def = (flags & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return kButtons[type][def];
}

bool IsRefusedFileName(const TFileDialogRequest& req, const std::string& path) {
  if (req.RefuseName.empty()) return false;
  const std::string name = RemoveFileExt(GetFileNameExt(path));
  // The four-iterator form also compares lengths, so a mere prefix does not match. The unsigned
  // char parameters keep std::tolower from getting a negative value, which it does not allow.
  return std::equal(name.begin(), name.end(), req.RefuseName.begin(), req.RefuseName.end(),
                    [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

int IUiServices::SwitchableWarning(const std::string& text, int*) {
  return MessageBox(text, LoadStr(STR_CAPTION_WARNING), MB_YESNO | MB_ICONWARNING);
}

int IUiServices::ChangeOptionsWarning(const TChangeOptionsWarning& warning) {
  return MessageBox(warning.Text, warning.Caption, MB_YESNO | MB_ICONWARNING);
}

namespace {

class TQuietUi final : public IUiServices {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned flags) override {
    return DefaultMessageBoxAnswer(flags);
  }
  bool FileDialog(TFileDialogRequest&) override { return false; }
  void SetStatusText(const std::string&) override {}
  void SetProgress(int) override {}
  bool PollEscape() override { return false; }
};

// The services objects that have ended; kept for the program's life, as the quiet default ends
// among the last statics.
std::mutex& GoneLock() {
  // Allocated and never deleted, so that destructors of statics can still lock it at program end.
  static auto* lock = new std::mutex;
  return *lock;
}
std::set<const IUiServices*>& Gone() {
  static auto* gone = new std::set<const IUiServices*>;
  return *gone;
}

// Must stand before gUi: statics of one file are destroyed in reverse order, so this object
// outlives the pointer to it.
TQuietUi gQuietUi;
std::atomic<IUiServices*> gUi{&gQuietUi};

}  // namespace

IUiServices::IUiServices() {
  std::lock_guard lock(GoneLock());
  // A new object may get the address of one that has ended; without this it could not be
  // installed.
  Gone().erase(this);
}

IUiServices::~IUiServices() {
  std::lock_guard lock(GoneLock());
  Gone().insert(this);
  IUiServices* self = this;
  // Falls back only if this object is the installed one. The exchange overwrites its first
  // argument on failure, hence the local copy.
  gUi.compare_exchange_strong(self, &gQuietUi);
}

IUiServices& Ui() { return *gUi.load(); }

void SetUiServices(IUiServices* ui) {
  std::lock_guard lock(GoneLock());
  // Checked and stored under one lock, so a destructor cannot run its part in between.
  if (ui && Gone().count(ui)) ui = nullptr;
  gUi.store(ui ? ui : &gQuietUi);
}
