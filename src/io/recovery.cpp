#include "io/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <vector>

#include "io/atomic_file.h"

namespace quorvel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "recovery-";
constexpr const char* kMapSuffix = ".map";
constexpr const char* kLockSuffix = ".lock";

std::string lockPathOf(const std::string& mapPath) {
  return mapPath.substr(0, mapPath.size() - std::char_traits<char>::length(kMapSuffix)) + kLockSuffix;
}

bool hasPrefixAndSuffix(const std::string& name, const char* suffix) {
  const size_t p = std::char_traits<char>::length(kPrefix);
  const size_t s = std::char_traits<char>::length(suffix);
  return name.size() > p + s && name.compare(0, p, kPrefix) == 0 && name.compare(name.size() - s, s, suffix) == 0;
}

bool isRecoveryName(const std::string& name) { return hasPrefixAndSuffix(name, kMapSuffix); }

std::string mapPathOf(const std::string& lockPath) {
  return lockPath.substr(0, lockPath.size() - std::char_traits<char>::length(kLockSuffix)) + kMapSuffix;
}

// True when a running program holds the lock of that recovery file.
bool lockHeld(const std::string& lockPath) {
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;  // no lock file: its owner is gone
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);  // releases the lock if we just took it
  return held;
}

}  // namespace

RecoveryStore::RecoveryStore(std::string directory) : directory_(std::move(directory)) {
  while (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
  if (enabled()) {
    sweepStaleLocks();
    claim();
  }
}

namespace {

// The recovery file a half-written temporary file of the atomic writer
// (".recovery-....map.XXXXXX") was to become; "" for any other name.
std::string recoveryNameOfTemporary(const std::string& name) {
  if (name.empty() || name[0] != '.') return "";
  const size_t end = name.rfind('.');
  if (end == 0 || end + 1 >= name.size()) return "";
  const std::string target = name.substr(1, end - 1);
  return isRecoveryName(target) ? target : "";
}

}  // namespace

void RecoveryStore::sweepStaleLocks() {
  // A run killed while it had nothing unsaved leaves only its lock file; one
  // killed in the middle of writing its copy leaves the writer's temporary
  // file beside it too. Neither is any use to anybody once the run is gone.
  std::error_code ec;
  std::vector<std::string> temporaries;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!recoveryNameOfTemporary(name).empty()) temporaries.push_back(name);
    if (!hasPrefixAndSuffix(name, kLockSuffix)) continue;
    const std::string lock = it->path().string();
    std::error_code existsError;
    if (!fs::exists(mapPathOf(lock), existsError) && !lockHeld(lock)) ::unlink(lock.c_str());
  }
  for (const std::string& name : temporaries) {
    const std::string target = directory_ + "/" + recoveryNameOfTemporary(name);
    if (!lockHeld(lockPathOf(target))) ::unlink((directory_ + "/" + name).c_str());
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
    if (!fs::exists(path_, ec)) ::unlink(lockPath_.c_str());
    ::close(lockFd_);
  }
}

void RecoveryStore::claim() {
  const auto start =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Process, start time and a count within the process: no two stores share a
  // name, not even two made in the same millisecond.
  static std::atomic<unsigned> made{0};
  const std::string stem = directory_ + "/" + kPrefix + std::to_string(::getpid()) + "-" +
                           std::to_string(static_cast<long long>(start)) + "-" + std::to_string(made++);
  path_ = stem + kMapSuffix;
  lockPath_ = stem + kLockSuffix;
  std::error_code ec;
  fs::create_directories(directory_, ec);
  lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
  }
  if (lockFd_ < 0) {
    // Without a lock another start would take our file for an orphan: no
    // recovery this run rather than a wrong one.
    directory_.clear();
    path_.clear();
    lockPath_.clear();
  }
}

void RecoveryStore::save(std::string bytes) {
  if (!enabled()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(bytes);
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
    std::string bytes = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    // A copy that cannot be written is no reason to bother the user while
    // typing; the next edit tries again.
    writePrivateFileAtomically(path_, bytes);
    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
}

void RecoveryStore::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

void RecoveryStore::discard() {
  if (!enabled()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  pending_.reset();
  idle_.wait(lock, [this] { return !writing_; });
  ::unlink(path_.c_str());
}

std::vector<std::string> RecoveryStore::orphans() const {
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  if (!enabled()) return {};
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string p = it->path().string();
    if (!isRecoveryName(name) || p == path_) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (lockHeld(lockPathOf(p))) continue;
    std::error_code timeError;
    found.emplace_back(fs::last_write_time(it->path(), timeError), p);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

void RecoveryStore::removeOrphan(const std::string& path) {
  ::unlink(path.c_str());
  if (path.size() > std::char_traits<char>::length(kMapSuffix)) ::unlink(lockPathOf(path).c_str());
}

}  // namespace quorvel
