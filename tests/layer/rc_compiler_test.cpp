// The resource compiler run as the build runs it, on small scripts of its own:
// the styles each statement implies, expressions and strings, icon decoding,
// and the messages that fail the build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "layer/kernel_temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Outcome of one compiler run. status is the tool's exit code, or -1 when it did not exit
// normally, so it can never match the expected 0 or 1. out and err hold what the run wrote to
// stdout and stderr.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file as raw bytes, so line endings and every character of the listing or the
// messages reach the comparisons unchanged.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own temporary folder. The script, any headers or icons it includes, the
// output files and the captured streams are all written there, so runs cannot see each other's
// files.
class RcCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        // The test stops here if the TempFolder has no path, because every file below is written
        // inside it.
        ASSERT_FALSE(folder_.path.empty());
        dir_ = folder_.path;
    }

    // Replaces any earlier file of that name in the test folder. Binary mode keeps icon bytes
    // exact.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    // Compiles test.rc; mode is "--list" or "-o <file>".
    Result compile(const std::string& script, const std::string& mode = "--list") {
        // Every call overwrites test.rc, so each compile sees only the script passed to it, while
        // files written earlier with write stay available to #include or ICON.
        write("test.rc", script);
        // The tool comes from NIBWISE_RC_TOOL, with NIBWISE_RC_INCLUDE_DIR on its include path so
        // that <windows.h> resolves. The shell redirects stdout into out and stderr into err, and
        // the next call overwrites both files.
        std::string command = std::string(NIBWISE_RC_TOOL) + " -I " + NIBWISE_RC_INCLUDE_DIR + " " + mode + " " +
                              (dir_ / "test.rc").string() + " >" + (dir_ / "out").string() + " 2>" +
                              (dir_ / "err").string();
        Result result;
        int raw = std::system(command.c_str());
        // std::system returns a wait status rather than the exit code. WIFEXITED is false when the
        // tool was ended by a signal, and that case becomes -1.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = readText(dir_ / "out");
        result.err = readText(dir_ / "err");
        return result;
    }

    TempFolder folder_;
    fs::path dir_;
};

