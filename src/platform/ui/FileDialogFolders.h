#pragma once
// Where a file dialog opens: the folder the caller names, else the folder
// last used for the same kind of file, else the user's home folder (never
// the folder the program happened to start in).

#include <map>
#include <string>

namespace platform {

class FileDialogFolders {
 public:
  explicit FileDialogFolders(std::string home) : home_(std::move(home)) {}

  // The folder to open for a kind of file (a dialog's filter names it);
  // `requested` wins when it names an existing folder.
  std::string FolderFor(const std::string& kind, const std::string& requested) const;
  // Remembers the folder of `chosenPath` for its kind.
  void Chose(const std::string& kind, const std::string& chosenPath);

  // The file a PDF print job offers: the job title's base name without its
  // extension ("print" for none) and ".pdf", in the folder of the last PDF
  // made, else the home folder.
  std::string PdfFileFor(const std::string& title) const;
  void ChosePdf(const std::string& path) { Chose(kPdfKind, path); }

 private:
  static constexpr const char* kPdfKind = "\x01pdf";  // no filter text looks like this
  std::string home_;
  std::map<std::string, std::string> last_;
};

}  // namespace platform
