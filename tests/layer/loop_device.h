// A loop device over a file of the test's: a block device without a disk of its
// own. Setting one up needs root and the loop driver; `path` stays empty without them.
#ifndef NIBWISE_TESTS_LOOP_DEVICE_H
#define NIBWISE_TESTS_LOOP_DEVICE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class LoopDevice {
public:
    explicit LoopDevice(const std::string& backing) {
        FILE* out = popen(("losetup -f --show '" + backing + "' 2>/dev/null").c_str(), "r");
        if (out == nullptr) return;
        char line[256] = "";
        if (std::fgets(line, sizeof line, out) != nullptr) path = std::string(line, std::strcspn(line, "\n"));
        if (pclose(out) != 0) path.clear();
    }
    ~LoopDevice() {
        if (!path.empty()) (void)std::system(("losetup -d " + path).c_str());
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    std::string path;
};

#endif
