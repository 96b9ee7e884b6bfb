// The platform's font and colour choosers, as the editor uses them.
#include <windows.h>
#include <commdlg.h>

#include <cstdlib>
#include <cstring>

#include "dialogs/dialogs.h"
#include "model/settings.h"

int pickFont(HFONT& fontOut, char* faceNameOut, int& heightOut) {
    LOGFONTA font = {};
    char sizeText[256];
    font.lfHeight = readSetting("FontSize", sizeText, sizeof sizeText) ? std::atoi(sizeText) : 8;
    if (!readSetting("FontName", font.lfFaceName, sizeof font.lfFaceName)) std::strcpy(font.lfFaceName, "Courier New");

    CHOOSEFONTA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.lpLogFont = &font;
    chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY;
    if (!ChooseFontA(&chooser)) return 0;

    // A font that cannot be made leaves the editor's font as it was.
    HFONT chosen = CreateFontIndirectA(&font);
    if (!chosen) return 0;
    fontOut = chosen;
    std::memcpy(faceNameOut, font.lfFaceName, sizeof font.lfFaceName);
    faceNameOut[sizeof font.lfFaceName - 1] = '\0';
    heightOut = font.lfHeight;
    return 1;
}

int pickColor(HWND owner, COLORREF initialColour) {
    // Each call starts with white custom slots; nothing is kept between calls.
    COLORREF customColours[16];
    for (COLORREF& colour : customColours) colour = RGB(255, 255, 255);
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.rgbResult = initialColour;
    chooser.lpCustColors = customColours;
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&chooser)) return -1;
    return static_cast<int>(chooser.rgbResult);
}
