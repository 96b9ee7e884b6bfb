/*
 * Keeps one atomic countdown per fault kind. Injecting sets it to the call count, each matching
 * file call lowers it, and the call that takes it from 1 to 0 fails. Clearing disarms every kind.
 */
#include "kernel/file_faults.h"

#include <array>
#include <atomic>

namespace {

constexpr size_t kFaultKinds = static_cast<size_t>(nw::testing::FileFault::Count);

// Calls left before each fault fires; 0 means none armed.
std::array<std::atomic<int>, kFaultKinds> countdowns{};

}  // namespace

namespace nw::testing {

void injectFileFault(FileFault fault, int nth) {
    // An nth below 1 is taken as 1, so the next call fails.
    countdowns[static_cast<size_t>(fault)] = nth < 1 ? 1 : nth;
}

void clearFileFaults() {
    for (auto& countdown : countdowns) countdown = 0;
}

}  // namespace nw::testing

namespace nw::kernel {

bool fileFaultFires(nw::testing::FileFault fault) {
    std::atomic<int>& countdown = countdowns[static_cast<size_t>(fault)];
    int left = countdown.load();
    while (left > 0) {
        // A failed exchange reloads left and loops. For example, armed with 3, calls see 3 and 2
        // and pass, the third sees 1 and fires, and later calls find 0.
        if (countdown.compare_exchange_weak(left, left - 1)) return left == 1;
    }
    return false;
}

}  // namespace nw::kernel
