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
#include <utility>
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

// The exit status of every command:
// 0: done;
inline constexpr int kDone = 0;
// 1: done, but the content has a problem that the output names (no course
//    rows, a row that cannot be drawn, a closing curve that cannot be formed,
//    an area refused while the lot does not close, uncertain calls, a
//    calculator's refusal);
inline constexpr int kContentProblem = 1;
// 2: a usage or file error (bad arguments, a file that cannot be read or
//    written).
inline constexpr int kUsageOrFileError = 2;

// Bad arguments, an unreadable file: one line for stderr, exit status 2,
// and what helps with it (the list of the commands), when there is such.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what, std::string help = "")
      : std::runtime_error(what), help_(std::move(help)) {}
  const std::string& help() const { return help_; }

 private:
  std::string help_;
};

// The tool's one way to end a command that cannot run (bad arguments, an
// unreadable source, a refused export): what it printed so far flushed, one
// line "quorvel-cli: WHY" on `err`, then `help` as it is, exit status 2.
int usageFailure(std::ostream& out, std::ostream& err, const std::string& why, const std::string& help = "");

// Every command of the tool, with its arguments and what it does, in the
// order the list shows them.
struct CommandSummary {
  const char* name;
  const char* arguments;
  const char* does;
};
const std::vector<CommandSummary>& commandSummaries();

// The commands a line each ("  report SOURCE   gap, perimeter, ..."), for
// the usage error of no command or an unknown one.
std::string commandListText();

// The commands (and --help, --version) a mistyped command most likely
// meant: those it begins (three letters or more: "rep" for report), else
// the nearest by letters left out, added, changed or swapped, one for a
// word of up to four letters and two for a longer one ("reprot" for
// report); capitals count as small letters. Empty when none is that near.
std::vector<std::string> nearestCommands(const std::string& word);

// The usage error of an unknown command: "unknown command 'reprot': did
// you mean 'report'?", with the list of the commands.
UsageError unknownCommand(const std::string& word);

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

// True when the scale box text can be drawn and printed at: a named scale or
// any text that reads as no number, or a number of at least 0 (1:N).
bool usableScale(const std::string& text);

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

// Throws UsageError "cannot write 'OUTPUT': it is the file being read" when
// the output would replace the source (the same name, or a link to it).
void refuseWritingOver(const std::string& source, const std::string& output);

// A text of the map (Windows-1252 cells and descriptions) for standard
// output: UTF-8, without the NUL bytes a file's cells may hold.
std::string outputText(const std::string& cp1252);

// A value as typed, in lower case (ASCII letters only).
std::string lowerCase(std::string s);

std::string helpText();
// The exit status paragraph of the help: the rule of kDone, kContentProblem
// and kUsageOrFileError in words.
std::string exitStatusText();

// What the window would hold after opening the source.
struct Document {
  CourseTable table;
  std::string header;  // Windows-1252
  Unit unit = Unit::Feet;
  std::string scaleText = "Standard";  // Windows-1252
  std::string file;                    // the path it was read from; "" for a sample
  // False for a file with neither a "~" header line nor a "*spec=" line,
  // which the program never writes: a deed text or anything else but map
  // data (an empty file too).
  bool mapData = true;
  bool emptyFile = false;  // of no bytes at all
  // "Only the first 201 rows were read; ..." when the file's rows did not
  // all fit the table; "" otherwise.
  std::string rowsLeftOut;
};

// Prints the document's rowsLeftOut, if any, as a message line ("message:
// TEXT") on `messages`; contentStatus then gives kContentProblem.
void reportRowsLeftOut(const Document& doc, std::ostream& messages);

// Reads the file or the sample, then applies --unit and --scale. Throws
// UsageError when the file cannot be read.
Document loadDocument(const Options& options);

// The dialogs port of the tool: every message box becomes a line
// "message: TEXT" (UTF-8), a text already shown none again; questions are answered OK, or No where there is no
// OK button; input boxes are answered with nothing.
class LineDialogs : public Dialogs {
 public:
  explicit LineDialogs(std::ostream& out) : out_(out) {}
  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  void beep() override {}

  // The message lines printed so far. Every message a redraw or a map
  // command shows tells of a problem of the description.
  int shown = 0;

 private:
  std::ostream& out_;
  std::vector<std::string> said_;  // the texts of the lines printed
};

// The result line and the AutoScale label, as texts.
class LabelTexts : public MapLabels {
 public:
  void setAcresbox(const std::string& text) override {
    acresbox = text;
    ++acresboxWrites;
  }
  void setAutoscalebox(const std::string& text) override { autoscalebox = text; }
  std::string acresbox;
  std::string autoscalebox;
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

// As the window draws a file or a sample it opens: getHighest, then a redraw.
void redrawAsOpened(Document& doc, MapSession& session);

// The exit status the content of `doc` gives after the redraws of `session`:
// kContentProblem when the session showed a message line, when the
// description has no course to draw or a closing curve that cannot be formed
// (each told by a line "quorvel-cli: ..." on `err`, as the window's messages
// do not tell them), else kDone. A file that is no map data file is also
// said to be none when its content has a problem.
int contentStatus(const Document& doc, const MapSession& session, std::ostream& err);
// The same from the ground traverse of the last redraw (null when it
// failed) and the number of message lines that told of problems.
int contentStatus(const Document& doc, const GroundTraverse* ground, int problemMessages, std::ostream& err);
// The same for a command that drew on a surface of its own and printed the
// messages of its redraw already: a redraw of `doc` as opened, its message
// lines kept back.
int contentStatus(Document& doc, std::ostream& err);

// report: getHighest, a redraw, then Gap, Perimeter and the toolbar's area
// command; prints "gap: ", "perimeter: ", "area: " and "autoscale: " lines,
// each message box before the line of the command that showed it. With
// several lots each command gives one line per lot ("gap: Lot 2: ...") and
// the perimeter and the area a last line "Total: ". Returns the exit status
// of the content (contentStatus); an area refused for an open gap is no
// problem.
int runReport(Document& doc, std::ostream& out, std::ostream& err);

// courses: getHighest, a redraw and the course descriptions, then a
// TAB-separated table of the CourseList entries 0..RowExtent+1 on `out`; the
// message lines go to `messages`, so that `out` holds the table alone.
// Returns the exit status of the content.
int runCourses(Document& doc, std::ostream& out, std::ostream& messages);

// The whole tool: returns the exit status (kDone, kContentProblem,
// kUsageOrFileError).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quorvel::cli
