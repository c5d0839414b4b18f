// The main window's document commands: Save (mnuSave), Save As (Filesave),
// Quick Backup (mnuBackup) and Open File (fileOpen) with their dialogs, the
// save question asked before work could be lost, the window title, and the
// recovery copy of unsaved work.
//
// The document is the course table, the property description, the unit and
// the scale text, all of which a file keeps. It counts as changed while any
// of them (the focused entry box's typing included) differ from what the
// last save, open or Clear All left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/main_view.h"
#include "app/scale_list.h"
#include "core/course_table.h"
#include "core/map_options.h"
#include "editor/entry_rows.h"
#include "editor/entry_view.h"
#include "io/file_io.h"
#include "io/map_file.h"
#include "io/recovery.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "render/drawing_surface.h"

namespace quorvel {

inline constexpr const char* kSaveQuestion = "Do you wish to save the data?";
inline constexpr const char* kMapSaveFilter = "Map data(*.map|*.map";
inline constexpr const char* kMapOpenFilter = "Map data(*.map)|*.map";
inline constexpr const char* kOverwriteQuestion = "File already exists.  Do you want to overwrite it?";
inline constexpr const char* kBackupFileName = "backup.map";
inline constexpr const char* kRecoveryQuestion =
    "Quorvel did not close normally. Restore the description you were working on?";

// The restored work's own recovery copy could not be written (a full disk):
// the copy it came from stays until one can.
std::string recoveryNotKeptMessage(const std::string& reason);
// The recovery folder was refused (see RecoveryStore::refusal).
std::string recoveryRefusedMessage(const std::string& refusal);

// Save As over a file whose rows were not all read: what the save loses.
std::string saveOverCutFileQuestion(const std::string& path, size_t rowLines);

// "File " + name + " not found."
std::string fileNotFoundMessage(const std::string& path);
// The message of a file that could not be opened: the one above when there is
// no such file, else what it is instead ("it is a named pipe, not a file").
std::string openFailedMessage(const std::string& path, const FileRead& read);
// The message of a save that could not be written.
std::string saveFailedMessage(const std::string& path, const std::string& reason);

// Where the document commands look and write.
struct DocumentPlaces {
  std::string appDir;        // the program's directory, ending in "/"
  std::string documentsDir;  // the user's documents folder
  // The program's folder in the user's data directory (Quick Backup, the
  // recovery file); "" for none.
  std::string dataDir;
  // The executable's base name: the help page is AppDir + it + ".html".
  std::string baseName = "quorvel";
};

// Save the recovery copy this long after the last change, or at the latest
// this long after the first change not yet copied.
inline constexpr int64_t kRecoveryQuietMs = 700;
inline constexpr int64_t kRecoveryLatestMs = 1500;

class Documents {
 public:
  // What the commands work on; all owned by the main window's controller.
  struct Parts {
    CourseTable& table;
    EntryRows& rows;
    EntryView& entries;
    MainView& view;
    DrawingSurface& minmap;
    Dialogs& dialogs;
    FileDialogs& files;
    ScaleList& scales;
    std::function<Unit()> unit;
    std::function<void(int)> selectUnit;  // the unit selection of a unit button
    std::function<void()> redraw;         // redrawMap
    // A file or a recovery copy was loaded: a new document, with no step of
    // the old one to take back.
    std::function<void()> loaded;
  };

  Documents(const Parts& parts, const DocumentPlaces& places);

  // Start-up: the empty document is what there is to lose nothing of.
  void startup();

  // saveIt: mode 1 Save As, mode 2 Quick Backup. True when the file was
  // written.
  bool saveIt(int mode);
  // Save: the document's own file, without a question; Save As when it has
  // none, when it is one of the shipped samples (they stay as they came), or
  // when it is a restored recovery copy not saved since.
  bool save();
  // Open File: the save question, the Open dialog, then openFile.
  void fileOpen();
  // Open Sample...: the same, with the Open dialog in `folder` whatever was
  // chosen before.
  void fileOpen(const std::string& folder);
  // Opens `path` as Open File does once a name is chosen; with `ask` the
  // save question comes first. False when nothing was opened.
  bool openFile(const std::string& path, bool ask);

  // The save question, asked only when the document changed: Yes saves (Save,
  // so Save As only for a document without a file), No goes on, Cancel stops.
  // True when the caller may go on: after No, after a save that was written,
  // or when nothing would be lost.
  bool saveQuestion();

  // A new description replaced the document (Clear All, a sample): it has no
  // file, and only changes made from here on count as unsaved.
  void replacedByNew();

  bool modified() const;
  // The file the document was opened from or last saved to, or that a
  // restored recovery copy was being edited as ("" for none).
  const std::string& fileName() const { return fileName_; }
  // "lot.map* — Quorvel Deed Plotter"; without a file "Quorvel Deed
  // Plotter", with "*" after it while there are unsaved changes.
  std::string windowTitle() const;

  // Called often (a few times a second and after every command): follows the
  // document's changes for the title and writes the recovery copy when it is
  // due. `nowMs` is a steady clock in milliseconds.
  void onIdle(int64_t nowMs);
  // Start-up: offers back the work of a run that did not end normally (and
  // says so when the recovery folder cannot be trusted with any).
  void offerRecovery();
  // A normal end: the recovery copy is no longer needed.
  void endNormally();
  RecoveryStore* recovery() { return recovery_.get(); }

  // The table as the user sees it: the focused box's typing in its cell.
  CourseTable shownTable() const;
  // Where the file dialogs start until a file was chosen: the user's
  // documents folder, never the program's.
  std::string dialogDirectory() const;
  // Where Quick Backup writes: backup.map in the user's data folder.
  std::string backupPath() const;
  const DocumentPlaces& places() const { return places_; }

 private:
  // The save question, the Open dialog with `request`, then openFile.
  void openChosen(const FileDialogRequest& request);
  std::string documentBytes() const;
  bool writeTo(const std::string& path);
  // One of the files of the shipped samples folder.
  bool isShippedSample(const std::string& path) const;
  // The document now is what `path` holds.
  void savedAs(const std::string& path);
  // Fills the window from a file's bytes; gives what the file held.
  MapFileData load(const std::string& bytes);
  void markUnchanged();
  void showTitle();

  Parts p_;
  DocumentPlaces places_;
  std::string lastDialogName_;  // shared by both dialogs since start-up
  std::string fileName_;
  // The file opened last whose rows did not all fit the table, and how many
  // it has: a Save As over it asks first.
  std::string cutFile_;
  size_t cutRows_ = 0;
  CourseTable savedTable_;
  std::string savedHeader_;
  Unit savedUnit_ = Unit::Feet;
  std::string savedScale_;
  // A restored copy of a file: what the file holds is not known, so the
  // document counts as changed until it is saved, opened or replaced.
  bool savedUnknown_ = false;
  std::string shownTitle_;

  std::unique_ptr<RecoveryStore> recovery_;
  std::string fingerprint_;
  bool changePending_ = false;
  int64_t lastChangeMs_ = 0;
  int64_t firstChangeMs_ = 0;
  bool recoveryWritten_ = false;
};

}  // namespace quorvel
