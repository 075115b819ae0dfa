// Every dialog of the program as data: positions and sizes in dialog units
// of the template's font, texts exactly as the student sees them. The
// dialog classes replace the texts marked "placeholder" when they open.
#include <array>
#include <vector>

#include "resources/controlids.h"
#include "resources/dialogtemplate.h"
#include "resources/templatetexts.h"

namespace vornak {
namespace {

using K = ControlKind;

// Buttons, edit boxes and radio buttons take the tab stop as a matter of
// course; lists only where their dialog gives it.
constexpr unsigned kButton = StyleTabStop;
// Marks the one default push button of a dialog, on top of the tab stop. Each template below gives
// it to exactly one button: Help in Intro, Cancel in PrintDlg, and OK everywhere else.
constexpr unsigned kDefButton = StyleTabStop | StyleDefault;
// The filter boxes of the three selection dialogs. They get a border and a tab stop, and no
// horizontal scroll, so the text cannot run past the 24-unit width. PHPSel and PrecSel add
// StyleRight to it, while KinSel uses it as it is. Unlike kNumberEdit, it carries no StyleDecimal.
constexpr unsigned kFilterEdit = StyleBorder | StyleTabStop | StyleNoHScroll;
// Multi-selection lists with a border and a vertical scroll bar but no tab stop of their own.
// KinSel, PHPSel and PrecRes add StyleTabStop, while PrecSel uses it bare.
constexpr unsigned kSelectList = StyleVScroll | StyleBorder | StyleMultiSelect;
// Single-selection lists, since there is no StyleMultiSelect, and they do carry the tab stop.
// ResLis, AnList and ConcAn use them.
constexpr unsigned kPlainList = StyleVScroll | StyleBorder | StyleTabStop;

// The column header above the experiment lists of KinSel and PHPSel. It has the same columns as
// kListHeaderNoBlank, shifted one character right by the leading space. Like every non-icon text
// here, the English build passes it through EnglishTemplateText.
constexpr const char16_t* kListHeader =
    u" Expt No   Vol (µL)       pH        S (mM)       I (mM)    Vₒ (µmol/min)";
// The same header without the leading blank. PrecSel, PrecRes and ResLis put it above their lists.
constexpr const char16_t* kListHeaderNoBlank =
    u"Expt No   Vol (µL)       pH        S (mM)       I (mM)    Vₒ (µmol/min)";

// Above every list of kinetic analyses (AnList, ConcAn).
constexpr const char16_t* kAnalysisListHeader =
    u"    No         Pts              pH                     I (mM)                Km          "
    u"                Vmax ";

// ---- Start-up dialogs -----------------------------------------------------

// The Intro names the platform the program was built for.
#if defined(_WIN32)
constexpr const char16_t* kPlatformLine =
    sizeof(void*) == 8 ? u"Vornak para Windows (64-bit)" : u"Vornak para Windows (32-bit)";
#else
// Used for every target where _WIN32 is not defined. The pointer size picks the word-size text
// while compiling: with 8-byte pointers the line ends in "(64-bit)", and with any other size it
// ends in "(32-bit)".
constexpr const char16_t* kPlatformLine =
    sizeof(void*) == 8 ? u"Vornak para Linux (64-bit)" : u"Vornak para Linux (32-bit)";
#endif

// std::array deduces both its element type and its count from the initialisers, so adding or
// removing a control needs no size edit. The BlackFrame at (4, 6), 192 by 98, surrounds the title
// labels, which run from y 10 to the credit line at y 90. The explanatory text at y 125 and the
// two buttons at y 162 sit below it. 162 + 14 = 176 keeps them inside the 180-unit dialog height.
constexpr std::array kIntroControls{
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 105, 162, 37, 14, kDefButton},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 57, 162, 37, 14, kButton},
    ControlTemplate{kIdStatic, K::Label,
                    u"Si usted ya ha utilizado con anterioridad este programa seleccione "
                    u"'Aceptar'. Si desea ayuda para comenzar a utilizar el programa, elija "
                    u"'Ayuda'.",
                    15, 125, 169, 32, StyleLeft},
    ControlTemplate{kIdStatic, K::Label, kPlatformLine, 50, 10, 100, 8, StyleCentre},
    ControlTemplate{kIdStatic, K::Label,
                    u"Un ejercicio en el diseño y planeamiento de experimentos de cinética "
                    u"enzimática.",
                    28, 24, 144, 16, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"Creado por", 68, 42, 64, 8, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"Equipo Vornak", 34, 52, 130, 16, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"© 2026\nEquipo Vornak", 10, 70, 180, 16, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"Versión en español: Equipo Vornak", 10, 90, 180, 16,
                    StyleCentre},
    ControlTemplate{kIdStatic, K::BlackFrame, u"", 4, 6, 192, 98, StyleNone},
    ControlTemplate{kIdStatic, K::Icon, u"ENZICON", 8, 8, 21, 20, StyleNone},
};

