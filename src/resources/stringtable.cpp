// The numbered string table. Numbers are grouped by area: 100s program,
// 200s clock, 300s enzyme, 400s absorbance graph, 500s menu confirmations,
// 600s experiment panel and assay, 700s data file, 800s kinetic analysis
// and list headers, 900s pH profile, precision, printing and clipboard,
// 1000s the student's conclusions.
#include "resources/stringtable.h"

#include <algorithm>
#include <iterator>

namespace vornak {
namespace {

struct Entry {
    int id;
    const char16_t* text;
};

// Kept sorted by id for the binary search below.
constexpr Entry kTable[] = {
    {103, u"Vornak"},
    {104, u"Vornak_es.chm"},
    {109, u"VORNAK"},
    {113, u"Vornak: ERROR"},
    {201, u"Domingo"},
    {202, u"Lunes"},
    {203, u"Martes"},
    {204, u"Miércoles"},
    {205, u"Jueves"},
    {206, u"Viernes"},
    {207, u"Sábado"},
    {209, u"  Tiempo:  \r\n %2d:%02d  \r\n   [no iniciada]   "},
    {210, u"  Tiempo:  \r\n %2d:%02d  \r\n  %s (día %d)  "},
    {211, u"Hora de almorzar.\nParas por una hora."},
    {212, u"Todos se están yendo.\n¿Quieres trabajar hasta tarde?"},
    {213, u"Te tomas media hora para tomar un café."},
    {214, u"Se está haciendo tarde.\n¿Desea seguir trabajando?"},
    {215, u"Estas demasiado cansado para seguir trabajando."},
    {301, u"proteasa"},
    {302, u"deshidrogenasa"},
    {303, u"hidratasa"},
    {304, u"decarboxilasa"},
    {305, u"fosfatasa"},
    {306, u"Tu enzima es una %s."},
    {307, u"Ref. no.: %s"},
    {308, u"%.1f mg/mL"},
    {309, u"%.1f µmol de producto por min por mg enzima"},
    {401, u"%.3g min"},
    {402, u"Absorbancia"},
    {403, u"   velocidad inicial  = %.3g µmol/min  "},
    {404, u"Último gráfico experimental"},
    {405, u"Últimos gráficos experimentales"},
    {406, u"SPLAT!"},
    {407, u"MUY LENTO!"},
    {408, u"MUY RÁPIDO!"},
    {409, u"N/D"},
    {410, u"[ ? ]"},
    {411, u"[GRÁFICO NO DISPONIBLE]"},
    {501, u"&Seleccionar..."},
    {502, u"&Reseleccionar..."},
    {503, u"Esto reiniciará el programa, todos los datos que has juntado se perderán.\n[Salvo que "
          u"hayas grabado].\n¿Estás seguro?"},
    {504, u"Vornak: Reseleccionar"},
    {505,
     u"Todos los datos que has juntado se perderán\n[Salvo que hayas grabado].\n¿Estás seguro?"},
    {506, u"Vornak: Reiniciar"},
    {507, u"¿Estás seguro de que quieres volver a casa ahora?\n(Los remanentes de enzima "
          u"descongelada se perderán)"},
    {508, u"¿Estás seguro de que quieres volver a casa ahora?"},
    {509, u"Vornak: Volver a casa"},
    {510, u"Te has ido a casa. ¿Deseas volver al trabajo?\n(Decir 'No' terminará el programa; "
          u"decir 'Si' comenzará un nuevo día.)"},
    {512, u"¿Estás seguro de que quieres volver a casa ahora?"},
    {513, u"Vornak: Salir"},
    {601, u"Expt no. %d"},
    {602, u"Expt no. 1"},
    {603, u" Enzima \r\n Solución Remanente: \r\n [nada] "},
    {604, u" Enzima \r\n Solución Remanente: \r\n %dµL "},
    {605, u"Repetir"},
    {606, u"Ejecutar"},
    {607, u"           \t\tF1 – Ayuda  \r\n     Presiona:\tF2 - Cómo funciona el programa  \r\n    "
          u"       \t\tF3 - Qué hacer a continuación  "},
    {608, u"           \t\tF1 – Ayuda  \r\n           \t\tF2 - Cómo funciona el programa  \r\n "
          u"\t\tF3 - Qué hacer a continuación  "},
    {609, u"Es el día  %d."},
    {610, u"(Tienes %d.)"},
    {611, u"(No te queda ninguno)"},
    {612, u"Deberías planificar tu táctica experimental para el día de hoy. Tienes que decidir qué "
          u"experimentos vas a llevar a cabo, que análisis realizarás, etcétera."},
    {613, u"El planeamiento te ha tomado una hora."},
    {614, u"No te queda mas enzima, ni siquiera congelada\nNo puedes realizar más trabajo "
          u"experimental."},
    {615, u"No te queda enzima descongelada: no puedes hacer más trabajo experimental por "
          u"hoy.\n(Puedes descongelar más enzima mañana)"},
    {616, u"No tienes la enzima suficiente para usar %gµL!"},
    {617, u"No tienes la enzima suficiente para usar %gµL: los últimos %gµL no pueden usarse."},
    {618, u"Necesitas utilizar más enzima!!"},
    {619, u"El pH elegido está fuera del rango util de %.2g a %.2g!"},
    {620, u"Necesitas utilizar más sustrato!"},
    {621, u"Pensá! Estás gastando mucho sustrato."},
    {622, u"Estás tratando de usar una cantidad inadecuada de inhibidor!"},
    {623, u"\tOoops!\n\nHas tenido uno de esos accidentes irritantes que pasan inevitablemente "
          u"(Derramado solución de enzima, romper una pipeta, etc) pero más a menudo cuando estás "
          u"cansado!"},
    {624, u"No tienes la enzima suficiente para usar un volumen tan grande!"},
    {702, u"Guarda los datos actuales"},
    {703, u"Los datos actuales han sido grabados en el archivo %s"},
    {705, u"Cargar datos"},
    {706, u"Datos correctamente cargados desde el archivo %s"},
    {707, u"No se puede escribir al archivo: %s"},
    {708, u"No se peude leer del archivo: %s\n(¿Existe?)"},
    {709, u"Error leyendo los datos experimentales del archivo: %s"},
    {710, u"Error leyendo los análisis cinéticos del archivo: %s"},
    {711, u"No se puede leer del archivo: %s\n(Es una carpeta, no un archivo.)"},
    {712, u"No se puede leer del archivo: %s\n(Es una tubería con nombre (FIFO), no un archivo.)"},
    {713, u"No se puede leer del archivo: %s\n(Es un dispositivo, no un archivo.)"},
    {714, u"No se puede leer del archivo: %s\n(Es un socket, no un archivo.)"},
    {715, u"No se puede leer del archivo: %s\n(No es un archivo común.)"},
    {716, u"Las conclusiones guardadas en el archivo %s están dañadas y no se pueden leer.\n"
          u"El laboratorio se ha cargado sin ellas."},
    {801, u"Alguno de los experimentos seleccionados fue insatisfactorio.\nDicho experimento no se "
          u"puede inluir el análisis cinético!"},
    {802, u"Los experimentos seleccionados fueron realizados a diferentes pHs.\nEl análisis "
          u"cinetico no tendrá ningún valor."},
    {803, u"Los experimentos seleccionados fueron realizados a diferentes concentraciones de "
          u"inhibidor.\nEl análisis cinetico no tendrá ningún valor."},
    {804, u"Los experimentos seleccionados fueron realizados a diferentes volúmenes de solución de "
          u"enzima.\nEl análisis cinetico no tendrá ningún valor."},
    {805, u"No puedes hacer un análisis cinético con experimentos que fueron realizados utilizando "
          u"la misma concentración de sustrato!"},
    {806, u"Los datos seleccionados no se ajustan a una cinética de Michaelis-Menten.\nPuede "
          u"deberse a que la enzima esté saturada.\nUtiliza menor concentración de "
          u"sustrato.\n\n(El ajuste no lineal de cuadrados mínimos no pudo realizarse.)"},
    {807, u"Uno de los puntos utilizados en el análisis corresponden a concentraciones de sustrato "
          u"mayores a %gKm.\nEste punto aporta poca información sobre la enzima y de ahora en "
          u"adelante será etiquetado como 'N/D'."},
    {808, u"%d de los puntos utilizados en el análisis corresponden a concentraciones de sustrato "
          u"mayores a %gKm.\nEstos puntos aportan poca información sobre la enzima y de ahora en "
          u"adelante serán etiquetados como 'N/D'."},
    {809, u"Resultados obtenidos a partir de la regresión no lineal por mínimos cuadrados:"},
    {810, u"(con 95% límites de confianza)"},
    {811, u"Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (a pH %g) "},
    {812, u"[Gráfica no disponible - Km < 0 !]"},
    {813, u"Velocidad inicial en función de la concentración de sustrato"},
    {814, u"para la enzima %s"},
    {815, u"No has seleccionado suficientes experimentos para realizar un análisis cinético."},
    {816, u"El análisis cinético (fallido) te ha tomado media hora."},
    {817, u"El análisis cinético te ha tomado media hora."},
    {818, u" Expt No   Vol (µL)       pH        S (mM)       I (mM)    V (µmol/min)"},
    {819, u"(mínimo %d)"},
    {820, u"Expt No   Vol (µL)      pH       S (mM)      I (mM)    V (µmol/min)"},
    {821, u"  No.    De puntos usados\t    pH\t\tI (mM)\t\tKm\t      Vmax "},
    {822, u"Los datos seleccionados no determinan Km: todas las concentraciones de sustrato están "
          u"muy por debajo de Km y la velocidad crece casi en proporción a S.\nUtiliza mayores "
          u"concentraciones de sustrato.\n\n(El ajuste no lineal de cuadrados mínimos no pudo "
          u"determinar Km.)"},
    {901, u"Perfil de pH de la enzima %s"},
    {902, u"No has seleccionado suficientes experimentos para graficar un perfil de pH."},
    {903, u"Graficar el perfil de pH te ha tomado media hora."},
    {904, u"No ha seleccionado ningún experimentos satisfactorios!"},
    {905, u"Has seleccionado solo un experimento satisfactorios – Necesitas por lo menos %d para "
          u"un análisis de precisión significativo."},
    {906, u"Has seleccionado solo %d experimentos satisfactorios – Necesitas por lo menos %d para "
          u"un análisis de precisión significativo."},
    {907, u"El análisis de la precisión de los experimentos te ha tomado media hora."},
    {908, u"(%d experimentos seleccionados)"},
    {910, u"Vornak gráficos"},
    {912, u"Resultados experimentales copiados al portapapeles."},
    {913, u"No hay ninguna impresora disponible."},
    {914, u"No se puede contactar con el servidor de impresión (%s)."},
    {915, u"El servidor de impresión no responde."},
    {916, u"La impresora %s no ha aceptado el trabajo: %s"},
    {917, u"El servidor de impresión ha dejado de responder mientras recibía el trabajo. No se "
          u"ha impreso nada."},
    {918, u"No se ha podido preparar el trabajo de impresión."},
    {919, u"Vornak: impresión"},
    // The student's conclusions: a number out of its range (the field's
    // name, then the ends of the range), and the fields' names.
    {1001, u"%s: el valor debe estar entre %g y %g."},
    {1002, u"%s: el valor debe ser mayor que %g y no mayor que %g."},
    {1003, u"Marque cómo depende Vmax del pH, o borre el pH escrito."},
    {1004, u"(del análisis cinético no. %d)"},
    {1010, u"pH de Vmax"},
    {1011, u"pH óptimo de Vmax/Km"},
    {1012, u"pKa1"},
    {1013, u"pKa2"},
    {1014, u"pH de Km y Vmax"},
    {1015, u"Km (mM)"},
    {1016, u"± de Km (mM)"},
    {1017, u"Vmax (µmol/min)"},
    {1018, u"± de Vmax (µmol/min)"},
    {1019, u"Ki (mM)"},
    {1020, u"Ki′ (mM)"},
    {1021, u"Desviación estándar (µmol/min)"},
    {1022, u"Coeficiente de variación (%)"},
    {1023, u"Velocidad de la precisión (µmol/min)"},
};

constexpr bool isSorted() {
    for (std::size_t i = 1; i < std::size(kTable); ++i)
        if (kTable[i - 1].id >= kTable[i].id)
            return false;
    return true;
}
static_assert(isSorted(), "string table must be sorted by id without duplicates");

} // namespace

const char16_t* LoadString(int id) {
    auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                               [](const Entry& e, int key) { return e.id < key; });
    if (it == std::end(kTable) || it->id != id)
        return nullptr;
    return it->text;
}

} // namespace vornak
