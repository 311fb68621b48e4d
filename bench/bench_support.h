// What every benchmark here shares: the raw cost of the same bytes through plain system calls
// (read; write, fsync and rename), timed in the same run, and a report of the program's figure
// beside it as a ratio, so that a regression shows at a glance.
#pragma once

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// Folder the "on disk" benchmarks work in: PW_BENCH_DISK when set, else the current folder
// (scripts/bench runs the programs from their build folder).
inline std::string DiskFolder() {
    const char* env = std::getenv("PW_BENCH_DISK");
    return env != nullptr && *env != '\0' ? std::string(env) : std::string(".");
}

// The RAM disk, where the program's own CPU cost shows.
inline std::string RamFolder() {
    return "/dev/shm";
}

// Reads a whole file with open, read and close. The bytes read; -1 when it cannot.
inline long RawRead(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    long total = 0;
    for (;;) {
        if (buffer.size() < static_cast<std::size_t>(total) + 65536) {
            buffer.resize(static_cast<std::size_t>(total) + 65536);
        }
        const ssize_t n = ::read(fd, buffer.data() + total, 65536);
        if (n <= 0) {
            break;
        }
        total += n;
    }
    ::close(fd);
    return total;
}

// Writes `size` bytes to a temporary file beside `path`, syncs it and renames it over `path`:
// the least a crash-safe whole-file rewrite costs.
inline bool RawReplace(const std::string& path, const char* bytes, long size) {
    const std::string temp = path + ".rawtmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::write(fd, bytes, static_cast<std::size_t>(size)) == size && ::fsync(fd) == 0;
    ::close(fd);
    return ok && ::rename(temp.c_str(), path.c_str()) == 0;
}

// Lists a folder's names with opendir and readdir: the least a search of a folder costs. The
// number of entries; -1 when it cannot be opened.
inline long RawListFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return -1;
    }
    long entries = 0;
    while (::readdir(dir) != nullptr) {
        ++entries;
    }
    ::closedir(dir);
    return entries;
}

// Syncs a folder, so that a rename in it lasts.
inline bool RawSyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Overwrites `size` bytes at `offset` of the existing file `path` and syncs it: the least a
// record written in place costs.
inline bool RawWriteAt(const std::string& path, long offset, const char* bytes, long size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok =
        ::pwrite(fd, bytes, static_cast<std::size_t>(size), offset) == size && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Takes the exclusive lock of the open file `fd` as the program locks its lock files (an
// open-file-description lock on the whole file) and confirms with one fstat that the file
// still has a name; true when both went through. `length` (optional) receives the file's
// length then.
inline bool RawLock(int fd, long* length = nullptr) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    struct stat st {};
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0 || ::fstat(fd, &st) != 0) {
        return false;
    }
    if (length != nullptr) {
        *length = static_cast<long>(st.st_size);
    }
    return st.st_nlink > 0;
}

inline bool RawUnlock(int fd) {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Median wall time of `rounds` runs of `work`, in microseconds.
template <class Work>
double MedianMicros(int rounds, Work work) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(rounds));
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<std::size_t>(rounds / 2)];
}

// Times each iteration of a benchmark loop, so that the program's figure is a median like
// the raw one beside it.
class Laps {
public:
    void Start() { start_ = std::chrono::steady_clock::now(); }
    void Stop() {
        const auto end = std::chrono::steady_clock::now();
        times_.push_back(std::chrono::duration<double, std::micro>(end - start_).count());
    }
    double MedianMicros() {
        if (times_.empty()) {
            return 0.0;
        }
        const auto middle = times_.begin() + static_cast<std::ptrdiff_t>(times_.size() / 2);
        std::nth_element(times_.begin(), middle, times_.end());
        return *middle;
    }

private:
    std::chrono::steady_clock::time_point start_;
    std::vector<double> times_;
};

// Puts the program's figure and the raw figure on the benchmark's line, and their ratio.
inline void ReportBeside(benchmark::State& state, double workMicros, double rawMicros) {
    state.counters["us"] = workMicros;
    state.counters["raw_us"] = rawMicros;
    state.counters["x_raw"] = rawMicros > 0 ? workMicros / rawMicros : 0.0;
}

// A second floor beside the first, under its own name: e.g. the same bytes with every sync
// the work must make before it may say it is done.
inline void ReportBesideToo(benchmark::State& state, const char* name, double workMicros,
                            double floorMicros) {
    state.counters[std::string(name) + "_us"] = floorMicros;
    state.counters[std::string("x_") + name] = floorMicros > 0 ? workMicros / floorMicros : 0.0;
}

}  // namespace bench