// The icon sits at (12, 12), 21 units wide, so the first paragraph starts beside it at x 44. The
// later paragraphs return to x 8 and are 288 wide, inside the 304-unit dialog. The question lines
// are indented to x 20. The OK button is centred: (304 − 48) / 2 = 128.
constexpr std::array kWelcomeControls{
    ControlTemplate{kIdStatic, K::Label,
                    u"Felicitaciones! Usted ha aislado una nueva enzima bacteriana y quiere "
                    u"compararla con sus homólogos en mamíferos.",
                    44, 12, 252, 20, StyleLeft},
    ControlTemplate{kIdStatic, K::Label,
                    u"La enzima pierde su actividad tras permanecer 24hs a temperatura "
                    u"ambiente, por lo que ha tenido que congelarla en 6 alícuotas de 500 µL "
                    u"cada una. Esta cantidad es suficiente para un día de trabajo.",
                    8, 40, 288, 30, StyleLeft},
    ControlTemplate{kIdStatic, K::Label,
                    u"Su tarea es investigar tanto como le sea posible acerca de la nueva "
                    u"enzima antes de quedarse sin muestra. Debe tratar de determinar:",
                    8, 68, 288, 20, StyleLeft},
    ControlTemplate{kIdStatic, K::Label, u"¿Cuál es el pH óptimo de la enzima?", 20, 92, 280, 8,
                    StyleLeft},
    ControlTemplate{kIdStatic, K::Label, u"¿Qué efecto tiene el pH en Km y Vmax?", 20, 104, 280, 8,
                    StyleLeft},
    ControlTemplate{kIdStatic, K::Label,
                    u"¿El inhibidor (azida) afecta la unión de sustrato, el proceso "
                    u"catalítico o ambos?",
                    20, 116, 280, 12, StyleLeft},
    ControlTemplate{kIdStatic, K::Label,
                    u"¿Cuál es la precisión de sus medidas de velocidad de reacción?\n"
                    u"¿Cambia la precisión con la velocidad?",
                    20, 128, 280, 18, StyleLeft},
    ControlTemplate{kIdStatic, K::Label,
                    u"No hay un único camino correcto para responder estas preguntas. Tienes "
                    u"que planear tu propia estrategia experimental. La información en el "
                    u"sistema de ayuda puede serte de utilidad.",
                    8, 152, 288, 29, StyleLeft},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 128, 188, 48, 14, kDefButton},
    ControlTemplate{kIdStatic, K::Icon, u"ENZICON", 12, 12, 21, 20, StyleNone},
};

// ---- Enzyme choice and new day ----------------------------------------------

constexpr std::array kEnzSelControls{
    ControlTemplate{ctl::EnzSel::kTypeGroup, K::GroupBox, u"Elija un tipo de enzima:", 22, 8, 100,
                    74, StyleNone},
    ControlTemplate{ctl::EnzSel::kProtease, K::RadioButton, u"Proteasa", 40, 20, 60, 12,
                    StyleGroup | StyleTabStop},
    ControlTemplate{ctl::EnzSel::kDehydrogenase, K::RadioButton, u"Deshidrogenasa", 40, 32, 75, 12,
                    StyleTabStop},
    ControlTemplate{ctl::EnzSel::kHydratase, K::RadioButton, u"Hidratasa", 40, 44, 60, 12,
                    StyleTabStop},
    ControlTemplate{ctl::EnzSel::kDecarboxylase, K::RadioButton, u"Decarboxilasa", 40, 56, 60, 12,
                    StyleTabStop},
    ControlTemplate{ctl::EnzSel::kPhosphatase, K::RadioButton, u"Fosfatasa", 40, 68, 60, 12,
                    StyleTabStop},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 18, 92, 32, 14, kDefButton},
    ControlTemplate{kIdCancel, K::PushButton, u"Cancelar", 54, 92, 32, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 93, 92, 32, 14, kButton},
};

// The four placeholder lines are replaced when the dialog opens; their sample texts only reserve
// room. The two right-aligned captions end at the same x: 21 + 68 = 89 and 6 + 83 = 89. Their
// values start just after, at x 96. The activity line is 17 units high so that its text can take
// two 8-unit rows. OK is centred: (189 − 53) / 2 = 68.
constexpr std::array kEnzInfoControls{
    // placeholder
    ControlTemplate{ctl::EnzInfo::kTypeLine, K::Label, u"Tu enzima es una thingummyase.", 28, 10,
                    132, 8, StyleCentre},
    // placeholder
    ControlTemplate{ctl::EnzInfo::kReferenceLine, K::Label, u"Ref. no.: DZ/80-101-666", 47, 32, 95,
                    8, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"Concentración", 21, 58, 68, 8, StyleRight},
    // placeholder
    ControlTemplate{ctl::EnzInfo::kConcentrationLine, K::Label, u"0.235748 mg p0r uL", 96, 58, 80,
                    8, StyleLeft | StyleNoWordWrap},
    ControlTemplate{kIdStatic, K::Label, u"Actividad específica:", 6, 70, 83, 8, StyleRight},
    // placeholder, two lines
    ControlTemplate{ctl::EnzInfo::kActivityLine, K::Label,
                    u"0.23 µmoles de producto por min por mg de enzima", 96, 70, 88, 17, StyleLeft},
    ControlTemplate{kIdStatic, K::Label, u"[Deberías tomar nota de esta información.]", 12, 100,
                    165, 8, StyleCentre},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 68, 118, 53, 14, kDefButton},
};

