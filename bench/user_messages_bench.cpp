// Costs in the window manager's hot paths on the headless backend: posting and
// dispatching, a key turned into WM_KEYDOWN/WM_CHAR, and a repaint of a pane
// of text presented as a dirty rectangle.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "backend/headless/headless_backend.h"

namespace {

// Paints 25 rows of the same text in one font; every other message goes to the default procedure,
// so WM_USER and key messages cost only their dispatch.
LRESULT CALLBACK paneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Being static, the font is created on the first paint and reused by every later paint in the
    // process.
    static HFONT font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SelectObject(dc, font);
    static const char row[] = "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF";
    // sizeof row - 1 leaves out the terminating zero; rows are 14 units apart, the same as the
    // font height.
    for (int y = 0; y < 25; ++y) TextOutA(dc, 0, y * 14, row, sizeof row - 1);
    EndPaint(hwnd, &ps);
    return 0;
}

// Builds the environment every benchmark times against: a headless backend, a top-level window and
// a child pane of one class, with the keyboard focus on the pane.
struct Scene {
    nw::backend::HeadlessBackend* backend;
    HWND main, pane;

    Scene() {
        auto headless = std::make_unique<nw::backend::HeadlessBackend>();
        // The raw pointer stays valid because install takes ownership, and the destructor is the
        // only place that installs nullptr.
        backend = headless.get();
        nw::backend::install(std::move(headless));
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = paneProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "BenchPane";
        RegisterClassExA(&wc);
        main = CreateWindowExA(WS_EX_CLIENTEDGE, "BenchPane", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, 0,
                               0, 600, 420, nullptr, nullptr, nullptr, nullptr);
        pane =
            CreateWindowExA(0, "BenchPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 361, main, nullptr, nullptr, nullptr);
        // Keyboard events injected into the backend go to the focused window, so the key benchmark
        // reaches the pane.
        SetFocus(pane);
        // Drains the creation and first-paint messages so that none of them falls inside a timed
        // loop.
        pump();
    }
    ~Scene() {
        // Destroying the top-level window also destroys its child, so no window of the class
        // remains when it is unregistered.
        DestroyWindow(main);
        UnregisterClassA("BenchPane", nullptr);
        nw::backend::install(nullptr);
    }
    // Drains the queue without waiting and returns how many messages were dispatched.
    // TranslateMessage is the step that turns WM_KEYDOWN into WM_CHAR.
    static int pump() {
        MSG msg;
        int count = 0;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            ++count;
        }
        return count;
    }
};

void BM_PostAndDispatch(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Each iteration posts 100 messages and drains them, which is why items processed is
        // iterations * 100.
        for (int i = 0; i < 100; ++i) PostMessageA(scene.pane, WM_USER, i, 0);
        benchmark::DoNotOptimize(Scene::pump());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PostAndDispatch);

void BM_KeyToCharacter(benchmark::State& state) {
    Scene scene;
    nw::backend::Event down;
    down.type = nw::backend::EventType::KeyDown;
    down.vk = 'A';
    down.ch = 'a';
    nw::backend::Event up = down;
    up.type = nw::backend::EventType::KeyUp;
    for (auto _ : state) {
        // A down and an up per iteration count as one item; the pump dispatches the key messages
        // plus the character that TranslateMessage adds.
        scene.backend->inject(down);
        scene.backend->inject(up);
        benchmark::DoNotOptimize(Scene::pump());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyToCharacter);

void BM_RepaintPaneOfText(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // TRUE also asks for the background to be erased, so each pump covers the erase and the
        // WM_PAINT for the whole pane.
        InvalidateRect(scene.pane, nullptr, TRUE);
        benchmark::DoNotOptimize(Scene::pump());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintPaneOfText);

void BM_IdleWithAHeldContext(benchmark::State& state) {
    Scene scene;
    HDC dc = GetDC(scene.pane);  // never released, as some programs do
    // Times a pump of an empty queue while a device context is held.
    for (auto _ : state) benchmark::DoNotOptimize(Scene::pump());
    ReleaseDC(scene.pane, dc);
}
BENCHMARK(BM_IdleWithAHeldContext);

}  // namespace

BENCHMARK_MAIN();
