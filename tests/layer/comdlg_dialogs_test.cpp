// The Open and Save dialogs, the font chooser and the colour chooser, driven
// through the keyboard and the mouse on the headless backend.
#include <gtest/gtest.h>

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "comdlg/color_choice.h"
#include "comdlg/color_grid.h"
#include "comdlg/dialog_ids.h"
#include "gdi/font_catalog.h"
#include "layer/kernel_temp_folder.h"
#include "testing/dialog_driver.h"
#include "testing/harness.h"

using namespace nw::testing;
using namespace nw::comdlg;

namespace {

using Step = std::function<void(HWND)>;

// Runs one step each time a modal loop waits for the user; a step checks what
// the window it gets shows and queues input. A wait with no step left fails.
class Script {
public:
    // Wraps each callable in a Step so a test can list its lambdas directly. An empty brace list
    // cannot deduce a Steps type, so `Script(h, {})` picks the vector constructor and yields a
    // script with no steps, where any wait at all is a failure.
    template <typename... Steps>
    Script(Harness& h, Steps... steps) : Script(h, std::vector<Step>{Step(steps)...}) {}
    Script(Harness& h, std::vector<Step> steps) : steps_(std::move(steps)) {
        // The callback captures `this`, so the Script must stay in scope, unmoved, until the
        // dialog call that uses it has returned.
        h.onModalIdle([this](HWND modal) {
            // `next_` advances before the step runs. A step that stops early on a failed ASSERT
            // therefore still counts as run, and the next wait gets the next step.
            if (next_ < steps_.size()) steps_[next_++](modal);
            else ADD_FAILURE() << "the dialog waited for input after the last step";
        });
    }
    // Runs at the end of the test's scope, after the dialog call has returned, so it catches a
    // dialog that closed before the script was used up.
    ~Script() { EXPECT_EQ(next_, steps_.size()) << "steps left unrun"; }

private:
    // Steps in the order the dialog's waits receive them.
    std::vector<Step> steps_;
    // Index of the next step to run, and at the end the number of steps run.
    size_t next_ = 0;
};

std::vector<std::string> listItems(HWND dialog, int id) {
    std::vector<std::string> items;
    // A missing control or LB_ERR gives a count of zero or less, so the loop yields an empty list
    // rather than failing.
    const LRESULT count = SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Item texts are assumed to fit in 512 bytes, which the short file, folder and face names
        // here do.
        char text[512] = "";
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

std::string selectedItem(HWND dialog, int id) {
    // With nothing selected LB_GETCURSEL returns LB_ERR (negative), which becomes an empty string;
    // the unlisted-size check relies on this.
    const LRESULT index = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
    if (index < 0) return {};
    char text[512] = "";
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

std::string itemText(HWND dialog, int id) {
    return textOf(GetDlgItem(dialog, id));
}

// Keys go to the window that has the focus when they are read: a key that
// moves the focus is processed before the next one is sent. A step must end
// with input still queued, or the dialog's loop finds nothing to do and ends.
void press(Harness& h, int vk, uint32_t ch = 0, unsigned mods = 0) {
    h.key(vk, ch, mods);
    // Pumping after each key lets a focus change take effect before the next key is sent.
    h.pump();
}

HWND makeOwner() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ComdlgOwner";
    // The class is registered on every call; a later registration of the same name does not stop
    // CreateWindowExA from finding the class.
    RegisterClassExA(&wc);
    const HWND owner = CreateWindowExA(0, "ComdlgOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                       nullptr, nullptr, nullptr, nullptr);
    // Confirms the owner starts enabled, so a later disabled check proves the dialog disabled it.
    EXPECT_TRUE(IsWindowEnabled(owner));
    return owner;
}

// Double-clicks the row of a list box (rows are one line of its font high).
void doubleClickRow(Harness& h, HWND list, int row) {
    HDC dc = GetDC(list);
    // Measures with the list's own font; the default font's height would misplace the rows. For
    // example, with a tmHeight of 16, row 1 is clicked at y = 16 + 8 = 24, the middle of the
    // second row.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    ReleaseDC(list, dc);
    h.click(list, 10, row * tm.tmHeight + tm.tmHeight / 2, nw::backend::ButtonLeft, 2);
}

void enter(Harness& h) {
    // `enter` and `escape` only queue the key and do not pump, so a step can end with them and
    // leave input for the dialog's loop.
    h.key(VK_RETURN, 13);
}
void escape(Harness& h) {
    h.key(VK_ESCAPE, 27);
}

// ---------------------------------------------------------------- Open and Save

class ComdlgFileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Three files and one folder give known, sorted lists; every file is two bytes except
        // `sub/inner.bin`.
        for (const char* name : {"top.bin", "notes.txt", "run.log"}) writeBytes(temp / name, {1, 2});
        std::filesystem::create_directory(temp / "sub");
        writeBytes(temp / "sub/inner.bin", {3});
        // A folder path with a trailing slash and no name opens the dialog in the temp folder with
        // an empty name field.
        std::strcpy(file, (temp.path + "/").c_str());
        request.lStructSize = sizeof request;
        // The literal's own terminator adds the second NUL that ends the filter list; nFilterIndex
        // counts from 1.
        request.lpstrFilter = "All Files (*.*)\0*.*\0";
        request.nFilterIndex = 1;
        request.lpstrFile = file;
        request.nMaxFile = sizeof file;
        request.lpstrFileTitle = title;
        request.nMaxFileTitle = sizeof title;
    }
    void typeName(HWND dialog, const std::string& text) {
        // Enter goes to the name field, where it either navigates (a folder, "..", or a pattern)
        // or accepts the name.
        typeInto(h, GetDlgItem(dialog, IdName), text);
        enter(h);
    }

    Harness h;
    TempFolder temp;
    // Receives the full chosen path. `title` receives only its last component, and
    // `request.nFileOffset` indexes where that component starts.
    char file[1024] = "";
    char title[256] = "";
    OPENFILENAMEA request{};
};

TEST_F(ComdlgFileDialog, TypedFoldersAndDotDotNavigateThenAFileIsChosen) {
    Script script(
        h,
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdFolderPath), temp.path);
            // Folders are shown in brackets with "[..]" first, and files are sorted by name.
            EXPECT_EQ(listItems(d, IdFolders), (std::vector<std::string>{"[..]", "[sub]"}));
            EXPECT_EQ(listItems(d, IdFiles), (std::vector<std::string>{"notes.txt", "run.log", "top.bin"}));
            typeName(d, "sub");
        },
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdFolderPath), temp / "sub");
            EXPECT_EQ(listItems(d, IdFiles), std::vector<std::string>{"inner.bin"});
            // Entering a folder clears the name field.
            EXPECT_EQ(itemText(d, IdName), "");
            typeName(d, "..");
        },
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdFolderPath), temp.path);
            typeName(d, "top.bin");
        });
    ASSERT_TRUE(GetOpenFileNameA(&request));
    EXPECT_EQ(std::string(file), temp / "top.bin");
    EXPECT_STREQ(title, "top.bin");
    // The offset skips the folder path and its slash: for a path of 10 characters the name starts
    // at 11.
    EXPECT_EQ(request.nFileOffset, temp.path.size() + 1);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ComdlgFileDialog, StartsInTheFolderOfTheBufferElseTheCurrentOne) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder is changed so relative and fallback cases resolve against `sub`; only
    // EXPECTs run before it is restored.
    std::filesystem::current_path(temp / "sub");
    const struct {
        std::string buffer, folder, name;
    } cases[] = {
        {"", temp / "sub", ""},
        {temp / "notes.txt", temp.path, "notes.txt"},
        {"../run.log", temp.path, "run.log"},
        {temp / "gone/x.bin", temp / "sub", "x.bin"},
    };
    for (const auto& c : cases) {
        std::strcpy(file, c.buffer.c_str());
        Script script(h, [&](HWND d) {
            EXPECT_EQ(itemText(d, IdFolderPath), c.folder) << c.buffer;
            EXPECT_EQ(itemText(d, IdName), c.name) << c.buffer;
            escape(h);
        });
        // Escape cancels each dialog, so every call returns false.
        EXPECT_FALSE(GetOpenFileNameA(&request));
    }
    std::filesystem::current_path(before);
}

