// Runs a fuzz target over every file of a corpus folder, so the seeds are replayed
// by the ordinary test run without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::filesystem::directory_iterator folder(argv[1], error);
    if (error) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], error.message().c_str());
        return 2;
    }
    int replayed = 0;
    for (const auto& entry : folder) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // An exact-size copy, so a read past the input is a read past an allocation.
        auto* copy = new uint8_t[input.size() ? input.size() : 1];
        if (!input.empty()) std::memcpy(copy, input.data(), input.size());
        LLVMFuzzerTestOneInput(copy, input.size());
        delete[] copy;
        ++replayed;
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 1;
    }
    std::printf("replayed %d inputs\n", replayed);
    return 0;
}
