// Pictures of windows for a person to look at. Tests that draw a window
// save it only when VORNAK_SCREENSHOT_DIR names a folder; otherwise nothing
// is grabbed or written.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace vornak::test {

inline QString PictureFolder() {
    return qEnvironmentVariable("VORNAK_SCREENSHOT_DIR");
}

// Saves `picture` as NAME.png in the picture folder, if one is named.
inline void SavePicture(const QPixmap& picture, const QString& name) {
    const QString dir = PictureFolder();
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The widget as the screen shows it, at its device pixels.
inline void SavePicture(QWidget& widget, const QString& name) {
    if (!PictureFolder().isEmpty())
        SavePicture(widget.grab(), name);
}

} // namespace vornak::test