TEST_F(ComdlgFileDialog, KeyboardOpensFoldersFromTheListAndPicksFiles) {
    Script script(
        h,
        [&](HWND) {
            // Name, files, folders: Tab twice reaches the folder list; "[..]" comes before "[sub]".
            press(h, VK_TAB, 9);
            // The second Tab lands on the folder list; Home then Down selects its second row,
            // "[sub]", and Enter opens it.
            press(h, VK_TAB, 9);
            press(h, VK_HOME);
            press(h, VK_DOWN);
            enter(h);
        },
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdFolderPath), temp / "sub");
            // Shift is held around the Tab so the Tab carries the modifier and focus moves back
            // one control, to the file list.
            h.keyDown(VK_SHIFT, 0, nw::backend::ModShift);  // Shift+Tab: back to the files
            press(h, VK_TAB, 9, nw::backend::ModShift);
            h.keyUp(VK_SHIFT);
            // Home selects the first file, which copies it into the name field; it is not pumped,
            // so input stays queued.
            h.key(VK_HOME);
        },
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdName), "inner.bin");
            enter(h);
        });
    ASSERT_TRUE(GetOpenFileNameA(&request));
    EXPECT_EQ(std::string(file), temp / "sub/inner.bin");
}

TEST_F(ComdlgFileDialog, DoubleClicksOpenFoldersAndChooseFiles) {
    Script script(
        h, [&](HWND d) { doubleClickRow(h, GetDlgItem(d, IdFolders), 1); },  // "[sub]", after "[..]"
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdFolderPath), temp / "sub");
            doubleClickRow(h, GetDlgItem(d, IdFiles), 0);
        });
    ASSERT_TRUE(GetOpenFileNameA(&request));
    EXPECT_EQ(std::string(file), temp / "sub/inner.bin");
}

