// The numbered string table. Numbers are grouped by area: 100s program,
// 200s clock, 300s enzyme, 400s absorbance graph, 500s menu confirmations,
// 600s experiment panel and assay, 700s data file, 800s kinetic analysis
// and list headers, 900s pH profile, precision, printing and clipboard,
// 1000s the student's conclusions.
//
// This is the Spanish table, the program's original texts; stringtable_en.cpp
// holds the English one with the same names.
#include "resources/stringtable.h"

#include <algorithm>
#include <iterator>

#include "resources/stringentry.h"

namespace vornak {
namespace {

// Kept sorted by id for the binary search below.
constexpr StringEntry kTable[] = {
    {StrId::ProgramName, u"Vornak"},
    {StrId::HelpFileName, u"Vornak_es.chm"},
    {StrId::ProgramNameCapitals, u"VORNAK"},
    {StrId::ErrorCaption, u"Vornak: ERROR"},
    {StrId::Sunday, u"Domingo"},
    {StrId::Monday, u"Lunes"},
    {StrId::Tuesday, u"Martes"},
    {StrId::Wednesday, u"Miércoles"},
    {StrId::Thursday, u"Jueves"},
    {StrId::Friday, u"Viernes"},
    {StrId::Saturday, u"Sábado"},
    {StrId::ClockNotStarted, u"  Tiempo:  \r\n %2d:%02d  \r\n   [no iniciada]   "},
    {StrId::ClockRunning, u"  Tiempo:  \r\n %2d:%02d  \r\n  %s (día %d)  "},
    {StrId::LunchBreak, u"Hora de almorzar.\nParas por una hora."},
    {StrId::WorkLateQuestion, u"Todos se están yendo.\n¿Quieres trabajar hasta tarde?"},
    {StrId::CoffeeBreak, u"Te tomas media hora para tomar un café."},
    {StrId::KeepWorkingQuestion, u"Se está haciendo tarde.\n¿Desea seguir trabajando?"},
    {StrId::TooTiredToWork, u"Estas demasiado cansado para seguir trabajando."},
    {StrId::Protease, u"proteasa"},
    {StrId::Dehydrogenase, u"deshidrogenasa"},
    {StrId::Hydratase, u"hidratasa"},
    {StrId::Decarboxylase, u"decarboxilasa"},
    {StrId::Phosphatase, u"fosfatasa"},
    {StrId::EnzymeTypeFormat, u"Tu enzima es una %s."},
    {StrId::ReferenceNoFormat, u"Ref. no.: %s"},
    {StrId::ConcentrationFormat, u"%.1f mg/mL"},
    {StrId::SpecificActivityFormat, u"%.1f µmol de producto por min por mg enzima"},
    {StrId::MinutesFormat, u"%.3g min"},
    {StrId::AbsorbanceAxisTitle, u"Absorbancia"},
    {StrId::InitialRatePlainFormat, u"   velocidad inicial  = %.3g µmol/min  "},
    {StrId::LastTraceTitle, u"Último gráfico experimental"},
    {StrId::LastTracesTitle, u"Últimos gráficos experimentales"},
    {StrId::AccidentLabel, u"SPLAT!"},
    {StrId::TooSlowLabel, u"MUY LENTO!"},
    {StrId::TooFastLabel, u"MUY RÁPIDO!"},
    {StrId::NotAvailableLabel, u"N/D"},
    {StrId::UnknownOutcomeLabel, u"[ ? ]"},
    {StrId::TraceUnavailable, u"[GRÁFICO NO DISPONIBLE]"},
    {StrId::SelectEnzymeItem, u"&Seleccionar..."},
    {StrId::ReselectEnzymeItem, u"&Reseleccionar..."},
    {StrId::ReselectConfirm,
     u"Esto reiniciará el programa, todos los datos que has juntado se perderán.\n[Salvo que "
     u"hayas grabado].\n¿Estás seguro?"},
    {StrId::ReselectCaption, u"Vornak: Reseleccionar"},
    {StrId::RestartConfirm,
     u"Todos los datos que has juntado se perderán\n[Salvo que hayas grabado].\n¿Estás seguro?"},
    {StrId::RestartCaption, u"Vornak: Reiniciar"},
    {StrId::GoHomeLosingEnzymeConfirm,
     u"¿Estás seguro de que quieres volver a casa ahora?\n(Los remanentes de enzima "
     u"descongelada se perderán)"},
    {StrId::GoHomeConfirm, u"¿Estás seguro de que quieres volver a casa ahora?"},
    {StrId::GoHomeCaption, u"Vornak: Volver a casa"},
    {StrId::BackToWorkQuestion,
     u"Te has ido a casa. ¿Deseas volver al trabajo?\n(Decir 'No' terminará el programa; "
     u"decir 'Si' comenzará un nuevo día.)"},
    {StrId::ExitConfirm, u"¿Estás seguro de que quieres volver a casa ahora?"},
    {StrId::ExitCaption, u"Vornak: Salir"},
    {StrId::ExperimentNumberFormat, u"Expt no. %d"},
    {StrId::FirstExperimentNumber, u"Expt no. 1"},
    {StrId::StockNone, u" Enzima \r\n Solución Remanente: \r\n [nada] "},
    {StrId::StockMicrolitresFormat, u" Enzima \r\n Solución Remanente: \r\n %dµL "},
    {StrId::RepeatButton, u"Repetir"},
    {StrId::RunButton, u"Ejecutar"},
    {StrId::HelpKeysWithPrompt,
     u"           \t\tF1 – Ayuda  \r\n     Presiona:\tF2 - Cómo funciona el programa  \r\n    "
     u"       \t\tF3 - Qué hacer a continuación  "},
    {StrId::HelpKeysPlain,
     u"           \t\tF1 – Ayuda  \r\n           \t\tF2 - Cómo funciona el programa  \r\n "
     u"\t\tF3 - Qué hacer a continuación  "},
    {StrId::DayNumberFormat, u"Es el día  %d."},
    {StrId::AliquotsLeftFormat, u"(Tienes %d.)"},
    {StrId::NoAliquotsLeft, u"(No te queda ninguno)"},
    {StrId::PlanTheDay,
     u"Deberías planificar tu táctica experimental para el día de hoy. Tienes que decidir qué "
     u"experimentos vas a llevar a cabo, que análisis realizarás, etcétera."},
    {StrId::PlanningTookAnHour, u"El planeamiento te ha tomado una hora."},
    {StrId::NoEnzymeLeft,
     u"No te queda mas enzima, ni siquiera congelada\nNo puedes realizar más trabajo "
     u"experimental."},
    {StrId::NoThawedEnzymeLeft,
     u"No te queda enzima descongelada: no puedes hacer más trabajo experimental por "
     u"hoy.\n(Puedes descongelar más enzima mañana)"},
    {StrId::NotEnoughEnzymeFormat, u"No tienes la enzima suficiente para usar %gµL!"},
    {StrId::LastMicrolitresUnusableFormat,
     u"No tienes la enzima suficiente para usar %gµL: los últimos %gµL no pueden usarse."},
    {StrId::MoreEnzymeNeeded, u"Necesitas utilizar más enzima!!"},
    {StrId::PhOutOfRangeFormat, u"El pH elegido está fuera del rango util de %.2g a %.2g!"},
    {StrId::MoreSubstrateNeeded, u"Necesitas utilizar más sustrato!"},
    {StrId::WastingSubstrate, u"Pensá! Estás gastando mucho sustrato."},
    {StrId::UnsuitableInhibitor, u"Estás tratando de usar una cantidad inadecuada de inhibidor!"},
    {StrId::Accident,
     u"\tOoops!\n\nHas tenido uno de esos accidentes irritantes que pasan inevitablemente "
     u"(Derramado solución de enzima, romper una pipeta, etc) pero más a menudo cuando estás "
     u"cansado!"},
    {StrId::VolumeTooLarge, u"No tienes la enzima suficiente para usar un volumen tan grande!"},
    {StrId::SaveDataTitle, u"Guarda los datos actuales"},
    {StrId::DataSavedFormat, u"Los datos actuales han sido grabados en el archivo %s"},
    {StrId::LoadDataTitle, u"Cargar datos"},
    {StrId::DataLoadedFormat, u"Datos correctamente cargados desde el archivo %s"},
    {StrId::CannotWriteFileFormat, u"No se puede escribir al archivo: %s"},
    {StrId::CannotReadFileFormat, u"No se peude leer del archivo: %s\n(¿Existe?)"},
    {StrId::ExperimentsReadErrorFormat, u"Error leyendo los datos experimentales del archivo: %s"},
    {StrId::AnalysesReadErrorFormat, u"Error leyendo los análisis cinéticos del archivo: %s"},
    {StrId::ReadFolderFormat,
     u"No se puede leer del archivo: %s\n(Es una carpeta, no un archivo.)"},
    {StrId::ReadFifoFormat,
     u"No se puede leer del archivo: %s\n(Es una tubería con nombre (FIFO), no un archivo.)"},
    {StrId::ReadDeviceFormat,
     u"No se puede leer del archivo: %s\n(Es un dispositivo, no un archivo.)"},
    {StrId::ReadSocketFormat, u"No se puede leer del archivo: %s\n(Es un socket, no un archivo.)"},
    {StrId::ReadNotRegularFileFormat,
     u"No se puede leer del archivo: %s\n(No es un archivo común.)"},
    {StrId::ConclusionsDroppedFormat,
     u"Las conclusiones guardadas en el archivo %s están dañadas y no se pueden leer.\n"
     u"El laboratorio se ha cargado sin ellas."},
    {StrId::ConclusionsNewerVersionFormat,
     u"Las conclusiones guardadas en el archivo %s fueron escritas por una versión más "
     u"reciente de Vornak y no se pueden leer con esta.\n"
     u"El laboratorio se ha cargado sin ellas; al guardarlo, se conservan tal como están."},
    {StrId::ReplaceUnreadConclusionsQuestion,
     u"Las conclusiones guardadas en el archivo no se pueden leer con esta versión; si guardas "
     u"las nuevas, se perderán. ¿Continuar?"},
    {StrId::FileChangedOnDiskFormat,
     u"El archivo %s ha cambiado en el disco desde que se abrió o se guardó (quizá otra "
     u"ventana u otra persona). ¿Reemplazarlo?"},
    {StrId::UndecodableNamesLabel,
     u"Archivos con nombre &ilegible (elige uno con doble clic o Intro):"},
    {StrId::UnsatisfactorySelected,
     u"Alguno de los experimentos seleccionados fue insatisfactorio.\nDicho experimento no se "
     u"puede inluir el análisis cinético!"},
    {StrId::MixedPhSelected,
     u"Los experimentos seleccionados fueron realizados a diferentes pHs.\nEl análisis "
     u"cinetico no tendrá ningún valor."},
    {StrId::MixedInhibitorSelected,
     u"Los experimentos seleccionados fueron realizados a diferentes concentraciones de "
     u"inhibidor.\nEl análisis cinetico no tendrá ningún valor."},
    {StrId::MixedVolumeSelected,
     u"Los experimentos seleccionados fueron realizados a diferentes volúmenes de solución de "
     u"enzima.\nEl análisis cinetico no tendrá ningún valor."},
    {StrId::SameSubstrateSelected,
     u"No puedes hacer un análisis cinético con experimentos que fueron realizados utilizando "
     u"la misma concentración de sustrato!"},
    {StrId::NotMichaelisMenten,
     u"Los datos seleccionados no se ajustan a una cinética de Michaelis-Menten.\nPuede "
     u"deberse a que la enzima esté saturada.\nUtiliza menor concentración de "
     u"sustrato.\n\n(El ajuste no lineal de cuadrados mínimos no pudo realizarse.)"},
    {StrId::OnePointAboveLimitFormat,
     u"Uno de los puntos utilizados en el análisis corresponden a concentraciones de sustrato "
     u"mayores a %gKm.\nEste punto aporta poca información sobre la enzima y de ahora en "
     u"adelante será etiquetado como 'N/D'."},
    {StrId::PointsAboveLimitFormat,
     u"%d de los puntos utilizados en el análisis corresponden a concentraciones de sustrato "
     u"mayores a %gKm.\nEstos puntos aportan poca información sobre la enzima y de ahora en "
     u"adelante serán etiquetados como 'N/D'."},
    {StrId::FitResultsIntro,
     u"Resultados obtenidos a partir de la regresión no lineal por mínimos cuadrados:"},
    {StrId::ConfidenceLimitsNote, u"(con 95% límites de confianza)"},
    {StrId::KineticResultFormat, u"Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (a pH %g) "},
    {StrId::KineticPlotUnavailable, u"[Gráfica no disponible - Km < 0 !]"},
    {StrId::KineticPlotTitle, u"Velocidad inicial en función de la concentración de sustrato"},
    {StrId::ForEnzymeFormat, u"para la enzima %s"},
    {StrId::TooFewForKinetics,
     u"No has seleccionado suficientes experimentos para realizar un análisis cinético."},
    {StrId::FailedKineticsTookHalfHour, u"El análisis cinético (fallido) te ha tomado media hora."},
    {StrId::KineticsTookHalfHour, u"El análisis cinético te ha tomado media hora."},
    {StrId::PlainExperimentHeader,
     u" Expt No   Vol (µL)       pH        S (mM)       I (mM)    V (µmol/min)"},
    {StrId::MinimumFormat, u"(mínimo %d)"},
    {StrId::PrintedExperimentHeader,
     u"Expt No   Vol (µL)      pH       S (mM)      I (mM)    V (µmol/min)"},
    {StrId::PrintedAnalysisHeader,
     u"  No.    De puntos usados\t    pH\t\tI (mM)\t\tKm\t      Vmax "},
    {StrId::KmBelowRange,
     u"Los datos seleccionados no determinan Km: todas las concentraciones de sustrato están "
     u"muy por debajo de Km y la velocidad crece casi en proporción a S.\nUtiliza mayores "
     u"concentraciones de sustrato.\n\n(El ajuste no lineal de cuadrados mínimos no pudo "
     u"determinar Km.)"},
    {StrId::WidenSubstrateRange, u"Amplía el intervalo de concentraciones de sustrato"},
    {StrId::PhProfileTitleFormat, u"Perfil de pH de la enzima %s"},
    {StrId::TooFewForPhProfile,
     u"No has seleccionado suficientes experimentos para graficar un perfil de pH."},
    {StrId::PhProfileTookHalfHour, u"Graficar el perfil de pH te ha tomado media hora."},
    {StrId::NoSatisfactorySelected, u"No ha seleccionado ningún experimentos satisfactorios!"},
    {StrId::OnlyOneSatisfactoryFormat,
     u"Has seleccionado solo un experimento satisfactorios – Necesitas por lo menos %d para "
     u"un análisis de precisión significativo."},
    {StrId::OnlyFewSatisfactoryFormat,
     u"Has seleccionado solo %d experimentos satisfactorios – Necesitas por lo menos %d para "
     u"un análisis de precisión significativo."},
    {StrId::PrecisionTookHalfHour,
     u"El análisis de la precisión de los experimentos te ha tomado media hora."},
    {StrId::SelectedCountFormat, u"(%d experimentos seleccionados)"},
    {StrId::GraphicsDocumentName, u"Vornak gráficos"},
    {StrId::CopiedToClipboard, u"Resultados experimentales copiados al portapapeles."},
    {StrId::NoPrinter, u"No hay ninguna impresora disponible."},
    {StrId::NoPrintServerFormat, u"No se puede contactar con el servidor de impresión (%s)."},
    {StrId::SilentPrintServer, u"El servidor de impresión no responde."},
    {StrId::JobRefusedFormat, u"La impresora %s no ha aceptado el trabajo: %s"},
    {StrId::HandOverStalled,
     u"El servidor de impresión ha dejado de responder mientras recibía el trabajo. No se "
     u"ha impreso nada."},
    {StrId::JobNotPrepared, u"No se ha podido preparar el trabajo de impresión."},
    {StrId::PrintCaption, u"Vornak: impresión"},
    // The student's conclusions: a number out of its range (the field's
    // name, then the ends of the range), and the fields' names.
    {StrId::RangeMessageFormat, u"%s: el valor debe estar entre %g y %g."},
    {StrId::OpenRangeMessageFormat, u"%s: el valor debe ser mayor que %g y no mayor que %g."},
    {StrId::VmaxShapeMissing, u"Marque cómo depende Vmax del pH, o borre el pH escrito."},
    {StrId::SourceAnalysisFormat, u"(del análisis cinético no. %d)"},
    {StrId::VmaxPhName, u"pH de Vmax"},
    {StrId::VmaxOverKmPhName, u"pH óptimo de Vmax/Km"},
    {StrId::PKa1Name, u"pKa1"},
    {StrId::PKa2Name, u"pKa2"},
    {StrId::KineticPhName, u"pH de Km y Vmax"},
    {StrId::KmName, u"Km (mM)"},
    {StrId::KmPlusMinusName, u"± de Km (mM)"},
    {StrId::VmaxName, u"Vmax (µmol/min)"},
    {StrId::VmaxPlusMinusName, u"± de Vmax (µmol/min)"},
    {StrId::KiName, u"Ki (mM)"},
    {StrId::KiPrimeName, u"Ki′ (mM)"},
    {StrId::SdName, u"Desviación estándar (µmol/min)"},
    {StrId::CvName, u"Coeficiente de variación (%)"},
    {StrId::PrecisionRateName, u"Velocidad de la precisión (µmol/min)"},
};

// IsCompleteStringTable makes three demands: ids that rise strictly from one entry to the next
// (sorted, no duplicates), an entry with a non-empty text for every name in kAllStrIds, and as
// many entries as names. Together they mean LoadString finds every named StrId in this table.
// Swapping the Sunday and Monday entries fails the first test, since 202 is not below 201.
// Dropping Saturday fails the second. Gaps in the numbers, such as nothing between 109 and 113,
// are allowed. A nullptr text also stops the build, because reading its first character is not a
// constant expression.
static_assert(IsCompleteStringTable(kTable),
              "the table must be sorted by id and hold a text for every StrId, and only those");

} // namespace

// Hands kTable to LoadString, and to anything else that includes stringentry.h, as a read-only
// view whose length is deduced from the array, so adding an entry needs no count changed anywhere.
// The array has static storage, so the view and every text pointer taken from it stay valid for
// the whole run.
std::span<const StringEntry> SpanishStrings() {
    return kTable;
}

// Looks a number up by binary search in the table of the given language. It cannot use the number
// as an index, because the numbers have gaps (103, 104, 109, 113, then 201), so an entry's
// position is not its number. It returns nullptr only when the number has no entry. For this
// table, that means an integer cast to StrId that is not one of its names.
const char16_t* LoadString(StrId id, Language language) {
    // English selects EnglishStrings; every other Language value falls back to this file's Spanish
    // table. The search below relies on the English table being sorted by id in the same way as
    // kTable.
    const std::span<const StringEntry> table =
        language == Language::English ? EnglishStrings() : SpanishStrings();
    // lower_bound returns the first entry whose id is not less than the key. The comparator takes
    // the entry first and the key second, the order in which lower_bound passes them. Looking up
    // 512 (ExitConfirm) steps over 510 and lands on 512. Looking up 511, which has no name, lands
    // on 512 as well, hence the test below. Binary search gives the right answer only because the
    // table is sorted, which the static_assert guarantees for kTable.
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const StringEntry& e, StrId key) { return e.id < key; });
    // A lookup can miss in two ways. A number above the last id (say 1024, past
    // PrecisionRateName's 1023) leaves the iterator at end(). A number in a gap (511) stops on the
    // next larger id. Either case gives nullptr, which Str turns into an empty text. The end()
    // test must come first, because it->id cannot be read at end().
    if (it == table.end() || it->id != id)
        return nullptr;
    // The text is a string literal with static storage, so callers may keep the pointer as long as
    // they like and must not free or change it. Several texts contain % conversions, not only
    // those named with Format (ClockRunning takes %2d, %02d, %s and %d), so a caller must know
    // which arguments each text expects before handing it to a formatter.
    return it->text;
}

const char16_t* LoadString(StrId id) {
    return LoadString(id, CurrentLanguage());
}

} // namespace vornak