// Every label spans the full 142-unit width and is centred, apart from the left-aligned "Número a
// descongelar" prompt. The count box takes digits only and opens a new group, as does Help. The
// two buttons leave 16 units at each side: 16 + 51 = 67, a gap of 8, then 75 + 51 = 126, and 142 −
// 126 = 16.
constexpr std::array kNewDayControls{
    ControlTemplate{kIdStatic, K::Label, u"Buen día!  ", 0, 6, 142, 8, StyleCentre},
    // placeholder
    ControlTemplate{ctl::NewDay::kDayLine, K::Label, u"Es el día [0] (Ningun día)", 0, 18, 142, 8,
                    StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"¿Cuántas muestras de enzima\ndesea descongelar?", 0, 30,
                    142, 18, StyleCentre},
    // placeholder
    ControlTemplate{ctl::NewDay::kStockLine, K::Label, u"(Tienes 6)", 0, 52, 142, 8, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"Número a\ndescongelar:", 24, 62, 56, 16, StyleLeft},
    ControlTemplate{ctl::NewDay::kCountField, K::Edit, u"", 76, 66, 32, 12,
                    StyleBorder | StyleDigitsOnly | StyleGroup | StyleTabStop},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 16, 84, 51, 14, kDefButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 75, 84, 51, 14, StyleGroup | StyleTabStop},
};

// ---- Selection of assays ------------------------------------------------------

constexpr std::array kKinSelControls{
    ControlTemplate{kIdStatic, K::Label, u"Seleccione los experimentos para el análisis cinético:",
                    1, 6, 280, 10, StyleCentre},
    ControlTemplate{ctl::KinSel::kHeader, K::Label, kListHeader, 60, 22, 207, 8, StyleLeft},
    // 4 units lower than drawn for a narrower font; the count row below
    // keeps 5 units clear of it, as in the other two selections.
    ControlTemplate{ctl::KinSel::kList, K::List, u"", 60, 32, 233, 62, kSelectList | StyleTabStop},
    ControlTemplate{kIdStatic, K::Label, u"Vol", 11, 33, 16, 8, StyleCentre},
    ControlTemplate{ctl::KinSel::kVolumeFilter, K::Edit, u"", 27, 31, 24, 12, kFilterEdit},
    ControlTemplate{kIdStatic, K::Label, u"pH", 11, 51, 16, 8, StyleCentre},
    ControlTemplate{ctl::KinSel::kPhFilter, K::Edit, u"", 27, 49, 24, 12, kFilterEdit},
    ControlTemplate{kIdStatic, K::Label, u"I", 11, 71, 16, 8, StyleCentre},
    ControlTemplate{ctl::KinSel::kInhibitorFilter, K::Edit, u"", 27, 69, 24, 12, kFilterEdit},
    // Widened leftwards so its two lines hold "No. de Experimentos" in the
    // fonts we ship (three lines at the original 48 units).
    ControlTemplate{kIdStatic, K::Label, u"No. de Experimentos seleccionados:", 71, 99, 68, 16,
                    StyleCentre},
    ControlTemplate{ctl::KinSel::kCount, K::Label, u"0", 141, 103, 16, 8, StyleRight},
    ControlTemplate{kIdStatic, K::BlackFrame, u"", 139, 101, 25, 12, StyleNone},
    // placeholder
    ControlTemplate{ctl::KinSel::kMinimum, K::Label, u"(minimum 5)", 175, 103, 46, 8, StyleCentre},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 55, 125, 52, 14, kDefButton},
    ControlTemplate{kIdCancel, K::PushButton, u"Cancelar", 130, 125, 52, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 205, 125, 52, 14, kButton},
};