TEST_F(ComdlgFileDialog, NamesThatAreNotUtf8ComeBackAsTheSameBytes) {
    // The leading bytes are not valid UTF-8, and the filter lists only this file, so Home on the
    // file list selects it.
    const std::string raw = "\xff\xfe-raw.bin";
    writeBytes(temp / raw, {1});
    request.lpstrFilter = "Raw\0*raw*\0";
    Script script(h, [&](HWND d) {
        EXPECT_EQ(listItems(d, IdFiles), std::vector<std::string>{raw});
        press(h, VK_TAB, 9);
        press(h, VK_HOME);
        enter(h);
    });
    ASSERT_TRUE(GetOpenFileNameA(&request));
    EXPECT_EQ(std::string(file), temp / raw);
    EXPECT_EQ(std::string(title), raw);
}

TEST_F(ComdlgFileDialog, FilterPatternsChooseTheFilesListed) {
    // Three description and pattern pairs. Index 2 picks "Text and logs", whose two patterns are
    // separated by ';'.
    request.lpstrFilter = "Binary (*.bin)\0*.bin\0Text and logs\0*.txt;*.log\0All Files\0*.*\0";
    request.nFilterIndex = 2;
    std::strcpy(file, (temp / "notes.txt").c_str());
    Script script(
        h,
        [&](HWND d) {
            EXPECT_EQ(listItems(d, IdFiles), (std::vector<std::string>{"notes.txt", "run.log"}));
            EXPECT_EQ(selectedItem(d, IdTypes), "Text and logs");
            EXPECT_EQ(itemText(d, IdName), "notes.txt");  // the name already in the buffer
            // A name holding a wildcard re-filters the file list instead of being accepted.
            typeName(d, "*.txt");
        },
        [&](HWND d) {
            EXPECT_EQ(listItems(d, IdFiles), std::vector<std::string>{"notes.txt"});
            SetFocus(GetDlgItem(d, IdTypes));
            // Up on the type list moves to "Binary (*.bin)"; the file list follows, while the
            // folder list stays as it was.
            h.key(VK_UP);
        },
        [&](HWND d) {
            EXPECT_EQ(listItems(d, IdFiles), std::vector<std::string>{"top.bin"});
            EXPECT_EQ(listItems(d, IdFolders), (std::vector<std::string>{"[..]", "[sub]"}));
            typeName(d, "top.bin");
        });
    ASSERT_TRUE(GetOpenFileNameA(&request));
    // Reports the type in use when the dialog closed, 1-based.
    EXPECT_EQ(request.nFilterIndex, 1u);
}

