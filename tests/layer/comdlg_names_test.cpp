// The common dialogs' pieces that need no window: filter patterns, folder
// listing, typed names, the chosen-path result, colour fields, font sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "comdlg/color_choice.h"
#include "comdlg/file_filter.h"
#include "comdlg/folder_paths.h"
#include "comdlg/font_choice.h"
#include "layer/kernel_temp_folder.h"

using namespace nw::comdlg;

namespace {

// The table pins down the Windows reading of wildcards. Case is ignored, so NOTES.TXT matches
// *.txt. "*.*" matches a name with no dot at all, such as README. "?" takes exactly one character.
// A "*" must give way and retry further along: "abcbc" only matches "a*c" once the star swallows
// "bcb". An empty pattern matches nothing, while "*" matches even an empty name.
TEST(ComdlgNames, WildcardsMatchAsOnWindows) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.txt", "*.txt", true},
        {"NOTES.TXT", "*.txt", true},
        {"a.txt.bak", "*.txt", false},
        {"README", "*.*", true},
        {"x.bin", "?.bin", true},
        {"xy.bin", "?.bin", false},
        {"ac", "a*c", true},
        {"abcbc", "a*c", true},
        {"abcd", "a*c", false},
        {"abab", "*ab", true},
        {"data7.bin", "data?.*", true},
        {"", "*", true},
        {"\xff\xfe.bin", "*.bin", true},
        {"a", "", false},
    };
    // The name and the pattern are streamed with each failure, so a broken case can be told apart
    // from the others in the loop.
    for (const auto& c : cases) EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(ComdlgNames, FilterPairsAndPatternLists) {
    // Descriptions and pattern lists alternate, each ended by a zero byte. The literal's own
    // terminator after the last "\0" makes the double zero that ends the list. "Orphan" has no
    // pattern list after it, so it is dropped and only two entries come back.
    const char filter[] = "Text (*.txt;*.log)\0*.txt; *.log\0All Files\0*.*\0Orphan\0";
    const auto entries = parseFilter(filter);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].description, "Text (*.txt;*.log)");
    // The pattern list is split at ';' with surrounding blanks trimmed. The description is kept
    // verbatim, semicolons included.
    EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.txt", "*.log"}));
    EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_TRUE(parseFilter(nullptr).empty());
    // Empty pieces between doubled semicolons are dropped, and so is a blank-only tail; only the
    // two real patterns remain.
    EXPECT_EQ(splitPatterns(" *.a ;;*.b; "), (std::vector<std::string>{"*.a", "*.b"}));
}

TEST(ComdlgNames, TypedNamesResolveAgainstTheFolder) {
    // HOME is overwritten for the whole process so that "~" expands to a known folder; later tests
    // in the same run see this value too.
    setenv("HOME", "/home/someone", 1);
    const struct {
        const char* typed;
        const char* path;
    } cases[] = {
        {"c.bin", "/a/b/c.bin"}, {"..", "/a"},           {"../..", "/"},
        {"../../../..", "/"},    {"./c/", "/a/b/c"},     {"/x//y/./z", "/x/y/z"},
        {"sub/../d", "/a/b/d"},  {"~", "/home/someone"}, {"~/f.bin", "/home/someone/f.bin"},
        {"~x", "/a/b/~x"},
    };
    // In these cases ".." never climbs above "/", so four levels from "/a/b" still give "/".
    // Doubled slashes and "." collapse, and a trailing slash goes. Only "~" alone or "~/" means
    // the home folder; "~x" is an ordinary name inside the folder.
    for (const auto& c : cases) EXPECT_EQ(resolveTyped("/a/b", c.typed), c.path) << c.typed;
    EXPECT_EQ(parentOf("/a/b"), "/a");
    EXPECT_EQ(parentOf("/a"), "/");
    EXPECT_EQ(nameOf("/a/b.bin"), "b.bin");
}

