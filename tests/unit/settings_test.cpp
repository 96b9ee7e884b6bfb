// The settings store against a registry file in a private $XDG_CONFIG_HOME.
#include <gtest/gtest.h>

#include <windows.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/settings.h"

namespace {

namespace fs = std::filesystem;

const char* const settingNames[] = {"Active Cursor", "Inactive Cursor", "Selection", "Text",
                                    "Background",    "FontSize",        "FontName"};

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable array,
        // and home_ is copied from it only after the call succeeds.
        char pattern[] = "/tmp/nibwise-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        // The overwrite flag 1 replaces any XDG_CONFIG_HOME inherited from the environment, so the
        // store can only reach this test's directory.
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        // remove_all deletes the whole tree, including any registry.txt.corrupt- files that the
        // corrupt-file test leaves behind.
        fs::remove_all(home_);
    }

    fs::path directory() const { return fs::path(home_) / "nibwise"; }
    fs::path file() const { return directory() / "registry.txt"; }
    static std::string textOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A failed readSetting becomes "(missing)", which no test ever writes, so a stored empty text
    // still reads back as "" and not as missing; the capacity goes to readSetting unchanged, so
    // tests can probe small sizes.
    static std::string read(const char* name, int capacity = 1024) {
        std::vector<char> buffer(static_cast<std::size_t>(capacity), '#');
        return readSetting(name, buffer.data(), capacity) ? std::string(buffer.data()) : "(missing)";
    }

    std::string home_;
};

// Reads of every name must create no file, and once one setting exists, reads of the absent names
// must not rewrite the file.
TEST_F(Settings, NothingIsReadWhenNothingIsStoredAndReadingCreatesNothing) {
    for (const char* name : settingNames) EXPECT_EQ(read(name), "(missing)") << name;
    EXPECT_FALSE(fs::exists(file()));

    ASSERT_TRUE(writeSetting("FontSize", "14"));
    std::string stored = textOf(file());
    for (const char* name : settingNames) {
        if (std::strcmp(name, "FontSize") != 0) {
            EXPECT_EQ(read(name), "(missing)") << name;
        }
    }
    // Compared with the snapshot taken right after the write, so a rewrite triggered by any read
    // would show up here.
    EXPECT_EQ(textOf(file()), stored);
}

TEST_F(Settings, WrittenTextsReadBack) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"Active Cursor", "16777215"}, {"Text", "255"},   {"Background", "0"}, {"FontSize", "-13"},
        {"FontName", "Courier New"},   {"Selection", ""},
    };
    // Selection's empty text checks that "" is stored and read back as an empty string, not
    // treated as a missing setting.
    for (const auto& c : cases) ASSERT_TRUE(writeSetting(c.name, c.text)) << c.name;
    for (const auto& c : cases) EXPECT_EQ(read(c.name), c.text) << c.name;
    // Writing a name that is already stored replaces its text.
    ASSERT_TRUE(writeSetting("FontSize", "14"));
    EXPECT_EQ(read("FontSize"), "14");
}

TEST_F(Settings, StoredAsOneKeyPerSettingWithoutATerminator) {
    ASSERT_TRUE(writeSetting("Inactive Cursor", "7829367"));
    HKEY key;
    // Each setting is its own subkey under Software\Nibwise, holding one value named after the
    // setting.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nibwise\\Inactive Cursor", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Inactive Cursor", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // "7829367" has 7 characters, so a size of 7 shows the stored data carries no terminating NUL.
    EXPECT_EQ(size, 7u);
    RegCloseKey(key);
    std::string text = textOf(file());
    // The file escapes each backslash in key paths, so the four backslashes in this C++ literal
    // stand for two in the file.
    EXPECT_NE(text.find("[\"Software\\\\Nibwise\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[\"Software\\\\Nibwise\\\\Inactive Cursor\"] class \"REG_SZ\"\n"
                        "\"Inactive Cursor\" = sz \"7829367\"\n"),
              std::string::npos)
        << text;
}