TEST_F(ComdlgFileDialog, MustExistRefusesAMissingFileWithAMessage) {
    struct Case {
        DWORD flags;
        bool refused;
    };
    // Each case resets the buffer and records its own boxes, so the counts are per case.
    for (const Case c : {Case{OFN_FILEMUSTEXIST, true}, Case{0, false}}) {
        std::strcpy(file, (temp.path + "/").c_str());
        request.Flags = c.flags;
        MessageBoxRecorder boxes;
        // The steps capture the loop's copy `c` and `h` by reference; both outlive the call that
        // runs the steps.
        std::vector<Step> steps = {[&](HWND d) { typeName(d, "missing.bin"); }};
        if (c.refused) {
            // With OFN_FILEMUSTEXIST the missing name brings a message box that names the file;
            // after it is dismissed the dialog waits again for a name that exists.
            steps.push_back([&](HWND box) {
                ASSERT_TRUE(isMessageBox(box));
                EXPECT_NE(readMessageBox(box).text.find("missing.bin"), std::string::npos);
                enter(h);
            });
            steps.push_back([&](HWND d) { typeName(d, "notes.txt"); });
        }
        Script script(h, steps);
        ASSERT_TRUE(GetOpenFileNameA(&request)) << c.flags;
        EXPECT_EQ(std::string(file), temp / (c.refused ? "notes.txt" : "missing.bin"));
        EXPECT_EQ(boxes.shown().size(), c.refused ? 1u : 0u);
    }
}

TEST_F(ComdlgFileDialog, MissingFolderIsRefusedEvenWithoutFlags) {
    MessageBoxRecorder boxes;
    Script script(
        h, [&](HWND d) { typeName(d, "nowhere/new.bin"); },
        [&](HWND box) {
            ASSERT_TRUE(isMessageBox(box));
            EXPECT_NE(readMessageBox(box).text.find("Path does not exist"), std::string::npos);
            enter(h);
        },
        [&](HWND) { escape(h); });
    EXPECT_FALSE(GetSaveFileNameA(&request));
}

TEST_F(ComdlgFileDialog, OverwritePromptAsksAndNoKeepsTheDialog) {
    request.Flags = OFN_OVERWRITEPROMPT;
    MessageBoxRecorder boxes;
    Script script(
        h, [&](HWND d) { typeName(d, "top.bin"); },
        [&](HWND box) {
            ASSERT_TRUE(isMessageBox(box));
            // The low four bits of a message box type hold the button set.
            EXPECT_EQ(readMessageBox(box).type & 0xF, static_cast<UINT>(MB_YESNO));
            // "No" keeps the dialog open with the typed name still in its field, so typing it
            // again asks a second time.
            clickButton(h, box, "No");
        },
        [&](HWND d) {
            EXPECT_FALSE(isMessageBox(d));
            EXPECT_EQ(itemText(d, IdName), "top.bin");
            typeName(d, "top.bin");
        },
        [&](HWND box) { clickButton(h, box, "Yes"); });
    ASSERT_TRUE(GetSaveFileNameA(&request));
    EXPECT_EQ(std::string(file), temp / "top.bin");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].result, IDNO);
    EXPECT_EQ(boxes.shown()[1].result, IDYES);
}

