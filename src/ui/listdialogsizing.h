// The list dialogs (the selection dialogs, ResLis, AnList, PrecRes) open at
// their template's size, which shows eight lines; a student with thousands
// of assays may make them bigger. The list grows with the dialog, the labels
// above it widen with it (a centred title stays centred), and what stands
// below it (the count, the buttons) keeps its distance from the bottom edge
// and from the middle; the filter boxes beside it stay where they are. The
// size the student leaves a dialog at is what it opens at next time, for
// the rest of the session (nothing is kept between runs).
#pragma once

class QWidget;

namespace vornak {

class TemplateDialog;

// Call once the dialog's controls stand where its template puts them; list
// is the control that grows.
void MakeListDialogResizable(TemplateDialog& dialog, QWidget& list);

// Forgets the remembered sizes, as a new session would.
void ForgetListDialogSizes();

} // namespace vornak