// The structure is value-initialised, so nFileOffset, nFileExtension and every field not set here
// start at zero. Only the two output buffers and their sizes are filled in.
OPENFILENAMEA requestWith(char* file, DWORD size, char* title, DWORD titleSize) {
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.lpstrFile = file;
    request.nMaxFile = size;
    request.lpstrFileTitle = title;
    request.nMaxFileTitle = titleSize;
    return request;
}

TEST(ComdlgNames, ChosenPathFillsFileTitleAndOffsets) {
    char file[64], title[64];
    OPENFILENAMEA request = requestWith(file, sizeof file, title, sizeof title);
    ASSERT_TRUE(storeChosenPath(request, "/data/dumps/core.bin"));
    EXPECT_STREQ(file, "/data/dumps/core.bin");
    EXPECT_STREQ(title, "core.bin");
    // "/data/dumps/" is 12 characters, so the name starts at index 12. "core." adds 5 more,
    // putting the extension at 17: the character after the dot, not the dot itself.
    EXPECT_EQ(request.nFileOffset, 12);
    EXPECT_EQ(request.nFileExtension, 17);

    // No extension: the offset of the terminating zero. A short title buffer is cut, never overrun.
    char shortTitle[5];
    request = requestWith(file, sizeof file, shortTitle, sizeof shortTitle);
    ASSERT_TRUE(storeChosenPath(request, "/data/Makefile"));
    EXPECT_EQ(request.nFileExtension, std::strlen("/data/Makefile"));
    EXPECT_STREQ(shortTitle, "Make");
}

// When the path does not fit, the first two bytes of lpstrFile receive the size needed as a WORD:
// 20 characters plus the zero gives 21. Capacity 20 is one byte short, so it fails like 2 and 8.
TEST(ComdlgNames, PathThatDoesNotFitGivesTheSizeNeededAndNothingElse) {
    const std::string path = "/data/dumps/core.bin";  // 20 bytes and its zero
    for (DWORD capacity : {2u, 8u, 20u}) {
        char file[32], title[16] = "old";
        // Filling with 'x' makes any write past the two size bytes show up in the check below. The
        // title must also keep "old".
        std::memset(file, 'x', sizeof file);
        OPENFILENAMEA request = requestWith(file, capacity, title, sizeof title);
        EXPECT_FALSE(storeChosenPath(request, path)) << capacity;
        WORD needed = 0;
        std::memcpy(&needed, file, sizeof needed);
        EXPECT_EQ(needed, 21) << capacity;
        EXPECT_EQ(std::string(file + 2, 30), std::string(30, 'x')) << capacity;
        EXPECT_STREQ(title, "old");
    }
    // A one-byte buffer cannot hold the WORD size either, so the call fails and leaves that byte
    // untouched.
    char one = 'x';
    OPENFILENAMEA tiny = requestWith(&one, 1, nullptr, 0);
    EXPECT_FALSE(storeChosenPath(tiny, path));
    EXPECT_EQ(one, 'x');

    // 21 bytes fits exactly. A null title with size 0 is accepted and just not filled.
    char exact[21];
    OPENFILENAMEA fits = requestWith(exact, sizeof exact, nullptr, 0);
    EXPECT_TRUE(storeChosenPath(fits, path));
    EXPECT_EQ(std::string(exact), path);
}

TEST(ComdlgNames, FolderListingSortsFiltersAndHidesDotNames) {
    TempFolder temp;
    // The names cover upper and lower case, a dot-name and an unusual leading byte, testing both
    // the sort order and the hiding of dot-names.
    for (const char* name : {"b.txt", "A.txt", "c.bin", ".hidden.txt", "\xff-raw.txt"}) writeBytes(temp / name, {1});
    for (const char* name : {"Sub", "a-dir", ".git"}) std::filesystem::create_directory(temp / name);
    std::filesystem::create_directory_symlink(temp / "Sub", temp / "link-to-sub");

    const FolderContents text = listFolder(temp.path, {"*.txt"});
    EXPECT_TRUE(text.readable);
    // Folders sort without regard to case ("a-dir" before "Sub"). A symlink to a folder is listed
    // as a folder, and ".git" is hidden.
    EXPECT_EQ(text.folders, (std::vector<std::string>{"a-dir", "link-to-sub", "Sub"}));
    EXPECT_EQ(text.files, (std::vector<std::string>{"A.txt", "b.txt", "\xff-raw.txt"}));
    // Two patterns give the union: three .txt files plus c.bin is 4. ".hidden.txt" stays out even
    // though it matches.
    EXPECT_EQ(listFolder(temp.path, {"*.bin", "*.txt"}).files.size(), 4u);
    EXPECT_FALSE(listFolder(temp / "missing", {"*.*"}).readable);
}

