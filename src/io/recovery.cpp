#include "io/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "io/file_io.h"

namespace quorvel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "recovery-";
constexpr const char* kMapSuffix = ".map";
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kNameSuffix = ".name";
// A path longer than the system takes is no name of a file.
constexpr size_t kMaxNameBytes = 4096;

bool endsWith(const std::string& s, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// "dir/recovery-1-2-0" of "dir/recovery-1-2-0.map" (or ".lock", ".name").
std::string stemOf(const std::string& path, const char* suffix) {
  return path.substr(0, path.size() - std::char_traits<char>::length(suffix));
}

std::string lockPathOf(const std::string& mapPath) { return stemOf(mapPath, kMapSuffix) + kLockSuffix; }
std::string namePathOf(const std::string& mapPath) { return stemOf(mapPath, kMapSuffix) + kNameSuffix; }

bool hasPrefixAndSuffix(const std::string& name, const char* suffix) {
  const size_t p = std::char_traits<char>::length(kPrefix);
  const size_t s = std::char_traits<char>::length(suffix);
  return name.size() > p + s && name.compare(0, p, kPrefix) == 0 && endsWith(name, suffix);
}

bool isRecoveryName(const std::string& name) { return hasPrefixAndSuffix(name, kMapSuffix); }

// True when a running program holds the lock of that recovery file.
bool lockHeld(const std::string& lockPath) {
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;  // no lock file: its owner is gone
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);  // releases the lock if we just took it
  return held;
}

}  // namespace

RecoveryStore::RecoveryStore(std::string directory) : directory_(std::move(directory)) {
  while (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
  if (enabled() && trustFolder()) {
    sweepStaleLocks();
    claim();
  }
}

bool RecoveryStore::trustFolder() {
  // Made for this user alone; one that is there already is taken only when
  // nobody else can have put anything into it.
  std::error_code ec;
  fs::create_directories(fs::path(directory_).parent_path(), ec);
  ::mkdir(directory_.c_str(), 0700);
  struct stat st;
  std::string why;
  if (stat(directory_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why.clear();  // no folder to be had (a read-only home): quietly no recovery
  } else if (st.st_uid != ::geteuid()) {
    why = "belongs to another user";
  } else if ((st.st_mode & S_IWOTH) != 0) {
    // Writable by the user's group is the rule where each user has a group
    // of their own (umask 002), and is let be.
    why = "can be changed by other users";
  } else {
    return true;
  }
  if (!why.empty()) refusal_ = "the folder " + directory_ + " " + why;
  directory_.clear();
  return false;
}

namespace {

// The recovery file or name file a half-written temporary file of the atomic
// writer was to become; "" for any other name. Earlier versions named them
// ".recovery-....map.XXXXXX".
std::string recoveryNameOfTemporary(const std::string& name) {
  std::string target = temporaryTarget(name);
  if (target.empty()) {
    if (name.empty() || name[0] != '.') return "";
    const size_t end = name.rfind('.');
    if (end == 0 || end + 1 >= name.size()) return "";
    target = name.substr(1, end - 1);
  }
  return isRecoveryName(target) || hasPrefixAndSuffix(target, kNameSuffix) ? target : "";
}

// The lock file of a recovery file or of the name file beside it.
std::string lockPathOfAny(const std::string& path) {
  return endsWith(path, kNameSuffix) ? stemOf(path, kNameSuffix) + kLockSuffix : lockPathOf(path);
}

}  // namespace

void RecoveryStore::sweepStaleLocks() {
  // A run killed while it had nothing unsaved leaves only its lock file; one
  // killed in the middle of writing its copy leaves the writer's temporary
  // file beside it too, and one killed between writing the name and the copy
  // a name of nothing. None is any use to anybody once the run is gone.
  std::error_code ec;
  std::vector<std::string> temporaries;
  std::vector<std::string> names;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!recoveryNameOfTemporary(name).empty()) temporaries.push_back(name);
    if (hasPrefixAndSuffix(name, kNameSuffix)) names.push_back(it->path().string());
    if (!hasPrefixAndSuffix(name, kLockSuffix)) continue;
    const std::string lock = it->path().string();
    std::error_code existsError;
    if (!fs::exists(stemOf(lock, kLockSuffix) + kMapSuffix, existsError) && !lockHeld(lock)) ::unlink(lock.c_str());
  }
  for (const std::string& name : names) {
    const std::string stem = stemOf(name, kNameSuffix);
    std::error_code existsError;
    if (!fs::exists(stem + kMapSuffix, existsError) && !lockHeld(stem + kLockSuffix)) ::unlink(name.c_str());
  }
  for (const std::string& name : temporaries) {
    const std::string target = directory_ + "/" + recoveryNameOfTemporary(name);
    if (!lockHeld(lockPathOfAny(target))) ::unlink((directory_ + "/" + name).c_str());
  }
}

