// A fresh folder under /tmp for tests that work on real files, removed afterwards,
// with helpers to put bytes in files and read them back.
#ifndef NIBWISE_TESTS_KERNEL_TEMP_FOLDER_H
#define NIBWISE_TESTS_KERNEL_TEMP_FOLDER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

using Bytes = std::vector<unsigned char>;

struct TempFolder {
    std::string path;
    TempFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "nibwise-test-XXXXXX").string();
        // If mkdtemp fails, path stays empty.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Owner rights are added back first, so a test that took them away from the folder cannot
        // stop remove_all. The error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // For example, folder / "shared" gives the folder's path plus "/shared".
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // Names of everything in the folder, to prove no temporary file was left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            found.push_back(entry.path().filename().string());
        return found;
    }
};

inline void writeBytes(const std::string& path, const Bytes& bytes) {
    // Truncation makes shorter contents fully replace longer ones.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator reads raw bytes, whitespace included. A file that cannot be opened gives
    // an empty Bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes patternBytes(size_t count, unsigned seed = 1) {
    Bytes bytes(count);
    // Byte i is (31*i + 7*seed) mod 256; with seed 1, bytes 0 and 1 are 7 and 38.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>((i * 31 + seed * 7) & 0xFF);
    return bytes;
}

inline struct stat statOf(const std::string& path) {
    // The struct starts zeroed, and the result of stat is not checked.
    struct stat info {};
    stat(path.c_str(), &info);
    return info;
}

#endif
