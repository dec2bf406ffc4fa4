// The serial link's shared library exports its 28 functions by their plain names, and they
// work when called through it.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "link/serial/rs_channel.h"

namespace {

// The count is checked against 28 below, so a function added here needs that number changed too.
const char* const kExports[] = {
    "RsOk",          "InitRsChannel",   "ExInitRsChannel",  "DoneRsChannel", "ResetRsInterrupts",
    "RsSetDefaultCfg", "RsAssignCfg",   "RsSetLanguage",    "RsGetCpuName",  "RsIsGB",
    "RsIsKR",        "RsReset",         "RsSetState",       "RsGetErrType",  "RsPrintInfo",
    "SetProcessFileHandler", "TxByte",  "RxByte",           "TxPacket",      "RxPacket",
    "TxPacket_Duplex", "RxPacket_Duplex", "TxPacket_X",     "RxPacket_X",    "TxPacket_Safe",
    "RxPacket_Safe", "RxPacket_Fast",   "XmitData",
};

class TRsLibrary {
 public:
  // RTLD_NOW resolves every symbol at once, so an unresolved one shows as a null handle here and
  // not as a crash at the first call. RTLD_LOCAL keeps the library's names apart from the
  // program's own.
  TRsLibrary() : Handle(dlopen(VORBLEN_RS_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
  ~TRsLibrary() {
    if (Handle) dlclose(Handle);
  }
  template <typename F>
  F Get(const char* name) const {
    // Nothing checks that F fits the function found, which is why callers take the type from the
    // header with decltype.
    return reinterpret_cast<F>(dlsym(Handle, name));
  }
  void* Handle;
};

}  // namespace

TEST(RsExports, TheLibraryExportsEveryFunctionByName) {
  TRsLibrary lib;
  // The test must stop here on failure, because glibc takes a null handle to mean the program
  // itself and dlsym would search there.
  ASSERT_NE(lib.Handle, nullptr) << dlerror();
  EXPECT_EQ(std::size(kExports), 28u);
  for (const char* name : kExports) EXPECT_NE(lib.Get<void*>(name), nullptr) << name;
  EXPECT_EQ(lib.Get<void*>("RsCurrentCfg"), nullptr) << "the program's own helpers stay inside";
}

TEST(RsExports, FunctionsWorkThroughTheLibrary) {
  TRsLibrary lib;
  ASSERT_NE(lib.Handle, nullptr) << dlerror();
  auto setDefault = lib.Get<decltype(&RsSetDefaultCfg)>("RsSetDefaultCfg");
  auto assign = lib.Get<decltype(&RsAssignCfg)>("RsAssignCfg");
  auto errType = lib.Get<decltype(&RsGetErrType)>("RsGetErrType");
  auto xmit = lib.Get<decltype(&XmitData)>("XmitData");
  auto ok = lib.Get<decltype(&RsOk)>("RsOk");
  ASSERT_TRUE(setDefault && assign && errType && xmit && ok);

  char buf[64];
  // Two bits are set, 0x20 and 0x01, and their names are joined with a plus sign.
  EXPECT_STREQ(errType(0x21, buf, sizeof buf), "FRAME+BADCRC");
  TRsCfg cfg{};
  setDefault(&cfg, 196, 1);
  EXPECT_EQ(assign(&cfg), nullptr) << "the library keeps its own current record";
  // The program's copy of the layer still has no record although the library has just been given
  // one, so the two keep separate state.
  EXPECT_EQ(RsCurrentCfg(), nullptr);
  uint8_t byte = 0;
  EXPECT_EQ(xmit(1, &byte, 1), 0) << "no port is open";
  EXPECT_EQ(cfg.ErrWord, RS_INTERNAL);
  EXPECT_EQ(ok(&cfg), 0);
  // The record is a local variable, so the library has to let go of it before the test returns.
  assign(nullptr);
}