RecoveryStore::~RecoveryStore() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (lockFd_ >= 0) {
    // The lock file goes with the recovery file; while a recovery file is left
    // behind, its unlocked lock file marks it as an orphan all the same.
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
      ::unlink(namePath_.c_str());
      ::unlink(lockPath_.c_str());
    }
    ::close(lockFd_);
  }
}

void RecoveryStore::claim() {
  // A name nobody can guess, and a lock file that is new: a name taken
  // already (or a link put there) is never used, another is drawn.
  for (int attempt = 0; attempt < 16 && lockFd_ < 0; ++attempt) {
    const std::string stem = directory_ + "/" + kPrefix + randomName() + randomName();
    path_ = stem + kMapSuffix;
    lockPath_ = stem + kLockSuffix;
    namePath_ = stem + kNameSuffix;
    lockFd_ = createNewFile(lockPath_, 0600);
    if (lockFd_ < 0 && errno != EEXIST) break;
  }
  if (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    ::unlink(lockPath_.c_str());
    lockFd_ = -1;
  }
  if (lockFd_ < 0) {
    // Without a lock another start would take our file for an orphan: no
    // recovery this run rather than a wrong one.
    directory_.clear();
    path_.clear();
    lockPath_.clear();
    namePath_.clear();
  }
}

void RecoveryStore::save(std::string bytes, std::string documentName) {
  if (!enabled()) return;
  if (!documentName.empty() && documentName[0] != '/') {
    // Kept whole, so that a later start in another folder names the same file.
    std::error_code ec;
    const fs::path absolute = fs::absolute(documentName, ec);
    documentName = ec ? std::string() : absolute.string();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = Copy{std::move(bytes), std::move(documentName)};
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  wake_.notify_all();
}

void RecoveryStore::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
    if (!pending_) {
      if (stop_) return;
      continue;
    }
    Copy copy = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    const std::string retire = retiring_;
    lock.unlock();
    // A copy that cannot be written is no reason to bother the user while
    // typing; the next edit tries again. The name goes first: a copy is never
    // left with the name of another document, at worst without its own.
    WriteOutcome outcome = writeName(copy.documentName);
    const WriteOutcome written = writePrivateFileAtomically(path_, copy.bytes);
    if (outcome.ok) outcome = written;
    // An earlier run's copy goes only now that its work is safe here.
    if (outcome.ok && !retire.empty()) removeOrphan(retire);
    lock.lock();
    if (outcome.ok && retiring_ == retire) retiring_.clear();
    lastWrite_ = outcome;
    writing_ = false;
    idle_.notify_all();
  }
}

WriteOutcome RecoveryStore::writeName(const std::string& name) {
  if (name == nameOnDisk_) return {true, ""};
  nameOnDisk_.clear();
  if (name.empty()) {
    ::unlink(namePath_.c_str());
    return {true, ""};
  }
  WriteOutcome outcome = writePrivateFileAtomically(namePath_, name + "\n");
  if (!outcome.ok) {
    ::unlink(namePath_.c_str());
    return outcome;
  }
  nameOnDisk_ = name;
  return outcome;
}

WriteOutcome RecoveryStore::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
  return lastWrite_;
}

void RecoveryStore::retireAfterNextCopy(std::string orphan) {
  std::lock_guard<std::mutex> lock(mutex_);
  retiring_ = std::move(orphan);
}

void RecoveryStore::discard() {
  if (!enabled()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  pending_.reset();
  idle_.wait(lock, [this] { return !writing_; });
  ::unlink(path_.c_str());
  ::unlink(namePath_.c_str());
  nameOnDisk_.clear();
  // The work an earlier run's copy held was saved or given up.
  if (!retiring_.empty()) removeOrphan(retiring_);
  retiring_.clear();
}

std::vector<std::string> RecoveryStore::orphans() const {
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  if (!enabled()) return {};
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string p = it->path().string();
    if (!isRecoveryName(name) || p == path_) continue;
    // A link is nobody's recovery file, whatever it points to.
    std::error_code typeError;
    if (!fs::is_regular_file(it->symlink_status(typeError))) continue;
    if (lockHeld(lockPathOf(p))) continue;
    std::error_code timeError;
    found.emplace_back(fs::last_write_time(it->path(), timeError), p);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

std::string RecoveryStore::documentNameOf(const std::string& path) {
  if (!endsWith(path, kMapSuffix)) return "";
  const FileRead read = readWholeFile(namePathOf(path), kMaxNameBytes + 1);
  if (!read.bytes) return "";
  std::string name = *read.bytes;
  // The absolute path and a line end, nothing else; a name of any other
  // shape was not written by this program.
  if (name.empty() || name.back() != '\n') return "";
  name.pop_back();
  if (name.empty() || name[0] != '/' || name.size() > kMaxNameBytes || name.find('\0') != std::string::npos) {
    return "";
  }
  return name;
}

void RecoveryStore::removeOrphan(const std::string& path) {
  ::unlink(path.c_str());
  if (!endsWith(path, kMapSuffix)) return;
  ::unlink(namePathOf(path).c_str());
  ::unlink(lockPathOf(path).c_str());
}

}  // namespace quorvel
