// Drawing a page of the editor: 25 rows of 75 characters, one TextOutA per row.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <string>

#include "gdi/surface.h"

namespace {

struct Page {
    nw::gdi::Surface surface;
    HDC dc = nullptr;
    HFONT font = nullptr;
    std::string rows[25];

    Page() {
        surface.resize(75 * 7 + 20, 25 * 14 + 20);
        dc = nw::gdi::createDC(&surface, POINT{10, 10}, RECT{0, 0, surface.width, surface.height});
        font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
        SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, RGB(0, 0, 0));
        // Rows like the data pane's: hexadecimal digits and spaces, varying from row to row.
        static const char digits[] = "0123456789ABCDEF";
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 75; ++c) rows[r] += (c % 3 == 2) ? ' ' : digits[(r * 7 + c * 13) % 16];
    }
    ~Page() {
        nw::gdi::destroyDC(dc);
        DeleteObject(font);
    }
    void draw() {
        for (int r = 0; r < 25; ++r) TextOutA(dc, 0, r * 14, rows[r].data(), 75);
    }
};

void BM_DrawPageWarm(benchmark::State& state) {
    Page page;
    page.draw();  // warms the glyph cache
    for (auto _ : state) {
        page.draw();
        benchmark::DoNotOptimize(page.surface.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 25 * 75);
}
BENCHMARK(BM_DrawPageWarm)->Unit(benchmark::kMicrosecond);

// Measuring the font as computeLayout does, on a fresh font each time.
void BM_CreateFontAndMeasure(benchmark::State& state) {
    HDC dc = nw::gdi::createDC(nullptr, POINT{0, 0}, RECT{0, 0, 0, 0});
    for (auto _ : state) {
        HFONT font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        benchmark::DoNotOptimize(tm);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    nw::gdi::destroyDC(dc);
}
BENCHMARK(BM_CreateFontAndMeasure)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
