#include "translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vornak {

bool InstallSpanishTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace vornak
