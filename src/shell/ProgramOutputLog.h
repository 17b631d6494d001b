#pragma once
// What a window shows of a program's output while the program runs: the
// lines it has ended and the line it is still printing, which may grow for
// minutes (a flasher prints a dot per block). A text the user knows by
// another name, such as the path of a private copy of their file, shows by
// that name.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ShownName {
  std::string text;     // as the program prints it
  std::string shownAs;  // as the user knows it
};

// `text` with every occurrence of each name's text replaced by how it shows.
std::string WithShownNames(std::string text, const std::vector<ShownName>& names);

class ProgramOutputLog {
 public:
  explicit ProgramOutputLog(std::vector<ShownName> names = {});

  // Output bytes as they come, cut anywhere.
  void Take(std::string_view bytes);
  // The program has ended: a last line it did not end counts as a line.
  void End();

  // The ended lines, as shown (without their line ends).
  const std::vector<std::string>& Lines() const { return lines_; }
  // The line being printed, as shown; empty when the output ends a line.
  std::string LastLine() const;

 private:
  std::vector<ShownName> names_;
  std::vector<std::string> lines_;
  std::string partial_;  // as printed: a name may still be cut in it
};

}  // namespace shell
