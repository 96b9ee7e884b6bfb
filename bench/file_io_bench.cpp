// loadFile against a plain read of the same page-cached file into a fresh buffer, and
// saveFile against a plain write and flush of the same bytes. Each iteration times
// both sides in turn so they see the same cache state; the ratio of the medians is a
// counter, as the machine may be shared and single runs stray.
//
// Both sides of the load start in the same memory state: no document held, the last
// gigabyte just freed. A plain read made while the loaded document is still held has
// to fill memory that was not in use recently, which costs far more than filling the
// memory the load gets back from the buffer it replaces. Neither side's time includes
// freeing its buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "model/buffer.h"
#include "model/editor.h"

namespace {

const long long loadBytes = 1LL << 30;
const long long saveBytes = 256LL << 20;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 != 0 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

std::string scratchPath(const char* name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/nibwise-bench-" +
           std::to_string(getpid()) + "-" + name;
}

// Writes the file with POSIX calls and reads it once so that it is in the page cache.
bool makeFile(const std::string& path, long long bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::vector<unsigned char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 131 + 7);
    bool ok = true;
    for (long long done = 0; ok && done < bytes; done += static_cast<long long>(block.size()))
        ok = write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
    ok = close(fd) == 0 && ok;
    const int again = open(path.c_str(), O_RDONLY);
    for (ssize_t got = 1; again >= 0 && got > 0;) got = read(again, block.data(), block.size());
    if (again >= 0) close(again);
    return ok;
}

// The bytes in a new buffer, which the caller frees: loadFile keeps its buffer too, so
// neither side's time includes giving the memory back.
unsigned char* plainRead(const std::string& path, long long bytes) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return nullptr;
    auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes)));
    long long done = 0;
    while (buffer != nullptr && done < bytes) {
        const ssize_t got = read(fd, buffer + done, static_cast<size_t>(bytes - done));
        if (got <= 0) break;
        done += got;
    }
    benchmark::DoNotOptimize(buffer);
    close(fd);
    if (done == bytes) return buffer;
    std::free(buffer);
    return nullptr;
}

bool plainWrite(const std::string& path, const unsigned char* bytes, long long count) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    long long done = 0;
    while (done < count) {
        const ssize_t put = write(fd, bytes + done, static_cast<size_t>(count - done));
        if (put <= 0) break;
        done += put;
    }
    const bool flushed = fsync(fd) == 0;
    return close(fd) == 0 && flushed && done == count;
}

// The bare protocol of a safe save, for scale: a new file, flushed, renamed over the
// old one, and the folder flushed.
bool plainReplace(const std::string& path, const unsigned char* bytes, long long count) {
    const std::string temporary = path + ".new";
    if (!plainWrite(temporary, bytes, count) || rename(temporary.c_str(), path.c_str()) != 0) return false;
    const int folder = open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY);
    const bool flushed = folder >= 0 && fsync(folder) == 0;
    if (folder >= 0) close(folder);
    return flushed;
}

void BM_LoadFileVsPlainRead(benchmark::State& state) {
    const std::string path = scratchPath("load");
    if (!makeFile(path, loadBytes)) {
        state.SkipWithError("cannot write the 1 GiB file");
        unlink(path.c_str());
        return;
    }
    auto releaseDocument = [] {
        replaceDocumentBuffer(editor.document, 1024);
        editor.document.size = editor.document.rowCount = 0;
    };
    std::vector<double> loadTimes;
    std::vector<double> readTimes;
    std::vector<double> ratios;
    bool plainFirst = false;  // alternated, so neither side always follows the other
    for (auto _ : state) {
        auto timePlain = [&] {
            releaseDocument();
            const auto start = std::chrono::steady_clock::now();
            unsigned char* bytes = plainRead(path, loadBytes);
            readTimes.push_back(seconds(start));
            if (bytes == nullptr) state.SkipWithError("plain read failed");
            std::free(bytes);
        };
        if (plainFirst) timePlain();
        releaseDocument();
        const auto start = std::chrono::steady_clock::now();
        if (editor.loadFile(path.c_str()) != 0) state.SkipWithError("loadFile failed");
        loadTimes.push_back(seconds(start));
        state.SetIterationTime(loadTimes.back());
        if (!plainFirst) timePlain();
        plainFirst = !plainFirst;
        ratios.push_back(loadTimes.back() / readTimes.back());
    }
    releaseDocument();
    unlink(path.c_str());
    const double ratio = median(loadTimes) / median(readTimes);
    state.counters["plain_read_s"] = median(readTimes);
    state.counters["ratio"] = ratio;
    state.counters["ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
    state.SetBytesProcessed(state.iterations() * loadBytes);
    std::printf("loadFile / plain read of 1 GiB (medians): %.3f; pairs from %.3f to %.3f\n", ratio,
                state.counters["ratio_low"].value, state.counters["ratio_high"].value);
}
BENCHMARK(BM_LoadFileVsPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_SaveFileVsPlainWrite(benchmark::State& state) {
    const std::string source = scratchPath("source");
    const std::string saved = scratchPath("saved");
    const std::string plain = scratchPath("plain");
    if (!makeFile(source, saveBytes) || editor.loadFile(source.c_str()) != 0) {
        state.SkipWithError("cannot prepare the document");
        unlink(source.c_str());
        return;
    }
    const std::string replaced = scratchPath("replaced");
    makeFile(saved, saveBytes);  // saveFile replaces an existing file, as after an edit
    makeFile(replaced, saveBytes);
    std::vector<double> saveTimes;
    std::vector<double> writeTimes;
    std::vector<double> replaceTimes;
    bool plainFirst = false;
    for (auto _ : state) {
        auto timePlain = [&] {
            const auto start = std::chrono::steady_clock::now();
            if (!plainWrite(plain, editor.document.data, editor.document.size))
                state.SkipWithError("plain write failed");
            writeTimes.push_back(seconds(start));
            const auto again = std::chrono::steady_clock::now();
            if (!plainReplace(replaced, editor.document.data, editor.document.size))
                state.SkipWithError("plain replace failed");
            replaceTimes.push_back(seconds(again));
        };
        if (plainFirst) timePlain();
        const auto start = std::chrono::steady_clock::now();
        if (editor.saveFile(saved.c_str()) != 0) state.SkipWithError("saveFile failed");
        saveTimes.push_back(seconds(start));
        state.SetIterationTime(saveTimes.back());
        if (!plainFirst) timePlain();
        plainFirst = !plainFirst;
    }
    replaceDocumentBuffer(editor.document, 1024);
    editor.document.size = editor.document.rowCount = 0;
    for (const std::string& path : {source, saved, plain, replaced}) unlink(path.c_str());
    const double ratio = median(saveTimes) / median(writeTimes);
    const double toReplace = median(saveTimes) / median(replaceTimes);
    state.counters["plain_write_s"] = median(writeTimes);
    state.counters["ratio"] = ratio;
    state.counters["ratio_to_bare_replace"] = toReplace;
    state.SetBytesProcessed(state.iterations() * saveBytes);
    std::printf("saveFile / plain write and flush of 256 MiB (medians): %.3f\n", ratio);
    std::printf("saveFile / bare write, flush, rename and folder flush (medians): %.3f\n", toReplace);
}
BENCHMARK(BM_SaveFileVsPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
