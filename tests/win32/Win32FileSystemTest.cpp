#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/SaveWhole.h"
#include "platform/win32/Win32Desktop.h"

namespace sulip::platform::win32 {
namespace {

namespace fs = std::filesystem;

// A fresh folder with a Bangla name in the temporary folder.
class Win32FileSystemTest : public ::testing::Test {
 protected:
  Win32FileSystem files;
  fs::path folder;

  void SetUp() override {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    folder = fs::path(std::wstring(buffer, length)) /
             (L"\u09B8\u09C1\u09B2\u09BF\u09AA-" + std::to_wstring(GetCurrentProcessId()));
    ASSERT_TRUE(files.createDirectories(folder / L"\u0995" / L"\u0996"));
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(folder, error);
  }
};

TEST_F(Win32FileSystemTest, DurableWriteReplaceAndLimitedRead) {
  const fs::path target = folder / L"\u09B6\u09AC\u09CD\u09A6.txt";
  const fs::path aside = folder / L"\u09B6\u09AC\u09CD\u09A6.txt.new";
  ASSERT_TRUE(files.writeNewFile(target, "first"));
  EXPECT_FALSE(files.writeNewFile(target, "second")) << "an existing file is never written over";

  std::string bytes;
  EXPECT_EQ(files.readFile(target, 5, bytes), FileRead::Read);
  EXPECT_EQ(bytes, "first");
  EXPECT_EQ(files.readFile(target, 4, bytes), FileRead::TooLarge);
  EXPECT_EQ(bytes, "");

  ASSERT_TRUE(files.writeNewFile(aside, std::string(10000, 'x')));
  ASSERT_EQ(files.replaceFile(aside, target), ReplaceResult::Replaced);
  EXPECT_FALSE(files.fileExists(aside));
  EXPECT_EQ(files.replaceFile(aside, target), ReplaceResult::Failed) << "no source";
  EXPECT_EQ(files.readFile(target, 1 << 20, bytes), FileRead::Read);
  EXPECT_EQ(bytes.size(), 10000u);

  ASSERT_TRUE(files.writeNewFile(aside, ""));
  EXPECT_EQ(files.readFile(aside, 0, bytes), FileRead::Read);
}

// The first bytes of a file and its size, whatever its size; never a
// folder.
TEST_F(Win32FileSystemTest, ReadStartTakesOnlyTheFirstBytesOfAFile) {
  const fs::path file = folder / L"\u09B6\u09AC\u09CD\u09A6.trie";
  ASSERT_TRUE(files.writeNewFile(file, "12345"));
  const fs::path empty = folder / L"empty";
  ASSERT_TRUE(files.writeNewFile(empty, ""));
  struct Case {
    fs::path path;
    std::size_t count;
    FileRead result;
    std::string bytes;
    std::uintmax_t size;
  };
  const Case cases[] = {
      {file, 3, FileRead::Read, "123", 5},
      {file, 64, FileRead::Read, "12345", 5},
      {file, 0, FileRead::Read, "", 5},
      {empty, 64, FileRead::Read, "", 0},
      {folder / L"missing", 5, FileRead::Missing, "", 99},
      {folder / L"\u0995", 5, FileRead::NotAFile, "", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    std::string bytes = "stale";
    std::uintmax_t size = 99;
    EXPECT_EQ(files.readFileStart(c.path, c.count, bytes, size), c.result);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(size, c.size);
  }
}

// Another program opens the saved file without letting it be replaced (an
// antivirus scanning it) and keeps it until the test is done with it.
class HeldFile {
 public:
  explicit HeldFile(const fs::path& path)
      : file_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldFile() {
    if (held()) CloseHandle(file_);
  }
  bool held() const { return file_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE file_;
};

// Only a file another program holds is worth a second try; a file the user
// may not replace fails the same way however often it is tried.
TEST(Win32ReplaceRetry, OnlyAHeldFileIsTriedAgain) {
  const struct {
    DWORD error;
    bool retried;
  } cases[] = {
      {ERROR_SHARING_VIOLATION, true}, {ERROR_LOCK_VIOLATION, true},   {ERROR_ACCESS_DENIED, false},
      {ERROR_FILE_NOT_FOUND, false},   {ERROR_PATH_NOT_FOUND, false},  {ERROR_DISK_FULL, false},
      {ERROR_WRITE_PROTECT, false},    {ERROR_ALREADY_EXISTS, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Win32FileSystem::replaceMayBeRetried(c.error), c.retried) << c.error;
  }
}

TEST_F(Win32FileSystemTest, AReplaceOfAHeldFileFailsAndKeepsBothFiles) {
  const fs::path target = folder / L"words.map";
  const fs::path aside = folder / L"words.map.new";
  ASSERT_TRUE(files.writeNewFile(target, "old"));
  ASSERT_TRUE(files.writeNewFile(aside, "new"));
  {
    HeldFile scanner(target);
    ASSERT_TRUE(scanner.held());
    EXPECT_EQ(files.replaceFile(aside, target), ReplaceResult::Failed);
  }
  std::string bytes;
  EXPECT_EQ(files.readFile(target, 16, bytes), FileRead::Read);
  EXPECT_EQ(bytes, "old");
  EXPECT_EQ(files.readFile(aside, 16, bytes), FileRead::Read);
  EXPECT_EQ(bytes, "new") << "what was to be saved is kept";
}

// A layout installed again, the learned words or the settings: the file is
// the old one whole or the new one whole, never written over in place. A
// file another program holds keeps the old bytes, and nothing is left
// beside it.
TEST_F(Win32FileSystemTest, ASavedFileIsReplacedWholeOrKeptWhole) {
  const fs::path target = folder / L"\u09AC\u09BE\u0982\u09B2\u09BE.skbl";
  ASSERT_TRUE(files.writeNewFile(target, "old layout"));
  std::string bytes;
  {
    HeldFile scanner(target);
    ASSERT_TRUE(scanner.held());
    EXPECT_EQ(saveWhole(files, target, "new layout", ".tmp"), ReplaceResult::Failed);
  }
  const std::vector<fs::path> onlyTheTarget{target.filename()};
  EXPECT_EQ(files.readFile(target, 64, bytes), FileRead::Read);
  EXPECT_EQ(bytes, "old layout");
  EXPECT_EQ(files.listFiles(folder, u"*"), onlyTheTarget);

  EXPECT_EQ(saveWhole(files, target, "new layout", ".tmp"), ReplaceResult::Replaced);
  EXPECT_EQ(files.readFile(target, 64, bytes), FileRead::Read);
  EXPECT_EQ(bytes, "new layout");
  EXPECT_EQ(files.listFiles(folder, u"*"), onlyTheTarget);
}

TEST_F(Win32FileSystemTest, ReadRefusesWhatIsNotAFile) {
  std::string bytes = "stale";
  EXPECT_EQ(files.readFile(folder / L"missing.txt", 100, bytes), FileRead::Missing);
  EXPECT_EQ(files.readFile(folder / L"no" / L"missing.txt", 100, bytes), FileRead::Missing);
  EXPECT_EQ(files.readFile(folder / L"\u0995", 100, bytes), FileRead::NotAFile);
  EXPECT_EQ(files.readFile(L"NUL", 100, bytes), FileRead::NotAFile);
  EXPECT_EQ(bytes, "");
}

TEST_F(Win32FileSystemTest, ListsCopiesRenamesAndDeletes) {
  for (const wchar_t* name : {L"b.skbl", L"A.SKBL", L"c.skblx", L"\u0986.skbl", L"d.txt"}) {
    ASSERT_TRUE(files.writeNewFile(folder / name, "x"));
  }
  const std::vector<fs::path> expected{L"A.SKBL", L"b.skbl", L"\u0986.skbl"};
  EXPECT_EQ(files.listFiles(folder, u"*.skbl"), expected);
  EXPECT_EQ(files.listFiles(folder, u"*.*").size(), 5u) << "folders are not listed";
  EXPECT_EQ(files.listFiles(folder, u"d.txt"), std::vector<fs::path>{L"d.txt"});
  EXPECT_TRUE(files.listFiles(folder / L"missing", u"*").empty());

  EXPECT_TRUE(files.fileExists(folder / L"d.txt"));
  EXPECT_FALSE(files.fileExists(folder / L"\u0995"));
  EXPECT_TRUE(files.directoryExists(folder / L"\u0995"));

  EXPECT_FALSE(files.copyFile(folder / L"d.txt", folder / L"b.skbl", false));
  EXPECT_TRUE(files.copyFile(folder / L"d.txt", folder / L"e.txt", false));
  EXPECT_FALSE(files.copyFile(folder / L"d.txt", folder / L"no" / L"e.txt", true));
  EXPECT_FALSE(files.copyFile(folder / L"d.txt", folder / L"d.txt", true));
  EXPECT_TRUE(files.fileExists(folder / L"d.txt"));

  EXPECT_FALSE(files.renameFile(folder / L"d.txt", folder / L"e.txt"));
  EXPECT_TRUE(files.renameFile(folder / L"d.txt", folder / L"f.txt"));
  EXPECT_TRUE(files.deleteFile(folder / L"f.txt"));
  EXPECT_FALSE(files.deleteFile(folder / L"f.txt"));
}

// Bytes written whole a write at a time, as the file writer writes them,
// here through writes that stand in for WriteFile. Without a wait for the
// reader, a write that takes no byte (a full non-blocking pipe) ends the
// writing as a failure, rather than being tried again for ever.
TEST(Win32WriteWhole, EndsAtTheFirstFailureOrWriteThatTakesNothing) {
  const std::string text = "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF and more";  // আমি and more
  struct Case {
    const char* name;
    // Each write's outcome in turn: the bytes it takes at most, or -1 for
    // a write that fails with ERROR_BROKEN_PIPE. The last one repeats.
    std::vector<int> writes;
    bool whole;
    DWORD error;       // the last error when not whole
    std::size_t took;  // the bytes taken when it ended
    std::size_t calls;
  };
  const Case cases[] = {
      {"all at once", {1 << 20}, true, 0, text.size(), 1},
      {"a few bytes at a time", {4}, true, 0, text.size(), (text.size() + 3) / 4},
      {"broken pipe at once", {-1}, false, ERROR_BROKEN_PIPE, 0, 1},
      {"broken pipe after some", {5, -1}, false, ERROR_BROKEN_PIPE, 5, 2},
      {"nothing taken at once", {0}, false, ERROR_WRITE_FAULT, 0, 1},
      {"nothing taken after some", {3, 0}, false, ERROR_WRITE_FAULT, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string taken;
    std::size_t calls = 0;
    const bool whole = writeWhole(text, [&](const char* bytes, unsigned long count, unsigned long& written) {
      const int outcome = c.writes[std::min(calls, c.writes.size() - 1)];
      // A writer tried again for ever is stopped here, so that the test
      // fails rather than hangs.
      if (++calls > 1000) {
        SetLastError(ERROR_TIMEOUT);
        return false;
      }
      if (outcome < 0) {
        SetLastError(ERROR_BROKEN_PIPE);
        return false;
      }
      written = std::min<unsigned long>(count, static_cast<unsigned long>(outcome));
      taken.append(bytes, written);
      return true;
    });
    EXPECT_EQ(whole, c.whole);
    if (!whole) {
      EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(taken, text.substr(0, c.took));
    EXPECT_EQ(calls, c.calls);
  }
}

// A named pipe that holds 4 KiB, whose ends do not block (PIPE_NOWAIT, as a
// parent may hand one over for the standard output): a read or a write
// does what it can at once.
class NonBlockingPipe {
 public:
  explicit NonBlockingPipe(const std::wstring& tag) {
    const std::wstring name = L"\\\\.\\pipe\\sulip-test-" + tag + L"-" + std::to_wstring(GetCurrentProcessId());
    reader = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0,
                              nullptr);
    writer = CreateFileW(name.c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = PIPE_NOWAIT;
    if (writer != INVALID_HANDLE_VALUE) SetNamedPipeHandleState(writer, &mode, nullptr, nullptr);
  }
  ~NonBlockingPipe() {
    CloseHandle(writer);
    CloseHandle(reader);
  }
  NonBlockingPipe(const NonBlockingPipe&) = delete;
  NonBlockingPipe& operator=(const NonBlockingPipe&) = delete;
  bool open() const { return reader != INVALID_HANDLE_VALUE && writer != INVALID_HANDLE_VALUE; }

  HANDLE reader;
  HANDLE writer;
};

// Writes `text` to `pipe` on a thread of its own; the future tells whether
// it was written whole, and the last error. Writing tried again for ever
// never ends, and the test's wait for it then fails rather than hangs.
std::future<std::pair<bool, DWORD>> writeOnItsOwnThread(HANDLE pipe, const std::string& text, bool waitForReader) {
  auto outcome = std::make_shared<std::promise<std::pair<bool, DWORD>>>();
  std::future<std::pair<bool, DWORD>> ended = outcome->get_future();
  std::thread([outcome, pipe, text, waitForReader] {
    const ReaderWait wait = sleepingReaderWait();
    const bool whole = writeWhole(pipe, text, waitForReader ? &wait : nullptr);
    outcome->set_value({whole, GetLastError()});
  }).detach();
  return ended;
}

// The same through WriteFile, on a non-blocking pipe that nobody reads:
// once full it takes nothing.
TEST(Win32WriteWhole, ANonBlockingPipeThatTakesNothingEndsTheWriting) {
  const NonBlockingPipe pipe(L"nowait");
  ASSERT_TRUE(pipe.open());
  // Far more than the pipe holds.
  std::future<std::pair<bool, DWORD>> ended = writeOnItsOwnThread(pipe.writer, std::string(1 << 20, 'x'), false);
  ASSERT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "still writing";
  const auto [whole, error] = ended.get();
  EXPECT_FALSE(whole);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_WRITE_FAULT));
}

// Through WriteFile on a non-blocking pipe, as Sulip.exe --type writes its
// output, with the program's real pauses: a reader that reads a little,
// pauses (once for longer than the longest pause of the writer) and reads
// on receives the whole text, in order.
TEST(Win32WriteWhole, ASlowReaderOfANonBlockingPipeReceivesTheWholeText) {
  const NonBlockingPipe pipe(L"slow-reader");
  ASSERT_TRUE(pipe.open());
  // Many times what the pipe holds, every byte telling its place.
  std::string text(64 * 1024, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  std::future<std::pair<bool, DWORD>> ended = writeOnItsOwnThread(pipe.writer, text, true);

  std::string received;
  char buffer[1500];
  // Until the writer has ended and the pipe is empty.
  while (received.size() < text.size()) {
    DWORD got = 0;
    if (!ReadFile(pipe.reader, buffer, sizeof buffer, &got, nullptr)) got = 0;
    if (got == 0 && ended.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
    received.append(buffer, got);
    const bool halfway = got > 0 && received.size() > text.size() / 2 && received.size() <= text.size() / 2 + got;
    Sleep(halfway ? 300 : 5);
  }
  ASSERT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "still writing";
  const auto [whole, error] = ended.get();
  EXPECT_TRUE(whole) << "error " << error;
  EXPECT_EQ(received.size(), text.size());
  EXPECT_TRUE(received == text) << "the text arrived changed";
}

}  // namespace
}  // namespace sulip::platform::win32
