// Qt's own dialogs in Spanish: the texts the program's file dialogs show
// that Debian's qtbase_es leaves in English.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "platform/translation.h"

namespace vornak {
namespace {

TEST(SpanishTranslation, FileDialogTypeNames) {
    ASSERT_TRUE(InstallSpanishTranslation(*qobject_cast<QApplication*>(qApp)));
    const QAbstractFileIconProvider provider;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(provider.type(QFileInfo(dir.path())), QStringLiteral("Carpeta"));
    EXPECT_EQ(provider.type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Unidad"));
    // Texts of other contexts still come from qtbase_es.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

// The print dialog of "Configurar impresora" and its Propiedades dialog:
// every text Qt 6.4 asks for there that qtbase_es lacks, by the context and
// source text Qt uses (found by logging the dialogs' lookups), and one that
// qtbase_es has, to show those still come from it.
TEST(SpanishTranslation, PrintDialogTexts) {
    ASSERT_TRUE(InstallSpanishTranslation(*qobject_cast<QApplication*>(qApp)));
    struct Case {
        const char* context;
        const char* english;
        const char* spanish;
    };
    const Case cases[] = {
        {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
        {"QPrintSettingsOutput", "Off", "Desactivada"},
        {"QPrintSettingsOutput", "Long side binding", "Encuadernado por el lado largo"},
        {"QPrintSettingsOutput", "Short side binding", "Encuadernado por el lado corto"},
        {"QPrintSettingsOutput", "Pages", "Páginas"},
        {"QPrintPropertiesWidget", "Advanced", "Avanzado"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "Hay opciones en conflicto. Corrígelas, por favor."},
        {"QPrintDialog", "Invalid Pages Definition", "Páginas no válidas"},
        {"QPrintPropertiesDialog", "Advanced Option Conflicts",
         "Conflicto en las opciones avanzadas"},
        // From qtbase_es itself.
        {"QPrintSettingsOutput", "Print all", "Imprimir todo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english), QString::fromUtf8(c.spanish));
    }
    // The same words in another context are not ours to change.
    EXPECT_EQ(QCoreApplication::translate("NoSuchContext", "Off"), QStringLiteral("Off"));
}

} // namespace
} // namespace vornak
