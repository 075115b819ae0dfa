// Qt's own dialogs in Spanish: the texts the program's file dialogs show
// that Debian's qtbase_es leaves in English.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "translation.h"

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

} // namespace
} // namespace vornak
