// quorvel-cli: the map commands without a window, for scripts and batch work.
//
// Everything but the process set-up lives here as plain functions so that it
// can be tested: argument parsing, loading a map data file or a sample, the
// report sequence and the course table. The commands that paint go through
// the painter (cli_painter.h); none of these needs a toolkit.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/course_table.h"
#include "core/map_options.h"
#include "platform/dialogs.h"
#include "render/map_labels.h"
#include "render/redraw_driver.h"
#include "render/unpainted_surface.h"

namespace quorvel::cli {

// The map box of the main window is kMapBoxTwips square (core/units.h).
inline constexpr int kMaxPlotPixels = 16384;

// Bad arguments, an unreadable file: one line for stderr, exit status 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

// The tool's one way to end a command that cannot run (bad arguments, an
// unreadable source, a refused export): what it printed so far flushed, one
// line "quorvel-cli: WHY" on `err`, exit status 2.
int usageFailure(std::ostream& out, std::ostream& err, const std::string& why);

// Runs a command's `body`, which returns its exit status; a UsageError or an
// ExportError it throws ends it by usageFailure.
int runGuarded(std::ostream& out, std::ostream& err, const std::function<int()>& body);

enum class Command { Help, Report, Courses, Plot };

struct Options {
  Command command = Command::Help;
  std::string file;                  // SOURCE as a path, or
  int demo = 0;                      // SOURCE as --demo N (1..6)
  std::optional<Unit> unit;          // --unit
  std::optional<std::string> scale;  // --scale (UTF-8 as typed)
  std::string output;                // plot: -o FILE
  int sizePx = 2 * kMapBoxPixels;    // plot: --size PX
  bool labels = false;               // plot: --labels, the labelled map
};

// Parses the arguments after the program name. Throws UsageError.
Options parseArguments(const std::vector<std::string>& args);

// Walks a command's arguments by the rules every subcommand shares: an option
// "--name=value" carries its value, an option that wants one and has none
// takes the next argument, and after the first "--" every argument is a
// positional one (a file name may begin with "-").
class OptionScanner {
 public:
  // Scans args[first] onwards; `args` must outlive the scanner.
  OptionScanner(const std::vector<std::string>& args, size_t first) : args_(args), next_(first) {}

  // Moves to the next argument, passing over the first "--"; false when none
  // is left.
  bool next();
  // The argument as given.
  const std::string& text() const { return args_[at_]; }
  // The option's name: "--unit" of "--unit=feet"; else the whole argument.
  const std::string& name() const { return name_; }
  // Every argument after "--".
  bool afterSeparator() const { return separated_; }
  // Before "--", a name of two characters or more that begins with '-'.
  bool isOption() const { return !separated_ && name_.size() > 1 && name_[0] == '-'; }
  // Given as "--name=value".
  bool hasInlineValue() const { return inline_; }
  // Its own value, or a next argument to take.
  bool hasValue() const { return inline_ || next_ < args_.size(); }
  // The option's value: its own, else the next argument, which the scan then
  // passes over. Throws UsageError "option NAME needs a value".
  std::string value();
  // Throws UsageError "option NAME takes no value" for "--name=value".
  void noValue() const;

 private:
  const std::vector<std::string>& args_;
  size_t next_;
  size_t at_ = 0;
  std::string name_, value_;
  bool inline_ = false, separated_ = false;
};

// What a command with options of its own passes on to parseArguments: SOURCE,
// --demo, --unit and --scale as report and courses read them, and whatever
// the command does not know (parseArguments says what is wrong with it).
class SourceArguments {
 public:
  // The scanner's argument; the value too, for --demo, --unit and --scale.
  void take(OptionScanner& scan);
  // The options of the courses command with what was passed on. Throws
  // UsageError.
  Options parse() const { return parseArguments(args_); }

 private:
  std::vector<std::string> args_ = {"courses"};
  bool separated_ = false;
};

// A value as typed, in lower case (ASCII letters only).
std::string lowerCase(std::string s);

std::string helpText();

// What the window would hold after opening the source.
struct Document {
  CourseTable table;
  std::string header;  // Windows-1252
  Unit unit = Unit::Feet;
  std::string scaleText = "Standard";  // Windows-1252
};

// Reads the file or the sample, then applies --unit and --scale. Throws
// UsageError when the file cannot be read.
Document loadDocument(const Options& options);

// The dialogs port of the tool: every message box becomes a line
// "message: TEXT" (UTF-8); questions are answered OK, or No where there is no
// OK button; input boxes are answered with nothing.
class LineDialogs : public Dialogs {
 public:
  explicit LineDialogs(std::ostream& out) : out_(out) {}
  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  void beep() override {}

 private:
  std::ostream& out_;
};

// The result line and the AutoScale label, as texts.
class LabelTexts : public MapLabels {
 public:
  void setAcresbox(const std::string& text) override {
    Acresbox = text;
    ++acresboxWrites;
  }
  void setAutoscalebox(const std::string& text) override { Autoscalebox = text; }
  std::string Acresbox;
  std::string Autoscalebox;
  int acresboxWrites = 0;
};

// The map box of the window with the document's scale and unit; the redraw
// reads the table through it. Message boxes are "message:" lines on `out`.
// Without a surface of its own the box has no pixels: the figures, the
// course list and the labels are all a command gets from it.
struct MapSession {
  MapSession(Document& doc, std::ostream& out);
  MapSession(Document& doc, std::ostream& out, DrawingSurface& minmap);
  UnpaintedSurface unpainted{kMapBoxTwips, kMapBoxTwips};
  LineDialogs dialogs;
  LabelTexts labels;
  RedrawDriver driver;
};

// As the window draws a file or a sample it opens: gethighest, then a redraw.
void redrawAsOpened(Document& doc, MapSession& session);

// report: gethighest, a redraw, then Gap, Perimeter and the toolbar's area
// command; prints "gap: ", "perimeter: ", "area: " and "autoscale: " lines,
// each message box before the line of the command that showed it. With
// several lots each command gives one line per lot ("gap: Lot 2: ...") and
// the perimeter and the area a last line "Total: ".
void runReport(Document& doc, std::ostream& out);

// courses: gethighest, a redraw and the course descriptions, then a
// TAB-separated table of the CourseList entries 0..RowExtent+1 on `out`; the
// message lines go to `messages`, so that `out` holds the table alone.
void runCourses(Document& doc, std::ostream& out, std::ostream& messages);

// The whole tool: returns the exit status (0 done, 1 the PNG could not be
// written, 2 bad arguments or an unreadable source).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quorvel::cli
