// Selection and result dialogs of the analyses, the result lists, the
// clipboard copy and the file dialogs.
#pragma once

#include <functional>

class QString;
class QWidget;

namespace vornak {

struct LabState;
struct KineticResult;
struct Laboratory;

// KinSel, PHPSel, PrecSel: true on Aceptar; selection 1/0 in every record
// (all 0 after Cancelar) and count = records marked 1.
bool RunKinSelDialog(QWidget* owner, LabState& state, int& count);
bool RunPhpSelDialog(QWidget* owner, LabState& state, int& count);
bool RunPrecSelDialog(QWidget* owner, LabState& state, int& count);

void RunKinResDialog(QWidget* owner, const LabState& state, const KineticResult& result);
void RunKinExamDialog(QWidget* owner, const LabState& state, const KineticResult& result);
void RunPhpResDialog(QWidget* owner, const LabState& state);
// PrecRes lists the assays of state that PrecSel marked.
void RunPrecResDialog(QWidget* owner, const LabState& state, double mean, double sd, int count);

void RunResultListDialog(QWidget* owner, const LabState& state);   // ResLis
void RunAnalysisListDialog(QWidget* owner, const LabState& state); // AnList
void CopyResultsToClipboard(QWidget* owner, Laboratory& lab);

void PromptAndSave(QWidget* owner, Laboratory& lab);
void PromptAndLoad(QWidget* owner, Laboratory& lab);
// Loads the file named on the command line (a file manager opening a .vrk)
// as Cargar would: remembered for the next save, the same messages. True
// when it loaded.
bool LoadNamedFile(Laboratory& lab, const QString& path);

// The "Imprimir" buttons call this with the dialog and the print kind
// (0 kinetic plot, 1 assays, 2 analyses, 3 pH profile). The shell
// installs the print job here; until then the buttons do nothing.
using PrintHandler = std::function<void(QWidget* owner, int kind)>;
void SetPrintHandler(PrintHandler handler);
void RequestPrint(QWidget* owner, int kind);

} // namespace vornak
