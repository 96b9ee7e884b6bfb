// The registry functions against a registry file in a private $XDG_CONFIG_HOME.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "layer/kernel_temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test points XDG_CONFIG_HOME at its own temporary folder, so the registry functions read and
// write a fresh registry file there.
class RegistryApi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path.empty());
        home_ = folder_.path;
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    // Unset so a later test in the same process cannot reach this folder's file.
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    // Where the registry functions keep their file under XDG_CONFIG_HOME, as the tests below rely
    // on.
    fs::path file() const { return fs::path(home_) / "nibwise" / "registry.txt"; }
    // Gives an empty string when the file does not exist, which lets the tests compare the file's
    // text before and after a call.
    std::string fileText() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& text) const {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }

    // keyClass is a mutable array because RegCreateKeyExA takes a non-const class string. The
    // result goes through EXPECT, not ASSERT, because ASSERT cannot be used in a function that
    // returns a value.
    HKEY create(const char* path, DWORD* disposition = nullptr) {
        char keyClass[] = "REG_SZ";
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, disposition),
                  ERROR_SUCCESS)
            << path;
        return key;
    }
    static LSTATUS set(HKEY key, const char* name, const std::string& data, DWORD type = REG_SZ) {
        // The size is data.size() with no terminator added, so a string value is stored without a
        // trailing zero.
        return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                              static_cast<DWORD>(data.size()));
    }

    TempFolder folder_;
    std::string home_;
};

TEST_F(RegistryApi, OpeningAMissingKeyFailsAndCreatesNothing) {
    // The handle starts as a non-null sentinel, so the check below shows that the failed open
    // writes null.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nibwise", 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(fs::exists(file()));

    RegCloseKey(create("Software"));
    std::string before = fileText();
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nibwise", 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    // Opening a missing key under an existing one leaves the file byte for byte as it was.
    EXPECT_EQ(fileText(), before);
}

TEST_F(RegistryApi, CreateMakesTheIntermediateKeysAndTellsWhetherItCreated) {
    DWORD disposition = 0;
    HKEY key = create("Software\\Nibwise\\Text", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    for (const char* path : {"Software", "Software\\Nibwise", "Software\\Nibwise\\Text"}) {
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_SUCCESS) << path;
        RegCloseKey(key);
    }
    // Only the key asked for carries the class.
    EXPECT_NE(fileText().find("[\"Software\\\\Nibwise\"]\n"), std::string::npos) << fileText();
    EXPECT_NE(fileText().find("[\"Software\\\\Nibwise\\\\Text\"] class \"REG_SZ\"\n"), std::string::npos);

    RegCloseKey(create("Software\\Nibwise\\Text", &disposition));
    // A second create of the same path opens the key and says so through the disposition.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
}

TEST_F(RegistryApi, QueryGivesTypeSizeAndBytesAsStored) {
    HKEY key = create("Software\\Nibwise\\Text");
    ASSERT_EQ(set(key, "Text", "16777215"), ERROR_SUCCESS);  // 8 bytes, no terminator

    const struct {
        const char* name;
        bool withBuffer;
        DWORD capacity;
        LSTATUS result;
        DWORD size;
    } cases[] = {
        {"Text", false, 0, ERROR_SUCCESS, 8},   // size only
        {"Text", true, 7, ERROR_MORE_DATA, 8},  // size needed
        {"Text", true, 8, ERROR_SUCCESS, 8},
        {"Text", true, 100, ERROR_SUCCESS, 8},
        {"Missing", true, 100, ERROR_FILE_NOT_FOUND, 100},
    };
    for (const auto& c : cases) {
        // The buffer is filled with '#' so any byte written past the 8 stored ones shows, and type
        // starts at 99 so a missed write shows.
        char buffer[101];
        std::memset(buffer, '#', sizeof buffer);
        DWORD type = 99;
        DWORD size = c.capacity;
        LSTATUS result = RegQueryValueExA(key, c.name, nullptr, &type,
                                          c.withBuffer ? reinterpret_cast<BYTE*>(buffer) : nullptr, &size);
        SCOPED_TRACE(testing::Message() << c.name << " capacity " << c.capacity);
        EXPECT_EQ(result, c.result);
        // Capacity 7 gives ERROR_MORE_DATA with the needed 8 in size. A missing value leaves size
        // at the 100 that was passed in.
        EXPECT_EQ(size, c.size);
        if (result != ERROR_FILE_NOT_FOUND) {
            EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        }
        if (result == ERROR_SUCCESS && c.withBuffer) {
            EXPECT_EQ(std::string(buffer, 8), "16777215");
            EXPECT_EQ(buffer[8], '#');  // nothing added after the stored bytes
        }
    }
    RegCloseKey(key);
}

