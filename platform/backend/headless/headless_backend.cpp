// In-memory native windows and injected input for tests.
#include "backend/headless/headless_backend.h"

#include <algorithm>

namespace nw::backend {

namespace {
// The desktop size every headless run reports through screenSize, whatever machine the tests run
// on.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
}  // namespace

// Ids count up from 1 and are never handed out again after a destroy, so 0 stays invalid and a
// stale id finds no window. A negative requested size gives an empty screen.
NativeId HeadlessBackend::createWindow(const WindowRequest& request) {
    const NativeId id = nextId_++;
    NativeWindow& w = windows_[id];
    w.request = request;
    w.screen.resize(std::max(request.width, 0), std::max(request.height, 0));
    return id;
}

// Destroying the focused window leaves no window focused rather than passing the focus to another.
void HeadlessBackend::destroyWindow(NativeId id) {
    windows_.erase(id);
    if (focused_ == id) focused_ = 0;
}

void HeadlessBackend::showWindow(NativeId id, bool visible) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.visible = visible;
}

void HeadlessBackend::setTitle(NativeId id, const std::string& utf8) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.request.titleUtf8 = utf8;
}

void HeadlessBackend::setIcon(NativeId id, const nw::gdi::Surface& image) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.icon = image;
}

void HeadlessBackend::setBounds(NativeId id, int x, int y, int width, int height) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    WindowRequest& s = it->second.request;
    s.x = x;
    s.y = y;
    // The screen is resized only when the size changes, so a move alone leaves what was presented
    // untouched.
    if (s.width != width || s.height != height) it->second.screen.resize(std::max(width, 0), std::max(height, 0));
    s.width = width;
    s.height = height;
}

void HeadlessBackend::raiseAndFocus(NativeId id) {
    if (windows_.count(id)) focused_ = id;
}

void HeadlessBackend::setModal(NativeId id, bool modal) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.modal = modal;
}

void HeadlessBackend::present(NativeId id, const nw::gdi::Surface& frame, int left, int top, int right, int bottom) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    nw::gdi::Surface& screen = it->second.screen;
    if (!frame.intact()) return;
    // The screen takes on the frame's size and scale before copying, so the copy below never runs
    // past either buffer.
    if (screen.width != frame.width || screen.height != frame.height || screen.scale != frame.scale) {
        screen.scale = frame.scale;
        screen.resize(frame.width, frame.height);
    }
    // The rectangle comes in layer pixels, is clamped to the frame and is scaled to device pixels:
    // at scale 2, columns 10 to 20 become 20 to 40. An empty or inverted rectangle copies nothing.
    const int s = frame.scale;
    left = std::max(left, 0) * s;
    top = std::max(top, 0) * s;
    right = std::min(right, frame.width) * s;
    bottom = std::min(bottom, frame.height) * s;
    for (int y = top; y < bottom; ++y)
        std::copy_n(&frame.pixels[static_cast<size_t>(y) * frame.deviceWidth() + left], std::max(right - left, 0),
                    &screen.pixels[static_cast<size_t>(y) * screen.deviceWidth() + left]);
    // Counts every present that reached a known window with an intact frame, even one whose
    // rectangle copied nothing.
    it->second.presents++;
}

bool HeadlessBackend::waitEvent(Event& out, int timeoutMs) {
    if (!events_.empty()) {
        out = events_.front();
        events_.pop_front();
        return true;
    }
    // Nothing will arrive: waiting only lets time pass.
    if (timeoutMs > 0) clock_ += static_cast<uint32_t>(timeoutMs);
    return false;
}

bool HeadlessBackend::setClipboardText(const std::string& utf8) {
    clipboard_ = utf8;
    // Once set, even to empty text, the clipboard counts as holding text.
    hasClipboard_ = true;
    return true;
}

bool HeadlessBackend::getClipboardText(std::string& utf8) {
    if (!hasClipboard_) return false;
    utf8 = clipboard_;
    return true;
}

bool HeadlessBackend::hasClipboardText() {
    return hasClipboard_;
}

void HeadlessBackend::screenSize(int& width, int& height) {
    width = kScreenWidth;
    height = kScreenHeight;
}

// Null for an unknown or destroyed id; otherwise the pointer stays valid until that window is
// destroyed.
const HeadlessBackend::NativeWindow* HeadlessBackend::window(NativeId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

}  // namespace nw::backend
