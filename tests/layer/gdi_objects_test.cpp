// GDI objects and contexts: stock objects, selection, deletion, handle checking.
#include <windows.h>

#include <gtest/gtest.h>

#include "gdi/surface.h"

namespace {

// Builds a context with no surface, a zero origin and an empty clip rectangle. The tests use it
// where only context state, selection or measurement matters and no pixel has to land anywhere.
HDC measuringDC() {
    return nw::gdi::createDC(nullptr, POINT{0, 0}, RECT{0, 0, 0, 0});
}

TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
    struct Case {
        int id;
        DWORD type;
    };
    // Each stock brush, pen and font must come back non-null with the expected type. It must
    // survive DeleteObject and keep returning the same handle from GetStockObject.
    for (const Case c :
         {Case{WHITE_BRUSH, OBJ_BRUSH}, Case{LTGRAY_BRUSH, OBJ_BRUSH}, Case{GRAY_BRUSH, OBJ_BRUSH},
          Case{DKGRAY_BRUSH, OBJ_BRUSH}, Case{BLACK_BRUSH, OBJ_BRUSH}, Case{NULL_BRUSH, OBJ_BRUSH},
          Case{WHITE_PEN, OBJ_PEN}, Case{BLACK_PEN, OBJ_PEN}, Case{NULL_PEN, OBJ_PEN}, Case{SYSTEM_FONT, OBJ_FONT},
          Case{DEFAULT_GUI_FONT, OBJ_FONT}, Case{ANSI_FIXED_FONT, OBJ_FONT}, Case{ANSI_VAR_FONT, OBJ_FONT},
          Case{OEM_FIXED_FONT, OBJ_FONT}, Case{SYSTEM_FIXED_FONT, OBJ_FONT}}) {
        SCOPED_TRACE(c.id);
        HGDIOBJ object = GetStockObject(c.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(GetObjectType(object), c.type);
        // DeleteObject reports success on a stock object, even though the next two checks show the
        // object is untouched.
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetObjectType(object), c.type);
        EXPECT_EQ(GetStockObject(c.id), object);
    }
    // System colour brushes behave like stock objects here: deleting one succeeds, and the handle
    // stays a live brush.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetStockObject(9), nullptr);  // no stock object has this number
    EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiObjects, StaleAndBogusHandlesAreRefused) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(brush));
    // Created straight after the delete, so that a handle table reusing slots could give it the
    // freed slot. The check below the first loop shows the stale handle never reaches this brush.
    HBRUSH reused = CreateSolidBrush(RGB(4, 5, 6));  // may take the freed slot
    HDC dc = measuringDC();
    HDC gone = measuringDC();
    nw::gdi::destroyDC(gone);
    const RECT r{0, 0, 1, 1};
    LOGBRUSH log{};

    // Each entry must be refused by every object call. The entries are the deleted brush, two
    // forged values, and two context handles (one live, one destroyed) passed where a GDI object
    // is expected.
    for (HGDIOBJ bad : {static_cast<HGDIOBJ>(brush), reinterpret_cast<HGDIOBJ>(0x1234),
                        reinterpret_cast<HGDIOBJ>(0xB0FFF001), static_cast<HGDIOBJ>(dc), static_cast<HGDIOBJ>(gone)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GetObjectA(bad, sizeof log, &log), 0);
        // Only checks that no bad handle reports itself as a brush; the type it does report is
        // left open.
        EXPECT_EQ(GetObjectType(bad) == OBJ_BRUSH, false);
        EXPECT_EQ(SelectObject(dc, bad), nullptr);
        EXPECT_FALSE(DeleteObject(bad));
        EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(bad)), 0);
    }
    EXPECT_EQ(GetObjectType(reused), static_cast<DWORD>(OBJ_BRUSH));

    // The reverse case: handles passed where a context is expected. They are the destroyed
    // context, a live brush cast to HDC, a forged value and null, and each call must return its
    // own failure value.
    for (HDC bad :
         {gone, reinterpret_cast<HDC>(reused), reinterpret_cast<HDC>(0xA0FFF001), static_cast<HDC>(nullptr)}) {
        SCOPED_TRACE(bad);
        TEXTMETRICA tm;
        EXPECT_FALSE(TextOutA(bad, 0, 0, "x", 1));
        EXPECT_FALSE(GetTextMetricsA(bad, &tm));
        EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(bad, OPAQUE), 0);
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_EQ(SelectObject(bad, reused), nullptr);
        EXPECT_EQ(GetDeviceCaps(bad, LOGPIXELSY), 0);
    }
    // A second destroyDC on the same context must have no effect.
    nw::gdi::destroyDC(gone);  // twice: ignored
    nw::gdi::destroyDC(dc);
    DeleteObject(reused);
}

