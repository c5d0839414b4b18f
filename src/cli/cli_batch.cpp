#include "cli/cli_batch.h"

#include <malloc.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "cli/cli.h"
#include "cli/cli_painter.h"
#include "export/export_format.h"

namespace quorvel::cli {

namespace {

bool isBatchCommand(const std::string& word) {
  return word == "report" || word == "courses" || word == "analyze" || word == "export";
}

// The options of the four commands that take a value in the next argument.
bool takesValue(const std::string& option) {
  // An option whose value stands in the next argument has to be listed here, or splitArgs would
  // count the value as a file: without "--scale", the 100 of "--scale 100" would become a second
  // source.
  static const char* const kWithValue[] = {"--demo", "--unit",   "--scale", "-o",          "--output",
                                           "--size", "--adjust", "--start", "--at-lonlat", "--crs",
                                           "--at",   "--rotate", "--jobs"};
  for (const char* o : kWithValue) {
    if (option == o) return true;
  }
  return false;
}

// The arguments split into the files and everything else.
struct BatchArgs {
  std::vector<std::string> files;
  std::vector<size_t> stdinAt;      // where a "-" stood among the files
  std::vector<std::string> others;  // the command first
  int outputAt = -1;                // index in `others` of -o's value
  std::string jobs;                 // --jobs N as typed
  bool jobsSeen = false;
  bool oversubscribe = false;  // --oversubscribe: --jobs beyond the cores
  bool demo = false;
};

BatchArgs splitArgs(const std::vector<std::string>& args) {
  BatchArgs b;
  b.others.push_back(args[0]);
  OptionScanner scan(args, 1);
  while (scan.next()) {
    const std::string& arg = scan.text();
    if (arg == "-" && !scan.afterSeparator()) {
      b.stdinAt.push_back(b.files.size());
      continue;
    }
    if (!scan.isOption()) {
      b.files.push_back(arg);
      continue;
    }
    const std::string& name = scan.name();
    if (name == "--demo") b.demo = true;
    if (name == "--jobs") {
      b.jobsSeen = true;
      if (scan.hasValue()) b.jobs = scan.value();
      continue;
    }
    if (name == "--oversubscribe" && !scan.hasInlineValue()) {
      b.oversubscribe = true;
      continue;
    }
    if ((name == "-o" || name == "--output") && scan.hasValue()) {
      // The file name an argument of its own, from --output=FILE too.
      b.others.push_back(name);
      b.outputAt = static_cast<int>(b.others.size());
      b.others.push_back(scan.value());
      continue;
    }
    b.others.push_back(arg);
    if (!scan.hasInlineValue() && takesValue(name) && scan.hasValue()) b.others.push_back(scan.value());
  }
  return b;
}

// Cuts the directories first, so a dot in a directory name does no harm, then the last extension:
// "a/lot.v2.map" gives "lot.v2". A name that only starts with a dot, such as ".map", is kept
// whole.
std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  // Goes on behind the inserted text, so a file whose own name contains "{}" is not expanded
  // again. The searched text must not be empty, or the loop would not end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

struct FileResult {
  std::string out;
  std::string err;
  int status = 0;
};

// A file whose memory is given back once it is done.
constexpr size_t kLargeFile = size_t{1} << 20;

// What a file holds while it is worked on: its bytes, read whole.
size_t sizeOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
  return static_cast<size_t>(st.st_size);
}

// The results of the workers on their way to the writer, which writes them
// in the order of the files. Files are admitted to the workers with the
// bytes they hold while they are worked on and until their output is
// written, while the bytes held stay within the bound; the file whose
// output is to be written next is always admitted, so that the batch never
// stalls: at most the bound and that one file are held.
class Results {
 public:
  Results(size_t files, size_t bound, unsigned jobs) : slots_(files), bound_(bound), jobs_(jobs) {}

  // Waits until file k may start, then holds its bytes.
  void enter(size_t k, size_t bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    enterLocked(lock, k, bytes);
  }

  // File k is done: its input's bytes are let go, its output's held. Then,
  // under the same lock (a worker takes it once a file), file `next` enters
  // as enter() has it; none when `next` is past the files.
  void doneThenEnter(size_t k, size_t inputBytes, FileResult result, size_t next, size_t nextBytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& s = slots_[k];
    s.held = result.out.size() + result.err.size();
    s.result = std::move(result);
    s.done = true;
    held_ = held_ - inputBytes + s.held;
    peak_ = std::max(peak_, held_);
    ++finished_;
    if (s.held < inputBytes && waiting_ > 0) admitted_.notify_all();
    if (ready()) due_.notify_one();
    if (next < slots_.size()) enterLocked(lock, next, nextBytes);
  }

