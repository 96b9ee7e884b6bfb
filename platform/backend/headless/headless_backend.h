// A backend with no display: native windows are records in memory, presents are
// copied into an in-memory screen per window, and input comes only from what a
// test injects. Its clock moves only when the layer waits, so timing is exact.
#ifndef NIBWISE_HEADLESS_BACKEND_H
#define NIBWISE_HEADLESS_BACKEND_H

#include <deque>
#include <map>

#include "backend/backend.h"

namespace nw::backend {

class HeadlessBackend : public Backend {
public:
    struct NativeWindow {
        WindowRequest request;
        bool visible = false;
        bool modal = false;
        nw::gdi::Surface screen;  // what has been presented
        nw::gdi::Surface icon;
        int presents = 0;
    };

    NativeId createWindow(const WindowRequest& request) override;
    void destroyWindow(NativeId id) override;
    void showWindow(NativeId id, bool visible) override;
    void setTitle(NativeId id, const std::string& utf8) override;
    void setIcon(NativeId id, const nw::gdi::Surface& image) override;
    void setBounds(NativeId id, int x, int y, int width, int height) override;
    void raiseAndFocus(NativeId id) override;
    void setModal(NativeId id, bool modal) override;
    void trackOutsideClicks(bool on) override { tracksOutsideClicks_ = on; }
    void present(NativeId id, const nw::gdi::Surface& frame, int left, int top, int right, int bottom) override;
    bool waitEvent(Event& out, int timeoutMs) override;
    bool setClipboardText(const std::string& utf8) override;
    bool getClipboardText(std::string& utf8) override;
    bool hasClipboardText() override;
    void screenSize(int& width, int& height) override;
    int scale() const override { return scale_; }
    bool isHeadless() const override { return true; }
    uint32_t ticks() override { return clock_; }

    // For the test harness.
    void inject(const Event& event) { events_.push_back(event); }
    bool hasPendingEvents() const { return !events_.empty(); }
    void advance(int ms) { clock_ += static_cast<uint32_t>(ms); }
    // A desktop of this density for windows created from now on; input stays in layer pixels.
    void setScale(int scale) { scale_ = scale < 1 ? 1 : scale; }
    const NativeWindow* window(NativeId id) const;
    NativeId focused() const { return focused_; }
    bool tracksOutsideClicks() const { return tracksOutsideClicks_; }

private:
    std::map<NativeId, NativeWindow> windows_;
    std::deque<Event> events_;
    std::string clipboard_;
    bool hasClipboard_ = false;
    NativeId nextId_ = 1;
    NativeId focused_ = 0;
    bool tracksOutsideClicks_ = false;
    uint32_t clock_ = 1000;
    int scale_ = 1;
};

}  // namespace nw::backend

#endif
