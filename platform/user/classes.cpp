// Window classes: registration, class longs, system icons and cursors.
#include <strings.h>

#include <tuple>

#include "kernel/process.h"
#include "rc/resource_table.h"
#include "user/dialog_manager.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

// The flag is set before registerSystemClasses runs, so a RegisterClassExA made during it, which
// calls back here, does not start the registration again. Integer atoms never match a name and
// give null. Names compare without regard to case, and the first match in the list wins.
std::shared_ptr<WindowClass> findClass(LPCSTR name) {
    // The system's classes exist before the program looks up or registers any.
    if (!wm().systemClassesRegistered) {
        wm().systemClassesRegistered = true;
        registerSystemClasses();
    }
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    for (auto& cls : wm().classes)
        if (strcasecmp(cls->name.c_str(), name) == 0) return cls;
    return nullptr;
}

// System icons and cursors are fixed handles: kind 3, the resource number below.
// The module's own icons share the kind, numbered from kModuleIconBase by their
// place in the resource table (system numbers stay below 0x10000).
constexpr uintptr_t kSystemImageKind = uintptr_t{3} << 28;
// Module icon numbers start here, so they never collide with the system IDs, which stay below
// 0x10000.
constexpr uintptr_t kModuleIconBase = 0x10000;

// The handle carries the icon's index in the table. For example, the third icon (index 2) becomes
// kSystemImageKind | 0x10002. An icon with no images gives null.
HICON moduleIcon(LPCSTR name) {
    const IconResource* icon = name ? findIconResource(name) : nullptr;
    if (!icon || icon->imageCount <= 0) return nullptr;
    const ResourceTable& table = compiledResourceTable();
    return reinterpret_cast<HICON>(kSystemImageKind | (kModuleIconBase + static_cast<uintptr_t>(icon - table.icons)));
}

// Only integer IDs from 32512 to 32650 are accepted, whether or not an image exists for them. ID
// 32512 becomes kSystemImageKind | 0x7F00.
HICON systemImage(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    if (id < 32512 || id > 32650) return nullptr;
    return reinterpret_cast<HICON>(kSystemImageKind | id);
}

}  // namespace

namespace nw::user {

std::shared_ptr<WindowClass> classByName(LPCSTR name) {
    return findClass(name);
}

// The image a window's icon shows: the 32x32 one with the most colours, else the
// largest with the most colours.
bool iconImage(HICON icon, nw::gdi::Surface& out) {
    // The top four bits must be the image kind and the low 28 bits at least kModuleIconBase. A
    // system image therefore returns false here, as does an index past iconCount.
    const auto value = reinterpret_cast<uintptr_t>(icon);
    if ((value & ~uintptr_t{0x0FFFFFFF}) != kSystemImageKind || (value & 0x0FFFFFFF) < kModuleIconBase) return false;
    const ResourceTable& table = compiledResourceTable();
    const uintptr_t index = (value & 0x0FFFFFFF) - kModuleIconBase;
    if (index >= static_cast<uintptr_t>(table.iconCount)) return false;
    const IconResource& resource = table.icons[index];
    const IconImage* best = nullptr;
    // Tuples compare in order. An exact 32x32 image wins first, then more bits per pixel, then
    // larger area. So a 32x32 image at 8 bpp beats a 48x48 one at 32 bpp. Because the comparison
    // is strict, ties keep the earlier image.
    auto rank = [](const IconImage& i) {
        return std::tuple{i.width == 32 && i.height == 32, i.bitsPerPixel, i.width * i.height};
    };
    for (int i = 0; i < resource.imageCount; ++i) {
        const IconImage& image = resource.images[i];
        // Images without a size or without pixels are never chosen; if none is left, the call
        // returns false.
        if (image.width <= 0 || image.height <= 0 || !image.pixels) continue;
        if (!best || rank(image) > rank(*best)) best = &image;
    }
    if (!best) return false;
    out.resize(best->width, best->height);
    // The top byte is cleared, leaving 0x00RRGGBB. The copy runs over width*height pixels, the
    // size the surface was just given.
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = best->pixels[i] & 0xFFFFFF;
    return true;
}
}  // namespace nw::user

// Returns 0 for a missing procedure, a null, integer or empty name, or a wrong cbSize. A name is
// refused only when it is already registered for the same instance. The atom comes from the class
// count: with 5 classes it is 0xC005. It is not stored, and findClass ignores integer names.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpfnWndProc || !wc->lpszClassName ||
        IS_INTRESOURCE(wc->lpszClassName) || wc->lpszClassName[0] == '\0')
        return 0;
    if (auto existing = findClass(wc->lpszClassName); existing && existing->instance == wc->hInstance) return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->instance = wc->hInstance;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    wm().classes.push_back(cls);
    return static_cast<ATOM>(0xC000 + wm().classes.size() % 0x3FFF);
}

// Fails when the name is unknown, when it belongs to another instance, or while any window of the
// class still exists.
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    auto cls = findClass(className);
    if (!cls || cls->instance != instance || cls->liveWindows > 0) return FALSE;
    auto& list = wm().classes;
    std::erase(list, cls);
    return TRUE;
}

// Handles are cut to 32 bits. An unknown index returns 0, the same as a null handle or empty
// style.
DWORD WINAPI GetClassLongA(HWND hwnd, int index) {
    Window* w = lookup(hwnd);
    if (!w) return 0;
    const WindowClass& c = *w->cls;
    switch (index) {
    case GCL_HBRBACKGROUND: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(c.background));
    case GCL_HCURSOR: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(c.cursor));
    case GCL_HICON: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(c.icon));
    case GCL_STYLE: return c.style;
    default: return 0;
    }
}

// The previous value is read before the change, so the call returns what was there. An unknown
// index changes nothing and returns 0.
DWORD WINAPI SetClassLongA(HWND hwnd, int index, LONG value) {
    Window* w = lookup(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->cls;
    const DWORD previous = GetClassLongA(hwnd, index);
    // Handles of this layer fit in 32 bits, so they travel through a LONG unharmed.
    const auto handle = reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<DWORD>(value)));
    switch (index) {
    case GCL_HBRBACKGROUND: c.background = static_cast<HBRUSH>(handle); break;
    case GCL_HCURSOR: c.cursor = static_cast<HCURSOR>(handle); break;
    case GCL_HICON: c.icon = static_cast<HICON>(handle); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default: return 0;
    }
    return previous;
}

// A null instance loads a system image, and the program's own module loads its icon resources; any
// other instance gets null.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!instance) return systemImage(name);
    return instance == nw::kernel::moduleInstance() ? moduleIcon(name) : nullptr;
}

// Only system cursors exist, so any instance gives null.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance) return nullptr;
    return systemImage(name);
}