  // The result of file k, the next to be written, once it is done. A
  // writer that has to wait waits for sixteen files a job to be done as
  // well (or for what is left of the batch): woken for each few files, it
  // took the workers' lock as often as they did, and eight workers on small
  // files waited for it more than they worked.
  FileResult take(size_t k) {
    std::unique_lock<std::mutex> lock(mutex_);
    writing_ = k;
    target_ = std::min(slots_.size(), k + 16 * size_t{jobs_});
    if (waiting_ > 0) admitted_.notify_all();
    due_.wait(lock, [&] { return slots_[k].done; });
    return std::move(slots_[k].result);
  }
  // Its output is written: its bytes are let go.
  void written(size_t k) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ -= slots_[k].held;
    if (waiting_ > 0) admitted_.notify_all();
  }

  size_t peak() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peak_;
  }

 private:
  void enterLocked(std::unique_lock<std::mutex>& lock, size_t k, size_t bytes) {
    if (!(held_ + bytes <= bound_ || k == writing_)) {
      ++waiting_;
      // The writer lets bytes go: it must not wait for more files then.
      if (ready()) due_.notify_one();
      admitted_.wait(lock, [&] { return held_ + bytes <= bound_ || k == writing_; });
      --waiting_;
    }
    held_ += bytes;
    peak_ = std::max(peak_, held_);
  }

  struct Slot {
    FileResult result;
    size_t held = 0;  // the bytes of its output
    bool done = false;
  };
  // The writer has something to do: the file it waits for is done, and a
  // few after it (or what is left of the batch), or a worker waits for the
  // bytes it would let go.
  bool ready() const {
    return writing_ < slots_.size() && slots_[writing_].done &&
           (finished_ >= target_ || slots_[target_ - 1].done || waiting_ > 0);
  }

  mutable std::mutex mutex_;
  std::condition_variable admitted_, due_;
  std::vector<Slot> slots_;
  const size_t bound_;
  const unsigned jobs_;
  size_t writing_ = 0, target_ = 0, finished_ = 0;
  size_t held_ = 0, peak_ = 0;
  int waiting_ = 0;
};

}  // namespace

unsigned availableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

bool isBatchRun(const std::vector<std::string>& args) {
  if (args.empty() || !isBatchCommand(args[0])) return false;
  const BatchArgs b = splitArgs(args);
  return b.files.size() > 1 || !b.stdinAt.empty() || b.jobsSeen || b.oversubscribe;
}

int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in) {
  return runBatch(args, out, err, in, BatchLimits{}, nullptr);
}

