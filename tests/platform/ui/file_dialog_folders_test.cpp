// Where file dialogs open, and the PDF file a print job offers.
#include "platform/ui/FileDialogFolders.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrintDialog>

#include "TempDir.h"
#include "platform/ui/QtDialogs.h"
#include "qt/WhenModal.h"

namespace platform {
namespace {

// The two filters stand for two kinds of file, so a folder chosen under one must leave the other's
// folder at home.
constexpr const char* kConfigs = "ZYL Config files (*.zyc)|*.zyc";
constexpr const char* kCsv = "CSV files (*.csv)|*.csv";

// Order of preference: a caller's folder that exists, else the folder of the last file chosen
// under that filter, else home; a path that does not exist counts as none.
TEST(FileDialogFolders, TheNamedFolderElseTheLastOfTheKindElseHome) {
  testing_support::TempDir home, work, other;
  FileDialogFolders folders(home.Path());
  EXPECT_EQ(folders.FolderFor(kConfigs, ""), home.Path()) << "nothing chosen yet";
  EXPECT_EQ(folders.FolderFor(kConfigs, other.Path()), other.Path());
  // other.File("missing") is never created, and nothing has been chosen yet, so home is returned.
  EXPECT_EQ(folders.FolderFor(kConfigs, other.File("missing")), home.Path()) << "a folder that is not there";

  // Only the folder of the full path is kept; fleet.zyc itself need not exist.
  folders.Chose(kConfigs, work.File("fleet.zyc"));
  EXPECT_EQ(folders.FolderFor(kConfigs, ""), work.Path());
  EXPECT_EQ(folders.FolderFor(kCsv, ""), home.Path()) << "each kind of file has its own folder";
  EXPECT_EQ(folders.FolderFor(kConfigs, other.Path()), other.Path()) << "the caller's folder wins";

  folders.Chose(kConfigs, "fleet.zyc");  // a bare name changes nothing
  EXPECT_EQ(folders.FolderFor(kConfigs, ""), work.Path());
}

// Worked examples: the title's folder and extension are dropped and .pdf added, so
// '/home/tech/configs/fleet.zyc', 'fleet.zyc' and 'fleet' all give fleet.pdf, while an empty title
// gives print.pdf.
TEST(FileDialogFolders, APdfIsNamedAfterTheJobInAWritableFolder) {
  testing_support::TempDir home, work;
  FileDialogFolders folders(home.Path());
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"/home/tech/configs/fleet.zyc", "fleet.pdf"},
      {"fleet.zyc", "fleet.pdf"},
      {"fleet", "fleet.pdf"},
      {"", "print.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(folders.PdfFileFor(c.title), home.File(c.name)) << c.title;
  // The folder of report.pdf is reused, but not its name: the job title still names the file.
  folders.ChosePdf(work.File("report.pdf"));
  EXPECT_EQ(folders.PdfFileFor("/home/tech/configs/fleet.zyc"), work.File("fleet.pdf"));
}

// The hook is set up before Print, which blocks in the modal dialog; it reads the dialog's
// "filename" field and rejects, so Print returns nullopt.
TEST(QtDialogs, ThePrintDialogOffersAPdfNamedAfterTheConfiguration) {
  testing_support::TempDir home;
  QtDialogs dialogs(home.Path());
  // Keeps this text if no field named "filename" is found, so the failure shows what was missing.
  QString offered = QStringLiteral("(no file field)");
  testing_support::WhenModalIsUp<QPrintDialog>([&](QPrintDialog& dialog) {
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) offered = file->text();
    dialog.reject();
  });
  EXPECT_EQ(dialogs.Print({"/home/tech/configs/fleet.zyc"}), std::nullopt);
  EXPECT_EQ(offered.toStdString(), home.File("fleet.pdf"));
}

}  // namespace
}  // namespace platform