TEST(ComdlgNames, ColourFieldsReadAsChannels) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"0", 0},    {"255", 255}, {"256", 255}, {"99999999999", 255},
                 {" 12", 12}, {"12x", 12},  {"", 0},      {"x7", 0}};
    // Leading blanks are skipped and digits are read up to the first non-digit. The value is
    // clamped to 255, even for a number too large for an int. Empty text or text starting with a
    // letter reads as 0.
    for (const auto& c : cases) EXPECT_EQ(channelFromText(c.text), c.value) << c.text;
}

// Every entry must keep its top byte zero and differ from every earlier entry. The last row starts
// with black and ends with white, and the third row starts with pure red.
TEST(ComdlgNames, BasicPaletteHasDistinctColoursFromBlackToWhite) {
    const auto& palette = basicColors();
    for (size_t i = 0; i < palette.size(); ++i) {
        EXPECT_EQ(palette[i] >> 24, 0u) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(palette[i], palette[j]) << i << " and " << j;
    }
    EXPECT_EQ(palette[kBasicColorCount - kBasicColorColumns], RGB(0, 0, 0));
    EXPECT_EQ(palette[kBasicColorCount - 1], RGB(255, 255, 255));
    EXPECT_EQ(palette[2 * kBasicColorColumns], RGB(255, 0, 0));
}

TEST(ComdlgNames, PointSizesAndHeights) {
    const struct {
        int points;
        LONG height;
    } sizes[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {72, -96}};
    for (const auto& s : sizes) {
        EXPECT_EQ(heightForPoints(s.points), s.height) << s.points;
        LOGFONTA font{};
        font.lfHeight = s.height;
        EXPECT_EQ(pointSizeOf(font), s.points) << s.height;
    }
    // A positive height is the cell: Courier New (Liberation Mono here) 14 has a 12-pixel em.
    LOGFONTA cell{};
    cell.lfHeight = 14;
    std::strcpy(cell.lfFaceName, "Courier New");
    // The 12-pixel em gives 12 * 72 / 96 = 9 points.
    EXPECT_EQ(pointSizeOf(cell), 9);
}

TEST(ComdlgNames, FacesMapOntoInstalledFamilies) {
    const std::vector<std::string> families = {"DejaVu Sans Mono", "Liberation Mono"};
    // A known alias maps to an installed family, and a case-insensitive match returns the
    // installed spelling. An unknown face falls back to the first family in the list.
    EXPECT_EQ(familyForFace("Courier New", families), "Liberation Mono");
    EXPECT_EQ(familyForFace("liberation mono", families), "Liberation Mono");
    EXPECT_EQ(familyForFace("No Such Face", families), "DejaVu Sans Mono");
    EXPECT_EQ(stylesOfFamily("Liberation Mono"), (std::vector<int>{0, 1, 2, 3}));

    LOGFONTA font;
    // Filling with 0x55 means any field fillChosenFont leaves alone would fail the zero and false
    // checks below.
    std::memset(&font, 0x55, sizeof font);
    // Style 3 comes out bold and italic, and 12 points becomes the height -16.
    fillChosenFont(font, "Liberation Mono", true, fontStyles()[3], 12);
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(font.lfItalic);
    EXPECT_FALSE(font.lfUnderline);
    EXPECT_EQ(font.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_STREQ(font.lfFaceName, "Liberation Mono");
}

}  // namespace