// Filters on Vol, S and I, with no pH box, whereas KinSel filters on Vol, pH and I. The list ends
// at 32 + 66 = 98, and the count caption starts 5 units lower at 103. The BlackFrame at (127, 105)
// sits 2 units outside the count label at (129, 107) on each side. The three buttons are spaced 75
// units apart.
constexpr std::array kPHPSelControls{
    ControlTemplate{kIdStatic, K::Label, u"Seleccione los experimentos para el perfil de pH:", 1, 6,
                    280, 10, StyleCentre},
    ControlTemplate{ctl::PHPSel::kHeader, K::Label, kListHeader, 60, 22, 211, 8, StyleLeft},
    ControlTemplate{ctl::PHPSel::kList, K::List, u"", 59, 32, 220, 66, kSelectList | StyleTabStop},
    ControlTemplate{kIdStatic, K::Label, u"Vol", 8, 36, 16, 8, StyleCentre},
    ControlTemplate{ctl::PHPSel::kVolumeFilter, K::Edit, u"", 24, 34, 24, 12,
                    kFilterEdit | StyleRight},
    ControlTemplate{kIdStatic, K::Label, u"S", 8, 54, 16, 8, StyleCentre},
    ControlTemplate{ctl::PHPSel::kSubstrateFilter, K::Edit, u"", 24, 52, 24, 12,
                    kFilterEdit | StyleRight},
    ControlTemplate{kIdStatic, K::Label, u"I", 8, 74, 16, 8, StyleCentre},
    ControlTemplate{ctl::PHPSel::kInhibitorFilter, K::Edit, u"", 24, 72, 24, 12,
                    kFilterEdit | StyleRight},
    ControlTemplate{kIdStatic, K::Label, u"No. de Experimentos seleccionados:", 59, 103, 68, 16,
                    StyleCentre},
    ControlTemplate{ctl::PHPSel::kCount, K::Label, u"0", 129, 107, 16, 8, StyleRight},
    ControlTemplate{kIdStatic, K::BlackFrame, u"", 127, 105, 25, 12, StyleNone},
    // placeholder
    ControlTemplate{ctl::PHPSel::kMinimum, K::Label, u"(minimum 5)", 163, 107, 46, 8, StyleCentre},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 43, 134, 52, 14, kDefButton},
    ControlTemplate{kIdCancel, K::PushButton, u"Cancelar", 118, 134, 52, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 193, 134, 52, 14, kButton},
};

// The only selection with all four filters (Vol, pH, S and I). Its list uses kSelectList without
// StyleTabStop. The count label carries both StyleCentre and StyleRight.
constexpr std::array kPrecSelControls{
    ControlTemplate{kIdStatic, K::Label,
                    u"Seleccione los experimentos para el análisis de precisión:", 1, 6, 280, 10,
                    StyleCentre},
    ControlTemplate{ctl::PrecSel::kHeader, K::Label, kListHeaderNoBlank, 60, 22, 210, 8, StyleLeft},
    ControlTemplate{ctl::PrecSel::kList, K::List, u"", 60, 32, 233, 66, kSelectList},
    ControlTemplate{kIdStatic, K::Label, u"Vol", 6, 34, 16, 8, StyleCentre},
    ControlTemplate{ctl::PrecSel::kVolumeFilter, K::Edit, u"", 22, 32, 24, 12,
                    kFilterEdit | StyleRight},
    ControlTemplate{kIdStatic, K::Label, u"pH", 6, 52, 16, 8, StyleCentre},
    ControlTemplate{ctl::PrecSel::kPhFilter, K::Edit, u"", 22, 50, 24, 12,
                    kFilterEdit | StyleRight},
    ControlTemplate{kIdStatic, K::Label, u"S", 6, 72, 16, 8, StyleCentre},
    ControlTemplate{ctl::PrecSel::kSubstrateFilter, K::Edit, u"", 22, 70, 24, 12,
                    kFilterEdit | StyleRight},
    ControlTemplate{kIdStatic, K::Label, u"I", 6, 90, 16, 8, StyleCentre},
    ControlTemplate{ctl::PrecSel::kInhibitorFilter, K::Edit, u"", 22, 88, 24, 12,
                    kFilterEdit | StyleRight},
    ControlTemplate{kIdStatic, K::Label, u"No. de Experimentos seleccionados:", 70, 111, 68, 16,
                    StyleCentre},
    // Marked both centred and right-aligned; the builder lets right win.
    ControlTemplate{ctl::PrecSel::kCount, K::Label, u"0", 150, 114, 20, 8,
                    StyleCentre | StyleRight},
    ControlTemplate{kIdStatic, K::BlackFrame, u"", 148, 112, 24, 12, StyleNone},
    // placeholder
    ControlTemplate{ctl::PrecSel::kMinimum, K::Label, u"(minimum 5)", 174, 114, 40, 8, StyleCentre},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 64, 135, 49, 14, kDefButton},
    ControlTemplate{kIdCancel, K::PushButton, u"Cancelar", 128, 135, 49, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 185, 135, 49, 14, kButton},
};

// ---- Results ------------------------------------------------------------------

constexpr std::array kKinResControls{
    ControlTemplate{ctl::KinRes::kPlotArea, K::Label, u"", 8, 4, 292, 184,
                    StyleCentre}, // plot area
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 42, 200, 65, 14, kDefButton},
    ControlTemplate{kIdPrint, K::PushButton, u"Imprimir", 120, 200, 65, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 199, 200, 65, 14, kButton},
};

// The frame at (3, 3), 300 by 36, surrounds the message label at (8, 6), 292 by 32. The plot area
// below it runs from y 44 to 44 + 152 = 196, which leaves 4 units above the buttons at y 200.
constexpr std::array kKinExamControls{
    ControlTemplate{kIdStatic, K::BlackFrame, u"", 3, 3, 300, 36, StyleNone},
    ControlTemplate{ctl::KinExam::kMessage, K::Label, u"", 8, 6, 292, 32, StyleLeft}, // message
    ControlTemplate{ctl::KinExam::kPlotArea, K::Label, u"", 8, 44, 292, 152,
                    StyleCentre}, // plot area
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 94, 200, 55, 14, kDefButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 157, 200, 55, 14, kButton},
};