TEST_F(ComdlgFileDialog, SavingANewNameAsksNothing) {
    request.Flags = OFN_OVERWRITEPROMPT;
    MessageBoxRecorder boxes;
    Script script(h, [&](HWND d) { typeName(d, "fresh.bin"); });
    ASSERT_TRUE(GetSaveFileNameA(&request));
    EXPECT_EQ(std::string(file), temp / "fresh.bin");
    EXPECT_TRUE(boxes.shown().empty());
    // Choosing a new name only reports it; the file is not created.
    EXPECT_FALSE(std::filesystem::exists(temp / "fresh.bin"));
}

TEST_F(ComdlgFileDialog, PathTooLongForTheBufferFailsWithTheSizeNeeded) {
    char small[12];
    std::memset(small, 'x', sizeof small);
    // The whole buffer is 'x' except a leading NUL, so any byte the dialog writes can be seen.
    std::strcpy(small, "");
    request.lpstrFile = small;
    request.nMaxFile = sizeof small;
    // With an empty buffer the dialog starts in lpstrInitialDir.
    request.lpstrInitialDir = temp.path.c_str();
    Script script(h, [&](HWND d) { typeName(d, "top.bin"); });
    EXPECT_FALSE(GetSaveFileNameA(&request));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    // On FNERR_BUFFERTOOSMALL the first two bytes hold the size needed: the path length plus 1 for
    // the terminator. They are read with memcpy because the buffer need not be aligned.
    std::memcpy(&needed, small, sizeof needed);
    EXPECT_EQ(needed, (temp / "top.bin").size() + 1);
    // Bytes past those two must still be 'x', and the title must stay empty.
    EXPECT_EQ(std::string(small + 2, sizeof small - 2), std::string(sizeof small - 2, 'x'));
    EXPECT_STREQ(title, "");
}

TEST_F(ComdlgFileDialog, CancelReturnsFalseAndTheOwnerIsDisabledMeanwhile) {
    const HWND owner = makeOwner();
    // A child window given as the owner stands for its top-level window.
    request.hwndOwner =
        CreateWindowExA(0, "ComdlgOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner, nullptr, nullptr, nullptr);
    Script script(h, [&](HWND d) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        // The dialog is owned by the child's top-level window, which is disabled while it is open
        // and enabled again after.
        EXPECT_EQ(GetWindow(d, GW_OWNER), owner);
        escape(h);
    });
    EXPECT_FALSE(GetOpenFileNameA(&request));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // A cancelled dialog leaves the buffer exactly as it was given.
    EXPECT_EQ(std::string(file), temp.path + "/");
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ComdlgFileDialog, BadRequestsFailWithoutADialog) {
    struct Case {
        const char* what;
        std::function<void(OPENFILENAMEA&)> spoil;
        DWORD error;
    };
    const Case cases[] = {
        {"no buffer", [](OPENFILENAMEA& r) { r.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
        {"dead owner", [](OPENFILENAMEA& r) { r.hwndOwner = reinterpret_cast<HWND>(0x7777); }, CDERR_INITIALIZATION},
    };
    // No steps are given, so a spoilt request that opened a dialog and waited would fail.
    Script none(h, {});
    for (const Case& c : cases) {
        OPENFILENAMEA spoilt = request;
        c.spoil(spoilt);
        EXPECT_FALSE(GetOpenFileNameA(&spoilt)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    }
    EXPECT_FALSE(GetSaveFileNameA(nullptr));
    // Only the whole structure and the older one without its last three members.
    constexpr DWORD older = OPENFILENAME_SIZE_VERSION_400A;
    constexpr DWORD whole = sizeof(OPENFILENAMEA);
    // Only the older and whole sizes are accepted. The 76-or-72 choice gives a plausible older
    // size that is never the real one: on 32-bit, where `older` is 76, 72 is used.
    for (DWORD size : {DWORD{0}, DWORD{76} == older ? DWORD{72} : DWORD{76}, older - 1, older + 1, whole - 1, whole + 4,
                       DWORD{0xFFFFFFFF}}) {
        OPENFILENAMEA spoilt = request;
        spoilt.lStructSize = size;
        EXPECT_FALSE(GetOpenFileNameA(&spoilt)) << size;
        EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE)) << size;
        EXPECT_FALSE(GetSaveFileNameA(&spoilt)) << size;
        EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE)) << size;
    }
}

