// Save As of a 256 MiB document through the editor's own command on the headless
// backend (menu, Save dialog answered with a new name, the save and the repaint),
// beside `cp` of the same file followed by `sync` of the copy.
//
// Both sides write a new file, and both start in the same memory state: the page
// cache is much cheaper to fill with pages just freed than with pages not used for a
// while, so before every measurement the previous output, whichever side wrote it, is
// deleted the same way. The sides alternate in ABBA order so neither always follows
// the other. SAVE_AS_BENCH_PAIRS=1 prints every pair with the CPU time each side used.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/editor.h"
#include "shell/shell.h"
#include "testing/harness.h"

extern char** environ;

namespace {

const long long documentBytes = 256LL << 20;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool run(std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writeDocument(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::vector<unsigned char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 131 + 7);
    bool ok = true;
    for (long long done = 0; ok && done < documentBytes; done += static_cast<long long>(block.size()))
        ok = std::fwrite(block.data(), 1, block.size(), file) == block.size();
    return std::fclose(file) == 0 && ok;
}

void BM_SaveAsVsCopyAndSync(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nibwise-save-as-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    const std::string folder = pattern;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const std::string source = folder + "/document.bin";
    nw::testing::Harness harness;
    if (!writeDocument(source) ||
        createMainWindow(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, GetModuleHandleA(nullptr), source.c_str()) != 1) {
        state.SkipWithError("cannot start the editor on the document");
        std::filesystem::remove_all(folder);
        return;
    }
    harness.pump();

    std::string previous;  // the last output written, by either side
    int outputs = 0;
    auto nextOutput = [&] {
        if (!previous.empty()) unlink(previous.c_str());
        previous = folder + "/output-" + std::to_string(++outputs) + ".bin";
        return previous;
    };
    // The command as a user gives it: the menu, the name typed into the Save dialog,
    // then Enter, or Esc to see what the dialog alone costs.
    auto saveAsCommand = [&](const std::string& target, int finalKey) {
        bool answered = false;
        harness.onModalIdle([&](HWND dialog) {
            if (dialog == nullptr) return;
            if (answered) {  // anything after the Save dialog is unexpected: cancel it
                harness.key(VK_ESCAPE, 27);
                return;
            }
            answered = true;
            harness.type(target);
            harness.key(finalKey, finalKey == VK_RETURN ? 13 : 27);
        });
        const auto start = std::chrono::steady_clock::now();
        harness.key('F', 0, nw::backend::ModAlt);
        harness.key('S');
        harness.pump();
        const double taken = seconds(start);
        if (!answered) state.SkipWithError("no Save dialog came");
        return taken;
    };
    auto cpu = [](int who) {
        rusage usage;
        getrusage(who, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    double lastSaveCpu = 0, lastCopyCpu = 0;
    auto saveAs = [&] {
        const std::string target = nextOutput();
        double before = cpu(RUSAGE_SELF);
        const double taken = saveAsCommand(target, VK_RETURN);
        lastSaveCpu = cpu(RUSAGE_SELF) - before;
        std::error_code error;
        if (std::filesystem::file_size(target, error) != static_cast<std::uintmax_t>(documentBytes))
            state.SkipWithError("Save As did not write the document");
        return taken;
    };
    auto copyAndSync = [&] {
        const std::string target = nextOutput();
        double before = cpu(RUSAGE_CHILDREN);
        const auto start = std::chrono::steady_clock::now();
        if (!run({"cp", source, target}) || !run({"sync", target})) state.SkipWithError("cp or sync failed");
        double taken = seconds(start);
        lastCopyCpu = cpu(RUSAGE_CHILDREN) - before;
        return taken;
    };

    copyAndSync();  // so the first side measured also writes into memory just freed
    std::vector<double> saveTimes, copyTimes, ratios, dialogTimes;
    bool saveFirst = true;
    for (auto _ : state) {
        dialogTimes.push_back(saveAsCommand(folder + "/output-cancelled.bin", VK_ESCAPE));
        double save, copy;
        if (saveFirst) {
            save = saveAs();
            copy = copyAndSync();
        } else {
            copy = copyAndSync();
            save = saveAs();
        }
        saveFirst = !saveFirst;
        saveTimes.push_back(save);
        copyTimes.push_back(copy);
        ratios.push_back(save / copy);
        if (std::getenv("SAVE_AS_BENCH_PAIRS"))
            std::printf("pair: Save As %.3f s (CPU %.3f s), cp + sync %.3f s (CPU %.3f s)\n", save, lastSaveCpu, copy,
                        lastCopyCpu);
        state.SetIterationTime(save);
    }
    std::filesystem::remove_all(folder);

    const double ratio = median(saveTimes) / median(copyTimes);
    state.counters["cp_sync_s"] = median(copyTimes);
    state.counters["dialog_only_s"] = median(dialogTimes);
    state.counters["ratio"] = ratio;
    state.counters["ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
    state.SetBytesProcessed(state.iterations() * documentBytes);
    std::printf("Save As / cp + sync of 256 MiB (medians): %.3f; pairs from %.3f to %.3f\n", ratio,
                state.counters["ratio_low"].value, state.counters["ratio_high"].value);
    std::printf("Save As %.3f s, of which the dialog cancelled alone %.3f s; cp + sync %.3f s (medians)\n",
                median(saveTimes), median(dialogTimes), median(copyTimes));
}
BENCHMARK(BM_SaveAsVsCopyAndSync)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