TEST_F(RcCompiler, EachControlStatementImpliesItsClassAndStyles) {
    struct Case {
        const char* statement;
        const char* listed;
    };
    // Every listed style but the last starts from WS_CHILD | WS_VISIBLE, 0x50000000. For example,
    // PUSHBUTTON implies WS_TABSTOP, 0x00010000. With NOT WS_TABSTOP | WS_DISABLED that bit goes
    // and 0x08000000 comes, giving 0x58000000. EDITTEXT implies 0x50810000, and ES_MULTILINE (4)
    // minus WS_BORDER (0x00800000) gives 0x50010004. In the CONTROL "v" case, NOT WS_VISIBLE
    // leaves only WS_CHILD, 0x40000000.
    const Case cases[] = {
        {"LTEXT \"l\", 1, 0, 0, 1, 1", "control 1 STATIC \"l\" at 0,0 size 1x1 style 0x50020000"},
        {"CTEXT \"c\", 2, 0, 0, 1, 1", "control 2 STATIC \"c\" at 0,0 size 1x1 style 0x50020001"},
        {"RTEXT \"r\", 3, 0, 0, 1, 1", "control 3 STATIC \"r\" at 0,0 size 1x1 style 0x50020002"},
        {"PUSHBUTTON \"p\", 4, 0, 0, 1, 1", "control 4 BUTTON \"p\" at 0,0 size 1x1 style 0x50010000"},
        {"DEFPUSHBUTTON \"d\", 5, 0, 0, 1, 1", "control 5 BUTTON \"d\" at 0,0 size 1x1 style 0x50010001"},
        {"CHECKBOX \"x\", 6, 0, 0, 1, 1", "control 6 BUTTON \"x\" at 0,0 size 1x1 style 0x50010002"},
        {"RADIOBUTTON \"o\", 7, 0, 0, 1, 1", "control 7 BUTTON \"o\" at 0,0 size 1x1 style 0x50010004"},
        {"AUTORADIOBUTTON \"a\", 8, 0, 0, 1, 1", "control 8 BUTTON \"a\" at 0,0 size 1x1 style 0x50010009"},
        {"GROUPBOX \"g\", 9, 0, 0, 1, 1", "control 9 BUTTON \"g\" at 0,0 size 1x1 style 0x50000007"},
        {"EDITTEXT 10, 0, 0, 1, 1", "control 10 EDIT \"\" at 0,0 size 1x1 style 0x50810000"},
        {"LISTBOX 11, 0, 0, 1, 1", "control 11 LISTBOX \"\" at 0,0 size 1x1 style 0x50800001"},
        {"ICON \"Pic\", 12, 3, 4", "control 12 STATIC \"Pic\" at 3,4 size 0x0 style 0x50000003"},
        {"ICON 5, 13, 3, 4, 18, 20", "control 13 STATIC #5 at 3,4 size 18x20 style 0x50000003"},
        {"CONTROL \"k\", 14, \"button\", BS_AUTOCHECKBOX, 0, 0, 1, 1",
         "control 14 BUTTON \"k\" at 0,0 size 1x1 style 0x50000003 exstyle 0x00000000"},
        {"CONTROL \"h\", 15, \"NibwiseHex\", 0, 0, 0, 1, 1, WS_EX_CLIENTEDGE",
         "control 15 NibwiseHex \"h\" at 0,0 size 1x1 style 0x50000000 exstyle 0x00000200"},
        // A style given is added to the implied one; NOT takes bits away.
        {"PUSHBUTTON \"n\", 16, 0, 0, 1, 1, NOT WS_TABSTOP | WS_DISABLED",
         "control 16 BUTTON \"n\" at 0,0 size 1x1 style 0x58000000"},
        {"EDITTEXT 17, 0, 0, 1, 1, ES_MULTILINE | NOT WS_BORDER",
         "control 17 EDIT \"\" at 0,0 size 1x1 style 0x50010004"},
        {"LTEXT \"s\", 18, 0, 0, 1, 1, SS_NOPREFIX, WS_EX_STATICEDGE",
         "control 18 STATIC \"s\" at 0,0 size 1x1 style 0x50020080 exstyle 0x00020000"},
        {"CONTROL \"v\", 19, \"Static\", NOT WS_VISIBLE, 0, 0, 1, 1",
         "control 19 STATIC \"v\" at 0,0 size 1x1 style 0x40000000"},
    };
    // All cases go into one dialog, so a single compile covers them. windows.h supplies the style
    // names the statements use.
    std::string script = "#include <windows.h>\nD DIALOG 0, 0, 10, 10\nBEGIN\n";
    for (const Case& c : cases) script += std::string("    ") + c.statement + "\n";
    script += "END\n";
    Result result = compile(script);
    // A failed compile stops the test with the tool's stderr as the message, rather than failing
    // every case below for the same reason.
    ASSERT_EQ(result.status, 0) << result.err;
    // Each expected line only has to appear somewhere in the listing, because the listing also
    // holds the dialog line and the other controls.
    for (const Case& c : cases)
        EXPECT_NE(result.out.find(c.listed), std::string::npos) << c.statement << "\n" << result.out;
}