TEST_F(ComdlgFileDialog, TheOlderStructureIsServedWithoutTouchingTheMembersItLacks) {
    // The older structure ends where `pvReserved` begins, or 4 bytes before it when alignment pads
    // the gap.
    static_assert(sizeof(void*) != 4 || OPENFILENAME_SIZE_VERSION_400A == 76, "76 bytes on 32-bit Windows");
    static_assert(offsetof(OPENFILENAMEA, pvReserved) == OPENFILENAME_SIZE_VERSION_400A ||
                      offsetof(OPENFILENAMEA, pvReserved) == OPENFILENAME_SIZE_VERSION_400A + 4,
                  "the older structure ends where the newer members begin");
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400;
    const unsigned char marker = 0xA5;
    auto* bytes = reinterpret_cast<unsigned char*>(&request);
    // Marks every byte past the older structure; after each call all of them must still hold the
    // marker, showing the dialog never wrote the members the older size lacks.
    std::memset(bytes + OPENFILENAME_SIZE_VERSION_400A, marker, sizeof request - OPENFILENAME_SIZE_VERSION_400A);
    // The same request serves both calls; Save starts from the path that Open left in the buffer.
    for (bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "Save" : "Open");
        Script script(h, [&](HWND d) { typeName(d, "top.bin"); });
        ASSERT_TRUE(saving ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request));
        EXPECT_EQ(std::string(file), temp / "top.bin");
        EXPECT_EQ(request.nFileOffset, temp.path.size() + 1);
        for (size_t i = OPENFILENAME_SIZE_VERSION_400A; i < sizeof request; ++i) EXPECT_EQ(bytes[i], marker) << i;
    }
}

// ---------------------------------------------------------------- Font chooser

class ComdlgFontChooser : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(font.lfFaceName, "Courier New");
        font.lfHeight = 14;
        chooser.lStructSize = sizeof chooser;
        chooser.lpLogFont = &font;
        // CF_INITTOLOGFONTSTRUCT opens the dialog on `font`; CF_FIXEDPITCHONLY limits the families
        // to those the catalog lists as fixed-pitch.
        chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY;
    }
    Harness h;
    LOGFONTA font{};
    CHOOSEFONTA chooser{};
};

TEST_F(ComdlgFontChooser, OpensOnTheFontGivenAndReturnsItFilledLikeWindows) {
    Script script(h, [&](HWND d) {
        // The Courier New asked for opens as Liberation Mono at 9 points.
        EXPECT_EQ(selectedItem(d, IdFamilies), "Liberation Mono");
        EXPECT_EQ(selectedItem(d, IdStyles), "Regular");
        EXPECT_EQ(itemText(d, IdSizeField), "9");
        EXPECT_EQ(selectedItem(d, IdSizes), "9");
        for (const std::string& family : listItems(d, IdFamilies)) {
            const auto fixed = nw::gdi::installedFamilies(true);
            EXPECT_NE(std::find(fixed.begin(), fixed.end(), family), fixed.end()) << family << " is not fixed-pitch";
        }
        enter(h);
    });
    ASSERT_TRUE(ChooseFontA(&chooser));
    // Returned heights are negative character heights. Here 9 points becomes -12, and `iPointSize`
    // is in tenths, so 90.
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_FALSE(font.lfItalic);
    EXPECT_EQ(font.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_STREQ(font.lfFaceName, "Liberation Mono");
    EXPECT_EQ(chooser.iPointSize, 90);
}

TEST_F(ComdlgFontChooser, StyleAndTypedSizeArePicked) {
    font.lfHeight = -16;  // 12 points
    Script script(
        h,
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdSizeField), "12");
            SetFocus(GetDlgItem(d, IdStyles));
            // End selects the last style, "Bold Italic".
            press(h, VK_END);
            typeInto(h, GetDlgItem(d, IdSizeField), "13");
        },
        [&](HWND d) {
            EXPECT_EQ(selectedItem(d, IdStyles), "Bold Italic");
            EXPECT_EQ(selectedItem(d, IdSizes), "");  // 13 is not listed, but can be typed
            enter(h);
        });
    ASSERT_TRUE(ChooseFontA(&chooser));
    // At the -16 for 12 points ratio, 13 points is 17.33 pixels, returned as -17; `iPointSize` is
    // 130.
    EXPECT_EQ(font.lfHeight, -17);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(font.lfItalic);
    EXPECT_EQ(chooser.iPointSize, 130);
}