TEST_F(RegistryApi, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    HKEY key = create("Software\\Nibwise");
    ASSERT_EQ(set(key, "FontName", "Courier New"), ERROR_SUCCESS);
    // The second set names the same value in other capitals, so it overwrites the data. The file
    // below keeps the first spelling, FontName.
    ASSERT_EQ(set(key, "FONTNAME", "Liberation Mono"), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\nibwise", 0, KEY_READ, &key), ERROR_SUCCESS);
    char buffer[32] = {};
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key, "fontname", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(buffer, size), "Liberation Mono");
    RegCloseKey(key);
    EXPECT_NE(fileText().find("\"FontName\" = sz \"Liberation Mono\""), std::string::npos) << fileText();
}

TEST_F(RegistryApi, EveryByteValueRoundTripsThroughTheFile) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
    // valueName holds bytes 1 to 255, all 255 of them.
    std::string valueName = bytes.substr(1);  // a name ends at its first zero byte
    std::string keyName = valueName.substr(0, 200);
    // That leaves keyName with 199 bytes, within the 255-byte limit that BadArgumentsAreRefused
    // tests.
    keyName.erase(keyName.find('\\'), 1);  // the path separator

    HKEY key = create(keyName.c_str());
    ASSERT_EQ(set(key, valueName.c_str(), bytes, REG_BINARY), ERROR_SUCCESS);
    RegCloseKey(key);
    // The file holds no zero byte, so its format must escape them, and the read below must still
    // give back all 256 bytes.
    EXPECT_EQ(fileText().find('\0'), std::string::npos);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    BYTE buffer[256];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), bytes);
    RegCloseKey(key);
}