TEST_F(RcCompiler, DialogStylesCaptionsAndFonts) {
    // The script has four dialogs: default styles with and without CAPTION; an explicit STYLE with
    // FONT and braces in place of BEGIN and END; and a numbered DIALOGEX whose extra fields are a
    // help id, the font weight, italic and charset, and a help id per control.
    Result result = compile(R"(#include <windows.h>
Plain DIALOG 0, 0, 10, 10
BEGIN
END
Titled DIALOG 0, 0, 10, 10
CAPTION "T"
BEGIN
END
Child DIALOG 0, 0, 10, 10
STYLE WS_CHILD | WS_VISIBLE
FONT 8, "MS Sans Serif"
{
}
7 DIALOGEX 1, 2, 3, 4, 99
STYLE WS_POPUP | NOT WS_POPUP
EXSTYLE WS_EX_TOOLWINDOW
FONT 9, "Seg" "oe", 700, 1, 2
BEGIN
    CONTROL "x", -1, "Edit", 0, 0, 0, 1, 1, WS_EX_CLIENTEDGE, 5
    PUSHBUTTON "y", -2, 0, 0, 1, 1, 0, 0, 6
END
)");
    ASSERT_EQ(result.status, 0) << result.err;
    // Plain gets WS_POPUP | WS_BORDER | WS_SYSMENU, 0x80880000. CAPTION adds WS_CAPTION, giving
    // 0x80c80000. FONT adds DS_SETFONT, 0x40, to the given style. In #7, WS_POPUP | NOT WS_POPUP
    // cancels to 0, leaving 0x40. The font name "Seg" "oe" joins to "Segoe", and the italic
    // argument 1 lists as the word italic.
    const char* expected[] = {
        "dialog Plain at 0,0 size 10x10 style 0x80880000 exstyle 0x00000000 caption \"\"\n",
        "dialog Titled at 0,0 size 10x10 style 0x80c80000 exstyle 0x00000000 caption \"T\"\n",
        "dialog Child at 0,0 size 10x10 style 0x50000040 exstyle 0x00000000 caption \"\" font 8 \"MS Sans Serif\" "
        "weight 0 charset 0\n",
        "dialogex #7 at 1,2 size 3x4 style 0x00000040 exstyle 0x00000080 caption \"\" font 9 \"Segoe\" weight 700 "
        "italic charset 2\n"
        "  control -1 EDIT \"x\" at 0,0 size 1x1 style 0x50000000 exstyle 0x00000200\n"
        "  control -2 BUTTON \"y\" at 0,0 size 1x1 style 0x50010000 exstyle 0x00000000\n",
    };
    // Each entry ends in a newline, so nothing may follow on those lines. The DIALOGEX entry also
    // requires its two controls to come directly after the dialog line, in script order.
    for (const char* line : expected) EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
}

TEST_F(RcCompiler, ExpressionsStringsAndHeaders) {
    // Only the #defines of a header count: its C declarations are skipped.
    write("ids.h", "typedef struct { int a; } Thing;\nint function(Thing* t);\n#define IDC_FROM_HEADER 42\n");
    // Worked values: (1 + 2) * 3 = 9, -(4) = -4, ~0xFFFFFFF0 = 15 and 20 / 3 - 1 = 5 with integer
    // division. BASE | 1 & 0xFFF comes to 0x101 = 257, and the L suffix on BASE is accepted.
    Result result = compile(R"(#pragma code_page(65001)
#include <windows.h>
#include "ids.h"
#define BASE 0x100L
E DIALOG (1 + 2) * 3, -(4), ~0xFFFFFFF0, 20 / 3 - 1
BEGIN
    LTEXT "a" "b" "say ""hi""\tnow\x21\101", BASE | 1 & 0xFFF, 0, 0, 1, 1
    LTEXT "h", IDC_FROM_HEADER, 0, 0, 1, 1
    LTEXT "m", -1, 0, 0, 1, 1
END
)");
    ASSERT_EQ(result.status, 0) << result.err;
    // Adjacent strings join, and a doubled quote becomes one quote, listed escaped as \". The tab
    // lists as octal \011, \x21 gives '!' and octal \101 gives 'A'. Id -1 lists as 65535, its
    // 16-bit unsigned form.
    const char* expected[] = {
        "dialog E at 9,-4 size 15x5 ",
        "control 257 STATIC \"absay \\\"hi\\\"\\011now!A\" at 0,0",
        "control 42 STATIC \"h\"",
        "control 65535 STATIC \"m\"",
    };
    for (const char* line : expected) EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
}

// ---- icons ----

void put16(std::string& out, unsigned v) {
    // Little-endian, low byte first, as the icon and BMP formats store their integers.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    // The low half goes first, so put32 is little-endian too.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// One BMP image: palette as 0xRRGGBB, colour rows and mask rows given top row
// first (already packed and padded), stored bottom-up as the format wants.
std::string bitmapImage(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                        const std::vector<std::string>& rows, const std::vector<std::string>& maskRows) {
    std::string out;
    // The 40-byte info header. The height is doubled because an icon image stacks the colour rows
    // and an AND mask of the same height.
    put32(out, 40);
    put32(out, width);
    put32(out, height * 2);
    put16(out, 1);
    put16(out, bits);
    // Compression, image size and both resolution fields are zero. The colours-used field after
    // them is the palette length, which is 0 for the 24 and 32-bit cases.
    for (int i = 0; i < 4; ++i) put32(out, 0);
    put32(out, static_cast<std::uint32_t>(palette.size()));
    put32(out, 0);
    // An 0xRRGGBB value written little-endian lands as blue, green, red, 0, which is the layout of
    // a palette entry.
    for (std::uint32_t colour : palette) put32(out, colour);
    for (int y = height - 1; y >= 0; --y) out += rows[y];
    // All the mask rows come after all the colour rows, each block bottom row first.
    for (int y = height - 1; y >= 0; --y) out += maskRows[y];
    return out;
}

std::string iconFile(const std::vector<std::string>& images) {
    std::string out;
    // Reserved 0, then type 1 for icons, then the number of images.
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image. For the single
    // images used here, that puts it at offset 22.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const std::string& image : images) {
        out += std::string(8, '\0');  // the sizes and depth here are advisory; the image header rules
        put32(out, static_cast<std::uint32_t>(image.size()));
        put32(out, offset);
        // Each following image starts where the previous one ended.
        offset += static_cast<std::uint32_t>(image.size());
    }
    for (const std::string& image : images) out += image;
    return out;
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    // Each int is narrowed to char, so values above 127, such as 200 or 0xC0, still give that
    // byte.
    for (int v : values) out += static_cast<char>(v);
    return out;
}

