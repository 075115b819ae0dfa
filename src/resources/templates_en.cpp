// The English dialogs: the Spanish templates' layout with each text in
// English. Keyed by the Spanish text, as a translator reads the dialogs,
// so a layout change in templates.cpp reaches both languages at once.
#include <array>
#include <string_view>
#include <vector>

#include "resources/dialogtemplate.h"
#include "resources/templatetexts.h"

namespace vornak {
namespace {

// clang-format off
constexpr TemplateText kEnglish[] = {
    // Intro
    {u"Vornak para Windows (64-bit)", u"Vornak for Windows (64-bit)"},
    {u"Vornak para Windows (32-bit)", u"Vornak for Windows (32-bit)"},
    {u"Vornak para Linux (64-bit)",   u"Vornak for Linux (64-bit)"},
    {u"Vornak para Linux (32-bit)",   u"Vornak for Linux (32-bit)"},
    {u"Si usted ya ha utilizado con anterioridad este programa seleccione 'Aceptar'. Si desea "
     u"ayuda para comenzar a utilizar el programa, elija 'Ayuda'.",
     u"If you have used this program before, choose 'OK'. If you would like help to start "
     u"using the program, choose 'Help'."},
    {u"Un ejercicio en el diseño y planeamiento de experimentos de cinética enzimática.",
     u"An exercise in the design and planning of enzyme kinetics experiments."},
    {u"Creado por",                   u"Created by"},
    {u"Equipo Vornak",                u"The Vornak Team"},
    {u"© 2026\nEquipo Vornak",        u"© 2026\nThe Vornak Team"},
    {u"Versión en español: Equipo Vornak", u"English edition: The Vornak Team"},
    // Welcome
    {u"Felicitaciones! Usted ha aislado una nueva enzima bacteriana y quiere compararla con sus "
     u"homólogos en mamíferos.",
     u"Congratulations! You have isolated a new bacterial enzyme and want to compare it with "
     u"its mammalian homologues."},
    {u"La enzima pierde su actividad tras permanecer 24hs a temperatura ambiente, por lo que ha "
     u"tenido que congelarla en 6 alícuotas de 500 µL cada una. Esta cantidad es suficiente para "
     u"un día de trabajo.",
     u"The enzyme loses its activity after 24 h at room temperature, so you have had to freeze "
     u"it in 6 aliquots of 500 µL each. One aliquot is enough for a day's work."},
    {u"Su tarea es investigar tanto como le sea posible acerca de la nueva enzima antes de "
     u"quedarse sin muestra. Debe tratar de determinar:",
     u"Your task is to find out as much as you can about the new enzyme before you run out of "
     u"sample. You should try to determine:"},
    {u"¿Cuál es el pH óptimo de la enzima?",   u"What is the pH optimum of the enzyme?"},
    {u"¿Qué efecto tiene el pH en Km y Vmax?", u"What effect does pH have on Km and Vmax?"},
    {u"¿El inhibidor (azida) afecta la unión de sustrato, el proceso catalítico o ambos?",
     u"Does the inhibitor (azide) affect substrate binding, the catalytic step or both?"},
    {u"¿Cuál es la precisión de sus medidas de velocidad de reacción?\n¿Cambia la precisión con "
     u"la velocidad?",
     u"How precise are your measurements of reaction rate?\nDoes the precision change with the "
     u"rate?"},
    {u"No hay un único camino correcto para responder estas preguntas. Tienes que planear tu "
     u"propia estrategia experimental. La información en el sistema de ayuda puede serte de "
     u"utilidad.",
     u"There is no single right way to answer these questions. You have to plan your own "
     u"experimental strategy. The information in the help system may be useful."},
    // Enzyme choice and information
    {u"Elija un tipo de enzima:",     u"Choose a type of enzyme:"},
    {u"Proteasa",                     u"Protease"},
    {u"Deshidrogenasa",               u"Dehydrogenase"},
    {u"Hidratasa",                    u"Hydratase"},
    {u"Decarboxilasa",                u"Decarboxylase"},
    {u"Fosfatasa",                    u"Phosphatase"},
    {u"Tu enzima es una thingummyase.", u"Your enzyme is a thingummyase."},
    {u"Concentración",                u"Concentration"},
    {u"0.235748 mg p0r uL",           u"0.235748 mg per uL"},
    {u"Actividad específica:",        u"Specific activity:"},
    {u"0.23 µmoles de producto por min por mg de enzima",
     u"0.23 µmol of product per min per mg of enzyme"},
    {u"[Deberías tomar nota de esta información.]", u"[You should make a note of this information.]"},
    // New day
    {u"Buen día!  ",                  u"Good morning!  "},
    {u"Es el día [0] (Ningun día)",   u"It is day [0] (no day)"},
    {u"¿Cuántas muestras de enzima\ndesea descongelar?", u"How many aliquots\ndo you want to thaw?"},
    {u"(Tienes 6)",                   u"(You have 6)"},
    {u"Número a\ndescongelar:",       u"Number to\nthaw:"},
    // Selections and results
    {u"Seleccione los experimentos para el análisis cinético:",
     u"Select the experiments for the kinetic analysis:"},
    {u"Seleccione los experimentos para el perfil de pH:",
     u"Select the experiments for the pH profile:"},
    {u"Seleccione los experimentos para el análisis de precisión:",
     u"Select the experiments for the precision analysis:"},
    {u"No. de Experimentos seleccionados:", u"No. of experiments selected:"},
    {u"Resultados del análisis de precisión:", u"Results of the precision analysis:"},
    {u"Promedio:",                    u"Mean:"},
    {u"Desviación Estándar:",         u"Standard deviation:"},
    {u"Resultados hasta la fecha:",   u"Results so far:"},
    {u"Análisis cinéticos realizados hasta la fecha:", u"Kinetic analyses done so far:"},
    // Conclusions
    {u"Nombre:",                      u"Name:"},
    {u"Vmax (sin inhibidor) y el pH", u"Vmax (no inhibitor) and pH"},
    {u"Óptimo",                       u"Optimum"},
    {u"Meseta por encima del pH",     u"Plateau above pH"},
    {u"Meseta por debajo del pH",     u"Plateau below pH"},
    {u"No depende del pH",            u"Independent of pH"},
    {u"pH óptimo de Vmax/Km:",        u"Optimum pH of Vmax/Km:"},
    {u"pKa de los grupos ionizables", u"pKa of the ionizable groups"},
    {u"actúa sobre:",                 u"acts on:"},
    {u"Km y Vmax sin inhibidor",      u"Km and Vmax without inhibitor"},
    {u"a pH:",                        u"at pH:"},
    {u"De un análisis...",            u"From an analysis..."},
    {u"(del análisis cinético no. 1999)", u"(from kinetic analysis no. 1999)"},
    {u"Inhibición por azida",         u"Inhibition by azide"},
    {u"competitiva",                  u"competitive"},
    {u"acompetitiva",                 u"uncompetitive"},
    {u"no competitiva",               u"noncompetitive"},
    {u"mixta",                        u"mixed"},
    {u"Precisión de las medidas de velocidad", u"Precision of the rate measurements"},
    {u"DE (µmol/min)",                u"SD (µmol/min)"},
    {u"a una velocidad de",           u"at a rate of"},
    {u"Otras conclusiones:",          u"Other conclusions:"},
    {u"Elija el análisis cinético del que tomar Km y Vmax:",
     u"Choose the kinetic analysis to take Km and Vmax from:"},
    // Printing
    {u"Imprimiendo el archivo",       u"Printing the file"},
    {u"Presione Cancelar para abortar impresión ...", u"Press Cancel to stop printing..."},
    // Buttons
    {u"Aceptar",                      u"OK"},
    {u"Cancelar",                     u"Cancel"},
    {u"Ayuda",                        u"Help"},
    {u"Imprimir",                     u"Print"},
    // Captions
    {u"Bienvenido a Vornak",          u"Welcome to Vornak"},
    {u"Selección de la enzima",       u"Enzyme selection"},
    {u"Información sobre la enzima",  u"Enzyme information"},
    {u"Nuevo Día",                    u"New day"},
    {u"Selección de análisis Cinéticos", u"Select assays for the kinetic analysis"},
    {u"Selección de Perfil de pH",    u"Select assays for the pH profile"},
    {u"Selección de Análisis de Precisión", u"Select assays for the precision analysis"},
    {u"Resultados del análisis cinético", u"Kinetic analysis results"},
    {u"Examinación de los resultados experimentales", u"Experimental results"},
    {u"Perfil de pH",                 u"pH profile"},
    {u"Resultados del Análisis de Precisión", u"Precision analysis results"},
    {u"Lista de Resultados Experimentales", u"List of experimental results"},
    {u"Lista de Análisis Cinéticos",  u"List of kinetic analyses"},
    {u"Conclusiones",                 u"Conclusions"},
    {u"Km y Vmax de un análisis cinético", u"Km and Vmax from a kinetic analysis"},
    {u"Vornak: imprimiendo",          u"Vornak: printing"},
};
// clang-format on

} // namespace

// Gives the whole table at once, in the order written, one element per pair. A caller that walks
// it sees every Spanish key with its English text, including any key that appears twice, which
// EnglishTemplateText would never reach past its first match. The array is constexpr at namespace
// scope, so the span and the string literals its pointers refer to stay valid for the whole run of
// the program and must not be freed.
std::span<const TemplateText> EnglishTemplateTexts() {
    // The built-in array converts implicitly to a span of dynamic extent whose size is the number
    // of brace-enclosed pairs, so adding or removing a row above changes the size with no other
    // edit; the span views kEnglish itself and copies none of the pairs.
    return kEnglish;
}

// Looks a Spanish dialog text up in kEnglish and returns the English pointer of the first pair
// whose Spanish text has the same characters; a null argument gives null back. Matching is exact:
// case, trailing spaces and embedded newlines all count, so u"Buen día!  " with its two spaces
// finds u"Good morning!  ", while u"Buen día!" finds nothing and is returned as it came. Each call
// scans the table from the start, so cost grows with the number of rows and an earlier duplicate
// key always wins.
const char16_t* EnglishTemplateText(const char16_t* spanish) {
    // Checked before the view below is built, because a u16string_view made from a pointer alone
    // reads up to the terminating zero and a null pointer has none; returning nullptr keeps the
    // null visible to the caller instead of turning it into an empty text.
    if (!spanish)
        return nullptr;
    // The view measures the argument once, so each comparison in the loop can test length and then
    // characters instead of relying on pointer identity: a caller's copy of u"Aceptar" held in its
    // own buffer still matches its row even though its address differs from the literal in
    // kEnglish.
    const std::u16string_view wanted(spanish);
    // Each row's Spanish pointer is turned into a view for the comparison with wanted, so the test
    // is by content. Worked through for u"Aceptar": the scan passes the intro, welcome and later
    // rows, none of which have those seven characters, reaches {u"Aceptar", u"OK"} and returns
    // u"OK" without looking at the rows after it. The pointer handed back is the literal in the
    // table, not a copy, and lives as long as the program.
    for (const TemplateText& t : kEnglish)
        if (wanted == t.spanish)
            return t.english;
    // Units, symbols, list headers and names of the font: the same in both.
    return spanish;
}

} // namespace vornak
