// The tree's layering, checked from the sources and from the libraries the
// build declared: every folder is a library, only ui/ folders and programs
// use Qt, and a file includes only headers of its own folder or of folders
// its library depends on. The declared dependencies cannot form a cycle (a
// library can only name libraries declared before it), so includes that
// follow them point downward.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Whether this build configured the ui/ folders (they need Qt).
constexpr bool kUiBuilt = KT_UI_LIBRARIES;

struct Library {
  std::string name;
  bool qtFree = true;
  std::set<std::string> closure;  // every library it depends on, directly or not
};

// library_links.txt: "<name> <folder> <TRUE|FALSE>: <dep> <dep> ..."
std::map<std::string, Library> ReadLibrariesByFolder() {
  std::map<std::string, Library> byFolder;
  std::ifstream in(KT_LIBRARY_LINKS);
  std::string line;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream head(line.substr(0, colon));
    std::istringstream deps(line.substr(colon + 1));
    Library lib;
    std::string folder, qtFree, dep;
    head >> lib.name >> folder >> qtFree;
    lib.qtFree = qtFree == "TRUE";
    while (deps >> dep) lib.closure.insert(dep);
    byFolder[folder] = lib;
  }
  return byFolder;
}

bool IsUiFolder(const std::string& folder) {
  return folder == "ui" || folder.ends_with("/ui") || folder.starts_with("programs");
}

struct SourceFile {
  std::string folder;  // relative to src/
  std::string path;
  std::vector<std::string> includes;  // "<...>" keeps its brackets, "..." is bare
};

std::vector<SourceFile> ReadSources() {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<SourceFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(KT_SOURCE_DIR)) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    SourceFile file;
    file.path = fs::relative(entry.path(), KT_SOURCE_DIR).generic_string();
    file.folder = fs::relative(entry.path().parent_path(), KT_SOURCE_DIR).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, kInclude)) continue;
      file.includes.push_back(m[1] == "<" ? '<' + m[2].str() + '>' : m[2].str());
    }
    files.push_back(std::move(file));
  }
  return files;
}

// Every folder under src/ that holds sources, the programs' aside.
std::set<std::string> SourceFolders() {
  std::set<std::string> folders;
  for (const auto& file : ReadSources()) {
    if (!file.folder.starts_with("programs")) folders.insert(file.folder);
  }
  return folders;
}

TEST(Layering, TheBuildDeclaredEveryLibrary) {
  auto libraries = ReadLibrariesByFolder();
  // Named here as well as found on disk, so that a library whose folder is
  // lost together with its build file fails too.
  for (const char* folder :
       {"platform", "image", "formats", "msm", "link", "morflash", "flashupdate", "emulators", "editors/common",
        "editors/channels", "editors/contacts", "editors/settings", "editors/userinterface", "service", "shell"}) {
    EXPECT_TRUE(libraries.contains(folder)) << folder;
  }
  for (const char* folder :
       {"platform/ui", "link/ui", "editors/common/ui", "editors/channels/ui", "editors/contacts/ui",
        "editors/settings/ui", "editors/userinterface/ui", "service/ui", "flashupdate/ui", "shell/ui"}) {
    EXPECT_EQ(libraries.contains(folder), kUiBuilt) << folder;
  }
  // A new folder needs no entry above: every folder that holds sources is a
  // library of its own.
  const std::set<std::string> folders = SourceFolders();
  ASSERT_TRUE(folders.contains("platform")) << "no sources found under " << KT_SOURCE_DIR;
  for (const auto& folder : folders) {
    if (IsUiFolder(folder) && !kUiBuilt) continue;
    EXPECT_TRUE(libraries.contains(folder)) << "src/" << folder << " holds sources but builds no library";
  }
}

TEST(Layering, LibrariesWithoutQtNeitherLinkNorIncludeIt) {
  auto libraries = ReadLibrariesByFolder();
  for (const auto& [folder, lib] : libraries) {
    EXPECT_EQ(lib.qtFree, !IsUiFolder(folder)) << lib.name << " in " << folder;
    if (!lib.qtFree) continue;
    for (const auto& dep : lib.closure) {
      EXPECT_FALSE(dep.starts_with("Qt")) << lib.name << " links " << dep;
      EXPECT_FALSE(dep.ends_with("_ui")) << lib.name << " links " << dep;
    }
  }
  for (const auto& file : ReadSources()) {
    if (IsUiFolder(file.folder)) continue;
    for (const auto& inc : file.includes) {
      EXPECT_FALSE(inc.starts_with("<Q")) << file.path << " includes " << inc;
      EXPECT_EQ(inc.find("/ui/"), std::string::npos) << file.path << " includes " << inc;
    }
  }
}

TEST(Layering, IncludesFollowTheDeclaredDependencies) {
  auto libraries = ReadLibrariesByFolder();
  for (const auto& file : ReadSources()) {
    if (file.folder.starts_with("programs")) continue;  // a program may use any library it links
    auto own = libraries.find(file.folder);
    if (own == libraries.end() && IsUiFolder(file.folder) && !kUiBuilt) continue;  // a build without Qt leaves ui/ out
    ASSERT_NE(own, libraries.end()) << file.path << " lies in a folder that builds no library";
    for (const auto& inc : file.includes) {
      if (inc.starts_with("<")) continue;
      auto slash = inc.rfind('/');
      if (slash == std::string::npos) continue;
      std::string target = inc.substr(0, slash);
      if (target == file.folder) continue;
      auto other = libraries.find(target);
      ASSERT_NE(other, libraries.end()) << file.path << " includes " << inc << " from outside the libraries";
      EXPECT_TRUE(own->second.closure.contains(other->second.name))
          << file.path << " includes " << inc << " but " << own->second.name << " does not depend on "
          << other->second.name;
    }
  }
}

}  // namespace
