#include "platform/translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vornak {

namespace {

// Texts of Qt's own dialogs that Debian's qtbase_es (Qt 6.4) leaves in
// English, by translation context and source text exactly as Qt 6.4 asks
// for them: the file dialog's type names, which Qt 6 moved to a context of
// their own, and the parts of the print dialog ("Configurar impresora") and
// its Propiedades dialog that Qt 6 added or reworded. Everything else falls
// through to qtbase_es.
struct MissingText {
    const char* context;
    const char* english;
    const char* spanish;
};

constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    {"QPrintSettingsOutput", "Pages", "Páginas"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
     "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indica páginas o intervalos separados por comas. Un intervalo son dos números unidos "
     "por un guion. Por ejemplo, 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
    {"QPrintSettingsOutput", "Off", "Desactivada"},
    {"QPrintSettingsOutput", "Long side binding", "Encuadernado por el lado largo"},
    {"QPrintSettingsOutput", "Short side binding", "Encuadernado por el lado corto"},
    {"QPrintDialog", "Invalid Pages Definition", "Páginas no válidas"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
     "to define ranges and make sure ranges do not intersect with each other.",
     "«%1» no está bien escrito. Separa las páginas y los intervalos con «,», indica los "
     "intervalos con «-» y comprueba que no se solapen."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Conflicto en la impresión a doble cara"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Hay opciones de impresión a doble cara en conflicto. ¿Quieres corregirlas?"},
    {"QPrintPropertiesWidget", "Advanced", "Avanzado"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Hay opciones en conflicto. Corrígelas, por favor."},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Conflicto en la configuración de página"},
    {"QPrintPropertiesDialog",
     "There are conflicts in page setup options. Do you want to fix them?",
     "Hay opciones de la configuración de página en conflicto. ¿Quieres corregirlas?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Conflicto en las opciones avanzadas"},
    {"QPrintPropertiesDialog",
     "There are conflicts in some advanced options. Do you want to fix them?",
     "Hay opciones avanzadas en conflicto. ¿Quieres corregirlas?"},
};

class MissingSpanishTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        for (const MissingText& text : kMissingTexts)
            if (qstrcmp(context, text.context) == 0 && qstrcmp(sourceText, text.english) == 0)
                return QString::fromUtf8(text.spanish);
        return {};
    }
};

} // namespace

bool InstallSpanishTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Only beside qtbase_es: alone they would mix into English dialogs.
    QApplication::installTranslator(new MissingSpanishTexts(&app));
    return QApplication::installTranslator(translator);
}

} // namespace vornak
