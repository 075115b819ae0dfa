// The help file is copied at start-up into a directory that only this user
// can write, so that nobody else can swap the pages the viewer shows.
#pragma once

#include <QString>

namespace vornak {

// $XDG_RUNTIME_DIR when it is a real directory of this user with mode 0700,
// otherwise "vornak-<uid>" under the temporary directory, created with mode
// 0700 or, when it already exists, accepted only if it is a real directory
// (not a link) of this user with mode 0700. Empty when neither will do.
QString PrivateHelpDir();

// Copies source into dir under fileName through a temporary file that is
// renamed over the destination, so a link planted at the destination is
// replaced, never followed. Returns the copy's path, or empty on any failure
// (nothing is left behind then).
QString CopyFileIntoPrivateDir(const QString& source, const QString& dir, const QString& fileName);

} // namespace vornak
