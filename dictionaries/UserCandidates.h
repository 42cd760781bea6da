#pragma once
// The learned user words: for each Latin word typed in the phonetic layout,
// the Bangla word the user last chose for it from the suggestion list, kept
// across runs in user_candidates.map.
//
// The file is one compact JSON object in key order with CR LF after the
// closing brace. Bangla bytes are written as they are (never \u escapes) and
// the reader takes names and values byte for byte, without checking UTF-8,
// so whatever was stored reads back unchanged. These are the only words the
// program learns from the user, so a save never puts the old file at risk:
// it writes a temporary file beside it, puts it on the disk and renames it
// into place.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "dictionaries/SignedByteLess.h"

namespace sulip {

// %ProgramData%\Sulip\Dictionaries\User\user_candidates.map, read from the
// environment at every call. An unset ProgramData leaves the path under the
// root folder (the root of the current drive on Windows).
std::filesystem::path userCandidatesPath();

class UserCandidates {
 public:
  using Pairs = std::map<std::string, std::string, SignedByteLess>;

  // Far above any store a person could type (a hundred thousand learnt
  // words take a few MiB); a larger file is kept but never read.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

  // Puts `bytes` into a new file at `path` and puts it on the disk; false
  // when any step fails. Saves write through it so that a test can stand in
  // for a full disk.
  using FileWriter = std::function<bool(const std::filesystem::path& path, std::string_view bytes)>;

  // Reads userCandidatesPath(); a missing, empty or broken file gives an
  // empty store, without a message. Only a regular file of a sane size is
  // read: a pipe or device in its place counts as broken.
  UserCandidates();
  explicit UserCandidates(FileWriter writer);

  // A flag other than 0 learns typed -> chosen; flag 0 (the first
  // suggestion row was committed) only replaces a word learnt before.
  void learn(std::int32_t flag, std::string typed, std::string chosen);

  // The word learnt for `typed` (exact, case-sensitive), else `typed` itself.
  std::string getCandidate(std::string typed) const;

  // Rewrites the whole file from the pairs. Any failure (no folder,
  // read-only or locked file, full disk) leaves the old file as it was and
  // the pairs in memory; the next save tries again. Nothing is reported.
  void save();

  const Pairs& pairs() const { return pairs_; }

  // The file's text as read: one JSON object, its members in file order, a
  // later name replacing an earlier one. Empty when the text is not exactly
  // one object with only whitespace around it.
  static std::optional<Pairs> parse(std::string_view text);
  // The file's bytes as written for `pairs`.
  static std::string serialize(const Pairs& pairs);

 private:
  // Appends `"name":"value"` (with a leading comma unless `json` holds only
  // the opening brace); appends nothing for an empty name.
  static void addJsonPair(std::string& json, std::string_view name, std::string_view value);

  // Before a save replaces a file that held something but could not be read
  // at start-up: merges it when it reads now, else moves it aside. False
  // when it could do neither, so the save must not replace it.
  bool takeOverUnreadFile(const std::filesystem::path& path);

  Pairs pairs_;
  FileWriter writer_;
  // Set when the file at start-up existed with content that could not be
  // read; cleared by the first save that took care of it.
  bool unreadFileAtStart_ = false;
};

}  // namespace sulip
