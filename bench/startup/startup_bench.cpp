// Times how long KT20_KT30 and KT70Flash take from the start of their process
// to the first paint of their main window, beside a bare Qt main window with
// a menu bar, all under QT_QPA_PLATFORM=offscreen. Each is started as a child
// process with KT_EXIT_AT_FIRST_PAINT set, timed from the fork to the line it
// writes on a pipe at its first paint, in folders of its own for settings,
// COM ports and the current folder (so it starts as a first run does and
// leaves nothing of the user's touched). The starts are interleaved, one
// warm-up round first; the median of each is printed with its ratio to the
// bare window. The goal is KT20_KT30 within 1.5 times the bare window.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/FirstPaintExit.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBareWindowFlag = "--bare-window";
constexpr int kRounds = 9;
constexpr int kTimeoutMs = 60000;
constexpr double kGoalRatio = 1.5;
// The size of KT20_KT30's main window, so that both paint the same area.
constexpr int kWindowWidth = 1072;
constexpr int kWindowHeight = 600;

struct Program {
  const char* name;
  std::string path;
  std::vector<std::string> arguments;
  std::vector<double> runsMs;
};

// The bare window: a QMainWindow with the menu bar of KT20_KT30's six menus.
int RunBareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  for (const char* title : {"&File", "&Edit", "&Program", "&Options", "&Tools", "&Help"}) {
    window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  }
  window.resize(kWindowWidth, kWindowHeight);
  platform::ExitAtFirstPaintIfAsked(window);
  window.show();
  return QApplication::exec();
}

std::string OwnFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path().string();
}

// A fresh folder under the system's temporary folder.
std::string MakeFolder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string("startup_bench_") + name + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Reads from `fd` until a whole line has come, the pipe closes or the time
// is up; the line without its end.
std::optional<std::string> ReadLine(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (line.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) return std::nullopt;
    line.append(buffer, static_cast<size_t>(got));
  }
  return line.substr(0, line.find('\n'));
}

// One start of `program` in folders of its own: the milliseconds from the
// fork to its first-paint line, or nothing when it never came.
std::optional<double> TimeOneStart(const Program& program) {
  const std::string config = MakeFolder("config");
  const std::string ports = MakeFolder("ports");
  const std::string work = MakeFolder("work");
  int pipeFds[2];
  if (config.empty() || ports.empty() || work.empty() || ::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.path.c_str()));
  for (const std::string& argument : program.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv(platform::kFirstPaintVariable, "1", 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("KT_COMPORT_DIR", ports.c_str(), 1);
    if (::chdir(work.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  const std::optional<std::string> line = pid > 0 ? ReadLine(pipeFds[0]) : std::nullopt;
  const auto end = std::chrono::steady_clock::now();
  ::close(pipeFds[0]);
  if (pid > 0) {
    if (!line) ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  std::error_code error;
  for (const std::string& folder : {config, ports, work}) fs::remove_all(folder, error);
  if (!line || *line != platform::kFirstPaintLine) return std::nullopt;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kBareWindowFlag) return RunBareWindow(argc, argv);

  const std::string folder = OwnFolder();
  std::vector<Program> programs{{"bare QMainWindow", folder + "/startup_bench", {kBareWindowFlag}, {}},
                                {"KT20_KT30", folder + "/KT20_KT30", {}, {}},
                                {"KT70Flash", folder + "/KT70Flash", {}, {}}};
  for (int round = 0; round <= kRounds; ++round) {
    for (Program& program : programs) {
      const std::optional<double> ms = TimeOneStart(program);
      if (!ms) {
        std::fprintf(stderr, "%s did not report its first paint\n", program.name);
        return 1;
      }
      if (round > 0) program.runsMs.push_back(*ms);  // round 0 warms the caches
    }
  }

  std::printf("Process start to first paint under QT_QPA_PLATFORM=offscreen, median of %d starts:\n", kRounds);
  const double bare = Median(programs[0].runsMs);
  for (const Program& program : programs) {
    const double median = Median(program.runsMs);
    std::printf("  %-18s %8.1f ms  (slowest %8.1f ms)  %5.2fx the bare window\n", program.name, median,
                *std::max_element(program.runsMs.begin(), program.runsMs.end()), median / bare);
  }
  const double ratio = Median(programs[1].runsMs) / bare;
  std::printf("Goal: KT20_KT30 within %.1fx the bare window: %s (%.2fx)\n", kGoalRatio,
              ratio <= kGoalRatio ? "met" : "not met", ratio);
  return 0;
}
