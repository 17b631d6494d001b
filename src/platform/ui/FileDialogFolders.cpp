/*
 * Picks the starting folder of a file dialog: an existing requested folder, else the last folder
 * remembered for that kind, else home. Chose records folders, and PdfFileFor builds a default PDF
 * path under the PDF kind.
 */
#include "platform/ui/FileDialogFolders.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  // The error_code overload turns an unreadable path into false rather than an exception.
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string FileDialogFolders::FolderFor(const std::string& kind, const std::string& requested) const {
  if (IsFolder(requested)) return requested;
  const auto last = last_.find(kind);
  if (last != last_.end() && IsFolder(last->second)) return last->second;
  return home_;
}

void FileDialogFolders::Chose(const std::string& kind, const std::string& chosenPath) {
  const std::string folder = std::filesystem::path(chosenPath).parent_path().string();
  if (!folder.empty()) last_[kind] = folder;
}

std::string FileDialogFolders::PdfFileFor(const std::string& title) const {
  std::string stem = std::filesystem::path(title).stem().string();
  if (stem.empty()) stem = "print";
  return (std::filesystem::path(FolderFor(kPdfKind, "")) / (stem + ".pdf")).string();
}

}  // namespace platform
