/*
 * Serves the CLIPBOARD selection from a thread started by open, with a private X connection and a
 * 1x1 window. The program's thread posts an Ask under the mutex, writes a byte to the wake pipe
 * and waits on answeredChanged. run takes the ask, carries it out, handles the X events, then
 * sleeps in poll on the X socket and the pipe. askSerial ties each answer to its ask, so an answer
 * to an ask nobody waits for is dropped. Texts travel whole or, past the piece size, in INCR
 * pieces paced by property deletions, and a transfer that stalls too long is dropped.
 */
#include "backend/sdl/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace nw::backend::sdl {

namespace {

using Clock = std::chrono::steady_clock;
// How long the other side may stay silent in the middle of a transfer.
constexpr auto kSilenceAllowed = std::chrono::seconds(3);
// The most one property carries; larger texts go in pieces of this size.
constexpr size_t kLargestPiece = 256 * 1024;

// STRING is Latin-1 by the X conventions.
std::string latin1Of(const std::string& utf8) {
    // Decodes each sequence by its lead byte and keeps a decoded value below 0x100 as one byte,
    // '?' otherwise. Example: C3 A9 has lead C3, length 2, start 0xC3 & 0x0F = 3, then (3 << 6) |
    // 0x29 = 0xE9.
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned cp = length == 1 ? lead : lead & (0x3F >> length);
        // A sequence cut short at the end is decoded from the bytes present, and i still moves by
        // the full length, which ends the loop.
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out += cp < 0x100 ? static_cast<char>(cp) : '?';
        i += length;
    }
    return out;
}

// Each byte of 0x80 and above becomes two bytes: 0xE9 gives C3 A9.
std::string utf8OfLatin1(const std::string& latin1) {
    std::string out;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

}  // namespace

struct X11Clipboard::Impl {
    enum class Ask { Nothing, Set, Get, Has };

    // A text going to another program in pieces: each piece follows the
    // requestor's deletion of the one before; an empty piece ends it.
    struct Outgoing {
        Window requestor;
        Atom property;
        Atom type;
        std::string data;
        // Bytes of data already written to the requestor's property; lastActivity is what
        // dropStale times.
        size_t sent = 0;
        Clock::time_point lastActivity;
    };

    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0, targets = 0, utf8 = 0, text = 0, plainUtf8 = 0, incr = 0, property = 0;
    // Bytes per INCR piece, which open lowers to fit the server's largest request.
    size_t piece = kLargestPiece;
    // A pipe whose write end wakes the thread out of poll.
    int wakeRead = -1, wakeWrite = -1;
    std::thread thread;

    // Shared with the program's thread.
    std::mutex mutex;
    std::condition_variable answeredChanged;
    // The ask waiting for the thread; only one is held, and a new ask replaces one not yet taken.
    Ask ask = Ask::Nothing;
    unsigned askSerial = 0;
    std::string askText;
    bool answered = false;
    bool answerOk = false;
    std::string answerText;
    // Whether our window holds CLIPBOARD; cleared by SelectionClear when another program takes it.
    bool owning = false;
    std::string owned;  // the text we hold the selection with
    bool quit = false;

    // The clipboard thread's own.
    std::vector<Outgoing> outgoing;
    // A fetch from another owner is under way; receivingInPieces once the owner answered with
    // INCR.
    bool receiving = false;
    bool receivingInPieces = false;
    unsigned receivingFor = 0;  // the ask it answers
    Atom receivingTarget = 0;
    std::string received;
    // When the owner counts as silent; moved forward each time something arrives.
    Clock::time_point receiveDeadline;

    // The thread is stopped before the display it uses is closed: quit under the mutex, then a
    // byte to end its poll.
    ~Impl() {
        if (thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                quit = true;
            }
            wake();
            thread.join();
        }
        if (display) {
            if (window) XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
        if (wakeRead >= 0) close(wakeRead);
        if (wakeWrite >= 0) close(wakeWrite);
    }

    void wake() {
        const char byte = 1;
        // The pipe is non-blocking, so a full pipe drops the byte; the bytes already in it wake
        // the thread anyway.
        [[maybe_unused]] const ssize_t n = write(wakeWrite, &byte, 1);
    }

    // ---- The program's side.

