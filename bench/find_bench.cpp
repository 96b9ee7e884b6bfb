// findBytes with no hit over a 1 GiB document, beside glibc's memmem on the same
// buffer; and over a document of one repeated byte with the longest text the Find
// field takes, nearly matching everywhere, the worst case for confirming candidates.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "dialogs/find_bytes.h"
#include "model/editor.h"

namespace {

// 1 GiB of random bytes, built once with a fixed seed so every run searches the same data.
const long long documentSize = 1LL << 30;
const unsigned char pattern[] = "d17 no such text";
// sizeof counts the terminating null, so the length excludes it.
const int patternLength = sizeof pattern - 1;

unsigned char* haystack() {
    static unsigned char* bytes = [] {
        auto* data = static_cast<unsigned char*>(std::malloc(documentSize));
        std::mt19937_64 random(12345);
        // Filled 8 bytes at a time; 2^30 is a multiple of 8, so the last copy ends exactly at the
        // buffer's end.
        for (long long i = 0; i < documentSize; i += 8) {
            const unsigned long long word = random();
            std::memcpy(data + i, &word, 8);
        }
        return data;
    }();
    return bytes;
}

void findBytesNoHit(benchmark::State& state) {
    Document document;
    document.data = haystack();
    // 2^30 - 1 = 1073741823 fits in int; memmem below searches the same length, so both sides scan
    // the same bytes.
    document.size = static_cast<int>(documentSize - 1);
    for (auto _ : state) benchmark::DoNotOptimize(findBytes(document, pattern, 0, patternLength));
    // Cleared before the Document is destroyed; the buffer stays with the static in haystack() for
    // the other benchmarks.
    document.data = nullptr;
    state.SetBytesProcessed(state.iterations() * documentSize);
}

void memmemNoHit(benchmark::State& state) {
    const unsigned char* data = haystack();
    for (auto _ : state) benchmark::DoNotOptimize(memmem(data, documentSize - 1, pattern, patternLength));
    state.SetBytesProcessed(state.iterations() * documentSize);
}

const long long uniformSize = 64LL << 20;
// 172 'a's then a 'b': against the all-'a' buffer every position matches 172 bytes and fails only
// on the last.
const std::string nearMiss = [] {
    std::string text(173, 'a');
    text.back() = 'b';
    return text;
}();

unsigned char* uniformHaystack() {
    static unsigned char* bytes = [] {
        // One byte past uniformSize is also filled with 'a'.
        auto* data = static_cast<unsigned char*>(std::malloc(uniformSize + 1));
        std::memset(data, 'a', uniformSize + 1);
        return data;
    }();
    return bytes;
}

void findBytesNearMisses(benchmark::State& state) {
    Document document;
    document.data = uniformHaystack();
    // 64 MiB = 67108864, well within int.
    document.size = static_cast<int>(uniformSize);
    const auto* pattern = reinterpret_cast<const unsigned char*>(nearMiss.data());
    for (auto _ : state) benchmark::DoNotOptimize(findBytes(document, pattern, 0, static_cast<int>(nearMiss.size())));
    document.data = nullptr;
    state.SetBytesProcessed(state.iterations() * uniformSize);
}

void memmemNearMisses(benchmark::State& state) {
    const unsigned char* data = uniformHaystack();
    for (auto _ : state) benchmark::DoNotOptimize(memmem(data, uniformSize, nearMiss.data(), nearMiss.size()));
    state.SetBytesProcessed(state.iterations() * uniformSize);
}

// Runs in this order: the near-miss pair first, then the no-hit pair.
BENCHMARK(memmemNearMisses)->Unit(benchmark::kMillisecond);
BENCHMARK(findBytesNearMisses)->Unit(benchmark::kMillisecond);
BENCHMARK(memmemNoHit)->Unit(benchmark::kMillisecond);
BENCHMARK(findBytesNoHit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
