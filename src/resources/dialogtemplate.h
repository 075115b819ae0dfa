// Dialogs declared as data: caption, font, size and controls in dialog
// units. Built into real widgets by the platform layer's DialogBuilder.
#pragma once

#include <span>
#include <string_view>

#include "resources/language.h"

namespace vornak {

// Standard control ids: 1 Aceptar, 2 Cancelar, 998 Imprimir, 999 Ayuda.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdPrint = 998;
constexpr int kIdHelp = 999;
constexpr int kIdStatic = -1;

enum class ControlKind {
    Label,      // static text; alignment from the style flags
    PushButton, // StyleDefault makes it the default button
    Edit,       // single-line input field
    List,       // list box
    GroupBox,
    RadioButton,   // automatic radio button
    BlackFrame,    // a thin black rectangle
    Icon,          // text names the icon ("ENZICON")
    MultiLineEdit, // word-wrapped text of several lines; Tab leaves it
};

enum ControlStyle : unsigned {
    StyleNone = 0,
    StyleLeft = 0, // text alignment (labels, edits)
    StyleCentre = 1u << 0,
    StyleRight = 1u << 1,
    StyleTabStop = 1u << 2,
    StyleGroup = 1u << 3,   // starts a group
    StyleDefault = 1u << 4, // default push button
    StyleBorder = 1u << 5,
    StyleVScroll = 1u << 6,
    StyleMultiSelect = 1u << 7, // extended selection with Shift/Ctrl and plain clicks toggling
    StyleDigitsOnly = 1u << 8,
    StyleNoWordWrap = 1u << 9,
    StyleNoHScroll = 1u << 10, // edit text limited to what fits
    StyleDisabled = 1u << 11,
    StyleDecimal = 1u << 12, // edit: the number fields' rule, digits and "." only
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char16_t* text;
    int x, y, width, height; // dialog units
    unsigned style;
};

struct DialogTemplate {
    const char* name; // "KinSel"
    const char16_t* caption;
    const char16_t* fontFace; // u"Ms Shell Dlg" or u"Arial"
    int pointSize;
    int width, height;    // dialog units
    bool closeBox;        // has a system menu with a close box
    bool whiteBackground; // dialog and its labels painted white
    std::span<const ControlTemplate> controls;
};

// The template of that name in the current language, or nullptr.
const DialogTemplate* FindDialogTemplate(std::string_view name);
const DialogTemplate* FindDialogTemplate(std::string_view name, Language language);
// Every template of the program, for the tests that lay them all out.
std::span<const DialogTemplate> AllDialogTemplates();
std::span<const DialogTemplate> AllDialogTemplates(Language language);

} // namespace vornak
