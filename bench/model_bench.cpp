// The structural edits on a 256 MiB document against a bare memmove of the same
// bytes, and the throughput of the codecs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "model/buffer.h"
#include "model/codecs.h"
#include "model/editor.h"

namespace {

// 256 << 20 = 268435456, which fits in int.
const int documentSize = 256 << 20;
const int editBytes = 16;

// Resets the document to 256 MiB with the cursor and view at the start. It reallocates and fills
// only when the capacity is under documentSize + 1024, so later calls reuse the already-touched
// buffer.
void loadLargeDocument() {
    if (documentBufferCapacity() < documentSize + 1024LL) {
        replaceDocumentBuffer(editor.document, documentSize + 2048LL);
        // Touch every page once so neither side of the comparison pays for first use.
        std::memset(editor.document.data, 0x5A, static_cast<size_t>(documentSize));
    }
    // Restoring the size undoes the growth or shrink from the previous iteration's edit.
    editor.document.size = documentSize;
    editor.recountRows();
    editor.cursorOffset = editor.cursorRow = editor.cursorColumn = editor.cursorScreenRow = 0;
    editor.topRow = 0;
    editor.bottomRow = editor.visibleRows;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A document whose buffer has no spare room beyond the end position's byte.
void loadTightDocument() {
    // A capacity of only documentSize + 1 leaves no room for an insert, so the edit must grow the
    // buffer. The buffer is rebuilt on every prepare, so each iteration starts tight.
    replaceDocumentBuffer(editor.document, documentSize + 1LL);
    std::memset(editor.document.data, 0x5A, static_cast<size_t>(documentSize));
    editor.document.size = documentSize;
    editor.recountRows();
    // Offset 0 means the insert moves every byte of the document.
    editor.cursorOffset = 0;
}

// Times the edit and then the equivalent memmove on the same buffer, so both see
// the same memory state; the edit's time is the benchmark's, the ratio a counter.
template <typename Prepare, typename Edit, typename Move>
void compareWithMemmove(benchmark::State& state, Prepare prepare, Edit edit, Move move) {
    // Totals across all iterations, used only for the counters below.
    double editTime = 0;
    double moveTime = 0;
    for (auto _ : state) {
        prepare();
        auto start = std::chrono::steady_clock::now();
        edit();
        double elapsed = seconds(start);
        editTime += elapsed;
        // With UseManualTime only the edit's time is reported; the memmove is timed but kept out
        // of it.
        state.SetIterationTime(elapsed);

        start = std::chrono::steady_clock::now();
        // Runs on editor.document.data as it is after the edit, so the memmove sees the same
        // buffer the edit left.
        move(editor.document.data);
        // Keeps the compiler from treating the memmove's writes as dead.
        benchmark::ClobberMemory();
        moveTime += seconds(start);
    }
    state.counters["edit_ms"] = editTime * 1000 / state.iterations();
    state.counters["memmove_ms"] = moveTime * 1000 / state.iterations();
    // A ratio of totals, e.g. 30 ms of edits against 25 ms of memmoves gives 1.2.
    state.counters["ratio"] = editTime / moveTime;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * documentSize);
}

// Shifts all documentSize bytes up by count, so it needs documentSize + count bytes of room in the
// buffer.
void moveUp(unsigned char* data, int count) {
    std::memmove(data + count, data, static_cast<size_t>(documentSize));
}

void insertZerosAtStart(benchmark::State& state) {
    compareWithMemmove(
        state, loadLargeDocument, [] { editor.insertZeros(editBytes); },
        [](unsigned char* data) { moveUp(data, editBytes); });
}

// The buffer must grow first: growing must not cost a second pass over the document.
void insertZerosGrowingTheBuffer(benchmark::State& state) {
    // 4096 bytes is far more than the single spare byte of the tight buffer.
    const int count = 4096;
    compareWithMemmove(
        state, loadTightDocument, [] { editor.insertZeros(count); }, [](unsigned char* data) { moveUp(data, count); });
}

void deleteSelectionAtStart(benchmark::State& state) {
    compareWithMemmove(
        state, loadLargeDocument,
        [] {
            // With the cursor at offset 0 and the view at row 0, both set by loadLargeDocument, an
            // anchor at row 0, column 15 selects bytes 0 to 15, matching the 16-byte memmove.
            editor.anchorScreenRow = 0;
            editor.anchorColumn = editBytes - 1;
            editor.deleteSelection();
        },
        [](unsigned char* data) {
            // Moves the remaining documentSize - 16 bytes down over the deleted ones.
            std::memmove(data, data + editBytes, static_cast<size_t>(documentSize - editBytes));
        });
}

std::vector<unsigned char> sampleBytes(int count) {
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    // i * 131 + 7 truncated to 8 bits: i = 1 gives 138, i = 2 gives 269, stored as 13.
    for (int i = 0; i < count; ++i) bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 131 + 7);
    return bytes;
}

const int codecBytes = 1 << 20;

template <int Width>
void encodeThroughput(benchmark::State& state, void (*encode)(char*, const unsigned char*, int)) {
    std::vector<unsigned char> bytes = sampleBytes(codecBytes);
    // Room for Width characters per byte plus one, e.g. 3 MiB + 1 for Width 3.
    std::vector<char> text(static_cast<size_t>(codecBytes) * Width + 1);
    for (auto _ : state) {
        encode(text.data(), bytes.data(), codecBytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * codecBytes);
}

template <int Width>
void decodeThroughput(benchmark::State& state, void (*encode)(char*, const unsigned char*, int),
                      int (*decode)(unsigned char*, const char*, int)) {
    std::vector<unsigned char> bytes = sampleBytes(codecBytes);
    std::vector<char> text(static_cast<size_t>(codecBytes) * Width + 1);
    encode(text.data(), bytes.data(), codecBytes);
    // The text length excludes the extra character, so decode gets exactly what encode produced.
    int length = codecBytes * Width;
    // length / 2 + 2 is 1572866 bytes for Width 3, more than the 1 MiB expected back.
    std::vector<unsigned char> out(static_cast<size_t>(length) / 2 + 2);
    for (auto _ : state) {
        int count = decode(out.data(), text.data(), length);
        // Any count other than codecBytes means the round trip lost or added bytes.
        if (count != codecBytes) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * codecBytes);
}

void hexEncodeThroughput(benchmark::State& state) {
    encodeThroughput<3>(state, hexEncode);
}
void octalEncodeThroughput(benchmark::State& state) {
    encodeThroughput<4>(state, octalEncode);
}
void hexDecodeThroughput(benchmark::State& state) {
    decodeThroughput<3>(state, hexEncode, hexDecode);
}
void octalDecodeThroughput(benchmark::State& state) {
    decodeThroughput<4>(state, octalEncode, octalDecode);
}

}  // namespace

// A fixed iteration count, since each iteration moves 256 MiB twice.
BENCHMARK(insertZerosAtStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(insertZerosGrowingTheBuffer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(deleteSelectionAtStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(hexEncodeThroughput)->Unit(benchmark::kMicrosecond);
BENCHMARK(octalEncodeThroughput)->Unit(benchmark::kMicrosecond);
BENCHMARK(hexDecodeThroughput)->Unit(benchmark::kMicrosecond);
BENCHMARK(octalDecodeThroughput)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
