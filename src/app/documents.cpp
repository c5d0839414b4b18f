#include "app/documents.h"

#include <sys/stat.h>

#include <filesystem>

#include "app/help_files.h"
#include "core/number_format.h"
#include "editor/field_rules.h"
#include "editor/loaded_rows.h"
#include "io/atomic_file.h"
#include "io/cp1252_text.h"
#include "io/map_file.h"

namespace quorvel {

namespace {

bool pathExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

std::string withoutFinalSeparator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

int unitIndex(Unit unit) { return static_cast<int>(unit); }

}  // namespace

std::string recoveryNotKeptMessage(const std::string& reason) {
  return "The recovery copy of the restored description could not be kept: " + utf8ToCp1252(reason) +
         ".  The earlier copy stays and is offered again if Quorvel stops before a new copy is written.";
}

std::string recoveryRefusedMessage(const std::string& refusal) {
  return "No recovery copy of unsaved work can be kept: " + utf8ToCp1252(refusal) + ".";
}

std::string saveOverCutFileQuestion(const std::string& path, size_t rowLines) {
  return utf8ToCp1252(fileNamePart(path)) + " has " + formatNumber(static_cast<double>(rowLines), "#,##0") +
         " rows; only the first " + std::to_string(kShownRows) +
         " were read, and saving over it keeps only those.  Save over it all the same?";
}

std::string fileNotFoundMessage(const std::string& path) { return "File " + utf8ToCp1252(path) + " not found."; }

std::string openFailedMessage(const std::string& path, const FileRead& read) {
  if (read.problem == ReadProblem::Missing) return fileNotFoundMessage(path);
  return "The file " + utf8ToCp1252(path) +
         " could not be opened: " + utf8ToCp1252(readProblemReason(read, kMaxMapFileBytes)) + ".";
}

std::string saveFailedMessage(const std::string& path, const std::string& reason) {
  return "The file " + utf8ToCp1252(path) + " could not be saved: " + utf8ToCp1252(reason) +
         ".  Nothing was written; a file of that name is unchanged.";
}

Documents::Documents(const Parts& parts, const DocumentPlaces& places) : p_(parts), places_(places) {
  if (!places_.dataDir.empty()) recovery_ = std::make_unique<RecoveryStore>(places_.dataDir);
}

void Documents::startup() {
  markUnchanged();
  showTitle();
}

// --- state ---

CourseTable Documents::shownTable() const {
  CourseTable shown = p_.table;
  if (const auto box = p_.rows.focusedBox()) {
    shown.setCell(p_.rows.focusScroll() + box->row, box->col, p_.entries.boxText(box->row, box->col));
  }
  return shown;
}

bool Documents::modified() const {
  if (savedUnknown_) return true;
  if (p_.view.headerText() != savedHeader_) return true;
  if (p_.unit() != savedUnit_ || p_.scales.text() != savedScale_) return true;
  // The focused box may hold typing the table has not taken yet.
  if (const auto box = p_.rows.focusedBox()) {
    const std::string shown = p_.entries.boxText(box->row, box->col);
    if (shown != p_.table.cell(p_.rows.focusScroll() + box->row, box->col)) {
      const CourseTable table = shownTable();
      for (int r = 0; r < kTableRows; ++r) {
        if (!(table.row(r) == savedTable_.row(r))) return true;
      }
      return false;
    }
  }
  for (int r = 0; r < kTableRows; ++r) {
    if (!(p_.table.row(r) == savedTable_.row(r))) return true;
  }
  return false;
}

void Documents::markUnchanged() {
  savedUnknown_ = false;
  savedTable_ = shownTable();
  savedHeader_ = p_.view.headerText();
  savedUnit_ = p_.unit();
  savedScale_ = p_.scales.text();
}

void Documents::replacedByNew() {
  fileName_.clear();
  cutFile_.clear();
  markUnchanged();
  showTitle();
}

std::string Documents::windowTitle() const {
  const std::string star = modified() ? "*" : "";
  if (fileName_.empty()) return std::string(kWindowTitle) + star;
  return utf8ToCp1252(fileNamePart(fileName_)) + star + " \x97 " + kWindowTitle;
}

void Documents::showTitle() {
  const std::string title = windowTitle();
  if (title == shownTitle_) return;
  shownTitle_ = title;
  p_.view.setTitle(title);
}

// --- saving ---

std::string Documents::documentBytes() const {
  return writeMapData(shownTable(), p_.view.headerText(), p_.unit(), p_.scales.text());
}

bool Documents::writeTo(const std::string& path) {
  const WriteOutcome outcome = writeFileAtomically(path, documentBytes());
  if (!outcome.ok) p_.dialogs.messageBox(saveFailedMessage(path, outcome.reason), Buttons::OK, Icon::Exclamation);
  return outcome.ok;
}

std::string Documents::dialogDirectory() const {
  // The user's files are the user's own: an installed program's folder is no
  // place for them, and a build's folder is no better.
  if (!places_.documentsDir.empty()) return places_.documentsDir;
  return withoutFinalSeparator(places_.appDir);
}

std::string Documents::backupPath() const {
  if (places_.dataDir.empty()) return places_.appDir + kBackupFileName;
  return withoutFinalSeparator(places_.dataDir) + "/" + kBackupFileName;
}

bool Documents::saveIt(int mode) {
  if (mode == 2) {
    // Beside the recovery copy, in the user's data folder; the result line
    // says where, as nothing else shows it.
    const std::string backup = backupPath();
    if (!places_.dataDir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(places_.dataDir, ec);
    }
    const WriteOutcome outcome = writeFileAtomically(backup, documentBytes());
    if (!outcome.ok) {
      p_.dialogs.messageBox(saveFailedMessage(backup, outcome.reason), Buttons::OK, Icon::Exclamation);
      return false;
    }
    p_.view.setAcresbox("Quick Backup saved to " + utf8ToCp1252(backup));
    return true;
  }

  FileDialogRequest request{kMapSaveFilter, 1, dialogDirectory(), lastDialogName_};
  const std::optional<std::string> chosen = p_.files.saveFileName(request);
  if (!chosen || chosen->empty()) return false;
  lastDialogName_ = *chosen;
  const std::string path = withMapExtension(*chosen);
  if (!cutFile_.empty() && sameFile(path, cutFile_)) {
    // The rows past the table's end would be lost: that question, not the
    // usual one.
    if (p_.dialogs.messageBox(saveOverCutFileQuestion(path, cutRows_), Buttons::YesNo, Icon::Critical) != Answer::Yes)
      return false;
  } else if (pathExists(path) &&
             p_.dialogs.messageBox(kOverwriteQuestion, Buttons::YesNo, Icon::Critical) != Answer::Yes) {
    return false;
  }
  if (!writeTo(path)) return false;
  savedAs(path);
  return true;
}

bool Documents::isShippedSample(const std::string& path) const {
  std::error_code ec;
  const std::filesystem::path folder = samplesFolderPath(places_.appDir);
  return std::filesystem::equivalent(std::filesystem::path(path).parent_path(), folder, ec) && !ec;
}

bool Documents::save() {
  // A restored recovery copy does not know what its file holds now: the
  // first save of it goes through Save As, which starts from the name.
  if (fileName_.empty() || savedUnknown_ || isShippedSample(fileName_)) return saveIt(1);
  // A file whose rows were not all read loses the rest: asked first.
  if (!cutFile_.empty() && sameFile(fileName_, cutFile_) &&
      p_.dialogs.messageBox(saveOverCutFileQuestion(fileName_, cutRows_), Buttons::YesNo, Icon::Critical) !=
          Answer::Yes)
    return false;
  if (!writeTo(fileName_)) return false;
  savedAs(fileName_);
  return true;
}

void Documents::savedAs(const std::string& path) {
  if (path == cutFile_ || sameFile(path, cutFile_)) cutFile_.clear();
  fileName_ = path;
  markUnchanged();
  if (recovery_) recovery_->discard();
  recoveryWritten_ = false;
  showTitle();
}

bool Documents::saveQuestion() {
  if (!modified()) return true;
  switch (p_.dialogs.messageBox(kSaveQuestion, Buttons::YesNoCancel, Icon::Question)) {
    case Answer::Yes:
      return save();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

// --- opening ---

void Documents::fileOpen() { openChosen(FileDialogRequest{kMapOpenFilter, 1, dialogDirectory(), lastDialogName_}); }

void Documents::fileOpen(const std::string& folder) { openChosen(FileDialogRequest{kMapOpenFilter, 1, folder, ""}); }

void Documents::openChosen(const FileDialogRequest& request) {
  if (!saveQuestion()) return;
  const std::optional<std::string> chosen = p_.files.openFileName(request);
  if (!chosen || chosen->empty()) return;
  lastDialogName_ = *chosen;
  openFile(*chosen, false);
}

bool Documents::openFile(const std::string& path, bool ask) {
  if (ask && !saveQuestion()) return false;
  // Read first: a file that cannot be read changes nothing on the screen. A
  // named pipe or a device is refused at once, never waited on.
  const FileRead read = readWholeFile(path, kMaxMapFileBytes);
  if (!read.bytes) {
    p_.dialogs.messageBox(openFailedMessage(path, read), Buttons::OK, Icon::Exclamation);
    return false;
  }
  const std::optional<std::string>& bytes = read.bytes;
  if (lastDialogName_.empty()) lastDialogName_ = path;
  const MapFileData data = load(*bytes);
  fileName_ = path;
  const std::string leftOut = rowsLeftOutMessage(data);
  cutFile_ = leftOut.empty() ? std::string() : path;
  cutRows_ = data.rowLines;
  markUnchanged();
  if (recovery_) recovery_->discard();
  recoveryWritten_ = false;
  showTitle();
  if (!leftOut.empty()) p_.dialogs.messageBox(leftOut, Buttons::OK, Icon::Exclamation);
  const std::string notice = entryRulesNotice(rowsBreakingEntryRules(p_.table));
  if (!notice.empty()) p_.dialogs.messageBox(notice, Buttons::OK, Icon::Exclamation);
  return true;
}

MapFileData Documents::load(const std::string& bytes) {
  MapFileData data = readMapData(bytes);
  // A focused box lets go first, so nothing typed there lands in a row of the
  // new table later.
  p_.rows.leaveEntryRows();
  for (int i = 0; i < kVisibleRows; ++i) {
    for (int k = NS; k <= Tag; ++k) p_.entries.setBoxText(i, k, "");
  }
  p_.view.setHeaderText("");
  p_.view.setAcresbox("");
  p_.view.setAutoscalebox("");
  p_.minmap.cls();
  p_.view.mapChanged();

  putRows(data, p_.table);
  if (data.headerLineFound) {
    if (data.unit) p_.selectUnit(unitIndex(*data.unit));
    if (data.scaleText) p_.scales.setText(*data.scaleText);
    p_.view.setHeaderText(data.header);
  }
  p_.rows.populateFields();
  p_.table.getHighest();
  p_.redraw();
  p_.entries.setScrollValue(0);
  if (p_.loaded) p_.loaded();
  return data;
}

// --- recovery ---

void Documents::onIdle(int64_t nowMs) {
  std::string fp = std::to_string(p_.table.revision());
  fp += '\x01';
  fp += p_.view.headerText();
  if (const auto box = p_.rows.focusedBox()) {
    fp += '\x01' + std::to_string(p_.rows.focusScroll() + box->row) + ',' + std::to_string(box->col) + '\x01';
    fp += p_.entries.boxText(box->row, box->col);
  }
  fp += '\x01' + std::to_string(unitIndex(p_.unit())) + '\x01' + p_.scales.text();
  if (fp != fingerprint_) {
    fingerprint_ = std::move(fp);
    if (!changePending_) firstChangeMs_ = nowMs;
    changePending_ = true;
    lastChangeMs_ = nowMs;
    showTitle();
  }
  if (!changePending_ || !recovery_) return;
  if (nowMs - lastChangeMs_ < kRecoveryQuietMs && nowMs - firstChangeMs_ < kRecoveryLatestMs) return;
  changePending_ = false;
  if (modified()) {
    recovery_->save(documentBytes(), fileName_);
    recoveryWritten_ = true;
  } else if (recoveryWritten_) {
    recovery_->discard();
    recoveryWritten_ = false;
  }
}

void Documents::offerRecovery() {
  if (!recovery_) return;
  if (!recovery_->refusal().empty()) {
    p_.dialogs.messageBox(recoveryRefusedMessage(recovery_->refusal()), Buttons::OK, Icon::Exclamation);
    return;
  }
  for (const std::string& orphan : recovery_->orphans()) {
    const std::optional<std::string> bytes = readFileBytes(orphan);
    if (!bytes) {
      RecoveryStore::removeOrphan(orphan);
      continue;
    }
    if (p_.dialogs.messageBox(kRecoveryQuestion, Buttons::YesNo, Icon::Question) != Answer::Yes) {
      RecoveryStore::removeOrphan(orphan);
      continue;
    }
    // Restored as unsaved work under the name it was being edited as, if
    // any: the file itself is left alone, and what it holds is not known
    // here, so the work counts as unsaved until it is saved. Untitled work
    // has the empty start as what was last saved. The old copy goes only
    // once our own is written and synced: on a full disk it stays, to be
    // offered again after another crash, until a later copy of ours is made.
    const std::string name = RecoveryStore::documentNameOf(orphan);
    load(*bytes);
    fileName_ = name;
    savedUnknown_ = !name.empty();
    if (!name.empty() && lastDialogName_.empty()) lastDialogName_ = name;
    recovery_->save(documentBytes(), fileName_);
    const WriteOutcome kept = recovery_->flush();
    recoveryWritten_ = true;
    if (kept.ok) {
      RecoveryStore::removeOrphan(orphan);
    } else {
      recovery_->retireAfterNextCopy(orphan);
      p_.dialogs.messageBox(recoveryNotKeptMessage(kept.reason), Buttons::OK, Icon::Exclamation);
    }
    showTitle();
    return;  // one description at a time; any others wait for the next start
  }
}

void Documents::endNormally() {
  if (recovery_) recovery_->discard();
  recoveryWritten_ = false;
}

}  // namespace quorvel