TEST(GdiObjects, SelectionReturnsThePreviousObjectAndProtectsTheSelected) {
    HDC dc = measuringDC();
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
    HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");

    // A fresh context holds the white brush, the black pen and the system font, so each first
    // SelectObject returns that stock handle.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);

    // Still selected: deletion is refused and the object keeps working.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(font));
    TEXTMETRICA tm{};
    EXPECT_TRUE(GetTextMetricsA(dc, &tm));
    // A negative height asks for a character height, so 12 is the cell height minus the internal
    // leading.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12);

    // Selecting another brush returns the old one and releases it, which is why the delete on the
    // next line now succeeds.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // Destroying the context releases what it held.
    nw::gdi::destroyDC(dc);
    // The pen and font were still selected when the context was destroyed; these deletes succeed
    // only because destroyDC released them.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiObjects, BrushesAndPensDescribeThemselves) {
    const LOGBRUSH solid{BS_SOLID, RGB(12, 34, 56), 0};
    HBRUSH brush = CreateBrushIndirect(&solid);
    LOGBRUSH back{};
    // GetObjectA returns the number of bytes it wrote, which must be the whole LOGBRUSH.
    ASSERT_EQ(GetObjectA(brush, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(back.lbColor, RGB(12, 34, 56));
    DeleteObject(brush);

    // Hatched and pattern brushes are not drawn by this layer: refused, not faked.
    const LOGBRUSH hatched{BS_HATCHED, RGB(0, 0, 0), 1};
    EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
    // 99 is not a pen style, so creation fails instead of falling back to some default.
    EXPECT_EQ(CreatePen(99, 1, 0), nullptr);

    HPEN pen = CreatePen(PS_DOT, 1, RGB(9, 8, 7));
    LOGPEN penBack{};
    ASSERT_EQ(GetObjectA(pen, sizeof penBack, &penBack), static_cast<int>(sizeof penBack));
    EXPECT_EQ(penBack.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(penBack.lopnColor, RGB(9, 8, 7));
    DeleteObject(pen);
}

TEST(GdiObjects, SystemColoursHaveMatchingBrushes) {
    // Walks indices 0 to 30 and skips any index with no brush. Every brush found must carry
    // exactly the colour that GetSysColor reports for the same index.
    for (int index = 0; index <= 30; ++index) {
        SCOPED_TRACE(index);
        HBRUSH brush = GetSysColorBrush(index);
        if (!brush) continue;  // a number no colour uses
        LOGBRUSH log{};
        ASSERT_EQ(GetObjectA(brush, sizeof log, &log), static_cast<int>(sizeof log));
        EXPECT_EQ(log.lbColor, GetSysColor(index));
    }
    // The classic look: light grey faces, white windows, black text.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Only bounds the red channel of the face colour, so any light grey passes.
    EXPECT_GT(GetRValue(face), 180);
    EXPECT_LT(GetRValue(face), 255);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    // One index on each side of the walked range: both return no brush.
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(31), nullptr);
}

TEST(GdiObjects, DeviceCapabilities) {
    HDC dc = measuringDC();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // setScreenSize changes what HORZRES and VERTRES report on a context that already exists. A
    // zero or negative size leaves the previous 1280 by 800 in place.
    nw::gdi::setScreenSize(1280, 800);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 800);
    nw::gdi::setScreenSize(0, -5);  // nonsense is ignored
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
    nw::gdi::destroyDC(dc);
}

TEST(GdiObjects, ContextStateStartsAtTheWindowsDefaults) {
    HDC dc = measuringDC();
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // SetBkMode returns the previous mode on success and 0 for a value that is neither mode; the
    // following check shows that the failed call left TRANSPARENT in place.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0);  // not a mode
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    // SetTextColor likewise returns the colour it replaces.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    nw::gdi::destroyDC(dc);
}

}  // namespace
