// The program's resources as the layer's resource compiler lays them out: dialog
// templates and icons, compiled from resources/nibwise.rc into constant tables that
// the executable links (object library nibwise_resources).
#ifndef NIBWISE_RC_RESOURCE_TABLE_H
#define NIBWISE_RC_RESOURCE_TABLE_H

#include <cstdint>

// A resource is named either by a string (compared without regard to case, as
// Windows does) or by a 16-bit ordinal; name is null for an ordinal.
struct ResourceName {
    const char* name;
    int ordinal;
};

// The predefined control classes, by the atoms Windows gives them in templates.
enum ControlClassAtom : int {
    ClassAtomNone = 0,
    ClassAtomButton = 0x80,
    ClassAtomEdit = 0x81,
    ClassAtomStatic = 0x82,
    ClassAtomListBox = 0x83,
    ClassAtomScrollBar = 0x84,
    ClassAtomComboBox = 0x85,
};

struct DialogControl {
    int id;                 // 16-bit in a DIALOG (so -1 reads 65535), 32-bit in a DIALOGEX
    const char* className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", ... or a registered class name
    int classAtom;          // ClassAtom* for a predefined class, ClassAtomNone otherwise
    const char* text;       // window text, or null when the text is an ordinal
    int textOrdinal;        // e.g. the icon id of an SS_ICON static; meaningful when text is null
    std::uint32_t style;
    std::uint32_t exStyle;
    int x, y, cx, cy;  // dialog units
};

struct DialogResource {
    ResourceName name;
    bool extended;  // DIALOGEX
    std::uint32_t style;
    std::uint32_t exStyle;
    int x, y, cx, cy;      // dialog units
    const char* caption;   // "" when none
    const char* fontName;  // null unless the style has DS_SETFONT
    int fontPointSize;
    int fontWeight;  // 0 unless a DIALOGEX gives it
    bool fontItalic;
    int fontCharset;
    const DialogControl* controls;
    int controlCount;
};

struct IconImage {
    int width, height;
    int bitsPerPixel;             // colour depth of the stored image: 4, 8, 24, 32...
    const std::uint32_t* pixels;  // width * height values 0xAARRGGBB, top row first
};

struct IconResource {
    ResourceName name;
    const IconImage* images;
    int imageCount;
};

struct ResourceTable {
    const DialogResource* dialogs;
    int dialogCount;
    const IconResource* icons;
    int iconCount;
};

// Lookup by a name, by "#123", or by an ordinal made with MAKEINTRESOURCE.
// Null when there is no such resource.
const DialogResource* findDialogResource(const char* nameOrOrdinal);
const IconResource* findIconResource(const char* nameOrOrdinal);

// Defined by the source that the resource compiler generates, which every program
// linking the window manager links as well (object library nibwise_resources).
const ResourceTable& compiledResourceTable();

#endif
