// The five display colours of the Editor by the names they are stored under.
#ifndef NIBWISE_MODEL_COLOUR_SETTINGS_H
#define NIBWISE_MODEL_COLOUR_SETTINGS_H

#include "model/editor.h"

struct ColourSetting {
    const char* name;
    COLORREF Editor::*field;
};

// In the order start-up reads them and the Change Colors dialog lists and writes them.
inline constexpr ColourSetting colourSettings[] = {
    {"Active Cursor", &Editor::activeCursorColor}, {"Inactive Cursor", &Editor::inactiveCursorColor},
    {"Selection", &Editor::selectionColor},        {"Text", &Editor::textColor},
    {"Background", &Editor::backgroundColor},
};

#endif
