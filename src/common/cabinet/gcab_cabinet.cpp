#include "common/cabinet/gcab_cabinet.h"

#include <libgcab.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "common/files/file_replace.h"

namespace {

// The format's fixed records: cabinet header, folder entry, file entry, data block header.
constexpr uint64_t kHeaderBytes = 36;
constexpr uint64_t kFolderBytes = 8;
constexpr uint64_t kFileEntryBytes = 16;
constexpr uint64_t kBlockBytes = 32768;
// A data block's header, its "CK" mark and what deflate adds to a block it cannot shrink, with
// room to spare.
constexpr uint64_t kBlockOverhead = 64;

template <typename T>
struct TGUnref {
  void operator()(T* p) const { g_object_unref(p); }
};
template <typename T>
using TGPtr = std::unique_ptr<T, TGUnref<T>>;

struct TErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using TGErrorPtr = std::unique_ptr<GError, TErrorFree>;

bool Fail(TCabError& err, int oper, GError* raw) {
  const TGErrorPtr e(raw);
  err.Oper = oper;
  err.Type = e ? e->code : 0;
  return false;
}

// A file entry of the cabinet over the member's bytes, which outlive the cabinet.
TGPtr<GCabFile> MakeFile(const TCabMember& m) {
  GBytes* bytes = g_bytes_new_static(m.Bytes.data(), m.Bytes.size());
  TGPtr<GCabFile> file(gcab_file_new_with_bytes(m.Name.c_str(), bytes));
  g_bytes_unref(bytes);
  if (GDateTime* time = g_date_time_new_from_unix_local(m.MTime)) {
    gcab_file_set_date_time(file.get(), time);
    g_date_time_unref(time);
  }
  gcab_file_set_attributes(file.get(), 0);
  return file;
}

}  // namespace

uint64_t CabMemberSizeBound(const std::string& name, uint64_t size) {
  const uint64_t blocks = size / kBlockBytes + 1;
  return kFileEntryBytes + name.size() + 1 + size + blocks * kBlockOverhead;
}

uint64_t CabHeaderSizeBound() { return kHeaderBytes + kFolderBytes; }

bool WriteCabinet(const std::string& path, const std::vector<TCabMember>& members, TCabError& err) {
  err = {};
  const TGPtr<GCabCabinet> cabinet(gcab_cabinet_new());
  const TGPtr<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
  GError* e = nullptr;
  for (const TCabMember& m : members) {
    if (m.Bytes.size() > CAB_MAX_MEMBER_BYTES) {
      err = {CAB_ERR_FORMAT_LIMIT, EFBIG};
      return false;
    }
    const TGPtr<GCabFile> file = MakeFile(m);
    if (!gcab_folder_add_file(folder.get(), file.get(), FALSE, nullptr, &e))
      return Fail(err, CAB_ERR_CAB_FILE, e);
  }
  if (!gcab_cabinet_add_folder(cabinet.get(), folder.get(), &e)) return Fail(err, CAB_ERR_CAB_FILE, e);

  // The library seeks back to finish its headers, so the cabinet is built in memory and then
  // written out whole.
  const TGPtr<GOutputStream> out(g_memory_output_stream_new_resizable());
  if (!gcab_cabinet_write_simple(cabinet.get(), out.get(), nullptr, nullptr, nullptr, &e) ||
      !g_output_stream_close(out.get(), nullptr, &e))
    return Fail(err, CAB_ERR_CAB_FILE, e);
  auto* memory = G_MEMORY_OUTPUT_STREAM(out.get());
  const auto* data = static_cast<const char*>(g_memory_output_stream_get_data(memory));
  const size_t size = g_memory_output_stream_get_data_size(memory);
  int writeErrno = 0;
  const bool written = ReplaceFile(
      path,
      [&](int fd) {
        for (size_t done = 0; done < size;) {
          const ssize_t n = write(fd, data + done, size - done);
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) {
            writeErrno = n < 0 ? errno : EIO;
            return false;
          }
          done += static_cast<size_t>(n);
        }
        return true;
      },
      false);
  if (written) return true;
  err = {CAB_ERR_CAB_FILE, writeErrno != 0 ? writeErrno : errno, path};
  return false;
}