    bool request(Ask kind, std::string textIn, std::string* textOut) {
        std::unique_lock<std::mutex> lock(mutex);
        ask = kind;
        // A new serial makes any answer still due for an earlier ask be ignored.
        ++askSerial;
        askText = std::move(textIn);
        answered = false;
        lock.unlock();
        wake();
        lock.lock();
        // The thread gives up on a silent owner by itself; this only guards against a stuck server.
        if (!answeredChanged.wait_for(lock, std::chrono::minutes(1), [&] { return answered; })) {
            // On timeout the untaken ask is withdrawn, and textOut is left as it was.
            ask = Ask::Nothing;
            return false;
        }
        if (textOut) *textOut = std::move(answerText);
        return answerOk;
    }

    // ---- The clipboard thread.

    void answer(unsigned serial, bool ok, std::string textOut = {}) {
        std::lock_guard<std::mutex> lock(mutex);
        if (serial != askSerial) return;  // the program stopped waiting for this one
        answerOk = ok;
        answerText = std::move(textOut);
        answered = true;
        answeredChanged.notify_all();
    }

    // Each turn takes at most one ask, handles every queued X event, drops stalled transfers,
    // flushes, then sleeps.
    void run() {
        const int fd = ConnectionNumber(display);
        while (true) {
            Ask kind;
            unsigned serial;
            std::string textIn;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (quit) return;
                kind = ask;
                serial = askSerial;
                textIn = std::move(askText);
                ask = Ask::Nothing;
            }
            if (kind != Ask::Nothing) take(kind, serial, std::move(textIn));
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                handle(event);
            }
            dropStale();
            XFlush(display);
            pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
            // While a transfer is under way poll returns every 200 ms, so dropStale can end it
            // even when nothing arrives.
            const bool waiting = receiving || !outgoing.empty();
            poll(fds, 2, waiting ? 200 : -1);
            if (fds[1].revents & POLLIN) {
                char drain[64];
                // All pending wake bytes are read, so several wakes make a single turn.
                while (read(wakeRead, drain, sizeof drain) > 0) {}
            }
        }
    }

    void take(Ask kind, unsigned serial, std::string textIn) {
        switch (kind) {
        case Ask::Set: {
            XSetSelectionOwner(display, clipboard, window, CurrentTime);
            // XSetSelectionOwner reports nothing, so ownership is checked by reading the owner
            // back.
            const bool ok = XGetSelectionOwner(display, clipboard) == window;
            {
                std::lock_guard<std::mutex> lock(mutex);
                owning = ok;
                owned = ok ? std::move(textIn) : std::string();
            }
            answer(serial, ok);
            break;
        }
        case Ask::Has: {
            bool ours;
            {
                std::lock_guard<std::mutex> lock(mutex);
                ours = owning;
            }
            // True when any program owns the selection; the targets it offers are not asked.
            answer(serial, ours || XGetSelectionOwner(display, clipboard) != None);
            break;
        }
        case Ask::Get: {
            std::string copy;
            bool ours;
            {
                std::lock_guard<std::mutex> lock(mutex);
                ours = owning;
                if (ours) copy = owned;
            }
            // Our own text is answered at once, without a trip through the server.
            if (ours) {
                answer(serial, true, std::move(copy));
                break;
            }
            // Starting a fetch abandons any one under way, whose ask has already lost its serial.
            receiving = true;
            receivingInPieces = false;
            receivingFor = serial;
            received.clear();
            // UTF8_STRING is asked first; selectionArrived falls back to STRING.
            convert(utf8);
            break;
        }
        case Ask::Nothing: break;
        }
    }

    void convert(Atom target) {
        receivingTarget = target;
        receiveDeadline = Clock::now() + kSilenceAllowed;
        // Deleting our property first keeps an older value from being read as the answer.
        XDeleteProperty(display, window, property);
        XConvertSelection(display, clipboard, target, property, window, CurrentTime);
    }

    void finishReceiving(bool ok) {
        receiving = false;
        receivingInPieces = false;
        // Text fetched as STRING is Latin-1 and is turned into UTF-8; UTF8_STRING passes through.
        std::string textOut = receivingTarget == XA_STRING ? utf8OfLatin1(received) : std::move(received);
        received.clear();
        answer(receivingFor, ok, std::move(textOut));
    }

    // Reads a whole property of ours and deletes it, which tells the sender to go on.
    bool readProperty(Atom& type, std::string& out) {
        out.clear();
        long offset = 0;
        while (true) {
            Atom actualType = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // Reads up to 1 << 20 32-bit units a call; offset counts such units, so it advances by
            // count / 4 bytes of 8-bit data.
            if (XGetWindowProperty(display, window, property, offset, 1L << 20, False, AnyPropertyType, &actualType,
                                   &format, &count, &after, &data) != Success)
                return false;
            type = actualType;
            if (format == 8 && data) out.append(reinterpret_cast<const char*>(data), count);
            if (data) XFree(data);
            // Data of another format, such as the INCR size, is not kept: only its type matters.
            if (after == 0 || format != 8) break;
            offset += static_cast<long>(count / 4);
        }
        XDeleteProperty(display, window, property);
        XFlush(display);
        // A missing property reads as type None and gives false.
        return type != None;
    }

    void handle(const XEvent& event) {
        switch (event.type) {
        case SelectionClear:
            if (event.xselectionclear.selection == clipboard) {
                std::lock_guard<std::mutex> lock(mutex);
                owning = false;
                owned.clear();
            }
            break;
        case SelectionRequest: serve(event.xselectionrequest); break;
        case SelectionNotify: selectionArrived(event.xselection); break;
        case PropertyNotify: propertyChanged(event.xproperty); break;
        default: break;
        }
    }

    void selectionArrived(const XSelectionEvent& e) {
        // Once pieces are coming, they arrive as property changes rather than as selection
        // notices.
        if (!receiving || receivingInPieces || e.requestor != window || e.selection != clipboard) return;
        if (e.property == None) {
            // An owner that has no UTF-8 may still have Latin-1.
            if (receivingTarget == utf8) convert(XA_STRING);
            else finishReceiving(false);
            return;
        }
        Atom type = None;
        std::string data;
        if (!readProperty(type, data)) {
            finishReceiving(false);
            return;
        }
        if (type == incr) {
            receivingInPieces = true;  // deleting the property asked for the first piece
            receiveDeadline = Clock::now() + kSilenceAllowed;
            return;
        }
        received = std::move(data);
        finishReceiving(true);
    }

    void propertyChanged(const XPropertyEvent& e) {
        if (e.window == window) {
            // Each new value on our property is the next piece; an empty one ends the text.
            if (!receiving || !receivingInPieces || e.atom != property || e.state != PropertyNewValue) return;
            Atom type = None;
            std::string data;
            if (!readProperty(type, data)) {
                finishReceiving(false);
                return;
            }
            receiveDeadline = Clock::now() + kSilenceAllowed;
            if (data.empty()) finishReceiving(true);
            else received += data;
            return;
        }
        // A requestor's deletion of its property asks for our next piece of the matching transfer.
        if (e.state != PropertyDelete) return;
        for (auto it = outgoing.begin(); it != outgoing.end(); ++it) {
            if (it->requestor != e.window || it->property != e.atom) continue;
            // Example: 614400 bytes in pieces of 262144 go as 262144, 262144, 90112, then a
            // zero-length piece that ends the transfer.
            const size_t length = std::min(piece, it->data.size() - it->sent);
            XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(it->data.data() + it->sent),
                            static_cast<int>(length));
            it->sent += length;
            it->lastActivity = Clock::now();
            if (length == 0) finishSending(it);  // that was the empty piece that ends it
            return;
        }
    }

    // PropertyChangeMask on the requestor is dropped only when no other transfer still goes to it.
    void finishSending(std::vector<Outgoing>::iterator it) {
        const Window requestor = it->requestor;
        outgoing.erase(it);
        const bool more =
            std::any_of(outgoing.begin(), outgoing.end(), [&](const Outgoing& o) { return o.requestor == requestor; });
        if (!more) XSelectInput(display, requestor, NoEventMask);
    }

    void dropStale() {
        const auto now = Clock::now();
        // A fetch ends after kSilenceAllowed without news; a transfer to another program is
        // dropped after four times that.
        if (receiving && now > receiveDeadline) finishReceiving(false);
        for (auto it = outgoing.begin(); it != outgoing.end();) {
            if (now - it->lastActivity > 4 * kSilenceAllowed) {
                finishSending(it);
                // Erasing invalidates it, so the scan starts again from the beginning.
                it = outgoing.begin();
            } else {
                ++it;
            }
        }
    }

    // Every request gets a SelectionNotify; its property stays None when the selection is not ours
    // or the target is not offered.
    void serve(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        // Clients older than the conventions leave the property out: the target names it.
        const Atom into = request.property != None ? request.property : request.target;
        std::string data;
        bool ours;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ours = owning && request.selection == clipboard;
            // The text is copied under the mutex, since the program's thread may replace owned at
            // any time.
            if (ours && request.target != targets) data = owned;
        }
        if (ours && request.target == targets) {
            // The targets a TARGETS request is told about, in this order.
            const Atom offered[] = {targets, utf8, plainUtf8, text, XA_STRING};
            XChangeProperty(display, request.requestor, into, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 5);
            reply.property = into;
        } else if (ours && (request.target == utf8 || request.target == plainUtf8 || request.target == text ||
                            request.target == XA_STRING)) {
            // TEXT is answered as UTF8_STRING, the others under their own type.
            const Atom type = request.target == text ? utf8 : request.target;
            if (request.target == XA_STRING) data = latin1Of(data);
            if (data.size() > piece) {
                // Too large for one request: announce the size, then send it in pieces.
                XSelectInput(display, request.requestor, PropertyChangeMask);
                const long size = static_cast<long>(data.size());
                // The INCR property holds the total length as one 32-bit item; the first piece
                // goes once the requestor deletes it.
                XChangeProperty(display, request.requestor, into, incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&size), 1);
                outgoing.push_back(Outgoing{request.requestor, into, type, std::move(data), 0, Clock::now()});
            } else {
                XChangeProperty(display, request.requestor, into, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
            }
            reply.property = into;
        }
        XEvent event{};
        event.xselection = reply;
        XSendEvent(display, request.requestor, False, NoEventMask, &event);
        XFlush(display);
    }
};

