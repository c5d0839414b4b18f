#include "cli/cli_batch.h"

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

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

struct FileResult {
  std::string out;
  std::string err;
  int status = 0;
  bool done = false;
};

}  // namespace

bool isBatchRun(const std::vector<std::string>& args) {
  if (args.empty() || !isBatchCommand(args[0])) return false;
  const BatchArgs b = splitArgs(args);
  return b.files.size() > 1 || !b.stdinAt.empty() || b.jobsSeen;
}

int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in) {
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
      outputs.push_back(replaceAll(pattern, "{}", baseName(files[k])));
      exportedBy[k] = firstFor.emplace(outputs[k], k).first->second;
    }
  }

  auto runOne = [&](size_t k) {
    FileResult r;
    r.done = true;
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

  jobs = std::min<unsigned>(jobs, static_cast<unsigned>(files.size()));
  if (jobs <= 1) {
    for (size_t k = 0; k < files.size(); ++k) print(k, runOne(k));
    out.flush();
    return worst;
  }

  // N workers take the files in turn; the output is written in the order of
  // the files as each one is done.
  std::vector<FileResult> results(files.size());
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < files.size(); k = next++) {
      FileResult r = runOne(k);
      std::lock_guard<std::mutex> lock(mutex);
      results[k] = std::move(r);
      finished.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work);
  for (size_t k = 0; k < files.size(); ++k) {
    FileResult r;
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return results[k].done; });
      r = std::move(results[k]);
    }
    print(k, r);
  }
  for (std::thread& t : workers) t.join();
  out.flush();
  return worst;
}

std::string batchHelpText() {
  return "\n"
         "Batch runs: report, courses, analyze and export take many files in one call:\n"
         "  quorvel-cli report A.map B.map [--jobs N]\n"
         "  FILE \"-\" reads file names from standard input, one a line\n"
         "  --jobs N               work on N files at a time (the output stays in order)\n"
         "Each file's output follows a line \"file: PATH\", its errors go to standard error\n"
         "under the same line; a failing file does not stop the rest. The exit status is\n"
         "the worst of the files'. export: -o names each output with {} for the file's\n"
         "base name (-o out/{}.dxf); of several files with one base name only the first\n"
         "is exported, the others fail.\n";
}

}  // namespace quorvel::cli