TEST_F(ComdlgFontChooser, SizeOutOfRangeIsRefusedAndTheLimitsAreHonoured) {
    struct Case {
        bool limited;
        const char* refused;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {false, "0", {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"}},
        {true, "20", {"10", "11", "12"}},
    };
    for (const Case& c : cases) {
        chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | (c.limited ? CF_LIMITSIZE : 0);
        chooser.nSizeMin = 10;
        chooser.nSizeMax = 12;
        MessageBoxRecorder boxes;
        Script script(
            h,
            [&](HWND d) {
                EXPECT_EQ(listItems(d, IdSizes), c.listed);
                typeInto(h, GetDlgItem(d, IdSizeField), c.refused);
                enter(h);
            },
            [&](HWND box) {
                ASSERT_TRUE(isMessageBox(box));
                enter(h);
            },
            [&](HWND d) {
                // After the refusal the focus returns to the size field.
                EXPECT_EQ(GetFocus(), GetDlgItem(d, IdSizeField));
                h.type("11");  // the refused text is selected: typing replaces it
                enter(h);
            });
        ASSERT_TRUE(ChooseFontA(&chooser)) << c.refused;
        EXPECT_EQ(chooser.iPointSize, 110);
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
}

TEST_F(ComdlgFontChooser, CancelLeavesTheFontAlone) {
    const LOGFONTA before = font;
    Script script(h, [&](HWND) { escape(h); });
    EXPECT_FALSE(ChooseFontA(&chooser));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // A cancelled dialog leaves every byte of the LOGFONT unchanged.
    EXPECT_EQ(std::memcmp(&before, &font, sizeof font), 0);
}

TEST_F(ComdlgFontChooser, BadRequestsFail) {
    Script none(h, {});
    CHOOSEFONTA noFont = chooser;
    noFont.lpLogFont = nullptr;
    EXPECT_FALSE(ChooseFontA(&noFont));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    CHOOSEFONTA badSize = chooser;
    // A structure size of 61 is refused before any dialog opens.
    badSize.lStructSize = 60 + 1;
    EXPECT_FALSE(ChooseFontA(&badSize));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

// ---------------------------------------------------------------- Colour chooser

class ComdlgColorChooser : public ::testing::Test {
protected:
    void SetUp() override {
        // Every custom slot starts white, so a stored colour stands out.
        for (COLORREF& c : custom) c = RGB(255, 255, 255);
        chooser.lStructSize = sizeof chooser;
        // CC_RGBINIT opens on this colour, which is 153, 102, 51 in decimal. CC_FULLOPEN shows the
        // channel fields and the custom grid.
        chooser.rgbResult = RGB(0x99, 0x66, 0x33);
        chooser.lpCustColors = custom;
        chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    }
    Harness h;
    COLORREF custom[16];
    CHOOSECOLORA chooser{};
};

TEST_F(ComdlgColorChooser, OpensOnTheColourGivenAndReturnsTypedChannels) {
    Script script(
        h,
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdRed), "153");
            EXPECT_EQ(itemText(d, IdGreen), "102");
            EXPECT_EQ(itemText(d, IdBlue), "51");
            typeInto(h, GetDlgItem(d, IdRed), "300");
            // A typed 300 is clamped to 255 when focus leaves the field, and the preview follows.
            h.key(VK_TAB, 9);  // leaving the field shows the value it counts as
        },
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdRed), "255");
            EXPECT_EQ(gridCell(GetDlgItem(d, IdPreview), 0), RGB(255, 0x66, 0x33));
            enter(h);
        });
    ASSERT_TRUE(ChooseColorA(&chooser));
    EXPECT_EQ(chooser.rgbResult, RGB(255, 0x66, 0x33));
}

