// Tests only: a candidate process that swaps his check folder with a link to a folder outside
// while a control grades (renameat2 RENAME_EXCHANGE in a loop on a thread of its own), and a
// watch on that outside folder that sees every open, read, write, creation, rename and removal
// made in it, so a test can assert that grading touched nothing there.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace win::testing {

// Exchanges `folder` with a link to `outside` over and over from Start to Stop; the folder is
// back under its name after Stop.
class FolderSwapper {
 public:
  FolderSwapper(std::filesystem::path folder, const std::filesystem::path& outside)
      : folder_(std::move(folder)), link_(folder_.string() + ".swap") {
    std::filesystem::create_directory_symlink(outside, link_);
  }
  ~FolderSwapper() { Stop(); }
  FolderSwapper(const FolderSwapper&) = delete;
  FolderSwapper& operator=(const FolderSwapper&) = delete;

  void Start() {
    stop_ = false;
    thread_ = std::thread([this] {
      while (!stop_.load(std::memory_order_relaxed)) {
        if (Exchange()) {
          swapped_ = !swapped_;
          ++swaps_;
        }
        ::sched_yield();
      }
      if (swapped_ && Exchange()) swapped_ = false;
    });
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // How many times the two were exchanged: a test that saw none proved nothing.
  uint64_t swaps() const { return swaps_; }

 private:
  bool Exchange() const {
    return ::syscall(SYS_renameat2, AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(),
                     RENAME_EXCHANGE) == 0;
  }

  std::filesystem::path folder_;
  std::filesystem::path link_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  bool swapped_ = false;
  std::atomic<uint64_t> swaps_{0};
};

// Every event inside a folder (and on the folder itself) from construction on, as "<name>
// <event>" lines; the folder's own listing counts as a read of it.
class FolderWatch {
 public:
  explicit FolderWatch(const std::filesystem::path& folder)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0)
      ::inotify_add_watch(fd_, folder.c_str(),
                          IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_OPEN |
                              IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE);
  }
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool ok() const { return fd_ >= 0; }

  // What happened since the last call.
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        std::string name = event->len > 0 ? std::string(event->name) : std::string(".");
        events.push_back(name + " " + Kind(event->mask));
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return events;
  }

 private:
  static const char* Kind(uint32_t mask) {
    if (mask & IN_OPEN) return "opened";
    if (mask & IN_ACCESS) return "read";
    if (mask & (IN_MODIFY | IN_CLOSE_WRITE)) return "written";
    if (mask & IN_ATTRIB) return "attributes changed";
    if (mask & (IN_CREATE | IN_MOVED_TO)) return "created";
    if (mask & (IN_DELETE | IN_MOVED_FROM)) return "removed";
    return "touched";
  }

  int fd_;
};

// A candidate process that, the moment a name starting with `prefix` appears in `folder` (a
// temporary file of a writer), puts a hard link to `outside` under that name, on a thread of its
// own from Start to Stop.
class TempNameSwapper {
 public:
  TempNameSwapper(std::filesystem::path folder, std::filesystem::path outside, std::string prefix)
      : folder_(std::move(folder)),
        outside_(std::move(outside)),
        prefix_(std::move(prefix)),
        fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder_.c_str(), IN_CREATE);
  }
  ~TempNameSwapper() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
  }
  TempNameSwapper(const TempNameSwapper&) = delete;
  TempNameSwapper& operator=(const TempNameSwapper&) = delete;

  bool ok() const { return fd_ >= 0; }

  void Start() {
    stop_ = false;
    thread_ = std::thread([this] {
      const std::filesystem::path spare = folder_ / ".swapper-link";
      alignas(inotify_event) char buffer[16384];
      while (!stop_.load(std::memory_order_relaxed)) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
          at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
          const std::string name = event->len > 0 ? std::string(event->name) : std::string();
          if (name.rfind(prefix_, 0) != 0) continue;
          ::unlink(spare.c_str());
          if (::link(outside_.c_str(), spare.c_str()) == 0 &&
              ::rename(spare.c_str(), (folder_ / name).c_str()) == 0)
            ++swaps_;
        }
      }
      ::unlink(spare.c_str());
    });
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // How many temporary names were taken over: a test that saw none proved nothing.
  uint64_t swaps() const { return swaps_; }

 private:
  std::filesystem::path folder_, outside_;
  std::string prefix_;
  int fd_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> swaps_{0};
};

// What a test sees of gradings run under a swap: how many swaps there were (none proves
// nothing) and every event in the outside folder.
struct SwapOutcome {
  uint64_t swaps = 0;
  std::vector<std::string> outsideEvents;
};

// Calls `grade` `runs` times while `folder` is swapped with a link to `outside` over and over.
template <class Grade>
SwapOutcome GradeWhileSwapped(const std::filesystem::path& folder,
                              const std::filesystem::path& outside, int runs, Grade grade) {
  FolderWatch watch(outside);
  FolderSwapper swapper(folder, outside);
  swapper.Start();
  for (int run = 0; run < runs; ++run) grade();
  swapper.Stop();
  SwapOutcome outcome{swapper.swaps(), watch.Events()};
  if (!watch.ok()) outcome.outsideEvents.push_back("no watch: inotify failed");
  return outcome;
}

}  // namespace win::testing
