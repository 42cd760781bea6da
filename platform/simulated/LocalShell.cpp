#include "platform/simulated/LocalShell.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <unicode/unistr.h>

extern char** environ;

namespace sulip::platform {

namespace {

std::string utf8(std::u16string_view text) {
  std::string bytes;
  icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(bytes);
  return bytes;
}

std::u16string utf16(const std::string& bytes) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(bytes);
  return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

// Starts `argv[0]` in a session of its own, its standard streams on
// /dev/null, and reaps it through an intermediate child, so that it
// outlives this process and leaves no zombie.
bool spawnDetached(std::vector<std::string> argv) {
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  const pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    setsid();
    // An ignored signal stays ignored in the program started: those Sulip
    // ignores for itself (the file-size limit's, and a closed pipe's in the
    // run without a screen) end it as by default.
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    _exit(failed == 0 ? 0 : 1);
  }
  int status = 0;
  if (waitpid(middle, &status, 0) != middle) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool LocalShell::execute(std::u16string_view verb, std::u16string_view file) {
  if (verb != u"open") return false;
  return spawnDetached({"xdg-open", utf8(file)});
}

bool LocalShell::startProcess(const std::filesystem::path& program, const std::vector<std::u16string>& arguments) {
  std::vector<std::string> argv{program.string()};
  for (const std::u16string& argument : arguments) argv.push_back(utf8(argument));
  return spawnDetached(std::move(argv));
}

std::vector<std::u16string> LocalShell::commandLine() const {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::u16string> arguments;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t end = all.find('\0', start);
    arguments.push_back(utf16(all.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return arguments;
}

std::filesystem::path LocalShell::executablePath() const {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

void LocalShell::trimWorkingSet() { malloc_trim(0); }

}  // namespace sulip::platform
