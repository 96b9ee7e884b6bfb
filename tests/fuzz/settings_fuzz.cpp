// Every setting the editor reads, read from a registry file holding any text: each read
// gives exactly the stored text when it fits the reader's buffer and nothing otherwise,
// reading never changes the file, and a file that cannot be understood is kept aside
// whole rather than lost.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

#include "model/settings.h"
#include "registry/registry_text.h"

namespace {

namespace fs = std::filesystem;

// The names the editor reads, with the buffer each reader gives.
struct SettingRead {
    const char* name;
    int capacity;
};
const SettingRead kReads[] = {
    {"Active Cursor", 1024}, {"Inactive Cursor", 1024}, {"Selection", 1024}, {"Text", 1024},   {"Background", 1024},
    {"FontSize", 1024},      {"FontName", 1024},        {"FontSize", 256},   {"FontName", 32},
};

fs::path configHome;

void removeConfigHome() {
    std::error_code ignored;
    fs::remove_all(configHome, ignored);
}

// A private XDG_CONFIG_HOME for the run, so the user's own settings are never touched.
const fs::path& settingsFolder() {
    static const fs::path folder = [] {
        char pattern[] = "/tmp/nibwise-settings-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        configHome = pattern;
        setenv("XDG_CONFIG_HOME", pattern, 1);
        std::atexit(removeConfigHome);
        return configHome / "nibwise";
    }();
    return folder;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const fs::path& folder = settingsFolder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "registry.txt", std::ios::binary) << text;

    registry::Key stored;
    bool understood = registry::parseRegistryText(text, stored);
    for (const SettingRead& read : kReads) {
        std::vector<char> buffer(static_cast<size_t>(read.capacity), '\x55');
        bool found = readSetting(read.name, buffer.data(), read.capacity);
        const registry::Value* value = nullptr;
        if (understood) {
            const registry::Key* key = registry::findKey(stored, {"Software", "Nibwise", read.name});
            value = key ? key->findValue(read.name) : nullptr;
        }
        bool fits = value && value->data.size() < static_cast<size_t>(read.capacity);
        if (found != fits) std::abort();
        if (found && (std::memcmp(buffer.data(), value->data.data(), value->data.size()) != 0 ||
                      buffer[value->data.size()] != '\0'))
            std::abort();
    }

    if (understood) {
        if (readText(folder / "registry.txt") != text) std::abort();
    } else {
        // Set aside under a name of its own, with every byte.
        int aside = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("registry.txt.corrupt-", 0) != 0) continue;
            if (readText(entry.path()) != text) std::abort();
            ++aside;
        }
        if (aside != 1 || fs::exists(folder / "registry.txt")) std::abort();
    }
    return 0;
}
