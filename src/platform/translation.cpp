#include "translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vornak {

namespace {

// Qt 6 moved the file dialog's type names ("Folder", ...) to a context that
// Debian's qtbase_es does not have yet, so the Tipo column of the file
// dialogs said "Folder" among Spanish texts. These few are supplied here;
// everything else falls through to qtbase_es.
class FileTypeNames : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        struct Name {
            const char* english;
            const char* spanish;
        };
        static constexpr Name kNames[] = {{"Folder", "Carpeta"},
                                          {"Drive", "Unidad"},
                                          {"Shortcut", "Acceso directo"}};
        for (const Name& name : kNames)
            if (qstrcmp(sourceText, name.english) == 0)
                return QString::fromUtf8(name.spanish);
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
    QApplication::installTranslator(new FileTypeNames(&app));
    return QApplication::installTranslator(translator);
}

} // namespace vornak
