// Undo and redo: a 1-byte change costs the same on a 1 MiB and a 1 GiB document
// (nothing proportional to the document is copied), and undoing a Delete of n bytes
// costs about one memmove of the bytes behind them, compared here with a bare memmove.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "model/buffer.h"
#include "model/editor.h"
#include "model/undo_history.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void loadDocument(int size, bool touch) {
    undoHistory.clear();
    if (documentBufferCapacity() != size + 2048LL) replaceDocumentBuffer(editor.document, size + 2048LL);
    if (touch) std::memset(editor.document.data, 0x5A, static_cast<size_t>(size));
    editor.document.size = size;
    editor.recountRows();
}

// One undo and one redo of a byte typed in the middle of the document.
void undoRedoOneByte(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    loadDocument(size, false);  // untouched pages: a copy of the document would show at once
    const int offset = size / 2;
    undoHistory.recordTyping(editor.document, offset, 0xEE);
    editor.document.data[offset] = 0xEE;
    for (auto _ : state) {
        if (undoHistory.undo(editor) != offset || undoHistory.redo(editor) != offset) state.SkipWithError("no step");
        benchmark::ClobberMemory();
    }
    state.counters["document_MiB"] = size >> 20;
}

const int deleteDocumentSize = 256 << 20;

// Undo of a Delete of n bytes at the start against a memmove of the bytes behind them
// by n, both on the same touched buffer.
void undoingADeletion(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int tail = deleteDocumentSize - count;
    loadDocument(deleteDocumentSize, true);
    double undoTime = 0;
    double moveTime = 0;
    for (auto _ : state) {
        // The Delete, as the Delete key makes it: recorded, then made.
        undoHistory.clear();
        editor.document.size = deleteDocumentSize;
        editor.recountRows();
        undoHistory.recordDeletion(editor.document, 0, count);
        editor.cursorOffset = 0;
        editor.topRow = 0;
        editor.anchorScreenRow = (count - 1) / editor.bytesPerRow;
        editor.anchorColumn = (count - 1) % editor.bytesPerRow;
        editor.deleteSelection();

        auto start = std::chrono::steady_clock::now();
        if (undoHistory.undo(editor) != 0) state.SkipWithError("no step");
        benchmark::ClobberMemory();
        const double elapsed = seconds(start);
        undoTime += elapsed;
        state.SetIterationTime(elapsed);

        start = std::chrono::steady_clock::now();
        std::memmove(editor.document.data + count, editor.document.data, static_cast<size_t>(tail));
        benchmark::ClobberMemory();
        moveTime += seconds(start);
    }
    state.counters["undo_ms"] = undoTime * 1000 / state.iterations();
    state.counters["memmove_ms"] = moveTime * 1000 / state.iterations();
    state.counters["ratio"] = undoTime / moveTime;
}

}  // namespace

BENCHMARK(undoRedoOneByte)->Arg(1 << 20)->Arg(1 << 30)->Unit(benchmark::kNanosecond);
BENCHMARK(undoingADeletion)
    ->Arg(16)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