TEST_F(Settings, ATextThatLeavesNoRoomForItsTerminatorCountsAsMissing) {
    // Reading 32 bytes of text needs a 33-byte buffer; at 32 or less there is no room for the NUL,
    // and the read fails instead of truncating.
    ASSERT_TRUE(writeSetting("FontName", "0123456789abcdef0123456789abcdef"));  // 32 bytes
    EXPECT_EQ(read("FontName", 33), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(read("FontName", 32), "(missing)");
    EXPECT_EQ(read("FontName", 8), "(missing)");
    EXPECT_EQ(read("FontName", 0), "(missing)");
}

// The key exists but holds only a value named "Other", so the lookup of the value named FontSize
// fails.
TEST_F(Settings, AKeyWithoutItsValueCountsAsMissing) {
    char keyClass[] = "REG_SZ";
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Nibwise\\FontSize", 0, keyClass, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const char other[] = "14";
    ASSERT_EQ(RegSetValueExA(key, "Other", 0, REG_SZ, reinterpret_cast<const BYTE*>(other), 2), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(read("FontSize"), "(missing)");
}

TEST_F(Settings, NamesIgnoreCase) {
    ASSERT_TRUE(writeSetting("fontname", "Courier New"));
    EXPECT_EQ(read("FontName"), "Courier New");
    ASSERT_TRUE(writeSetting("FONTNAME", "Liberation Mono"));
    EXPECT_EQ(read("FontName"), "Liberation Mono");
}

// The unparsable file is renamed with the prefix registry.txt.corrupt-, and the read then behaves
// as on an empty store.
TEST_F(Settings, ACorruptFileIsKeptAsideAndReadAsEmpty) {
    const std::string garbage = "this is not a registry\n\x01\x02";
    fs::create_directories(directory());
    std::ofstream(file(), std::ios::binary) << garbage;

    EXPECT_EQ(read("FontSize"), "(missing)");
    EXPECT_FALSE(fs::exists(file()));
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(directory()))
        if (entry.path().filename().string().rfind("registry.txt.corrupt-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(textOf(aside[0]), garbage);

    // A second bad file gets a name of its own instead of replacing the first.
    std::ofstream(file(), std::ios::binary) << garbage;
    // Writing over the second bad file both sets it aside and saves a new file holding only
    // FontSize.
    ASSERT_TRUE(writeSetting("FontSize", "14"));
    EXPECT_EQ(read("FontSize"), "14");
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(directory()))
        kept += entry.path().filename().string().rfind("registry.txt.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 2);
}

// Two forked processes each write 30 distinct names; all 60 must survive, so one writer's save
// must not drop the other's entries.
TEST_F(Settings, TwoEditorsWritingAtOnceLoseNothing) {
    constexpr int writesEach = 30;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            close(gate[1]);
            char go;
            // The read returns 0 only at end of file, which comes once every write end is closed,
            // both in the children and in the parent below.
            bool ok = ::read(gate[0], &go, 1) == 0;  // both start when the gate closes
            for (int i = 0; i < writesEach; ++i) {
                std::string name = "Writer " + std::to_string(writer) + " " + std::to_string(i);
                // writeSetting comes before && so every write still runs after an earlier failure;
                // writer 1 at i 3 stores 22.
                ok = writeSetting(name.c_str(), std::to_string(i * 7 + writer).c_str()) && ok;
            }
            // _exit ends the child here, so it never runs the rest of the test or TearDown, which
            // would delete the shared directory.
            _exit(ok ? 0 : 1);
        }
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < writesEach; ++i) {
            std::string name = "Writer " + std::to_string(writer) + " " + std::to_string(i);
            EXPECT_EQ(read(name.c_str()), std::to_string(i * 7 + writer)) << name;
        }
    }
    // No registry.txt.tmp file may remain once both writers have finished.
    EXPECT_FALSE(fs::exists(directory() / "registry.txt.tmp"));
}

}  // namespace
