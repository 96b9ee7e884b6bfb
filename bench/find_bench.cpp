// findBytes with no hit over a 1 GiB document, beside glibc's memmem on the same buffer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "dialogs/find_bytes.h"
#include "model/editor.h"

namespace {

const long long documentSize = 1LL << 30;
const unsigned char pattern[] = "d17 no such text";
const int patternLength = sizeof pattern - 1;

unsigned char* haystack()
{
    static unsigned char* bytes = [] {
        auto* data = static_cast<unsigned char*>(std::malloc(documentSize));
        std::mt19937_64 random(12345);
        for (long long i = 0; i < documentSize; i += 8) {
            const unsigned long long word = random();
            std::memcpy(data + i, &word, 8);
        }
        return data;
    }();
    return bytes;
}

void findBytesNoHit(benchmark::State& state)
{
    Document document;
    document.data = haystack();
    document.size = static_cast<int>(documentSize - 1);
    for (auto _ : state) benchmark::DoNotOptimize(findBytes(document, pattern, 0, patternLength));
    document.data = nullptr;
    state.SetBytesProcessed(state.iterations() * documentSize);
}

void memmemNoHit(benchmark::State& state)
{
    const unsigned char* data = haystack();
    for (auto _ : state) benchmark::DoNotOptimize(memmem(data, documentSize - 1, pattern, patternLength));
    state.SetBytesProcessed(state.iterations() * documentSize);
}

BENCHMARK(memmemNoHit)->Unit(benchmark::kMillisecond);
BENCHMARK(findBytesNoHit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