int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
             const BatchLimits& limits, BatchStats* stats) {
  const BatchArgs b = splitArgs(args);
  unsigned jobs = 1;
  if (b.jobsSeen) {
    const std::string& n = b.jobs;
    const bool digits =
        !n.empty() && n.size() <= 4 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::stoi(n) < 1)
      return usageFailure(out, err,
                          "bad --jobs '" + n + "': give the number of files to work on at a time (1 or more)");
    jobs = static_cast<unsigned>(std::stoi(n));
  }
  // One source: the command as one file runs it, --jobs aside.
  if (b.files.size() <= 1 && b.stdinAt.empty()) {
    std::vector<std::string> one = b.others;
    if (!b.files.empty()) {
      one.push_back("--");
      one.push_back(b.files.front());
    }
    return run(one, out, err);
  }
  if (b.demo) return usageFailure(out, err, "--demo is one source: it does not go with a batch of files");
  const bool isExport = b.others[0] == "export";
  if (isExport && (b.outputAt < 0 || b.others[static_cast<size_t>(b.outputAt)].find("{}") == std::string::npos))
    return usageFailure(out, err,
                        "an export of several files needs \"{}\" in -o for each file's base name (-o out/{}.dxf)");
  if (isExport) {
    // {} names the files, never a folder: one that is not there is said once,
    // before any file is read, rather than by every file's export.
    const std::string& pattern = b.others[static_cast<size_t>(b.outputAt)];
    const size_t slash = pattern.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash == 0 ? 1 : slash);
    struct stat st {};
    if (!folder.empty() && folder.find("{}") == std::string::npos &&
        (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
      return usageFailure(out, err,
                          "cannot write '" + pattern + "': there is no folder '" + folder +
                              "' (an export makes none: mkdir -p '" + folder + "' first)");
  }
  // An SVG picture is painted: the painter and its application are made here,
  // on this thread, before any worker asks for them. One that cannot be
  // opened is reported by each file's run.
  if (isExport && formatFromPath(b.others[static_cast<size_t>(b.outputAt)]) == ExportFormat::Svg) {
    try {
      painter();
    } catch (const UsageError&) {
    }
  }

  // Standard input is read once, at the first "-".
  std::vector<std::string> files;
  for (size_t k = 0; k <= b.files.size(); ++k) {
    if (!b.stdinAt.empty() && b.stdinAt.front() == k) {
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files.push_back(line);
      }
    }
    if (k < b.files.size()) files.push_back(b.files[k]);
  }

  // Each export's file name. Two sources of one base name (a/lot.map and
  // b/lot.map) would write the same file, the later overwriting the earlier
  // one, and with --jobs in whatever order the workers finish: the first in
  // the list is exported, the others fail.
  std::vector<std::string> outputs;
  std::vector<size_t> exportedBy(files.size());
  if (isExport) {
    const std::string& pattern = b.others[static_cast<size_t>(b.outputAt)];
    std::map<std::string, size_t> firstFor;
    for (size_t k = 0; k < files.size(); ++k) {
      const std::string base = baseName(files[k]);
      // What goes into "{}" is a file name, never a way out of the
      // template's folder: "src/...map" has the base name "..".
      if (base.empty() || base == "." || base == "..") {
        outputs.emplace_back();
        exportedBy[k] = k;
        continue;
      }
      outputs.push_back(replaceAll(pattern, "{}", base));
      exportedBy[k] = firstFor.emplace(outputs[k], k).first->second;
    }
  }

  auto runOne = [&](size_t k) {
    FileResult r;
    if (isExport && outputs[k].empty()) {
      r.err = "quorvel-cli: cannot name the export of '" + files[k] + "': its base name '" + baseName(files[k]) +
              "' is no file name for {}\n";
      r.status = 2;
      return r;
    }
    if (isExport && exportedBy[k] != k) {
      r.err = "quorvel-cli: cannot write '" + outputs[k] + "': the export of '" + files[exportedBy[k]] +
              "' goes there in this batch\n";
      r.status = 2;
      return r;
    }
    std::vector<std::string> one = b.others;
    if (isExport) one[static_cast<size_t>(b.outputAt)] = outputs[k];
    one.push_back("--");
    one.push_back(files[k]);
    std::ostringstream fileOut, fileErr;
    r.status = run(one, fileOut, fileErr);
    r.out = fileOut.str();
    r.err = fileErr.str();
    return r;
  };
  int worst = 0;
  auto print = [&](size_t k, const FileResult& r) {
    out << "file: " << files[k] << '\n' << r.out;
    if (!r.err.empty()) {
      out.flush();
      err << "file: " << files[k] << '\n' << r.err;
    }
    worst = std::max(worst, r.status);
  };

  // More jobs than cores only take turns on them, each holding its file:
  // the jobs stay within the cores unless asked otherwise.
  const unsigned cores = limits.cores > 0 ? limits.cores : availableCores();
  if (!b.oversubscribe) jobs = std::min(jobs, cores);
  jobs = std::min<unsigned>(jobs, static_cast<unsigned>(files.size()));
  if (stats) stats->workers = jobs;
  if (jobs <= 1) {
    for (size_t k = 0; k < files.size(); ++k) {
      const size_t bytes = sizeOf(files[k]);
      if (stats) stats->peakBytes = std::max(stats->peakBytes, bytes);
      print(k, runOne(k));
    }
    out.flush();
    return worst;
  }

  // N workers take the files in turn, within the bound on the bytes held
  // (files being worked on, outputs waiting to be written); the output is
  // written in the order of the files as they are done.
  Results results(files.size(), limits.bytesInFlight, jobs);
  std::atomic<size_t> next{0};
  auto work = [&] {
    size_t k = next++;
    if (k >= files.size()) return;
    size_t bytes = sizeOf(files[k]);
    results.enter(k, bytes);
    while (k < files.size()) {
      FileResult r = runOne(k);
      // The next file is taken and measured before the lock, and enters
      // with the one done: eight workers on small files otherwise meet
      // on the lock twice a file.
      const size_t following = next++;
      const size_t followingBytes = following < files.size() ? sizeOf(files[following]) : 0;
      results.doneThenEnter(k, bytes, std::move(r), following, followingBytes);
      // The allocator keeps what a large file took in its worker's arena,
      // one arena a worker: given back, the memory of the batch follows the
      // bytes held rather than the most each worker ever held.
      if (bytes >= kLargeFile) malloc_trim(0);
      k = following;
      bytes = followingBytes;
    }
  };
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work);
  for (size_t k = 0; k < files.size(); ++k) {
    print(k, results.take(k));
    results.written(k);
  }
  for (std::thread& t : workers) t.join();
  if (stats) stats->peakBytes = results.peak();
  out.flush();
  return worst;
}

std::string batchHelpText() {
  return "\n"
         "Batch runs: report, courses, analyze and export take many files in one call:\n"
         "  quorvel-cli report A.map B.map [--jobs N]\n"
         "  FILE \"-\" reads file names from standard input, one a line\n"
         "  --jobs N               work on N files at a time, at most one a core (the output\n"
         "                         stays in order)\n"
         "  --oversubscribe        with --jobs N, take N as given even beyond the cores\n"
         "Each file's output follows a line \"file: PATH\", its errors go to standard error\n"
         "under the same line; a failing file does not stop the rest. The exit status is\n"
         "the worst of the files'. export: -o names each output with {} for the file's\n"
         "base name (-o out/{}.dxf); of several files with one base name only the first\n"
         "is exported, the others fail.\n";
}

}  // namespace quorvel::cli
