#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "resources/stringtable.h"

namespace vornak {

std::u16string ClipboardText(const LabState& state) {
    std::u16string text = kClipboardHeader;
    for (const ExperimentRecord& r : state.experiments) {
        text += FormatText(u"%d\t%g\t%.3f\t%g\t%g", {r.number, double(r.volume), double(r.pH),
                                                     double(r.substrate), double(r.inhibitor)});
        if (r.velocity > 0)
            text += FormatText(u"\t%.4f\r\n", {double(r.velocity)});
        else
            text += FormatText(u"\t%d\r\n", {-1});
    }
    return text;
}

void CopyResultsToClipboard(QWidget* /*owner*/, Laboratory& lab) {
    // Qt copies the text into the clipboard's own storage, so there is no
    // separate allocation that could fail here.
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(ClipboardText(lab.state)));
    Message done;
    done.text = Str(StrId::CopiedToClipboard);
    done.caption = Str(StrId::ProgramName);
    done.owner = Owner::MainWindow;
    lab.ui.showMessage(done);
}

} // namespace vornak