TEST_F(RegistryApi, ClosedAndMadeUpHandlesAreRefused) {
    HKEY first = create("Software\\A");
    ASSERT_EQ(RegCloseKey(first), ERROR_SUCCESS);
    HKEY second = create("Software\\B");  // may take the slot the first one left
    // Even if the second key reuses the first one's slot, it gets a different handle value, so the
    // stale handle stays refused.
    EXPECT_NE(second, first);

    const HKEY refused[] = {first, nullptr, reinterpret_cast<HKEY>(0x12345), reinterpret_cast<HKEY>(-1),
                            HKEY_LOCAL_MACHINE};
    for (HKEY handle : refused) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(handle));
        HKEY opened = nullptr;
        EXPECT_EQ(RegOpenKeyExA(handle, "", 0, KEY_READ, &opened), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryValueExA(handle, "v", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
        EXPECT_EQ(set(handle, "v", "x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCloseKey(handle), ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(set(second, "v", "x"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(second), ERROR_SUCCESS);
    // Closing the predefined root succeeds.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryApi, AHandleDoesOnlyWhatItsRightsAllow) {
    RegCloseKey(create("Software\\Nibwise"));
    HKEY reader;
    HKEY writer;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nibwise", 0, KEY_READ, &reader), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nibwise", 0, KEY_SET_VALUE, &writer), ERROR_SUCCESS);

    EXPECT_EQ(set(reader, "v", "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(set(writer, "v", "x"), ERROR_SUCCESS);
    DWORD size = 0;
    // KEY_SET_VALUE allows setting and deleting but not querying, and KEY_READ allows only
    // querying.
    EXPECT_EQ(RegQueryValueExA(writer, "v", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegQueryValueExA(reader, "v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(reader, "v"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(writer, "v"), ERROR_SUCCESS);
    // A value already deleted is reported as not found.
    EXPECT_EQ(RegDeleteValueA(writer, "v"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(reader);
    RegCloseKey(writer);
}

TEST_F(RegistryApi, DeletingKeys) {
    RegCloseKey(create("Software\\Nibwise\\Text"));
    HKEY text;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nibwise\\Text", 0, KEY_ALL_ACCESS, &text), ERROR_SUCCESS);

    // A key that still has a subkey cannot be deleted. Deleting Text below, named in other
    // capitals, clears the way for the last line.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Nibwise"), ERROR_ACCESS_DENIED);  // has a subkey
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Nibwise\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "software\\nibwise\\TEXT"), ERROR_SUCCESS);

    // The handle outlives its key; using it says so.
    EXPECT_EQ(set(text, "Text", "0"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueExA(text, "Text", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    // Closing a handle whose key was deleted still succeeds.
    EXPECT_EQ(RegCloseKey(text), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Nibwise"), ERROR_SUCCESS);
}

TEST_F(RegistryApi, BadArgumentsAreRefused) {
    char keyClass[] = "";
    HKEY key;
    const struct {
        const char* path;
        DWORD options;
        LSTATUS result;
    } creates[] = {
        {"\\Software", 0, ERROR_BAD_PATHNAME},
        {"Software\\\\Nibwise", 0, ERROR_BAD_PATHNAME},
        {"Software", REG_OPTION_VOLATILE, ERROR_INVALID_PARAMETER},
        {nullptr, 0, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : creates) {
        EXPECT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, c.path, 0, keyClass, c.options, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            c.result)
            << (c.path ? c.path : "(null)");
    }
    // 256 bytes is one past the longest allowed key name.
    std::string longName(256, 'n');
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, longName.c_str(), 0, keyClass, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_INVALID_PARAMETER);
    longName.pop_back();
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (longName + "\\").c_str(), 0, keyClass, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);  // 255 bytes are allowed, and so is a trailing backslash
    // A null result pointer, data without a size pointer, a non-null reserved argument and null
    // data with a non-zero size are each refused.
    EXPECT_EQ(RegOpenKeyExA(key, "", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    DWORD size = 4;
    BYTE data[4];
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExA(key, "v", &size, nullptr, data, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    // The file exists and has text because the 255-byte key was created.
    EXPECT_FALSE(fileText().empty());
}

TEST_F(RegistryApi, AFileThatCannotBeReadIsNeitherReplacedNorSetAside) {
    // A folder sits where the file should be, so reading fails.
    fs::create_directories(file() / "in the way");  // reading a folder fails
    HKEY key = nullptr;
    char keyClass[] = "";
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_CANTREAD);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, keyClass, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_CANTREAD);
    EXPECT_EQ(key, nullptr);
    // Neither the open nor the create replaced or removed what was in the way.
    EXPECT_TRUE(fs::exists(file() / "in the way"));
}

TEST_F(RegistryApi, AFileReachedThroughALinkStaysALink) {
    fs::path kept = fs::path(home_) / "dotfiles" / "registry.txt";
    fs::create_directories(kept.parent_path());
    // The link target holds only the file header, so the registry starts out empty.
    std::ofstream(kept) << "Nibwise registry 1\n";
    fs::create_directories(file().parent_path());
    fs::create_symlink(kept, file());

    RegCloseKey(create("Software"));
    // Writing went through the link into the target instead of replacing the link with a plain
    // file.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_NE(fileText().find("[\"Software\"]"), std::string::npos) << fileText();
}

TEST_F(RegistryApi, SeesChangesMadeOutsideThisProcess) {
    HKEY key = create("Software\\Nibwise");
    // The file is rewritten after the handle was opened, and the query below sees the new value,
    // so each call reads the file again.
    writeFile("Nibwise registry 1\n[\"Software\\\\Nibwise\"]\n\"FontSize\" = sz \"-13\"\n");
    char buffer[8];
    DWORD size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "FontSize", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(buffer, size), "-13");

    // The location follows the environment at each call.
    std::string elsewhere = home_ + "/elsewhere";
    setenv("XDG_CONFIG_HOME", elsewhere.c_str(), 1);
    // The new location has no registry file, so the open key no longer exists there and the handle
    // reports it deleted.
    EXPECT_EQ(RegQueryValueExA(key, "FontSize", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    RegCloseKey(key);
}

}  // namespace
