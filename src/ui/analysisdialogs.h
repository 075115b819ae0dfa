// Selection and result dialogs of the analyses and the result lists.
#pragma once

#include "ui/printrequest.h"

class QWidget;

namespace vornak {

struct LabState;
struct KineticResult;

// KinSel, PHPSel, PrecSel: true on Aceptar; selection 1/0 in every record
// (all 0 after Cancelar) and count = records marked 1.
bool RunKinSelDialog(QWidget* owner, LabState& state, int& count);
bool RunPhpSelDialog(QWidget* owner, LabState& state, int& count);
bool RunPrecSelDialog(QWidget* owner, LabState& state, int& count);

// The dialogs with Imprimir hand what they show to print.
void RunKinResDialog(QWidget* owner, const LabState& state, const KineticResult& result,
                     const PrintFunction& print);
void RunKinExamDialog(QWidget* owner, const LabState& state, const KineticResult& result);
void RunPhpResDialog(QWidget* owner, const LabState& state, const PrintFunction& print);
// PrecRes lists the assays of state that PrecSel marked.
void RunPrecResDialog(QWidget* owner, const LabState& state, double mean, double sd, int count);

void RunResultListDialog(QWidget* owner, const LabState& state,
                         const PrintFunction& print); // ResLis
void RunAnalysisListDialog(QWidget* owner, const LabState& state,
                           const PrintFunction& print); // AnList

} // namespace vornak