// Uses the same plot rectangle as KinRes (8, 4, 292 by 184), but lists it after the buttons, and
// its buttons sit at y 197 rather than 200.
constexpr std::array kPHPResControls{
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 42, 197, 65, 14, kDefButton},
    ControlTemplate{kIdPrint, K::PushButton, u"Imprimir", 120, 197, 65, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 199, 197, 65, 14, kButton},
    ControlTemplate{ctl::PHPRes::kPlotArea, K::Label, u"", 8, 4, 292, 184,
                    StyleCentre}, // plot area
};

// The count line, mean and standard deviation are placeholders whose sample texts only reserve
// room. The mean and SD each sit in an 84-unit frame with their labels inset by 4 units, at x 14
// and x 122. The list is 218 wide starting at x 6, so it ends at 224 inside the 228-unit dialog.
constexpr std::array kPrecResControls{
    ControlTemplate{kIdStatic, K::Label, u"Resultados del análisis de precisión:", 0, 5, 220, 8,
                    StyleCentre},
    // placeholder
    ControlTemplate{ctl::PrecRes::kCountLine, K::Label, u"(7 experiments selected)", 0, 19, 220, 8,
                    StyleCentre},
    ControlTemplate{ctl::PrecRes::kHeader, K::Label, kListHeaderNoBlank, 6, 33, 212, 8, StyleLeft},
    // Wide enough for an outcome label in the last column beside the
    // scroll bar (the dialog grew with it).
    ControlTemplate{ctl::PrecRes::kList, K::List, u"", 6, 43, 218, 74, kSelectList | StyleTabStop},
    ControlTemplate{kIdStatic, K::BlackFrame, u"", 14, 129, 84, 24, StyleNone},
    ControlTemplate{kIdStatic, K::Label, u"Promedio:", 18, 133, 36, 8, StyleCentre},
    // placeholder
    ControlTemplate{ctl::PrecRes::kMean, K::Label, u"3.44589 µmol/min", 18, 141, 76, 8,
                    StyleCentre},
    ControlTemplate{kIdStatic, K::BlackFrame, u"", 122, 129, 84, 24, StyleNone},
    ControlTemplate{kIdStatic, K::Label, u"Desviación Estándar:", 126, 133, 80, 8, StyleCentre},
    // placeholder
    ControlTemplate{ctl::PrecRes::kSd, K::Label, u" 1.23456789 µmol/min", 126, 141, 76, 8,
                    StyleCentre},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 45, 162, 55, 14, kDefButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 120, 162, 55, 14, kButton},
};

// The list runs from x 4 to 4 + 218 = 222 in the 226-unit dialog. It is a kPlainList, so only one
// row can be chosen. The OK, Print and Help buttons are spaced 78 units apart.
constexpr std::array kResLisControls{
    ControlTemplate{kIdStatic, K::Label, u"Resultados hasta la fecha:", 0, 8, 216, 8, StyleCentre},
    ControlTemplate{ctl::ResLis::kHeader, K::Label, kListHeaderNoBlank, 4, 22, 210, 8, StyleLeft},
    // Wide enough for an outcome label in the last column beside the
    // scroll bar (the dialog grew with it).
    ControlTemplate{ctl::ResLis::kList, K::List, u"", 4, 32, 218, 66, kPlainList},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 8, 115, 47, 14, kDefButton},
    ControlTemplate{kIdPrint, K::PushButton, u"Imprimir", 86, 115, 47, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 164, 115, 47, 14, kButton},
};

// Shares kAnalysisListHeader and the 4, 32, 303 by 74 list rectangle with ConcAn. The list ends at
// 307 in the 308-unit dialog. Its buttons are 18 units high, whereas ConcAn's are 14.
constexpr std::array kAnListControls{
    ControlTemplate{kIdStatic, K::Label, u"Análisis cinéticos realizados hasta la fecha:", 0, 8,
                    308, 8, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, kAnalysisListHeader, 4, 22, 292, 8, StyleLeft},
    // 3 units wider than drawn for a narrower font: the widest analysis
    // line fits beside the scroll bar.
    ControlTemplate{ctl::AnList::kList, K::List, u"", 4, 32, 303, 74, kPlainList},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 51, 118, 63, 18, kDefButton},
    ControlTemplate{kIdPrint, K::PushButton, u"Imprimir", 122, 118, 63, 18, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 193, 118, 63, 18, kButton},
};

// ---- The student's conclusions --------------------------------------------------

constexpr unsigned kNumberEdit = StyleBorder | StyleTabStop | StyleDecimal;
// Opens each radio run in kConclusControls. In every case the first edit after a run carries
// StyleGroup, which bounds that run: kVmaxPh, kPKa2, kKineticPh, kKi and kPrecisionValue. The
// radios of one run therefore never join the next.
constexpr unsigned kFirstRadio = StyleGroup | StyleTabStop;
// The later radios of a run carry only the tab stop, which keeps them in the group their
// kFirstRadio opened.
constexpr unsigned kRadio = StyleTabStop;