std::unique_ptr<X11Clipboard> X11Clipboard::open() {
    auto impl = std::make_unique<Impl>();
    int fds[2];
    // Both ends are non-blocking, so wake never blocks and the drain loop ends; on any failure
    // below, the Impl destructor closes what was opened.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return nullptr;
    impl->wakeRead = fds[0];
    impl->wakeWrite = fds[1];
    impl->display = XOpenDisplay(nullptr);
    if (!impl->display) return nullptr;
    Display* d = impl->display;
    // Never mapped: it only owns the selection and receives properties.
    impl->window = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
    // Property changes on our window carry the pieces of an incoming INCR transfer.
    XSelectInput(d, impl->window, PropertyChangeMask);
    impl->clipboard = XInternAtom(d, "CLIPBOARD", False);
    impl->targets = XInternAtom(d, "TARGETS", False);
    impl->utf8 = XInternAtom(d, "UTF8_STRING", False);
    impl->text = XInternAtom(d, "TEXT", False);
    impl->plainUtf8 = XInternAtom(d, "text/plain;charset=utf-8", False);
    impl->incr = XInternAtom(d, "INCR", False);
    impl->property = XInternAtom(d, "NIBWISE_SELECTION", False);
    // One request must hold the piece and its header.
    const long maxRequestBytes = std::max(XExtendedMaxRequestSize(d), XMaxRequestSize(d)) * 4;
    impl->piece = std::min<size_t>(kLargestPiece, static_cast<size_t>(std::max(4096L, maxRequestBytes - 1024)));
    XFlush(d);
    Impl* raw = impl.get();
    // The thread gets a plain pointer; Impl outlives it because its destructor joins the thread.
    impl->thread = std::thread([raw] { raw->run(); });
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(impl)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Clipboard::~X11Clipboard() = default;

bool X11Clipboard::setText(const std::string& utf8) {
    return impl_->request(Impl::Ask::Set, utf8, nullptr);
}

// Waits until the text arrives or the thread gives up on a silent owner.
bool X11Clipboard::getText(std::string& utf8) {
    return impl_->request(Impl::Ask::Get, {}, &utf8);
}

bool X11Clipboard::hasText() {
    return impl_->request(Impl::Ask::Has, {}, nullptr);
}

}  // namespace nw::backend::sdl
