// What the command rules read of the clipboard: asked afresh on every pass from services that
// cannot tell the clipboard's changes, and kept until the next change from services that can;
// the program's own copy counts as its own while the clipboard offers its token.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/clipboard/clip_state.h"
#include "document/clipboard/clipboard_services.h"
#include "support/installed_seam.h"

namespace {

// A clipboard of one offered MIME type that counts the questions it answers; Count < 0 when
// it cannot tell its changes.
class TOfferClipboard final : public IClipboardServices {
 public:
  bool Empty() override { Offered.clear(); return true; }
  bool Put(std::vector<TClipItem> items) override {
    Offered = items.empty() ? std::string() : items[0].Mime;
    Bytes = items.empty() ? std::vector<uint8_t>() : items[0].Bytes;
    return true;
  }
  bool HasFormat(const std::string& mime) override {
    ++Questions;
    return mime == Offered;
  }
  bool Get(const std::string& mime, std::vector<uint8_t>& bytes) override {
    ++Questions;
    if (mime != Offered) return false;
    bytes = Bytes;
    return true;
  }
  bool HasPicture() override {
    ++Questions;
    return Offered == CLIP_MIME_BMP;
  }
  TClipPicture GetPicture(std::vector<uint8_t>&) override { return CLIP_PICTURE_NONE; }
  int64_t ChangeCount() override { return Count; }

  std::string Offered;
  std::vector<uint8_t> Bytes;
  int64_t Count = -1;
  int Questions = 0;

 private:
  TInstalledSeam<IClipboardServices> Installed{gClipboardServices, this};
};

class ClipOffer : public ::testing::Test {
 protected:
  void SetUp() override { ResetClipState(); }
  void TearDown() override { ResetClipState(); }
};

void OwnVectorCopy(TOfferClipboard& clip) {
  gClipState.VecPath = std::make_shared<TVecPath>();
  gClipState.Token = NewClipToken();
  clip.Put({{CLIP_MIME_TOKEN, std::vector<uint8_t>(gClipState.Token.begin(), gClipState.Token.end())}});
}

}  // namespace

TEST_F(ClipOffer, ServicesThatCannotTellChangesAreAskedEveryTime) {
  TOfferClipboard clip;
  EXPECT_FALSE(GetClipOffer().Picture);
  clip.Offered = CLIP_MIME_BMP;
  EXPECT_TRUE(GetClipOffer().Picture);
  clip.Offered = CLIP_MIME_EMF;
  EXPECT_TRUE(GetClipOffer().Picture);
  clip.Offered = "text/plain";
  EXPECT_FALSE(GetClipOffer().Picture);
}

TEST_F(ClipOffer, WhatWasReadIsKeptUntilTheClipboardChanges) {
  TOfferClipboard clip;
  clip.Count = 7;
  EXPECT_FALSE(GetClipOffer().Picture);
  const int asked = clip.Questions;
  clip.Offered = CLIP_MIME_BMP;
  EXPECT_FALSE(GetClipOffer().Picture);
  EXPECT_EQ(clip.Questions, asked);
  clip.Count = 8;
  EXPECT_TRUE(GetClipOffer().Picture);
}

TEST_F(ClipOffer, TheOwnCopyFollowsItsTokenAndItsPath) {
  TOfferClipboard clip;
  clip.Count = 1;
  OwnVectorCopy(clip);
  clip.Count = 2;
  EXPECT_TRUE(GetClipOffer().OwnData);
  // The path goes without a change of the clipboard.
  gClipState.VecPath.reset();
  EXPECT_FALSE(GetClipOffer().OwnData);
  OwnVectorCopy(clip);
  clip.Count = 3;
  EXPECT_TRUE(GetClipOffer().OwnData);
  clip.Put({{"text/plain", {'a'}}});
  clip.Count = 4;
  EXPECT_FALSE(GetClipOffer().OwnData);
}

TEST_F(ClipOffer, AnotherServicesObjectIsAskedAfresh) {
  auto first = std::make_unique<TOfferClipboard>();
  first->Count = 5;
  EXPECT_FALSE(GetClipOffer().Picture);
  TOfferClipboard second;
  second.Count = 5;
  second.Offered = CLIP_MIME_BMP;
  EXPECT_TRUE(GetClipOffer().Picture);
}
