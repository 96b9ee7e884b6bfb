// The resources the executable links, as compiled from resources/nibwise.rc:
// every dialog template with its controls, and the program icon.
#include <windows.h>

#include "rc/resource_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// One control as the compiled table must hold it. Controls are compared index by index, so the
// vector's order is the order the table must keep. A null text is checked only for being longer
// than ten characters.
struct ExpectedControl {
    int id;
    const char* className;
    const char* text;  // null: any non-empty text of our own
    int x, y, cx, cy;
    std::uint32_t style;
};

// Dialogs are looked up by name. Every dialog and every control must also have exStyle 0, and
// every dialog the MS Sans Serif 8-point font.
struct ExpectedDialog {
    const char* name;
    const char* caption;
    int x, y, cx, cy;
    std::uint32_t style;
    std::vector<ExpectedControl> controls;
};

constexpr std::uint32_t kControl = WS_CHILD | WS_VISIBLE;
// DS_SETFONT is part of every dialog style because each template carries a font.
constexpr std::uint32_t kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;

// Id 65535 is -1 stored in 16 bits. Every static that no code addresses by id uses it.
const ExpectedDialog kDialogs[] = {
    {"FindDlg",
     "Find ascii text for dates",
     20,
     20,
     220,
     75,
     kDialog,
     {
         // No ES_AUTOHSCROLL: typing stops when the field is full.
         {300, "EDIT", "", 54, 30, 156, 12, kControl | ES_LEFT | WS_BORDER | WS_TABSTOP},
         // Not a tab stop: Tab goes from the field to Ok.
         {313, "BUTTON", "&ASCII", 10, 27, 30, 15, kControl | BS_RADIOBUTTON},
         {320, "BUTTON", "&Ok", 81, 55, 40, 15, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP},
         {321, "BUTTON", "&Cancel", 169, 56, 40, 15, kControl | BS_PUSHBUTTON | WS_TABSTOP},
         {65535, "STATIC",
          "Enter text (ascii)  to find. Short date formats are: d1, d01, d5, d7, d9, d11, d13, d15, d17 ", 9, 3, 206,
          22, kControl | SS_LEFT | WS_GROUP},
     }},
    {"HexInsertDlg",
     "Insert Characters",
     50,
     51,
     113,
     97,
     kDialog,
     {
         {65535, "STATIC", "Enter the number of characters to insert:", 12, 7, 93, 20, kControl | SS_CENTER | WS_GROUP},
         {700, "EDIT", "", 47, 42, 27, 15, kControl | ES_LEFT | WS_BORDER | WS_TABSTOP},
         {701, "BUTTON", "&Ok", 21, 77, 30, 14, kControl | BS_PUSHBUTTON | WS_TABSTOP},
         {702, "BUTTON", "&Cancel", 62, 77, 30, 14, kControl | BS_PUSHBUTTON | WS_TABSTOP},
         {65535, "STATIC", "", 47, 41, 28, 17, kControl | SS_BLACKFRAME | WS_BORDER},
     }},
    {"HexColorsDlg",
     "Change Colors",
     19,
     20,
     125,
     79,
     kDialog,
     {
         {600, "LISTBOX", "", 7, 7, 60, 70, kControl | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
         {602, "BUTTON", "&Change", 75, 10, 40, 15, kControl | BS_PUSHBUTTON | WS_TABSTOP},
         {601, "BUTTON", "&Done", 75, 30, 40, 15, kControl | BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"AboutDlg",
     "About Nibwise",
     90,
     10,
     165,
     197,
     kDialog | WS_THICKFRAME,
     {
         {65535, "STATIC", "ProgramIcon", 8, 9, 18, 20, kControl | SS_ICON},
         {65535, "STATIC", "Nibwise v1.0", 36, 15, 50, 10, kControl | SS_CENTER | WS_GROUP},
         {65535, "STATIC", nullptr, 4, 124, 155, 24, kControl | SS_CENTER | WS_GROUP},
         {65535, "STATIC", "Change CW 2.X date formats without recompiling", 90, 5, 68, 27,
          kControl | SS_CENTER | WS_GROUP | WS_BORDER},
         {65535, "STATIC", nullptr, 5, 150, 154, 9, kControl | SS_CENTER | WS_GROUP},
         {65535, "STATIC", nullptr, 7, 163, 148, 12, kControl | SS_CENTER | WS_GROUP},
         {400, "BUTTON", "&Ok", 69, 177, 30, 17, kControl | BS_PUSHBUTTON | WS_TABSTOP},
         {401, "EDIT",
          "Example.  Use Find to locate ascii d17...and replace with d2. (hex code = replace 63 31 37 00 04 04 with 64 "
          "32 00 04 04)",
          4, 52, 156, 33, kControl | ES_MULTILINE | ES_READONLY | WS_DISABLED | WS_BORDER},
         {402, "EDIT",
          "This will change the date format d17 (short date) to format d2 (long date) display. This DOES NOT change "
          "the data in the database.",
          4, 84, 156, 37, kControl | ES_MULTILINE | WS_DISABLED | WS_BORDER},
         {65535, "STATIC", "WARNING : Use a copy of the exe file to experiment on first.", 4, 34, 153, 18,
          kControl | SS_LEFT | WS_GROUP},
     }},
};

TEST(RcTables, DialogTemplatesMatchTheirDesign) {
    for (const ExpectedDialog& want : kDialogs) {
        SCOPED_TRACE(want.name);
        const DialogResource* got = findDialogResource(want.name);
        ASSERT_NE(got, nullptr);
        // extended is false for DIALOG templates, as opposed to DIALOGEX.
        EXPECT_FALSE(got->extended);
        EXPECT_EQ(got->style, want.style);
        EXPECT_EQ(got->exStyle, 0u);
        EXPECT_EQ(got->x, want.x);
        EXPECT_EQ(got->y, want.y);
        EXPECT_EQ(got->cx, want.cx);
        EXPECT_EQ(got->cy, want.cy);
        EXPECT_STREQ(got->caption, want.caption);
        EXPECT_STREQ(got->fontName, "MS Sans Serif");
        EXPECT_EQ(got->fontPointSize, 8);
        // ASSERT, not EXPECT, because the loop below indexes want.controls with the table's count
        // and must not run past the vector.
        ASSERT_EQ(got->controlCount, static_cast<int>(want.controls.size()));
        for (int i = 0; i < got->controlCount; ++i) {
            const DialogControl& c = got->controls[i];
            const ExpectedControl& w = want.controls[i];
            SCOPED_TRACE("control " + std::to_string(i));
            EXPECT_EQ(c.id, w.id);
            EXPECT_STREQ(c.className, w.className);
            // The text must exist even where it is empty, and std::string(c.text) below needs a
            // non-null pointer.
            ASSERT_NE(c.text, nullptr);
            if (w.text) EXPECT_STREQ(c.text, w.text);
            else EXPECT_GT(std::string(c.text).size(), 10u);
            EXPECT_EQ(c.x, w.x);
            EXPECT_EQ(c.y, w.y);
            EXPECT_EQ(c.cx, w.cx);
            EXPECT_EQ(c.cy, w.cy);
            // Styles print in hex on failure, so the differing bits are easy to read.
            EXPECT_EQ(c.style, w.style) << std::hex << c.style << " != " << w.style;
            EXPECT_EQ(c.exStyle, 0u);
        }
    }
}

TEST(RcTables, LookupsTakeNamesInAnyCaseAndRefuseUnknownOnes) {
    EXPECT_EQ(findDialogResource("finddlg"), findDialogResource("FindDlg"));
    EXPECT_EQ(findIconResource("PROGRAMICON"), findIconResource("ProgramIcon"));
    EXPECT_NE(findIconResource("ProgramIcon"), nullptr);
    // Ordinals are small integers cast to pointers: they must never be read.
    const char* missing[] = {nullptr, "", "FindDlgX", "#1", MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(300)};
    // Each name must miss in both tables: null, empty, a near miss, an ordinal spelled as text,
    // and two MAKEINTRESOURCEA ordinals.
    for (const char* name : missing) {
        EXPECT_EQ(findDialogResource(name), nullptr);
        EXPECT_EQ(findIconResource(name), nullptr);
    }
    // Each lookup searches only its own kind, so a dialog's name finds no icon and an icon's name
    // finds no dialog.
    EXPECT_EQ(findDialogResource("ProgramIcon"), nullptr);
    EXPECT_EQ(findIconResource("AboutDlg"), nullptr);
}

// Pixels are row-major with the top row first. In a 32x32 image, (31,31) is index 31 * 32 + 31 =
// 1023, the last one.
std::uint32_t pixelAt(const IconImage& image, int x, int y) {
    return image.pixels[y * image.width + x];
}

TEST(RcTables, ProgramIconHasSixteenAndTwoHundredFiftySixColourImages) {
    const IconResource* icon = findIconResource("ProgramIcon");
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->imageCount, 2);
    const std::set<std::uint32_t> standardSixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::set<int> depths;
    for (int i = 0; i < icon->imageCount; ++i) {
        const IconImage& image = icon->images[i];
        SCOPED_TRACE("image " + std::to_string(i));
        depths.insert(image.bitsPerPixel);
        ASSERT_EQ(image.width, 32);
        ASSERT_EQ(image.height, 32);
        // Transparent corners around an opaque tile; nothing half transparent.
        EXPECT_EQ(pixelAt(image, 0, 0) >> 24, 0u);
        EXPECT_EQ(pixelAt(image, 31, 31) >> 24, 0u);
        EXPECT_EQ(pixelAt(image, 16, 16) >> 24, 0xFFu);
        std::set<std::uint32_t> colours;
        // Every pixel must be fully transparent or fully opaque. Only opaque colours are
        // collected, with the alpha stripped.
        for (int p = 0; p < 32 * 32; ++p) {
            std::uint32_t alpha = image.pixels[p] >> 24;
            ASSERT_TRUE(alpha == 0 || alpha == 0xFF) << p;
            if (alpha) colours.insert(image.pixels[p] & 0xFFFFFF);
        }
        // At least three distinct opaque colours, so a blank or single-colour image fails.
        EXPECT_GE(colours.size(), 3u);
        // The 4-bit image may use only the standard sixteen colours.
        if (image.bitsPerPixel == 4) {
            for (std::uint32_t colour : colours) EXPECT_EQ(standardSixteen.count(colour), 1u) << std::hex << colour;
        }
    }
    // With two images, the set {4, 8} means exactly one 4-bit image and one 8-bit image.
    EXPECT_EQ(depths, (std::set<int>{4, 8}));
}

}  // namespace
