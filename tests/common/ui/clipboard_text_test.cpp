/*
 * Another text is put on the clipboard first, so that success requires it to be replaced.
 */
#include "common/ui/clipboard_text.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

TEST(CopyTextToClipboard, ReplacesTheClipboardText) {
  QGuiApplication::clipboard()->setText("before");
  EXPECT_TRUE(CopyTextToClipboard("254.0"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "254.0");
}