const unsigned char kTwoByTwoPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                      0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                                      0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44,
                                      0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b, 0x18,
                                      0xc0, 0x34, 0x10, 0x00, 0x00, 0x3f, 0xd7, 0x08, 0x79, 0x8f, 0x13, 0x8a, 0x8a,
                                      0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST_F(RcCompiler, IconImagesDecodeToArgbTopRowFirst) {
    struct Case {
        const char* name;
        std::string image;
        const char* listed;
    };
    // One 4-byte mask row: a 1-bit row padded to 4 bytes, with its first pixel at bit 0x80. No bit
    // set keeps every pixel opaque; 0x40 marks the second pixel.
    const std::string mask2x2 = bytes({0x00, 0, 0, 0});
    const std::string maskRightSet = bytes({0x40, 0, 0, 0});
    // 4-bit walk-through. The top row's byte 0x12 gives indices 1 and 2, red and green: ffff0000
    // ff00ff00. The bottom row's 0x30 gives index 3, blue (ff0000ff), then index 0, which
    // maskRightSet turns to 00000000. For 24-bit, the stored bytes 0x33 0x22 0x11 are blue, green,
    // red, so the pixel lists as ff112233.
    const Case cases[] = {
        // High nibble first; the mask's set bit makes a pixel transparent.
        {"4-bit",
         bitmapImage(2, 2, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
                     {bytes({0x12, 0, 0, 0}), bytes({0x30, 0, 0, 0})}, {mask2x2, maskRightSet}),
         "  image 2x2 bpp 4\n    ffff0000 ff00ff00\n    ff0000ff 00000000\n"},
        // Rows of 3 bytes are padded to 4.
        {"8-bit",
         bitmapImage(3, 1, 8,
                     [] {
                         // Every entry but 200 is 0x123456. So indices 200, 1 and 255 give
                         // ffabcdef and ff123456, and then a third pixel that mask bit 0x20 makes
                         // 00000000.
                         std::vector<std::uint32_t> p(256, 0x123456);
                         p[200] = 0xABCDEF;
                         return p;
                     }(),
                     {bytes({200, 1, 255, 0})}, {bytes({0x20, 0, 0, 0})}),
         "  image 3x1 bpp 8\n    ffabcdef ff123456 00000000\n"},
        {"24-bit",
         bitmapImage(1, 2, 24, {}, {bytes({0x33, 0x22, 0x11, 0}), bytes({0x66, 0x55, 0x44, 0})}, {mask2x2, mask2x2}),
         "  image 1x2 bpp 24\n    ff112233\n    ff445566\n"},
        // With an alpha channel the mask is not consulted.
        {"32-bit",
         bitmapImage(2, 1, 32, {}, {bytes({0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0x00})}, {bytes({0xC0, 0, 0, 0})}),
         "  image 2x1 bpp 32\n    80112233 00445566\n"},
        {"PNG", std::string(reinterpret_cast<const char*>(kTwoByTwoPng), sizeof kTwoByTwoPng),
         "  image 2x2 bpp 32\n    ffff0000 8000ff00\n    000000ff ffffffff\n"},
    };
    // Each case overwrites pic.ico with a one-image icon and compiles it alone. The listing must
    // match exactly: the icon line, the size and depth line, then one line per pixel row, top row
    // first.
    for (const Case& c : cases) {
        write("pic.ico", iconFile({c.image}));
        Result result = compile("Pic ICON \"pic.ico\"\n");
        ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
        // In the 32-bit case the fourth byte is alpha. The first pixel keeps 0x80 although mask
        // bits 0xC0 cover both pixels.
        EXPECT_EQ(result.out, std::string("icon Pic\n") + c.listed) << c.name;
    }
}

