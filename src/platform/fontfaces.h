// The faces the templates and the plots name ("Arial", "Ms Shell Dlg") served
// by fonts that Debian installs: Liberation Sans has Arial's metrics, and
// DejaVu Sans is what fontconfig itself picks for "Ms Shell Dlg".
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

namespace vornak {

// The installed family for a face name; unknown faces are returned as given.
QString InstalledFontFamily(QStringView face);

// A QFont of that face with the installed family first and the face itself as
// a fallback, so it also works where the named face is the real one.
QFont FontForFace(QStringView face);

// Registers the substitutions with QFont once; harmless to call again.
void InstallFontSubstitutions();

} // namespace vornak
