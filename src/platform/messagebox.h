#pragma once

#include <QWidget>
#include <functional>

#include "lab/labui.h"

namespace vornak {

// A modal message box with the given text, caption, buttons (Sí/No,
// Aceptar/Cancelar through Qt's Spanish translation), icon and default.
MsgAnswer ShowMessageBox(QWidget* owner, const Message& message);

// Tests and benchmarks: for the life of this object every message box is
// handed to `answer` instead of being shown, and its answer is returned;
// the stand-in that was there before comes back when it goes, so a test
// that fails half-way cannot leave its stand-in to the tests after it.
// Process-wide rather than passed in: boxes are raised from deep in the
// laboratory's flows (through the shell's LabUi), from the conclusions
// dialog and from every print problem, and a box-shower threaded through
// all of those would serve the tests alone.
class ScopedMessageBoxAnswer {
  public:
    using Answer = std::function<MsgAnswer(QWidget* owner, const Message& message)>;
    explicit ScopedMessageBoxAnswer(Answer answer);
    ~ScopedMessageBoxAnswer();
    ScopedMessageBoxAnswer(const ScopedMessageBoxAnswer&) = delete;
    ScopedMessageBoxAnswer& operator=(const ScopedMessageBoxAnswer&) = delete;

  private:
    Answer previous_;
};

} // namespace vornak
