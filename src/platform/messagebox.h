#pragma once

#include <QWidget>

#include "lab/labui.h"

namespace vornak {

// A modal message box with the given text, caption, buttons (Sí/No,
// Aceptar/Cancelar through Qt's Spanish translation), icon and default.
MsgAnswer ShowMessageBox(QWidget* owner, const Message& message);

// For tests: when set, every message box is handed to this function
// instead of being shown, and its answer is returned.
using MessageBoxHook = MsgAnswer (*)(QWidget* owner, const Message& message);
void SetMessageBoxHook(MessageBoxHook hook);

} // namespace vornak
