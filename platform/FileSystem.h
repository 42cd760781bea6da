#pragma once
// Files and folders with the Windows semantics the program relies on.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sulip::platform {

enum class FileRead {
  Read,
  Missing,   // nothing at the path, or its folder is missing
  NotAFile,  // a folder, pipe, device or socket: never read, it could block or never end
  TooLarge,  // more bytes than the reader's limit
  Failed,    // could not be opened or read (no access, locked, I/O error)
};

// The bytes of a file, held for as long as the object lives.
class FileBytes {
 public:
  virtual ~FileBytes() = default;
  virtual std::string_view bytes() const = 0;
  // Gives the pages read so far back to the system where it can read them
  // in again, as they were, when they are next used (bytes mapped from a
  // copy of the file): for bytes that were checked whole once and are then
  // used a few pages at a time.
  virtual void releaseResidentPages() const {}
};

// How a move of one file over another ended.
enum class ReplaceResult {
  Replaced,     // the file is in its new place, and the change is on the disk
  Unconfirmed,  // the file is in its new place, but the disk reported an
                // error while putting the change on it: after a power loss
                // the old file may come back
  Failed,       // nothing was moved: both files are as they were
};

// An exclusive lock on a file, held while the object lives: destroying it
// lets the lock go and closes the file. The system lets it go too when the
// process ends, whichever way.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// How an attempt to lock a file ended.
enum class LockResult {
  Taken,     // the lock is held now
  Held,      // another holds it (only when not waiting)
  NoAccess,  // the file could not be made or opened: no right to (a
             // read-only folder or file, another user's)
  NotAFile,  // a folder, a link, a pipe or a device stands at the name
  Failed,    // anything else: a missing folder, an I/O error, a disk
             // without locks
};

struct LockAttempt {
  LockResult result = LockResult::Failed;
  std::unique_ptr<FileLock> lock;  // set when Taken
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True only for an existing file (following links), never for a folder.
  virtual bool fileExists(const std::filesystem::path& path) const = 0;
  virtual bool directoryExists(const std::filesystem::path& path) const = 0;

  // The names (not paths) of the files in `folder` that match `pattern`
  // ("*.skbl", "*", or an exact name). A "*.ext" pattern matches the
  // extension case-insensitively. Folders are skipped; hidden and system
  // files are listed. Names come sorted case-insensitively, as Windows lists
  // them. A missing folder lists nothing.
  virtual std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                                       std::u16string_view pattern) const = 0;

  // CopyFileW: copies `from` to `to`, replacing an existing `to` when
  // `overwrite` is set. Copying a file onto itself leaves it intact. Fails
  // when the source is missing or the target folder does not exist (it is
  // not created).
  virtual bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                        bool overwrite) = 0;

  // MoveFileW: fails, leaving both in place, when `from` is missing or
  // `to` exists already.
  virtual bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

  virtual bool deleteFile(const std::filesystem::path& path) = 0;

  // Creates the folder and its missing parents; true when it exists after.
  virtual bool createDirectories(const std::filesystem::path& path) = 0;

  // CreateFileW (OPEN_EXISTING, following links), GetFileType and
  // GetFileSizeEx, then ReadFile: the whole content of a regular file of at
  // most `maxBytes` bytes into `bytes`. Anything else is refused before a
  // byte is read; `bytes` holds the content only when Read is returned.
  virtual FileRead readFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                            std::string& bytes) const = 0;

  // The same opening, then no more than the first `count` bytes of the
  // regular file (all of it when shorter) into `bytes`, and its size when
  // opened into `size`: enough to refuse a file by its header without
  // reading the rest, whatever its size. Never TooLarge; `bytes` and `size`
  // hold the file's only when Read is returned.
  virtual FileRead readFileStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                                 std::uintmax_t& size) const = 0;

  // The content of a file as readFile takes it, with the same refusals,
  // held apart from the file: nothing done to the file later (cut short,
  // written over in place) reaches the bytes. `bytes` is set only when Read
  // is returned. This default reads the file whole into memory; a file
  // system may instead copy it to a file of the program's own that has no
  // name, which nobody else can change, and map that copy, whose pages the
  // system can then take back and read again.
  virtual FileRead readFileApart(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                 std::shared_ptr<const FileBytes>& bytes) const {
    struct ReadBytes final : FileBytes {
      std::string content;
      std::string_view bytes() const override { return content; }
    };
    auto read = std::make_shared<ReadBytes>();
    const FileRead result = readFile(path, maxBytes, read->content);
    if (result == FileRead::Read) bytes = std::move(read);
    return result;
  }

  // CreateFileW with CREATE_NEW and FILE_FLAG_WRITE_THROUGH, WriteFile and
  // FlushFileBuffers: creates `path`, which must not exist in any form (a
  // link planted there is never written through), and puts `bytes` on the
  // disk before it returns. False when any step fails; a file that was
  // created is left behind then, for the caller to delete.
  virtual bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) = 0;

  // MoveFileExW with MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH:
  // moves the file `from` over `to` in one step, replacing a file there,
  // and returns once the change of the folder is on the disk. A move that
  // took effect is never Failed, even when putting it on the disk failed.
  virtual ReplaceResult replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

  // Opens the file `path`, making it where it is missing, and takes an
  // exclusive lock on it (LockFileEx on a handle opened for reading, as
  // every user who may write the folder may read the file). The file is
  // made so that every other user can open and lock it too. A link at the
  // name is never followed, and opening never waits (a pipe). With `wait`
  // the call waits for as long as another holds the lock, else it answers
  // Held at once. Two locks taken through two calls exclude each other, in
  // one process as in two.
  virtual LockAttempt lockFile(const std::filesystem::path& path, bool wait) = 0;
};

}  // namespace sulip::platform