TEST_F(ComdlgColorChooser, ClickedAndArrowedBasicColoursAreReturned) {
    // The first cell of row 2. Down then Right moves one row and one column, to index `red` +
    // columns + 1.
    const int red = 2 * kBasicColorColumns;  // the pure hues' row starts with red
    Script script(
        h,
        [&](HWND d) {
            const HWND basic = GetDlgItem(d, IdBasic);
            const RECT cell = gridCellRect(basic, red);
            h.click(basic, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        },
        [&](HWND d) {
            EXPECT_EQ(itemText(d, IdRed), "255");
            EXPECT_EQ(itemText(d, IdGreen), "0");
            h.key(VK_DOWN);
            h.key(VK_RIGHT);
        },
        [&](HWND) { enter(h); });
    ASSERT_TRUE(ChooseColorA(&chooser));
    EXPECT_EQ(chooser.rgbResult, basicColors()[red + kBasicColorColumns + 1]);
}

TEST_F(ComdlgColorChooser, AddToCustomColorsStoresIntoTheArray) {
    Script script(
        h,
        [&](HWND d) {
            typeInto(h, GetDlgItem(d, IdBlue), "200");
            // The first Add fills slot 0.
            clickButton(h, d, IdAddCustom);
        },
        [&](HWND d) {
            EXPECT_EQ(gridCell(GetDlgItem(d, IdCustom), 0), RGB(0x99, 0x66, 200));
            const HWND customGrid = GetDlgItem(d, IdCustom);
            // Clicking slot 9 selects it and loads its white. Green is then set to 1, and Add
            // stores 255, 1, 255 into that slot rather than the next free one.
            const RECT cell = gridCellRect(customGrid, 9);
            h.click(customGrid, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
            h.pump();
            typeInto(h, GetDlgItem(d, IdGreen), "1");
            clickButton(h, d, IdAddCustom);
        },
        [&](HWND) { escape(h); });
    // Cancelling still keeps what was added to the custom array, but leaves `rgbResult` as it was.
    EXPECT_FALSE(ChooseColorA(&chooser));
    EXPECT_EQ(custom[0], RGB(0x99, 0x66, 200));
    EXPECT_EQ(custom[9], RGB(255, 1, 255));  // the slot picked, in the colour it had and the green typed
    EXPECT_EQ(custom[1], RGB(255, 255, 255));
    EXPECT_EQ(chooser.rgbResult, RGB(0x99, 0x66, 0x33));
}

TEST_F(ComdlgColorChooser, CancelKeepsTheColourAndTheOwnerComesBack) {
    const HWND owner = makeOwner();
    chooser.hwndOwner = owner;
    Script script(h, [&](HWND) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        escape(h);
    });
    EXPECT_FALSE(ChooseColorA(&chooser));
    EXPECT_EQ(chooser.rgbResult, RGB(0x99, 0x66, 0x33));
    EXPECT_TRUE(IsWindowEnabled(owner));

    Script none(h, {});
    CHOOSECOLORA badSize = chooser;
    // A structure size of 37 is refused.
    badSize.lStructSize = 36 + 1;
    EXPECT_FALSE(ChooseColorA(&badSize));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

}  // namespace
