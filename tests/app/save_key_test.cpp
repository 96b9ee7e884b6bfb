// Ctrl+S: the document goes to its own file by the safe save of Save As, with the
// same messages; a document without a name asks for one through Save As.
#include "tests/app/editor_fixture.h"

#include <sys/resource.h>

#include <csignal>

#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;

class SaveKey : public EditorTest {
protected:
    void save() { press('S', be::ModCtrl); }
};

TEST_F(SaveKey, WritesTheDocumentToItsFileFromEitherPane) {
    start(sequence(20));
    typeText("ff");
    save();
    Bytes expected = sequence(20);
    expected[0] = 0xFF;
    EXPECT_EQ(readBytes(path()), expected);
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + path());
    EXPECT_EQ(GetFocus(), hexPane.window);

    press(VK_TAB);
    typeText("Z");
    save();
    expected[1] = 'Z';
    EXPECT_EQ(readBytes(path()), expected);
    EXPECT_EQ(GetFocus(), asciiPane.window);
}

TEST_F(SaveKey, WithoutANameItAsksThroughSaveAs) {
    const std::string chosen = folder / "chosen.bin";
    start(sequence(20));
    answerModals({[&](HWND) { h.key(VK_ESCAPE, 27); }});  // Open cancelled: the document stays, its name goes
    menu('F', 'O');
    ASSERT_EQ(windowText(editor.mainWindow), "Nibwise - ");
    typeText("11");
    std::string title;
    answerModals({[&](HWND dialog) {
        title = windowText(dialog);
        h.type(chosen);
        h.key(VK_RETURN, 13);
    }});
    save();
    EXPECT_EQ(title, "Save");
    Bytes expected = sequence(20);
    expected[0] = 0x11;
    EXPECT_EQ(readBytes(chosen), expected);
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + chosen);

    typeText("22");  // now it has a name: no dialog
    save();
    expected[1] = 0x22;
    EXPECT_EQ(readBytes(chosen), expected);
}

// Each failure leaves the file as it was and shows the message Save As shows for it.
TEST_F(SaveKey, AFailedSaveLeavesTheFileAsItWasAndSaysSo) {
    start(sequence(20));
    typeText("ff");
    nt::MessageBoxRecorder boxes;
    answerModals({[&](HWND box) { nt::clickButton(h, box, IDOK); }, [&](HWND box) { nt::clickButton(h, box, IDOK); }});

    // Another program holds the file and shares it with nobody.
    HANDLE holder = CreateFileA(path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    save();
    CloseHandle(holder);

    // Files may not grow past 10 bytes: the new content cannot be written whole.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &small);
    save();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Could not open file for output.");
    EXPECT_EQ(boxes.shown()[1].text, "Error writing file.  File may be corrupt");
    for (const nt::MessageBoxRecord& box : boxes.shown()) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(box.owner, nullptr);
    }
    EXPECT_EQ(readBytes(path()), sequence(20));
    EXPECT_EQ(documentBytes()[0], 0xFF);
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + path());
    EXPECT_EQ(GetFocus(), hexPane.window);
}

}  // namespace
