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
  // empty store. Only a regular file of a sane size is read: a pipe or
  // device in its place counts as broken. A broken file is moved aside
  // (".broken") by prepareFolder or else by the first save, and the user
  // told so once.
  UserCandidates();
  explicit UserCandidates(FileWriter writer);

  // A flag other than 0 learns typed -> chosen; flag 0 (the first
  // suggestion row was committed) only replaces a word learnt before.
  void learn(std::int32_t flag, std::string typed, std::string chosen);

  // The word learnt for `typed` (exact, case-sensitive), else `typed` itself.
  std::string getCandidate(std::string typed) const;

  // Rewrites the whole file from the pairs, making its folder first when it
  // is missing. Any failure (a folder that cannot be made, a locked file, a
  // full disk) leaves the old file as it was and the pairs in memory; the
  // next save tries again. A file the user made read-only is left alone.
  // The first failure of a run is reported. Called after each word the user
  // chooses.
  void save();
  // The save as the program ends, which no later save follows: a failure
  // that loses words is told (also after a failed save was told, which
  // promised the next save), once; one that loses nothing, since an earlier
  // save holds every word, is not.
  void saveAtExit();

  // Told once per run, with a text for the user, when the learned words
  // cannot be kept: their folder cannot be made or written to, or a save
  // failed; once when the file of the words learnt before could not be
  // read; and once when the save at exit loses words. The program shows
  // it; unset, nothing is told.
  using ProblemReport = std::function<void(const std::u16string& text)>;
  void setProblemReport(ProblemReport report) { report_ = std::move(report); }

  // As the program starts: makes the learned-words folder when it is
  // missing and checks that a file can be written there, so that a data
  // root where nothing can be learnt is told at once rather than found out
  // later; a file that could not be read is moved aside and told. True
  // when saves can succeed.
  bool prepareFolder();

  // For the rest of the run nothing is learnt and nothing is saved: the
  // file belongs to another instance of the program that runs beside.
  void stopLearning() { learning_ = false; }
  bool learning() const { return learning_; }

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

  // The save's work; false when the file could not be written.
  bool writeFile(const std::filesystem::path& path);
  // Tells the problem unless one was told in this run already; true when
  // it was told now.
  bool reportOnce(const std::u16string& text);

  Pairs pairs_;
  FileWriter writer_;
  ProblemReport report_;
  bool reported_ = false;
  // The user was told that the words chosen are not kept past the run.
  bool lossTold_ = false;
  // Words were learnt that the file does not hold yet.
  bool unsaved_ = false;
  bool unreadFileTold_ = false;
  bool learning_ = true;
  // Set when the file at start-up existed with content that could not be
  // read; cleared by the first save that took care of it.
  bool unreadFileAtStart_ = false;
};

}  // namespace sulip