TEST_F(RcCompiler, FaultsFailTheBuildWithFileLineAndReason) {
    struct Case {
        std::string script;
        const char* message;
    };
    // Each message is matched as the tail after the temporary folder's path. Notes on some cases:
    // a missing END is reported one line past the script's end; 'D' and 'd' count as the same
    // dialog; and in 0x80000000 / -1 the value reads as -2147483648.
    const Case cases[] = {
        {"#include <windows.h>\nD DIALOG 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"a\" 1, 0, 0, 1, 1\nEND\n",
         "/test.rc:4: expected ',' before the control id, found number 1"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  EDITTEXT IDC_NOPE, 0, 0, 1, 1\nEND\n",
         "/test.rc:3: 'IDC_NOPE' is not defined (a missing #include or #define?)"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n\n  SLIDER 1, 0, 0, 1, 1\nEND\n",
         "/test.rc:4: unknown control statement 'SLIDER'"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"open, 1, 0, 0, 1, 1\nEND\n", "/test.rc:3: unterminated string"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", "/test.rc:4: missing END of dialog 'D'"},
        {"D DIALOG 0, 0, 1, 1\nSTYLE (NOT 1)\nBEGIN\nEND\n", "/test.rc:2: NOT may only start a term of a style"},
        {"D DIALOG 0, 0, 70000, 1\nBEGIN\nEND\n", "/test.rc:1: coordinate 70000 does not fit in 16 bits"},
        // The one signed division that does not fit must not trap.
        {"D DIALOG 0, 0, 0x80000000 / -1, 1\nBEGIN\nEND\n",
         "/test.rc:1: coordinate -2147483648 does not fit in 16 bits"},
        // Hostile input to a build tool: a line number past C's limit, and nesting deep
        // enough to exhaust the stack.
        {"#line 4294967295\nD DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", "/test.rc:1: line number out of range"},
        {"D DIALOG 0, 0, 1,\n " + std::string(30000, '(') + "1" + std::string(30000, ')') + "\nBEGIN\nEND\n",
         "/test.rc:2: expression nested more than 256 levels deep"},
        {"D DIALOG 0, 0, 1,\n\n " + std::string(30000, '-') + "1\nBEGIN\nEND\n",
         "/test.rc:3: expression nested more than 256 levels deep"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\nEND\nd DIALOG 0, 0, 1, 1\nBEGIN\nEND\n",
         "/test.rc:4: dialog 'd' is defined twice"},
        {"M MENU\nBEGIN\nEND\n", "/test.rc:1: resource type MENU is not supported"},
        {"\nI ICON \"none.ico\"\n", "/test.rc:2: cannot find icon file 'none.ico'"},
        {"I ICON \"cut.ico\"\n", "cut.ico': image 1: data runs past the end of the file"},
        {"I ICON \"test.rc\"\n", "test.rc': not an icon file"},
        // Errors in an included script name that script and its own line.
        {"#include \"part.rc\"\n", "/part.rc:3: expected ',' before the dialog's y, found number 0"},
        // The preprocessor reports its own faults; the run still fails.
        {"#include \"missing.h\"\n", "missing.h"},
    };
    // The directory entry promises one 48-byte image at offset 22, so it would end at byte 70. The
    // file is cut at 40.
    write("cut.ico", iconFile({std::string(48, '\0')}).substr(0, 40));
    write("part.rc", "\nP DIALOG 0\n 0, 1, 1\n");
    for (const Case& c : cases) {
        // With -o the tool writes tables.cpp. No case ever produces the file, so the check below
        // holds for each case on its own.
        Result result = compile(c.script, "-o " + (dir_ / "tables.cpp").string());
        EXPECT_EQ(result.status, 1) << c.script.substr(0, 80);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.script.substr(0, 80) << "\ngot: " << result.err;
        EXPECT_FALSE(fs::exists(dir_ / "tables.cpp")) << c.script.substr(0, 80);
    }
}

}  // namespace
