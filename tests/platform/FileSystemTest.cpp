/*
 * Checks LocalFileSystem against a real temporary folder: each test builds files, folders, links
 * and FIFOs with std::filesystem and the test helpers, then checks what the adapter reports or
 * changes. gtest builds a new fixture for each test, so every test starts with its own empty
 * folder. The cases pin the contracts callers rely on. Listing matches a wildcard
 * case-insensitively and sorts by upper-cased name, copy replaces only when asked and rename never
 * does, and reads take only regular files within a byte limit. Bytes read apart stay fixed
 * whatever happens to the file afterwards, and new files are never written through a link.
 * setAside is checked on top of the same adapter.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/SetAside.h"
#include "platform/simulated/LocalFileSystem.h"

namespace sulip::platform {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Fixture giving each test a temporary folder and a LocalFileSystem to work on; both are rebuilt
// for every test, so files written by one test never reach another.
class FileSystemTest : public ::testing::Test {
 protected:
  TempFolder folder;
  LocalFileSystem files;
};

// Turns a listing into strings so whole listings compare with EXPECT_EQ; the expected lists hold
// bare names, so listFiles returns names within the folder, not full paths.
std::vector<std::string> names(const std::vector<fs::path>& paths) {
  std::vector<std::string> out;
  for (const auto& path : paths) out.push_back(path.string());
  return out;
}

TEST_F(FileSystemTest, FileExistsOnlyForFiles) {
  writeFile(folder / "file", "x");
  fs::create_directory(folder / "folder");
  // A link to a file counts as a file, while a link whose target "gone" was never made counts as
  // nothing at all.
  fs::create_symlink(folder / "file", folder / "link");
  fs::create_symlink(folder / "gone", folder / "dangling");

  EXPECT_TRUE(files.fileExists(folder / "file"));
  EXPECT_TRUE(files.fileExists(folder / "link"));
  EXPECT_FALSE(files.fileExists(folder / "folder"));
  EXPECT_FALSE(files.fileExists(folder / "dangling"));
  EXPECT_FALSE(files.fileExists(folder / "missing"));
  EXPECT_TRUE(files.directoryExists(folder / "folder"));
  EXPECT_FALSE(files.directoryExists(folder / "file"));
}

TEST_F(FileSystemTest, ListingMatchesTheExtensionIgnoringCaseAndSkipsFolders) {
  // Four of these end in ".skbl" in some case; "d.skbl.deleted", "skbl" and "x.skb" only look
  // close, and the leading-dot name is listed too, so hidden names are not skipped.
  for (const char* name : {"b.skbl", "A.SKBL", "c.Skbl", ".hidden.skbl", "d.skbl.deleted", "e.txt",
                           "skbl", "x.skb"}) {
    writeFile(folder / name, "{}");
  }
  // A folder whose name fits the pattern, to show folders are left out even when the name matches.
  fs::create_directory(folder / "folder.skbl");

  // Sorted by upper-cased name: '.' sorts before the letters, so ".hidden.skbl" comes first, then
  // A, B and C whatever their case.
  EXPECT_EQ(names(files.listFiles(folder.path(), u"*.skbl")),
            (std::vector<std::string>{".hidden.skbl", "A.SKBL", "b.skbl", "c.Skbl"}));
  EXPECT_EQ(names(files.listFiles(folder.path(), u"*.SKBL")).size(), 4u);
  // Eight files were written; "folder.skbl" is the only entry left out.
  EXPECT_EQ(names(files.listFiles(folder.path(), u"*")).size(), 8u) << "every file, no folder";
  // "*.*" also matches "skbl", which has no dot, so the count stays 8 rather than 7.
  EXPECT_EQ(names(files.listFiles(folder.path(), u"*.*")).size(), 8u) << "also names without a dot";
  EXPECT_EQ(names(files.listFiles(folder.path(), u"E.TXT")), (std::vector<std::string>{"e.txt"}));
  // A folder that does not exist lists as empty rather than failing.
  EXPECT_TRUE(files.listFiles(folder / "missing", u"*.skbl").empty());
}

TEST_F(FileSystemTest, ListingSkipsNamesThatAreNotUtf8) {
  // One stray file must not make the whole folder unreadable.
  writeFile(folder / "good.enc", "{}");
  // A name made of raw bytes that do not form UTF-8; the listing drops it and still returns the
  // good name.
  writeFile(folder / std::string("bad\xff.enc"), "{}");
  EXPECT_EQ(names(files.listFiles(folder.path(), u"*.enc")), (std::vector<std::string>{"good.enc"}));
}

TEST_F(FileSystemTest, ListingSortsByTheUpperCasedName) {
  // Upper-cased, '_' (0x5F) sorts after the letters, as Windows lists it;
  // a lower-casing sort would put it first.
  for (const char* name : {"a_b.enc", "ab.enc", "AC.enc", "Z.enc"}) writeFile(folder / name, "");
  // Traced: upper-cased the names are "AB.ENC", "AC.ENC", "A_B.ENC", "Z.ENC"; 'B' (0x42) and 'C'
  // (0x43) sort before '_' (0x5F), and 'A' before 'Z' puts "A_B" ahead of "Z".
  EXPECT_EQ(names(files.listFiles(folder.path(), u"*.enc")),
            (std::vector<std::string>{"ab.enc", "AC.enc", "a_b.enc", "Z.enc"}));
}

TEST_F(FileSystemTest, CopyReplacesOnlyWhenAsked) {
  writeFile(folder / "source", "new");
  writeFile(folder / "target", "old");
  // With replace false an existing target is kept and the call fails; true then overwrites it, and
  // false still creates a target that did not exist.
  EXPECT_FALSE(files.copyFile(folder / "source", folder / "target", false));
  EXPECT_EQ(readFile(folder / "target"), "old");
  EXPECT_TRUE(files.copyFile(folder / "source", folder / "target", true));
  EXPECT_EQ(readFile(folder / "target"), "new");
  EXPECT_TRUE(files.copyFile(folder / "source", folder / "fresh", false));
  EXPECT_EQ(readFile(folder / "fresh"), "new");
}

TEST_F(FileSystemTest, CopyOntoItselfKeepsTheFile) {
  fs::create_directory(folder / "sub");
  writeFile(folder / "sub" / "layout.skbl", "content");
  // Copying a file onto itself fails and leaves it whole, whether the target is the same path, the
  // same path spelled through ".", or a hard link to the same file.
  EXPECT_FALSE(files.copyFile(folder / "sub" / "layout.skbl", folder / "sub" / "layout.skbl", true));
  EXPECT_FALSE(files.copyFile(folder / "sub" / "layout.skbl", folder / "sub" / "." / "layout.skbl", true));
  fs::create_hard_link(folder / "sub" / "layout.skbl", folder / "hardlink");
  EXPECT_FALSE(files.copyFile(folder / "hardlink", folder / "sub" / "layout.skbl", true));
  EXPECT_EQ(readFile(folder / "sub" / "layout.skbl"), "content");
}

TEST_F(FileSystemTest, CopyFailsWithoutSourceOrTargetFolder) {
  writeFile(folder / "source", "x");
  // A missing source, a missing target folder and a folder given as the source each make the copy
  // fail.
  EXPECT_FALSE(files.copyFile(folder / "missing", folder / "target", true));
  EXPECT_FALSE(files.copyFile(folder / "source", folder / "nofolder" / "target", true));
  EXPECT_FALSE(fs::exists(folder / "nofolder")) << "the target folder is not created";
  fs::create_directory(folder / "dir");
  EXPECT_FALSE(files.copyFile(folder / "dir", folder / "target", true));
}

TEST_F(FileSystemTest, RenameNeverReplaces) {
  writeFile(folder / "a.skbl", "a");
  writeFile(folder / "a.skbl.deleted", "old");
  // The target exists, so the rename fails and both files keep their content; only once the target
  // is removed does the same rename succeed.
  EXPECT_FALSE(files.renameFile(folder / "a.skbl", folder / "a.skbl.deleted"));
  EXPECT_EQ(readFile(folder / "a.skbl"), "a");
  EXPECT_EQ(readFile(folder / "a.skbl.deleted"), "old");

  fs::remove(folder / "a.skbl.deleted");
  EXPECT_TRUE(files.renameFile(folder / "a.skbl", folder / "a.skbl.deleted"));
  EXPECT_FALSE(fs::exists(folder / "a.skbl"));
  EXPECT_EQ(readFile(folder / "a.skbl.deleted"), "a");
  EXPECT_FALSE(files.renameFile(folder / "a.skbl", folder / "b.skbl")) << "no source";
}

// A damaged store or an uninstalled layout is set aside under a name of its
// own: every earlier copy keeps its name and its content.
TEST_F(FileSystemTest, SetAsideKeepsEveryEarlierCopy) {
  // Each case names a file, the suffix to set it aside under, the suffixes of copies already
  // aside, and the name setAside must pick. Numbers count up from 2: ".damaged" taken gives
  // ".damaged.2", both taken gives ".damaged.3". The fourth case shows the first free name wins,
  // not one past the highest: with only ".damaged.2" present, the bare ".damaged" is chosen.
  const struct {
    const char* file;
    std::u16string_view suffix;
    std::vector<std::string> earlier;  // copies already aside
    std::string aside;
  } cases[] = {
      {"HKEY_CURRENT_USER.json", u".damaged", {}, "HKEY_CURRENT_USER.json.damaged"},
      {"HKEY_CURRENT_USER.json", u".damaged", {".damaged"}, "HKEY_CURRENT_USER.json.damaged.2"},
      {"HKEY_CURRENT_USER.json", u".damaged", {".damaged", ".damaged.2"}, "HKEY_CURRENT_USER.json.damaged.3"},
      {"HKEY_CURRENT_USER.json", u".damaged", {".damaged.2"}, "HKEY_CURRENT_USER.json.damaged"},
      {"khoj.skbl", u".deleted", {}, "khoj.skbl.deleted"},
      {"khoj.skbl", u".deleted", {".deleted"}, "khoj.skbl.deleted.2"},
      {"khoj.skbl", u".deleted", {".deleted", ".deleted.2"}, "khoj.skbl.deleted.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aside);
    // Each case starts from an empty folder, so copies left by the case before cannot shift the
    // chosen name.
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    const fs::path file = folder / c.file;
    writeFile(file, "latest");
    // Each earlier copy holds its own suffix as content, so a copy overwritten by the latest file
    // would show in the check below.
    for (const std::string& earlier : c.earlier) writeFile(folder / (c.file + earlier), earlier);

    const std::optional<fs::path> aside = setAside(files, file, c.suffix);
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(*aside, folder / c.aside);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(*aside), "latest");
    for (const std::string& earlier : c.earlier) EXPECT_EQ(readFile(folder / (c.file + earlier)), earlier);
  }
  // Setting aside a file that does not exist gives no path.
  EXPECT_FALSE(setAside(files, folder / "missing", u".deleted").has_value());
}

TEST_F(FileSystemTest, DeleteAndCreateFolders) {
  EXPECT_TRUE(files.createDirectories(folder / "x" / "y"));
  EXPECT_TRUE(files.directoryExists(folder / "x" / "y"));
  // deleteFile refuses a folder, and fails for a file that is already gone.
  EXPECT_FALSE(files.deleteFile(folder / "x")) << "a folder is not a file";
  writeFile(folder / "f", "");
  EXPECT_TRUE(files.deleteFile(folder / "f"));
  EXPECT_FALSE(files.deleteFile(folder / "f"));
}

TEST_F(FileSystemTest, ReadTakesOnlyARegularFileWithinTheLimit) {
  writeFile(folder / "file", "12345");
  fs::create_symlink(folder / "file", folder / "link");
  fs::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);  // no writer: an open without care waits forever
  // A link to an endless device: read whole it would never end, and the cases expect it refused as
  // NotAFile.
  fs::create_symlink("/dev/zero", folder / "endless");

  struct Case {
    const char* name;
    std::uintmax_t limit;
    FileRead result;
    std::string bytes;
  };
  // Only "file" and "link" read at limit 5; the same 5-byte file at limit 4 is TooLarge, so a size
  // equal to the limit is allowed.
  const Case cases[] = {
      {"file", 5, FileRead::Read, "12345"},
      {"link", 5, FileRead::Read, "12345"},
      {"file", 4, FileRead::TooLarge, ""},
      {"missing", 5, FileRead::Missing, ""},
      {"folder", 5, FileRead::NotAFile, ""},
      {"fifo", 5, FileRead::NotAFile, ""},
      {"endless", 5, FileRead::NotAFile, ""},
  };
  // Written after the table; used only by the zero-limit checks below the loop.
  writeFile(folder / "empty", "");
  for (const Case& c : cases) {
    // Starting from "stale" shows that the output is emptied on every failure rather than left as
    // it was.
    std::string bytes = "stale";
    EXPECT_EQ(files.readFile(folder / c.name, c.limit, bytes), c.result) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
    // Read apart: through a copy, and by the default that reads whole.
    for (const bool copied : {true, false}) {
      SCOPED_TRACE(copied ? "copied" : "read whole");
      std::shared_ptr<const FileBytes> held;
      // The qualified call runs the FileSystem base-class version instead of the LocalFileSystem
      // override, so both are held to the same cases.
      const FileRead result = copied ? files.readFileApart(folder / c.name, c.limit, held)
                                     : files.FileSystem::readFileApart(folder / c.name, c.limit, held);
      EXPECT_EQ(result, c.result) << c.name;
      // A holder is set only on Read; on every failure it stays null.
      EXPECT_EQ(held != nullptr, c.result == FileRead::Read) << c.name;
      if (held) {
        EXPECT_EQ(held->bytes(), c.bytes) << c.name;
      }
    }
  }
  std::string bytes;
  // A path through a regular file, as if it were a folder, reports Missing rather than NotAFile.
  EXPECT_EQ(files.readFile(folder / "file" / "below", 5, bytes), FileRead::Missing);
  // An empty file fits a zero limit, again because the limit is inclusive.
  EXPECT_EQ(files.readFile(folder / "empty", 0, bytes), FileRead::Read);
  std::shared_ptr<const FileBytes> held;
  EXPECT_EQ(files.readFileApart(folder / "file" / "below", 5, held), FileRead::Missing);
  ASSERT_EQ(files.readFileApart(folder / "empty", 0, held), FileRead::Read);
  EXPECT_EQ(held->bytes(), "");
}

// Bytes read apart stay as they were read, whatever is done to the file
// after: cut short (which faults on a mapping of the file itself), written
// over in place, grown or replaced; and so do their pages when they are
// given back and read in again.
TEST_F(FileSystemTest, BytesReadApartStayAsTheyWereWhateverHappensToTheFile) {
  // 12305 bytes: three full 4096-byte pages and 17 more. Since 7 × 4096 is a multiple of 256, i *
  // 7 alone would give every page the same bytes; adding the page number i / 4096 makes each page
  // differ, so a page read from the wrong place would show.
  std::string content(3 * 4096 + 17, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 4096);
  const fs::path data = folder / "data";
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The file changes after it was read: cut to zero, cut to one page, overwritten in place,
  // appended to, and replaced by a rename.
  const Case cases[] = {
      {"emptied", [&] { fs::resize_file(data, 0); }},
      {"cut to its first page", [&] { fs::resize_file(data, 4096); }},
      {"written over in place",
       [&] { std::fstream(data, std::ios::in | std::ios::out | std::ios::binary) << std::string(content.size(), 'x'); }},
      {"grown", [&] { std::ofstream(data, std::ios::app | std::ios::binary) << "more"; }},
      {"replaced", [&] {
         writeFile(folder / "next", "other");
         fs::rename(folder / "next", data);
       }},
  };
  // Both the LocalFileSystem override and the base-class default run every case.
  for (const bool copied : {true, false}) {
    SCOPED_TRACE(copied ? "copied" : "read whole");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The original content is written again first, since the case before changed the file.
      writeFile(data, content);
      std::shared_ptr<const FileBytes> held;
      ASSERT_EQ(copied ? files.readFileApart(data, content.size(), held)
                       : files.FileSystem::readFileApart(data, content.size(), held),
                FileRead::Read);
      c.change();
      EXPECT_EQ(held->bytes(), content);
      // After the pages are given back, bytes() must still return what was read at first, not what
      // the file holds now.
      held->releaseResidentPages();
      EXPECT_EQ(held->bytes(), content);
    }
  }
}

// Under a file-size limit (ulimit -f, a service's limit) the bytes are read
// all the same, whether or not the copy fits below the limit; no write of
// the copy may reach the limit, where it would raise SIGXFSZ and end the
// program. Each read runs in a child process of its own, under its limit.
TEST_F(FileSystemTest, BytesAreReadApartUnderAFileSizeLimitWithoutTheProcessBeingKilled) {
  std::string content(3 * 4096 + 17, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 4096);
  const fs::path data = folder / "data";
  writeFile(data, content);
  // The reader's own limit far above the file, as the suggestion trie's is.
  constexpr std::uintmax_t kMaxBytes = 1 << 20;
  // The size as rlim_t, so the cases can sit a byte either side of it: 12304, 12305 and 12306.
  const rlim_t size = content.size();
  struct Case {
    const char* name;
    rlim_t limit;
  };
  // Limits run from zero through the file size up to twice the reader's own limit, 2 × 1048576
  // bytes.
  const Case cases[] = {
      {"no byte", 0},
      {"a page", 4096},
      {"one byte below the size", size - 1},
      {"at the size", size},
      {"one byte above the size", size + 1},
      {"between the size and the reader's limit", kMaxBytes / 2},
      {"at the reader's limit", kMaxBytes},
      {"above the reader's limit", 2 * kMaxBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One child per case, so the limit set in the child never reaches the test process, and a
    // SIGXFSZ ends only that child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Soft and hard limit both take the case's value.
      const struct rlimit limit {c.limit, c.limit};
      std::shared_ptr<const FileBytes> held;
      // Exit code 0 only if the limit was set and the read returned the whole content; _exit ends
      // the child without running the exit handlers it inherited from the parent.
      const bool read = ::setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                        files.readFileApart(data, kMaxBytes, held) == FileRead::Read && held->bytes() == content;
      ::_exit(read ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal, such as SIGXFSZ, is reported by the signal's name; a child that
    // exits normally must exit with 0.
    if (WIFSIGNALED(status)) {
      ADD_FAILURE() << "killed by " << ::strsignal(WTERMSIG(status));
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the bytes were not read";
    }
  }
}

// The header of a file of any size, without the rest: a sparse file of
// 1 GiB costs no disk, and would cost its size in memory read whole.
TEST_F(FileSystemTest, ReadStartTakesOnlyTheFirstBytesOfARegularFile) {
  writeFile(folder / "file", "12345");
  fs::create_symlink(folder / "file", folder / "link");
  writeFile(folder / "empty", "");
  writeFile(folder / "huge", "head");
  // Resizing fills the file with zeros up to 1 GiB, so its first 6 bytes are "head" and two zero
  // bytes, as the "huge" case expects.
  fs::resize_file(folder / "huge", std::uintmax_t{1} << 30);
  fs::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);  // no writer: an open without care waits forever
  fs::create_symlink("/dev/zero", folder / "endless");

  struct Case {
    const char* name;
    std::size_t count;
    FileRead result;
    std::string bytes;
    std::uintmax_t size;
  };
  // size is the whole file's size whatever count asks for; each failing case leaves size at the
  // sentinel 99 and bytes empty.
  const Case cases[] = {
      {"file", 3, FileRead::Read, "123", 5},
      {"file", 5, FileRead::Read, "12345", 5},
      {"file", 64, FileRead::Read, "12345", 5},
      {"file", 0, FileRead::Read, "", 5},
      {"link", 2, FileRead::Read, "12", 5},
      {"empty", 64, FileRead::Read, "", 0},
      {"huge", 6, FileRead::Read, std::string("head\0\0", 6), std::uintmax_t{1} << 30},
      {"missing", 5, FileRead::Missing, "", 99},
      {"folder", 5, FileRead::NotAFile, "", 99},
      {"fifo", 5, FileRead::NotAFile, "", 99},
      {"endless", 5, FileRead::NotAFile, "", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.count));
    // Sentinels: "stale" shows whether bytes is cleared, and 99 shows that size is left untouched
    // on failure.
    std::string bytes = "stale";
    std::uintmax_t size = 99;
    EXPECT_EQ(files.readFileStart(folder / c.name, c.count, bytes, size), c.result);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(size, c.size);
  }
}

TEST_F(FileSystemTest, WriteNewFileOnlyCreates) {
  EXPECT_TRUE(files.writeNewFile(folder / "new", "content"));
  EXPECT_EQ(readFile(folder / "new"), "content");

  // Whatever stands at the path already is left alone, a link above all:
  // writing through it would change the file it points to.
  writeFile(folder / "old", "old");
  writeFile(folder / "victim", "victim");
  fs::create_symlink(folder / "victim", folder / "planted");
  // A dangling link is refused as well, and its target "nowhere" is not created through it.
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  for (const char* name : {"old", "planted", "dangling"}) {
    EXPECT_FALSE(files.writeNewFile(folder / name, "new")) << name;
  }
  EXPECT_EQ(readFile(folder / "old"), "old");
  EXPECT_EQ(readFile(folder / "victim"), "victim");
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
  // A missing parent folder makes the write fail; no folder is created for it.
  EXPECT_FALSE(files.writeNewFile(folder / "nofolder" / "new", "new"));
}

TEST_F(FileSystemTest, ReplaceFileMovesOverTheTarget) {
  writeFile(folder / "words.tmp", "new");
  writeFile(folder / "words", "old");
  // replaceFile moves the source over the target, so the temporary name is gone afterwards.
  EXPECT_EQ(files.replaceFile(folder / "words.tmp", folder / "words"), ReplaceResult::Replaced);
  EXPECT_EQ(readFile(folder / "words"), "new");
  EXPECT_FALSE(fs::exists(folder / "words.tmp"));
  // A missing target is no obstacle, while a missing source makes the replacement fail.
  EXPECT_EQ(files.replaceFile(folder / "words", folder / "fresh"), ReplaceResult::Replaced) << "no file to replace";
  EXPECT_EQ(files.replaceFile(folder / "words", folder / "other"), ReplaceResult::Failed) << "no source";
}

}  // namespace
}  // namespace sulip::platform
