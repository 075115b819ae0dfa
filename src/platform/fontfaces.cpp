/*
 * Maps the face names that templates and plots use to installed families, and registers the same
 * mapping once per process with QFont's substitution table. FontForFace lists the installed family
 * first and the named face second, so a system that has the real face can still use it.
 */
#include "platform/fontfaces.h"

#include <QStringList>

namespace vornak {

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kShellDlg = QStringLiteral("Ms Shell Dlg");
const QString kLiberationSans = QStringLiteral("Liberation Sans");
const QString kDejaVuSans = QStringLiteral("DejaVu Sans");
} // namespace

QString InstalledFontFamily(QStringView face) {
    if (face.compare(kArial, Qt::CaseInsensitive) == 0) {
        return kLiberationSans;
    }
    // Both spellings of the shell dialog face map to DejaVu Sans, matched without regard to case.
    if (face.compare(kShellDlg, Qt::CaseInsensitive) == 0 ||
        face.compare(QStringLiteral("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0) {
        return kDejaVuSans;
    }
    return face.toString();
}

QFont FontForFace(QStringView face) {
    InstallFontSubstitutions();
    QFont font;
    const QString installed = InstalledFontFamily(face);
    if (installed == face) {
        font.setFamilies(QStringList{installed});
    } else {
        font.setFamilies(QStringList{installed, face.toString()});
    }
    return font;
}

void InstallFontSubstitutions() {
    static const bool installed = [] {
        QFont::insertSubstitution(kArial, kLiberationSans);
        QFont::insertSubstitution(kShellDlg, kDejaVuSans);
        QFont::insertSubstitution(QStringLiteral("MS Shell Dlg 2"), kDejaVuSans);
        return true;
    }();
    (void)installed;
}

} // namespace vornak