// In tab order; ids as conclusionsdialog.cpp names them.
constexpr std::array kConclusControls{
    ControlTemplate{kIdStatic, K::Label, u"Nombre:", 6, 8, 40, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kName, K::Edit, u"", 48, 6, 286, 12, StyleBorder | StyleTabStop},

    ControlTemplate{kIdStatic, K::GroupBox, u"Vmax (sin inhibidor) y el pH", 6, 22, 150, 74,
                    StyleNone},
    ControlTemplate{ctl::Conclus::kOptimum, K::RadioButton, u"Óptimo", 12, 33, 100, 10,
                    kFirstRadio},
    ControlTemplate{ctl::Conclus::kPlateauAbove, K::RadioButton, u"Meseta por encima del pH", 12,
                    44, 100, 10, kRadio},
    ControlTemplate{ctl::Conclus::kPlateauBelow, K::RadioButton, u"Meseta por debajo del pH", 12,
                    55, 100, 10, kRadio},
    ControlTemplate{ctl::Conclus::kPhIndependent, K::RadioButton, u"No depende del pH", 12, 66, 100,
                    10, kRadio},
    // On the short first row, clear of the long plateau texts.
    ControlTemplate{kIdStatic, K::Label, u"pH:", 113, 34, 12, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kVmaxPh, K::Edit, u"", 126, 32, 26, 12, kNumberEdit | StyleGroup},
    ControlTemplate{kIdStatic, K::Label, u"pH óptimo de Vmax/Km:", 12, 80, 100, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kVmaxOverKmPh, K::Edit, u"", 126, 78, 26, 12, kNumberEdit},

    ControlTemplate{kIdStatic, K::GroupBox, u"pKa de los grupos ionizables", 6, 100, 150, 52,
                    StyleNone},
    ControlTemplate{kIdStatic, K::Label, u"actúa sobre:", 80, 111, 70, 8, StyleLeft},
    ControlTemplate{kIdStatic, K::Label, u"pKa1:", 12, 124, 24, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kPKa1, K::Edit, u"", 38, 122, 30, 12, kNumberEdit},
    ControlTemplate{ctl::Conclus::kPKa1OnKm, K::RadioButton, u"Km", 80, 123, 28, 10, kFirstRadio},
    ControlTemplate{ctl::Conclus::kPKa1OnVmax, K::RadioButton, u"Vmax", 110, 123, 40, 10, kRadio},
    ControlTemplate{kIdStatic, K::Label, u"pKa2:", 12, 138, 24, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kPKa2, K::Edit, u"", 38, 136, 30, 12, kNumberEdit | StyleGroup},
    ControlTemplate{ctl::Conclus::kPKa2OnKm, K::RadioButton, u"Km", 80, 137, 28, 10, kFirstRadio},
    ControlTemplate{ctl::Conclus::kPKa2OnVmax, K::RadioButton, u"Vmax", 110, 137, 40, 10, kRadio},

    ControlTemplate{kIdStatic, K::GroupBox, u"Km y Vmax sin inhibidor", 162, 22, 172, 74,
                    StyleNone},
    ControlTemplate{kIdStatic, K::Label, u"a pH:", 168, 35, 22, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kKineticPh, K::Edit, u"", 192, 33, 28, 12,
                    kNumberEdit | StyleGroup},
    ControlTemplate{ctl::Conclus::kFromAnalysis, K::PushButton, u"De un análisis...", 226, 32, 80,
                    14, kButton},
    ControlTemplate{kIdStatic, K::Label, u"Km:", 168, 52, 22, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kKm, K::Edit, u"", 192, 50, 46, 12, kNumberEdit},
    ControlTemplate{kIdStatic, K::Label, u"±", 240, 52, 6, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kKmPlusMinus, K::Edit, u"", 248, 50, 46, 12, kNumberEdit},
    ControlTemplate{kIdStatic, K::Label, u"mM", 298, 52, 30, 8, StyleLeft},
    ControlTemplate{kIdStatic, K::Label, u"Vmax:", 168, 66, 24, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kVmax, K::Edit, u"", 192, 64, 46, 12, kNumberEdit},
    ControlTemplate{kIdStatic, K::Label, u"±", 240, 66, 6, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kVmaxPlusMinus, K::Edit, u"", 248, 64, 46, 12, kNumberEdit},
    ControlTemplate{kIdStatic, K::Label, u"µmol/min", 296, 66, 34, 8, StyleLeft},
    // placeholder: the analysis the values came from
    ControlTemplate{ctl::Conclus::kSource, K::Label, u"(del análisis cinético no. 1999)", 168, 82,
                    162, 8, StyleLeft},

    ControlTemplate{kIdStatic, K::GroupBox, u"Inhibición por azida", 162, 100, 172, 52, StyleNone},
    ControlTemplate{ctl::Conclus::kCompetitive, K::RadioButton, u"competitiva", 168, 111, 66, 10,
                    kFirstRadio},
    ControlTemplate{ctl::Conclus::kUncompetitive, K::RadioButton, u"acompetitiva", 236, 111, 70, 10,
                    kRadio},
    ControlTemplate{ctl::Conclus::kNonCompetitive, K::RadioButton, u"no competitiva", 168, 122, 66,
                    10, kRadio},
    ControlTemplate{ctl::Conclus::kMixed, K::RadioButton, u"mixta", 236, 122, 70, 10, kRadio},
    ControlTemplate{kIdStatic, K::Label, u"Ki:", 168, 137, 12, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kKi, K::Edit, u"", 182, 135, 30, 12, kNumberEdit | StyleGroup},
    ControlTemplate{kIdStatic, K::Label, u"Ki′:", 218, 137, 16, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kKiPrime, K::Edit, u"", 236, 135, 30, 12, kNumberEdit},
    ControlTemplate{kIdStatic, K::Label, u"mM", 270, 137, 20, 8, StyleLeft},

    ControlTemplate{kIdStatic, K::GroupBox, u"Precisión de las medidas de velocidad", 6, 156, 328,
                    28, StyleNone},
    ControlTemplate{ctl::Conclus::kSd, K::RadioButton, u"DE (µmol/min)", 12, 168, 64, 10,
                    kFirstRadio},
    ControlTemplate{ctl::Conclus::kCv, K::RadioButton, u"CV (%)", 78, 168, 40, 10, kRadio},
    ControlTemplate{ctl::Conclus::kPrecisionValue, K::Edit, u"", 120, 166, 30, 12,
                    kNumberEdit | StyleGroup},
    ControlTemplate{kIdStatic, K::Label, u"a una velocidad de", 154, 168, 64, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kPrecisionRate, K::Edit, u"", 220, 166, 30, 12, kNumberEdit},
    ControlTemplate{kIdStatic, K::Label, u"µmol/min", 254, 168, 36, 8, StyleLeft},

    ControlTemplate{kIdStatic, K::Label, u"Otras conclusiones:", 6, 188, 100, 8, StyleLeft},
    ControlTemplate{ctl::Conclus::kText, K::MultiLineEdit, u"", 6, 198, 266, 36,
                    StyleBorder | StyleTabStop},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 278, 188, 56, 14, kDefButton},
    ControlTemplate{kIdCancel, K::PushButton, u"Cancelar", 278, 204, 56, 14, kButton},
    ControlTemplate{kIdHelp, K::PushButton, u"Ayuda", 278, 220, 56, 14, kButton},
};

