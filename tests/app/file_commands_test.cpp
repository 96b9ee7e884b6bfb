// Open and Save As: a command-line file that cannot be read, the Open and Save
// dialogs, their cancelling, and the two save failures.
#include "tests/app/editor_fixture.h"

namespace {

class FileCommands : public EditorTest {
protected:
    // Starts on a path that is not loaded as given, working the message box and the dialogs that follow.
    int startOn(const std::string& commandLine) {
        return createMainWindow(nullptr, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, GetModuleHandleA(nullptr),
                                commandLine.c_str());
    }
    // A step that acknowledges a message box after noting its caption and text.
    std::function<void(HWND)> noteMessage() {
        return [this](HWND box) {
            messages.push_back(windowText(box) + ": " + messageText(box));
            h.key(VK_RETURN, 13);
        };
    }
    // A step that answers a file dialog with a path, noting its title and the name it offered.
    std::function<void(HWND)> choose(const std::string& chosen) {
        return [this, chosen](HWND dialog) {
            dialogs.push_back(windowText(dialog) + " offering \"" + windowText(GetDlgItem(dialog, 1102)) + "\"");
            h.type(chosen);
            h.key(VK_RETURN, 13);
        };
    }
    std::function<void(HWND)> cancel() {
        return [this](HWND dialog) {
            dialogs.push_back(windowText(dialog) + " cancelled");
            h.key(VK_ESCAPE, 27);
        };
    }
    std::function<void(HWND)> answerYes() {
        return [this](HWND) { h.key('Y', 'y'); };
    }

    std::vector<std::string> messages;
    std::vector<std::string> dialogs;
};

TEST_F(FileCommands, AnUnreadableCommandLinePathIsReportedThenOpenAsksForAFile) {
    writeBytes(path(), Bytes{0xAB, 0xCD});
    const std::string quoted = "\"" + path() + "\"";  // the quotes are part of the path
    answerModals({noteMessage(), choose(path())});
    ASSERT_EQ(startOn(quoted), 1);
    h.pump();
    EXPECT_EQ(messages, (std::vector<std::string>{"Error: Attempt to open \"" + quoted + "\" for binary read failed."}));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Open offering \"\""}));
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + path());
    EXPECT_EQ(documentBytes(), (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(text(hexPane.window, 1, 0, 5), "ab cd");
}

TEST_F(FileCommands, APathTooLongForTheEditorIsRefusedLikeAnUnreadableOne) {
    writeBytes(path(), Bytes{0x01});
    const std::string longPath = "/tmp/" + std::string(1100, 'n');
    answerModals({noteMessage(), choose(path())});
    ASSERT_EQ(startOn(longPath), 1);
    h.pump();
    EXPECT_EQ(messages, (std::vector<std::string>{"Error: Attempt to open \"" + longPath + "\" for binary read failed."}));
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + path());
    EXPECT_EQ(documentBytes(), (Bytes{0x01}));
}

TEST_F(FileCommands, CancellingTheFirstOpenEndsTheProgramBeforeAnyWindowIsShown) {
    EXPECT_EXIT(
        {
            answerModals({[this](HWND) {
                // Reported on stderr: the test's expectations do not cross the process boundary.
                fprintf(stderr, "main window %s\n", IsWindowVisible(editor.mainWindow) ? "shown" : "hidden");
                h.key(VK_ESCAPE, 27);
            }});
            startOn("");
        },
        ::testing::ExitedWithCode(1), "main window hidden");
}

TEST_F(FileCommands, CancellingOpenKeepsTheDocumentButForgetsItsName) {
    start(sequence(100));
    press(VK_END);
    answerModals({cancel()});
    menu('F', 'O');
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Open cancelled"}));
    EXPECT_EQ(documentBytes(), sequence(100));
    EXPECT_EQ(editor.document.fileName[0], '\0');
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - ");
    EXPECT_EQ(editor.cursorOffset, 0);
    EXPECT_EQ(editor.topRow, 0);
    EXPECT_EQ(GetScrollPos(editor.mainWindow, SB_VERT), 0);
    EXPECT_EQ(GetFocus(), hexPane.window);
}

TEST_F(FileCommands, OpenReplacesTheDocumentAndStartsAtItsTop) {
    const std::string other = folder / "other.bin";
    writeBytes(other, Bytes{0x41, 0x42, 0x43});
    start(sequence(600));
    press(VK_END);
    answerModals({choose(other)});
    menu('F', 'O');
    EXPECT_EQ(documentBytes(), (Bytes{0x41, 0x42, 0x43}));
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + other);
    EXPECT_EQ(editor.cursorOffset, 0);
    EXPECT_EQ(editor.bottomRow, 1);
    int low = 0, high = 0;
    GetScrollRange(editor.mainWindow, SB_VERT, &low, &high);
    EXPECT_EQ(high, 1);  // shown even for a short document
    EXPECT_EQ(text(asciiPane.window, 1, 0, 3), "ABC");
    EXPECT_EQ(text(offsetPane.window, 1, 1, 4), "    ");
}

TEST_F(FileCommands, SaveAsWritesTheEditedBytesUnderTheNewName) {
    const std::string copy = folder / "copy.bin";
    start(sequence(20));
    typeText("ff");
    answerModals({choose(copy)});
    menu('F', 'S');
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Save offering \"document.bin\""}));  // in the folder of the current path
    Bytes expected = sequence(20);
    expected[0] = 0xFF;
    EXPECT_EQ(readBytes(copy), expected);
    EXPECT_EQ(readBytes(path()), sequence(20));
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + copy);
    EXPECT_EQ(GetFocus(), hexPane.window);
}

TEST_F(FileCommands, CancellingSaveAsShowsNothingAndKeepsTheTitle) {
    start(sequence(20));
    answerModals({cancel()});
    menu('F', 'S');
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + path());
}

TEST_F(FileCommands, SaveFailuresAreReportedAndTheTitleShowsTheChosenName) {
    start(sequence(20));
    const std::string held = folder / "held.bin";
    writeBytes(held, Bytes{1});
    // Another holder of the file allows no sharing, so it cannot be opened for output.
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    answerModals({choose(held), answerYes(), noteMessage()});
    menu('F', 'S');
    CloseHandle(holder);
    EXPECT_EQ(messages, (std::vector<std::string>{"Error: Could not open file for output."}));
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + held);

    messages.clear();
    answerModals({choose("/dev/full"), answerYes(), noteMessage()});  // every write fails: the device is full
    menu('F', 'S');
    EXPECT_EQ(messages, (std::vector<std::string>{"Error: Error writing file.  File may be corrupt"}));
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - /dev/full");
    EXPECT_EQ(documentBytes(), sequence(20));
}

}  // namespace
