/*
 * Checks that DesktopUrlFor keeps strings with a scheme as URLs, parsing a mailto address into the
 * path. Absolute and relative paths become file URLs, relative ones resolved against the current
 * folder, and OpenWithDesktop refuses an empty string.
 */
#include "platform/ui/DesktopOpener.h"

#include <gtest/gtest.h>
#include <QDir>

namespace platform {
namespace {

TEST(DesktopOpener, UrlsStayUrlsAndPathsBecomeFileUrls) {
  EXPECT_EQ(DesktopUrlFor("https://www.example.com/x?a=1"), QUrl("https://www.example.com/x?a=1"));
  const QUrl mail = DesktopUrlFor("mailto:support@example.com?subject=ZYL KT20,KT30 Programmer software support");
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_EQ(mail.path(), "support@example.com");
  EXPECT_EQ(DesktopUrlFor("/opt/kt/Manuals/Guide.pdf"), QUrl::fromLocalFile("/opt/kt/Manuals/Guide.pdf"));
  EXPECT_EQ(DesktopUrlFor("Manuals/Guide.pdf"),
            QUrl::fromLocalFile(QDir::current().absoluteFilePath("Manuals/Guide.pdf")));
  EXPECT_FALSE(OpenWithDesktop(""));
}

}  // namespace
}  // namespace platform