// The kinetic analysis whose Km and Vmax go into the conclusions.
constexpr std::array kConcAnControls{
    ControlTemplate{kIdStatic, K::Label, u"Elija el análisis cinético del que tomar Km y Vmax:", 0,
                    8, 308, 8, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, kAnalysisListHeader, 4, 22, 292, 8, StyleLeft},
    ControlTemplate{ctl::ConcAn::kList, K::List, u"", 4, 32, 303, 74, kPlainList},
    ControlTemplate{kIdOk, K::PushButton, u"Aceptar", 84, 118, 63, 14, kDefButton},
    ControlTemplate{kIdCancel, K::PushButton, u"Cancelar", 161, 118, 63, 14, kButton},
};

// ---- Printing -------------------------------------------------------------------

constexpr std::array kPrintDlgControls{
    ControlTemplate{kIdStatic, K::Label, u"Imprimiendo el archivo", 0, 10, 142, 8, StyleCentre},
    ControlTemplate{kIdStatic, K::Label, u"Presione Cancelar para abortar impresión ...", 0, 28,
                    142, 8, StyleCentre},
    ControlTemplate{kIdCancel, K::PushButton, u"Cancelar", 47, 46, 49, 14, kDefButton},
};

// The face of the 8-point templates. Positions are in dialog units of the template's font, so the
// same numbers give a different pixel size under each font.
constexpr const char16_t* kShellDlg = u"Ms Shell Dlg";
// The face of KinRes, KinExam and PHPRes, which use it at 10 points with a white background. Under
// this face their 307 by 217 units cover more pixels than the same numbers would at 8 points.
constexpr const char16_t* kArial = u"Arial";

