// The editor on the headless backend: a full repaint of its three panes (25 rows)
// and a cursor move with its redraw, each followed by the loop presenting it.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/editor.h"
#include "panes/panes.h"
#include "shell/shell.h"
#include "testing/harness.h"

namespace {

// A single editor window over a 100000-byte file in a fresh scratch folder; both benchmarks share
// it through scene(), so the setup is never timed.
struct EditorScene {
    nw::testing::Harness harness;
    std::string folder;

    EditorScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nibwise-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place and returns null on failure, in which case the
        // scene works in /tmp instead.
        folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        // Set before the window is created, so anything that reads XDG_CONFIG_HOME looks in the
        // scratch folder.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        const std::string path = folder + "/document.bin";
        std::vector<unsigned char> bytes(100000);
        // The byte is i * 7 truncated to 8 bits, e.g. i = 37 gives 259, stored as 3, so rows
        // differ from one another.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        createMainWindow(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, GetModuleHandleA(nullptr), path.c_str());
        // Processes the queued messages so the first paint finishes before any timing starts.
        harness.pump();
    }
    ~EditorScene() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Function-local static: built on the first call, then reused by both benchmarks; its destructor
// removes the folder at exit.
EditorScene& scene() {
    static EditorScene instance;
    return instance;
}

void fullRepaint(benchmark::State& state) {
    EditorScene& s = scene();
    for (auto _ : state) {
        // Invalidates the whole client area with erase; the pump then performs the repaint inside
        // the timed iteration.
        InvalidateRect(editor.mainWindow, nullptr, TRUE);
        s.harness.pump();
    }
}

void cursorMove(benchmark::State& state) {
    EditorScene& s = scene();
    int key = VK_DOWN;
    for (auto _ : state) {
        SendMessageA(hexPane.window, WM_KEYDOWN, key, 0);
        s.harness.pump();
        // Alternating down and up keeps the cursor moving between the same two rows rather than
        // running on through the document.
        key = key == VK_DOWN ? VK_UP : VK_DOWN;
    }
}

BENCHMARK(fullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(cursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
