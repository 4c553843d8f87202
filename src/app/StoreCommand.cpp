/*
 * Turns the words of a store command into one operation on a key/value store and an exit code. The
 * words are split into operands and options first, then the subcommand, operand count and value
 * are checked, and only after that is a folder chosen and looked at. A subcommand other than set
 * on a folder with no store file runs against an empty in-memory store; otherwise the SQLite store
 * is opened. Both go through the same function, so output and error handling do not depend on
 * which store is behind it.
 */
#include "app/StoreCommand.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/KnownStoreKeys.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SqliteStore.h"

namespace ra {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: ropearm store list [--save PATH]\n"
    "       ropearm store get KEY [--save PATH]\n"
    "       ropearm store set KEY VALUE [--save PATH]\n"
    "       ropearm store delete KEY [--save PATH]\n"
    "PATH is the save folder (default $XDG_DATA_HOME/ropearm or ~/.local/share/ropearm).\n"
    "Put -- before a KEY that starts with --.\n";

struct Invocation {
  std::vector<std::string> words;  // subcommand and its operands
  std::optional<std::string> save;
  bool help = false;
};

// Fills `inv`; returns what is wrong with the arguments, or nothing.
std::optional<std::string> parseArgs(const std::vector<std::string>& args, Invocation& inv) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After a bare -- each later word is an operand, even -h or a second --, so "get -- --odd"
    // asks for the key --odd.
    if (optionsEnded || !(arg.starts_with("--") || arg == "-h")) {
      inv.words.push_back(arg);  // single-dash words stay operands: "-5" is a value
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      inv.help = true;
    } else if (arg == "--save") {
      // An empty folder word counts as missing. The next word is taken whatever it looks like, so
      // "--save --help" names a folder called --help.
      if (i + 1 >= args.size() || args[i + 1].empty()) return "--save needs a folder";
      if (inv.save) return "--save given twice";
      inv.save = args[++i];
    } else {
      return "unknown option " + arg;
    }
  }
  return std::nullopt;
}

// A whole decimal number that fits in 32 bits; nothing else (no spaces, no fractions).
std::optional<int> parseValue(std::string_view text) {
  // from_chars accepts a minus but no plus, so one leading plus is dropped and "+5" gives 5. "+-5"
  // keeps its plus and is refused instead of being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // The end check refuses trailing text: "12x" parses 12 but stops at the x. 2147483648 fails
  // through ec, being one past the largest int.
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

// SIZE_MAX marks an unknown subcommand. The caller has to test for it before adding 1 for the
// subcommand word, because the sum would wrap to 0.
size_t operandCount(const std::string& subcommand) {
  if (subcommand == "list") return 0;
  if (subcommand == "get" || subcommand == "delete") return 1;
  if (subcommand == "set") return 2;
  return SIZE_MAX;
}

int usageError(std::ostream& err, const std::string& problem) {
  err << "ropearm store: " << problem << "\n" << kUsage;
  return 2;
}

int failed(std::ostream& err, const std::string& message) {
  err << "ropearm store: " << message << "\n";
  return 1;
}

// Expects words already checked against operandCount, since it indexes them without looking at the
// size. The value is used by set alone.
int runOn(Store& store, const std::vector<std::string>& words, int value, std::ostream& out,
          std::ostream& err) {
  const std::string& subcommand = words[0];
  if (subcommand == "list") {
    const auto entries = store.list();
    // Checked before anything is printed, so a failed read does not pass for an empty or shorter
    // list.
    if (!store.lastError().empty()) return failed(err, store.lastError());
    for (const auto& [key, stored] : entries) out << key << "=" << stored << "\n";
    return 0;
  }
  const std::string& key = words[1];
  if (subcommand == "set") {
    // A key the game never reads is most likely a typo; it is stored all the same (a newer game's
    // key, say), with the warning.
    if (auto warning = unknownStoreKeyWarning(key)) err << "ropearm store: warning: " << *warning << "\n";
    return store.setInt(key, value) ? 0 : failed(err, store.lastError());
  }
  const bool present = store.hasKey(key);
  // A false from hasKey is taken as an absent key only once lastError is empty; in the other order
  // a store failure would be reported as "no such key".
  if (!store.lastError().empty()) return failed(err, store.lastError());
  if (!present) return failed(err, "no such key: " + key);
  if (subcommand == "get") {
    const int stored = store.getInt(key);
    if (!store.lastError().empty()) return failed(err, store.lastError());
    out << stored << "\n";
    return 0;
  }
  return store.deleteKey(key) ? 0 : failed(err, store.lastError());
}

}  // namespace

// A path that does not exist yet is no problem here: status reports it as not found, the exists
// test is false and nothing is returned.
std::optional<std::string> saveFolderProblem(const fs::path& folder) {
  std::error_code ec;
  fs::file_status st = fs::status(folder, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) return "cannot look at the folder: " + ec.message();
  if (fs::exists(st) && !fs::is_directory(st)) return "is not a folder";
  return std::nullopt;
}

int runStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Invocation inv;
  if (auto problem = parseArgs(args, inv)) return usageError(err, *problem);
  // Help is looked at after parsing, so "--help --bogus" is still a usage error, but before the
  // word count, so help needs no subcommand.
  if (inv.help) {
    out << kUsage;
    return 0;
  }
  if (inv.words.empty()) return usageError(err, "missing subcommand");
  const std::string& subcommand = inv.words[0];
  const size_t operands = operandCount(subcommand);
  if (operands == SIZE_MAX) return usageError(err, "unknown subcommand " + subcommand);
  if (inv.words.size() != operands + 1) {
    return usageError(
        err, subcommand + " takes " + std::to_string(operands) + " argument" + (operands == 1 ? "" : "s"));
  }
  // The value is checked before the store is touched, so a typo changes nothing.
  int value = 0;
  if (subcommand == "set") {
    const std::optional<int> parsed = parseValue(inv.words[2]);
    if (!parsed) {
      err << "ropearm store: invalid value \"" << inv.words[2] << "\" for key \"" << inv.words[1]
          << "\": expected a whole number from -2147483648 to 2147483647\n";
      return 2;
    }
    value = *parsed;
  }

  fs::path folder;
  if (inv.save) {
    folder = *inv.save;
  } else {
    Result<fs::path> found = defaultSaveFolder();
    if (!found) return failed(err, found.error().message + " (use --save PATH)");
    folder = *found;
  }
  if (auto problem = saveFolderProblem(folder)) return failed(err, "--save " + folder.string() + ": " + *problem);
  // Reading a save that does not exist yet must not create one (a mistyped --save, say).
  std::error_code ec;
  // For set the exists call is skipped, letting it go on to open the store. For the others a false
  // result with ec set means the look itself failed, which must not be mistaken for a missing
  // store.
  if (subcommand != "set" && !fs::exists(folder / SqliteStore::kFileName, ec)) {
    if (ec) return failed(err, "--save " + folder.string() + ": cannot look at the store: " + ec.message());
    MemoryStore empty;
    return runOn(empty, inv.words, value, out, err);
  }
  std::string warning;
  Result<std::unique_ptr<SqliteStore>> store = SqliteStore::open(folder, warning);
  // Printed before the result of open is tested, so a warning is shown even when opening then
  // fails.
  if (!warning.empty()) err << "ropearm store: warning: " << warning << "\n";
  if (!store) return failed(err, store.error().message);
  return runOn(**store, inv.words, value, out, err);
}

}  // namespace ra