// name, caption, font, points, width, height, close box, white background
constexpr std::array kTemplates{
    DialogTemplate{"Intro", u"Bienvenido a Vornak", kShellDlg, 8, 200, 180, true, false,
                   kIntroControls},
    DialogTemplate{"Welcome", u"Bienvenido a Vornak", kShellDlg, 8, 304, 210, true, false,
                   kWelcomeControls},
    DialogTemplate{"EnzSel", u"Selección de la enzima", kShellDlg, 8, 144, 116, false, false,
                   kEnzSelControls},
    DialogTemplate{"EnzInfo", u"Información sobre la enzima", kShellDlg, 8, 189, 145, false, false,
                   kEnzInfoControls},
    DialogTemplate{"NewDay", u"Nuevo Día", kShellDlg, 8, 142, 104, false, false, kNewDayControls},
    DialogTemplate{"KinSel", u"Selección de análisis Cinéticos", kShellDlg, 8, 313, 155, false,
                   false, kKinSelControls},
    DialogTemplate{"PHPSel", u"Selección de Perfil de pH", kShellDlg, 8, 289, 155, false, false,
                   kPHPSelControls},
    DialogTemplate{"PrecSel", u"Selección de Análisis de Precisión", kShellDlg, 8, 299, 155, false,
                   false, kPrecSelControls},
    DialogTemplate{"KinRes", u"Resultados del análisis cinético", kArial, 10, 307, 217, false, true,
                   kKinResControls},
    DialogTemplate{"KinExam", u"Examinación de los resultados experimentales", kArial, 10, 307, 217,
                   false, true, kKinExamControls},
    DialogTemplate{"PHPRes", u"Perfil de pH", kArial, 10, 307, 217, false, true, kPHPResControls},
    DialogTemplate{"PrecRes", u"Resultados del Análisis de Precisión", kShellDlg, 8, 228, 181,
                   false, false, kPrecResControls},
    DialogTemplate{"ResLis", u"Lista de Resultados Experimentales", kShellDlg, 8, 226, 137, false,
                   false, kResLisControls},
    DialogTemplate{"AnList", u"Lista de Análisis Cinéticos", kShellDlg, 8, 308, 149, false, false,
                   kAnListControls},
    DialogTemplate{"Conclus", u"Conclusiones", kShellDlg, 8, 340, 240, false, false,
                   kConclusControls},
    DialogTemplate{"ConcAn", u"Km y Vmax de un análisis cinético", kShellDlg, 8, 308, 140, false,
                   false, kConcAnControls},
    // Has a system menu; the print job greys its Close item while it runs.
    DialogTemplate{"PrintDlg", u"Vornak: imprimiendo", kShellDlg, 8, 142, 70, true, false,
                   kPrintDlgControls},
};

// The English templates, built once from the Spanish ones: the same layout
// with every text looked up in templates_en.cpp.
struct EnglishTemplates {
    // One translated copy of each Spanish control list, in kTemplates order. They are kept in this
    // object next to templates, so the lists live exactly as long as the templates built from
    // them.
    std::vector<std::vector<ControlTemplate>> controls;
    // One English template per Spanish one, in the same order and with the same names, so a name
    // found in one language is found in the other.
    std::vector<DialogTemplate> templates;

    // For each Spanish template it copies the controls and translates every text except the icon
    // names, then copies the template and swaps in the English caption and the translated list.
    // Name, font, point size, size and the two flags stay as they are.
    EnglishTemplates() {
        // Reserving space for all 17 templates up front means emplace_back never reallocates
        // during the loop. The reference to the list just added therefore stays valid while it is
        // used.
        controls.reserve(kTemplates.size());
        templates.reserve(kTemplates.size());
        // Walks the Spanish templates in order, so templates[i] is the English twin of
        // kTemplates[i].
        for (const DialogTemplate& spanish : kTemplates) {
            // emplace_back returns the new element, which is filled by copying the Spanish control
            // range. Its texts are rewritten next.
            std::vector<ControlTemplate>& list =
                controls.emplace_back(spanish.controls.begin(), spanish.controls.end());
            // An Icon's text names the icon resource ("ENZICON") rather than showing text to the
            // student, so it must not be looked up.
            for (ControlTemplate& c : list)
                if (c.kind != ControlKind::Icon)
                    c.text = EnglishTemplateText(c.text);
            // Starts from a full copy, so fields that are not rewritten below keep their Spanish
            // values.
            DialogTemplate english = spanish;
            english.caption = EnglishTemplateText(spanish.caption);
            // Points the English template at the translated list rather than at the Spanish
            // controls.
            english.controls = list;
            templates.push_back(english);
        }
    }
};

} // namespace

// Spanish gets the constexpr table directly. Every other language value gets the English set.
std::span<const DialogTemplate> AllDialogTemplates(Language language) {
    if (language == Language::Spanish)
        return kTemplates;
    // A function-local static is built on the first non-Spanish call and never rebuilt. C++ makes
    // that first initialisation run once even when several threads call at the same time. The
    // static lives until the program ends, so the returned span never outlives it.
    static const EnglishTemplates english;
    return english.templates;
}

// Same as the overload above, for whatever CurrentLanguage() reports at the moment of the call.
std::span<const DialogTemplate> AllDialogTemplates() {
    return AllDialogTemplates(CurrentLanguage());
}

// A linear search over the 17 templates of the chosen language. The names are compared exactly, so
// "intro" does not find "Intro". The names in kTemplates are all distinct, so at most one can
// match. The pointer refers to storage that lasts for the whole program.
const DialogTemplate* FindDialogTemplate(std::string_view name, Language language) {
    for (const DialogTemplate& t : AllDialogTemplates(language)) {
        if (name == t.name) {
            // Returns the first template whose name matches.
            return &t;
        }
    }
    // No template has that name, for example "Missing". Callers must check for nullptr before
    // using the result.
    return nullptr;
}

// Searches the language CurrentLanguage() reports at the time of the call.
const DialogTemplate* FindDialogTemplate(std::string_view name) {
    return FindDialogTemplate(name, CurrentLanguage());
}

} // namespace vornak
