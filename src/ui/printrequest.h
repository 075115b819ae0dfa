// What an Imprimir button asks for: the kind of pages and what they are
// drawn from. A dialog is given the print function by whoever opens it and
// hands it exactly the laboratory and result it shows.
#pragma once

#include <functional>

class QWidget;

namespace vornak {

struct LabState;
struct KineticResult;

enum class PrintKind { KineticPlot, Experiments, Analyses, PhProfile };

struct PrintSource {
    const LabState* state = nullptr;
    const KineticResult* kinetic = nullptr; // the result KinRes shows
};

// owner: the dialog whose button was pressed; it is disabled while the job
// runs. An empty function leaves the buttons doing nothing.
using PrintFunction =
    std::function<void(QWidget* owner, PrintKind kind, const PrintSource& source)>;

} // namespace vornak
