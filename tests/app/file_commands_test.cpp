// Open and Save As: a command-line file that cannot be read, the Open and Save
// dialogs, their cancelling, and the two save failures.
#include "tests/app/editor_fixture.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A socket bound to a name in the file system.
bool makeSocketFile(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// A child that writes a few bytes into a FIFO, pausing between them, once a reader
// has opened it. It dies of SIGPIPE if that reader closes the FIFO unread.
pid_t startFifoWriter(const std::string& fifo) {
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(fifo.c_str(), O_WRONLY);
        for (int i = 0; fd >= 0 && i < 5; ++i) {
            if (write(fd, "x", 1) != 1) _exit(2);
            const timespec pause{0, 20 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        _exit(fd >= 0 ? 0 : 3);
    }
    return child;
}

// Lets a writer still waiting for a reader finish, and tells how it ended.
int finishFifoWriter(const std::string& fifo, pid_t writer) {
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    char sink[16];
    for (;;) {
        const ssize_t got = read(fd, sink, sizeof sink);
        if (got == 0) break;  // no writer left
        if (got < 0 && errno == EAGAIN) {
            const timespec pause{0, 5 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        } else if (got < 0) {
            break;
        }
    }
    close(fd);
    int status = 0;
    waitpid(writer, &status, 0);
    return status;
}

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
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Error: Attempt to open \"" + quoted + "\" for binary read failed."}));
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
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Error: Attempt to open \"" + longPath + "\" for binary read failed."}));
    EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + path());
    EXPECT_EQ(documentBytes(), (Bytes{0x01}));
}

TEST_F(FileCommands, AFifoOnTheCommandLineIsRefusedWithoutDisturbingItsWriter) {
    writeBytes(path(), Bytes{0x5A});
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = startFifoWriter(fifo);
    ASSERT_GT(writer, 0);
    answerModals({noteMessage(), choose(path())});
    ASSERT_EQ(startOn(fifo), 1);
    h.pump();
    EXPECT_EQ(messages, (std::vector<std::string>{"Error: Attempt to open \"" + fifo + "\" for binary read failed."}));
    EXPECT_EQ(text(hexPane.window, 1, 0, 2), "5a");
    const int status = finishFifoWriter(fifo, writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "the writer died of signal " + std::to_string(WTERMSIG(status)) : "");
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

// Files that cannot be loaded: one held without sharing, one too large for 32-bit
// positions, and names that are no files at all (a FIFO without a writer, a
// character device, a socket).
TEST_F(FileCommands, AFailedOpenIsReportedAndKeepsTheDocumentItsNamePageAndCursor) {
    const std::string held = folder / "held.bin";
    writeBytes(held, Bytes{1, 2});
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::string huge = folder / "huge.bin";
    writeBytes(huge, {});
    ASSERT_EQ(truncate(huge.c_str(), (1LL << 32) + 5), 0);  // sparse: no disk used
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketFile = folder / "socket";
    ASSERT_TRUE(makeSocketFile(socketFile));

    start(sequence(600));
    for (int i = 0; i < 30; ++i) press(VK_DOWN);
    press(VK_RIGHT);
    typeText("e");  // an unsaved change that must survive
    ASSERT_GT(editor.topRow, 0);
    const Bytes edited = documentBytes();
    ASSERT_NE(edited, sequence(600));
    const int cursorOffset = editor.cursorOffset;
    const int topRow = editor.topRow;
    const std::string shownRow = text(hexPane.window, 1, 0, 47);
    const std::string shownOffset = text(offsetPane.window, 1, 0, 4);

    for (const std::string& unloadable : {held, huge, fifo, std::string("/dev/zero"), socketFile}) {
        SCOPED_TRACE(unloadable);
        messages.clear();
        answerModals({choose(unloadable), noteMessage()});
        menu('F', 'O');
        EXPECT_EQ(messages,
                  (std::vector<std::string>{"Error: Attempt to open \"" + unloadable + "\" for binary read failed."}));
        EXPECT_EQ(documentBytes(), edited);
        EXPECT_STREQ(editor.document.fileName, path().c_str());
        EXPECT_EQ(windowText(editor.mainWindow), "Nibwise - " + path());
        EXPECT_EQ(editor.cursorOffset, cursorOffset);
        EXPECT_EQ(editor.topRow, topRow);
        EXPECT_EQ(text(hexPane.window, 1, 0, 47), shownRow);
        EXPECT_EQ(text(offsetPane.window, 1, 0, 4), shownOffset);
        EXPECT_EQ(GetFocus(), hexPane.window);
    }
    CloseHandle(holder);
    // The keyboard still edits the same byte.
    typeText("dd");
    EXPECT_EQ(documentBytes()[static_cast<size_t>(cursorOffset)], 0xDD);
}

TEST_F(FileCommands, SaveAsWritesTheEditedBytesUnderTheNewName) {
    const std::string copy = folder / "copy.bin";
    start(sequence(20));
    typeText("ff");
    answerModals({choose(copy)});
    menu('F', 'S');
    EXPECT_EQ(dialogs,
              (std::vector<std::string>{"Save offering \"document.bin\""}));  // in the folder of the current path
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
