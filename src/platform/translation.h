#pragma once

class QApplication;

namespace vornak {

// Installs Qt's own Spanish translation (qtbase_es) so the standard buttons
// and dialogs read Sí, No, Aceptar, Cancelar. Returns false when the
// translation file is not installed; the program then runs with Qt's
// English texts.
bool InstallSpanishTranslation(QApplication& app);

} // namespace vornak
