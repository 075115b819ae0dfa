// vornak-tool report FILE... -o PAGE.html: the class on one printable page.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command.h"
#include "desk/gradebook.h"
#include "desk/marking.h"
#include "htmlout.h"
#include "jsonout.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "labfiles.h"
#include "pagewords.h"
#include "reportconclusions.h"
#include "resultfile.h"
#include "svgplot.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

// Printed by the tool's help for this command. The options it lists are the ones runReport parses.
constexpr const char* kHelp =
    "usage: vornak-tool report FILE... [--key CLAVE.csv] [--force] -o PAGE.html\n"
    "\n"
    "Writes one self-contained, printable HTML page, in Spanish or in English (see\n"
    "--lang in vornak-tool --help), about the saved laboratories FILE...: first a\n"
    "summary table with one row per file (reference, assays, days, enzyme used,\n"
    "analyses, how many Km and Vmax lie inside the\n"
    "student's 95 % limits), then a section per file with the hidden enzyme's true\n"
    "behaviour, the work done and, for every kinetic analysis, a plot of its assays\n"
    "(V0 against S at its pH, inhibitor and volume) with the student's fitted curve\n"
    "and the true curve, above the analysis's row of figures, and the student's\n"
    "written conclusions beside the truths and verdicts of vornak-tool mark (the\n"
    "class view counts how many answered each question and how many got it\n"
    "right). The values are those of vornak-tool mark. The page holds its styles and plots inline "
    "(SVG), runs no\n"
    "script and fetches nothing. A file that cannot be read appears in the page with\n"
    "the program's message, and on standard error.\n"
    "\n"
    "Options:\n"
    "  --key CLAVE.csv  the class's key written by vornak-tool class: each file is\n"
    "                 shown under its student's roster name (matched as mark\n"
    "                 --gradebook matches: by the hidden enzyme's reference, then\n"
    "                 by name), with a warning where the two disagree, and the page\n"
    "                 lists the students who handed in nothing\n"
    "  -o PAGE.html   the page to write (required); an existing page is replaced\n"
    "                 only once the new one is complete, keeping its permissions;\n"
    "                 a link is followed to its target; a read-only page, a folder\n"
    "                 or anything but a regular file is refused\n"
    "  --force        write the page even over a Vornak laboratory (a name ending\n"
    "                 in .vrk, or a file that loads as one); without it such a file\n"
    "                 is refused, so that a student's work is never lost to a typo\n"
    "\n"
    "Example: vornak-tool report clase/*.vrk -o clase.html\n"
    "Exit status: 0; 1 when a file could not be read or the page could not be\n"
    "written; 2 for bad usage.\n";

// Inline so the page fetches nothing. The print rules shrink each analysis figure to 225 px so
// several sit side by side on A4, and they end the class view with a page break so each file's
// section starts after it.
constexpr const char* kStyle = R"(
body{font-family:"Liberation Sans",Arial,sans-serif;font-size:14px;color:#111;margin:24px}
h1{font-size:22px;margin:0 0 4px}
h2{font-size:17px;margin:0 0 8px;padding-bottom:3px;border-bottom:1px solid #999;overflow-wrap:anywhere}
table{border-collapse:collapse;margin:6px 0 12px}
th,td{border:1px solid #bbb;padding:3px 7px;text-align:right;white-space:nowrap}
th{background:#eee;font-weight:bold}
td.text,th.text{text-align:left}
td.error{text-align:left;white-space:pre-line;color:#a00}
p.error{white-space:pre-line;color:#a00}
tr.miss td.mark{color:#a00}
section{margin:28px 0 0}
.facts{display:flex;flex-wrap:wrap;gap:10px 36px}
.facts table{margin:0}
.facts th{text-align:left;font-weight:normal;background:#f4f4f4}
.analyses{display:flex;flex-wrap:wrap;gap:18px;margin-top:16px}
caption{text-align:left;font-weight:bold;padding-bottom:2px}
figure{margin:0;break-inside:avoid}
figure table{font-size:12px;margin-top:2px;width:440px}
figure th.text{background:#f4f4f4}
figcaption{font-weight:bold;margin-bottom:2px}
.yes{color:#070}
.no{color:#a00}
svg.plot{display:block;font-size:11px}
svg.plot .frame{fill:none;stroke:#333}
svg.plot .tick{stroke:#333}
svg.plot .fit{fill:none;stroke:#1f5fbf;stroke-width:2}
svg.plot .truth{fill:none;stroke:#c03020;stroke-width:2;stroke-dasharray:6 4}
svg.plot circle{fill:#111}
.conclusions{margin-top:12px}
.conclusions td.text{white-space:normal}
p.freetext{white-space:pre-wrap;max-width:60em;border-left:3px solid #ccc;padding-left:8px}
td.file{white-space:normal;overflow-wrap:anywhere;max-width:14em}
svg.classplot{display:block;font-size:11px;max-width:100%;height:auto}
svg.classplot .frame{fill:none;stroke:#333}
svg.classplot .tick{stroke:#333}
svg.classplot .truth{stroke:#111;stroke-dasharray:6 4}
svg.classplot .inside{stroke:#1f5fbf;fill:#1f5fbf;stroke-width:1.5}
svg.classplot .outside{stroke:#c03020;fill:#c03020;stroke-width:1.5}
svg.classplot path{fill:none}
figure.classview{margin:8px 0 16px}
@page{size:A4;margin:12mm}
@media print{body{margin:0;font-size:10px}a{color:inherit;text-decoration:none}
h2{break-after:avoid}section.classview{break-after:page}
.analyses{gap:6px}.analyses figure{width:225px}figcaption{font-size:8px}
svg.plot{width:225px;height:153px}figure table{width:225px;font-size:7.5px}
figure table{table-layout:fixed}figure table th,figure table td{padding:1px 2px;white-space:normal;overflow-wrap:anywhere}}
)";

// A path as bytes (a name from a Windows zip may be Latin-1), made valid
// UTF-8 for the page: bytes that are not become U+FFFD.
std::string Readable(const std::string& path) {
    // Every path shown on the page goes through this, including the file-name fallback in
    // whoseName. The result is still HTML-escaped by each caller.
    return ToUtf8(FromUtf8(path));
}

// The page's words. Spanish is the page as it has always been written;
// "{}" marks a piece put in (see pagewords.h).
// clang-format off
constexpr BilingualText kCompetitive     = {u"competitiva (actúa sobre Km)", u"competitive (acts on Km)"};
// Each text pairs the Spanish and the English wording. Words picks the one for the current
// language.
constexpr BilingualText kNonCompetitive  = {u"no competitiva (actúa sobre Vmax)", u"noncompetitive (acts on Vmax)"};
constexpr BilingualText kMixed           = {u"mixta (actúa sobre Km y Vmax)", u"mixed (acts on Km and Vmax)"};
constexpr BilingualText kUnknown         = {u"desconocida", u"unknown"};
constexpr BilingualText kSameAtEveryPH   = {u"igual a todo pH", u"the same at every pH"};
constexpr BilingualText kOptimumAt       = {u"óptimo a pH {}", u"optimum at pH {}"};
constexpr BilingualText kRisesToPlateau  = {u"sube hasta una meseta al aumentar el pH (mitad de la meseta a pH {})",
                                            u"rises to a plateau as the pH increases (half the plateau at pH {})"};
constexpr BilingualText kFallsFromPlateau = {u"meseta a pH bajo, baja al aumentar el pH (mitad de la meseta a pH {})",
                                             u"plateau at low pH, falls as the pH increases (half the plateau at pH {})"};
constexpr BilingualText kActsOnVmax      = {u"actúa sobre Vmax", u"acts on Vmax"};
constexpr BilingualText kActsOnKm        = {u"actúa sobre Km", u"acts on Km"};
// These two carry their own markup, so the text Words returns goes into a cell unescaped.
constexpr BilingualText kYes             = {u"<span class=\"yes\">sí</span>", u"<span class=\"yes\">yes</span>"};
constexpr BilingualText kNo              = {u"<span class=\"no\">no</span>", u"<span class=\"no\">no</span>"};
// The list put in here is built from names already escaped one by one.
constexpr BilingualText kNothingHandedIn = {u"<p class=\"error\">No han entregado nada: {}.</p>\n",
                                            u"<p class=\"error\">Handed in nothing: {}.</p>\n"};
constexpr BilingualText kSummaryHead     = {
    u"<table class=\"summary\"><thead><tr><th>#</th><th class=\"text\">Archivo</th>"
    u"<th class=\"text\">Referencia</th><th>Ensayos</th><th>Días</th>"
    u"<th>Enzima usada (µL)</th><th>Análisis</th><th>Km dentro de límites</th>"
    u"<th>Vmax dentro de límites</th></tr></thead><tbody>\n",
    u"<table class=\"summary\"><thead><tr><th>#</th><th class=\"text\">File</th>"
    u"<th class=\"text\">Reference</th><th>Assays</th><th>Days</th>"
    u"<th>Enzyme used (µL)</th><th>Analyses</th><th>Km within limits</th>"
    u"<th>Vmax within limits</th></tr></thead><tbody>\n"};
// In the summary this reads, for example, "2 of 3": Km inside the limits out of all analyses, or
// Vmax inside out of those marked.
constexpr BilingualText kPartOf          = {u"{} de {}", u"{} of {}"};
// The singular and plural forms differ in Spanish only. appendSummary picks one by whether more
// than one analysis is unmarked.
constexpr BilingualText kOneNotMarked    = {u" ({} no marcada)", u" ({} not marked)"};
constexpr BilingualText kSomeNotMarked   = {u" ({} no marcadas)", u" ({} not marked)"};
constexpr BilingualText kHiddenEnzyme    = {u"<div class=\"facts\"><table><caption>La enzima oculta</caption>",
                                            u"<div class=\"facts\"><table><caption>The hidden enzyme</caption>"};
constexpr BilingualText kEnzyme          = {u"Enzima", u"Enzyme"};
constexpr BilingualText kBareKm          = {u"Km sin inhibidor ni efecto del pH", u"Km without inhibitor or effect of pH"};
constexpr BilingualText kAzide           = {u"Inhibición por azida", u"Inhibition by azide"};
constexpr BilingualText kVmaxAgainstPH   = {u"Vmax según el pH", u"Vmax against pH"};
constexpr BilingualText kOptimumPH       = {u"pH óptimo de Vmax/Km", u"Optimum pH of Vmax/Km"};
constexpr BilingualText kPKa1            = {u"pKa1 (grupo ácido)", u"pKa1 (acidic group)"};
constexpr BilingualText kPKa2            = {u"pKa2 (grupo básico)", u"pKa2 (basic group)"};
constexpr BilingualText kTheWork         = {u"</table><table><caption>El trabajo</caption>",
                                            u"</table><table><caption>The work</caption>"};
constexpr BilingualText kDays            = {u"Días", u"Days"};
constexpr BilingualText kAssays          = {u"Ensayos", u"Assays"};
constexpr BilingualText kFailedAssays    = {u"Ensayos sin velocidad (V₀ ≤ 0)", u"Assays without a rate (V₀ ≤ 0)"};
constexpr BilingualText kEnzymeUsed      = {u"Enzima usada", u"Enzyme used"};
constexpr BilingualText kKineticDone     = {u"Análisis cinéticos", u"Kinetic analyses"};
constexpr BilingualText kPHProfiles      = {u"Perfiles de pH", u"pH profiles"};
constexpr BilingualText kPrecisionDone   = {u"Análisis de precisión", u"Precision analyses"};
// The five pieces are the number, the pH, the inhibitor, the volume part (empty, or ", V µL") and
// the points. The text is escaped where it is written.
constexpr BilingualText kAnalysisCaption = {u"Análisis {}: pH {}, inhibidor {} mM{}; {} puntos",
                                            u"Analysis {}: pH {}, inhibitor {} mM{}; {} points"};
constexpr BilingualText kOtherVolumes    = {u"volúmenes distintos", u"different volumes"};
constexpr BilingualText kNoSeries        = {u"sin ensayos a este pH e inhibidor", u"no assays at this pH and inhibitor"};
constexpr BilingualText kNotMarkedFor    = {u"no marcada ({})", u"not marked ({})"};
constexpr BilingualText kNoTrueCurve     = {u"sin curva verdadera ({})", u"no true curve ({})"};
constexpr BilingualText kConstantsHead   = {
    u"<table><thead><tr><th></th><th>Alumno (± 95 %)</th><th>Verdadera</th>"
    u"<th>¿Dentro?</th><th>Error</th></tr></thead><tbody>",
    u"<table><thead><tr><th></th><th>Student (± 95 %)</th><th>True</th>"
    u"<th>Within?</th><th>Error</th></tr></thead><tbody>"};
constexpr BilingualText kNoKinetic       = {u"<p>Ningún análisis cinético.</p>", u"<p>No kinetic analysis.</p>"};
constexpr BilingualText kIntervalsHold   = {u"{}: {} de {} intervalos del 95 % contienen el valor verdadero",
                                            u"{}: {} of {} 95 % intervals contain the true value"};
constexpr BilingualText kClassCaption    = {u"{} de cada análisis de la clase sobre el valor verdadero",
                                            u"{} of each analysis of the class over the true value"};
constexpr BilingualText kTheClass        = {u"<section class=\"classview\"><h2>La clase</h2>",
                                            u"<section class=\"classview\"><h2>The class</h2>"};
constexpr BilingualText kUnmarkedVmax    = {u"; {} sin marcar (volumen desconocido)", u"; {} not marked (volume unknown)"};
constexpr BilingualText kTitle           = {u"Vornak: informe de la clase", u"Vornak: class report"};
constexpr BilingualText kOneLaboratory   = {u"1 laboratorio", u"1 laboratory"};
constexpr BilingualText kLaboratories    = {u"{} laboratorios", u"{} laboratories"};
// This text starts with ". " and closes the paragraph that page() opens before the laboratory
// count.
constexpr BilingualText kTrueValues      = {
    u". Valores verdaderos: la Km y la Vmax aparentes de la enzima oculta al pH, la "
    u"concentración de inhibidor y el volumen de cada análisis; «dentro» quiere decir "
    u"dentro de los límites del 95 % del alumno.</p>\n",
    u". True values: the apparent Km and Vmax of the hidden enzyme at the pH, the "
    u"inhibitor concentration and the volume of each analysis; “within” means "
    u"within the student's 95 % limits.</p>\n"};
// clang-format on

// The hidden enzyme's inhibitor type.
std::string inhibitionText(int16_t type) {
    // The values 0, 1 and 2 follow the help's inhibition digit: Km, Vmax, both. Any other value
    // reads as unknown.
    switch (type) {
    case 0:
        return Words(kCompetitive);
    case 1:
        return Words(kNonCompetitive);
    case 2:
        return Words(kMixed);
    default:
        return Words(kUnknown);
    }
}

// A missing pH means the quantity has no optimum, so it is shown as the same at every pH.
std::string pHText(const std::optional<double>& pH) {
    return pH ? ShortNumber(*pH, 3) : Words(kSameAtEveryPH);
}

// How Vmax depends on pH, as the student is asked to describe it.
std::string vmaxPHText(const LabMark& m) {
    // For the plateau shapes the half-plateau pH is printed. An absent value would print as 0.
    switch (m.vmaxShape) {
    case VmaxPHShape::Optimum:
        return Words(kOptimumAt, {pHText(m.pHOptimumVmax)});
    case VmaxPHShape::PlateauAbove:
        return Words(kRisesToPlateau, {ShortNumber(m.vmaxHalfPlateauPH.value_or(0), 3)});
    case VmaxPHShape::PlateauBelow:
        return Words(kFallsFromPlateau, {ShortNumber(m.vmaxHalfPlateauPH.value_or(0), 3)});
    // Flat leaves the switch and is shown as the same at every pH, as is any value outside the
    // four listed.
    case VmaxPHShape::Flat:
        break;
    }
    return Words(kSameAtEveryPH);
}

// A nonzero flag means that ionisation acts on Vmax, and zero means it acts on Km.
std::string actsOn(int16_t onVmax) {
    return Words(onVmax ? kActsOnVmax : kActsOnKm);
}

std::string yesNo(bool yes) {
    return Words(yes ? kYes : kNo);
}

// The error is a fraction, printed times 100 with a plus sign only when positive. For example,
// 0.05 gives "+" followed by 5 and " %", and 0 gets no sign.
std::string percent(double error) {
    const std::string text = ShortNumber(100 * error, 3);
    return (error > 0 ? "+" : "") + text + " %";
}

// The content is not escaped here. Each caller passes HTML that is already escaped or built from
// fixed markup.
std::string cell(const std::string& html, const char* cls = nullptr) {
    return cls ? "<td class=\"" + std::string(cls) + "\">" + html + "</td>"
               : "<td>" + html + "</td>";
}

// The 0-based index gives "f1", "f2", and so on. The summary's links and each file's section id
// are built here, so they always match.
std::string anchor(std::size_t index) {
    return "f" + std::to_string(index + 1);
}

// A row of the facts: its heading and its cell.
std::string fact(const BilingualText& heading, const std::string& cellHtml) {
    return "<tr><th>" + Words(heading) + "</th>" + cellHtml + "</tr>";
}

// The class's roll by its key (none without one), for the files as read.
ClassRoll classRoll(const std::vector<LabFile>& files, const std::vector<KeyEntry>* key) {
    // appendSummary and appendFile index roll.of by file position, so this relies on one
    // attribution per file, in order, even without a key.
    return CallTheRoll(HandedInFiles(files), key);
}

// The roster name when the key gives one, else the file's own name; the
// attribution's warning after it.
std::string whoseName(const LabFile& f, const Attribution& a) {
    // Both the roster name and the file's base name are escaped. A warning is shown only when the
    // attribution carries one.
    std::string html = HtmlEscape(a.entry ? a.entry->student.name : Readable(FileBaseName(f.path)));
    if (!a.warning.empty()) {
        html += " <span class=\"error\">(" + HtmlEscape(a.warning) + ")</span>";
    }
    return html;
}

void appendSummary(std::string& out, const std::vector<LabFile>& files,
                   const std::vector<LabMark>& marks, const ClassRoll& roll) {
    out += Words(kSummaryHead);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const LabFile& f = files[i];
        // The file's own name, which wraps, so that a long path never pushes
        // the verdicts off the paper; the whole path is its tooltip.
        out += "<tr>" + cell(std::to_string(i + 1)) + "<td class=\"text file\" title=\"" +
               HtmlEscape(Readable(f.path)) + "\"><a href=\"#" + anchor(i) + "\">" +
               whoseName(f, roll.of[i]) + "</a></td>";
        // The error cell spans seven columns: all columns after the number and the name, so the
        // row stays aligned.
        if (!f.error.empty()) {
            out += "<td class=\"error\" colspan=\"7\">" + HtmlEscape(f.error) + "</td></tr>\n";
            continue;
        }
        const LabMark& m = marks[i];
        const std::string n = std::to_string(m.analyses.size());
        // Only the analyses whose Vmax could be marked count: one left
        // unmarked is no miss.
        const std::size_t unmarked = m.analyses.size() - m.vmaxMarked;
        out += cell(HtmlEscape(FieldUtf8(f.state.enzyme.referenceNo)), "text") +
               cell(std::to_string(m.assays)) + cell(std::to_string(m.days)) +
               cell(ShortNumber(m.enzymeUsed, 6)) + cell(n) +
               cell(Words(kPartOf, {std::to_string(m.kmWithin), n})) +
               cell(Words(kPartOf, {std::to_string(m.vmaxWithin), std::to_string(m.vmaxMarked)}) +
                    (unmarked ? Words(unmarked > 1 ? kSomeNotMarked : kOneNotMarked,
                                      {std::to_string(unmarked)})
                              : "")) +
               "</tr>\n";
    }
    out += "</tbody></table>\n";
    // roll.missing lists students in the key with no file, so without a key this paragraph never
    // appears.
    if (!roll.missing.empty()) {
        std::string names;
        for (const KeyEntry* k : roll.missing) {
            names += (names.empty() ? "" : "; ") + HtmlEscape(k->student.name);
        }
        out += Words(kNothingHandedIn, {names});
    }
}

// The constants come from the profile itself. The pH shapes and the work counts come from the
// mark.
void appendFacts(std::string& out, const LabFile& f, const LabMark& m) {
    const EnzymeProfile& e = f.state.enzyme;
    out += Words(kHiddenEnzyme);
    out += fact(kEnzyme, cell(HtmlEscape(ToUtf8(EnzymeTypeName(e))), "text"));
    out += fact(kBareKm, cell(ShortNumber(e.km) + " mM"));
    out += fact(kAzide, cell(inhibitionText(e.inhibitionType), "text"));
    out += fact(kVmaxAgainstPH, cell(vmaxPHText(m), "text"));
    out += fact(kOptimumPH, cell(pHText(m.pHOptimumVmaxOverKm)));
    out += fact(kPKa1, cell(ShortNumber(e.pKa1, 3) + ", " + actsOn(e.pKa1OnVmax), "text"));
    out += fact(kPKa2, cell(ShortNumber(e.pKa2, 3) + ", " + actsOn(e.pKa2OnVmax), "text"));
    out += Words(kTheWork);
    out += fact(kDays, cell(std::to_string(m.days)));
    out += fact(kAssays, cell(std::to_string(m.assays)));
    out += fact(kFailedAssays, cell(std::to_string(m.failedAssays)));
    out += fact(kEnzymeUsed, cell(ShortNumber(m.enzymeUsed, 6) + " µL"));
    out += fact(kKineticDone, cell(std::to_string(m.kineticDone)));
    out += fact(kPHProfiles, cell(std::to_string(m.phProfileDone)));
    out += fact(kPrecisionDone, cell(std::to_string(m.precisionDone)));
    out += "</table></div>\n";
}

// When the series volume is unknown, the volume part is left empty rather than shown as missing.
std::string analysisCaption(const AnalysisMark& a) {
    return Words(kAnalysisCaption, {std::to_string(a.record.number), ShortNumber(a.record.pH),
                                    ShortNumber(a.record.inhibitor),
                                    a.volume ? ", " + ShortNumber(*a.volume) + " µL" : "",
                                    std::to_string(a.record.points)});
}

// Why an analysis has no true Vmax: its series' volume is unknown.
std::string noTruthReason(const LabState& s, const AnalysisRecord& r) {
    // Measured assays are sought at exactly this pH and inhibitor: a positive rate, or one marked
    // not available. If any exist, the volume could not be chosen among them. If none exist, there
    // is no series at all.
    for (const ExperimentRecord& e : s.experiments) {
        if (e.pH == r.pH && e.inhibitor == r.inhibitor &&
            (e.velocity > 0 || e.velocity == OutcomeCode::NotAvailable)) {
            return Words(kOtherVolumes);
        }
    }
    return Words(kNoSeries);
}

// The student's value with its 95 % half-width, the true value, and the
// verdict; a value that cannot be marked says why, and is no miss.
std::string constantRow(const char* name, float value, float halfWidth,
                        const std::optional<float>& truth, const std::optional<bool>& within,
                        const std::optional<double>& error, const std::string& unmarked) {
    // The student's value and half-width are shown even when the truth is unknown, since they come
    // from the analysis itself.
    std::string row = "<tr><th class=\"text\">" + std::string(name) + "</th>" +
                      cell(ShortNumber(value) + " ± " + ShortNumber(halfWidth, 2));
    // When a truth is present, the verdict and error are read as present too. The Km row always
    // passes a truth, so only the Vmax row can show the unmarked reason.
    if (truth) {
        row += cell(ShortNumber(*truth)) + cell(yesNo(*within)) + cell(percent(*error));
    } else {
        row += "<td class=\"text\" colspan=\"3\">" + Words(kNotMarkedFor, {unmarked}) + "</td>";
    }
    return row + "</tr>";
}

// The plot, and beneath it the analysis's figures: Km and Vmax as two lines of
// one small table, so that the figure is no wider than its plot and two or
// three sit side by side.
void appendAnalysis(std::string& out, const LabState& s, const AnalysisMark& a) {
    const AnalysisRecord& r = a.record;
    KineticSvgPlot plot;
    // Only the assays AssayBelongsTo matches to this analysis become plot points.
    for (const ExperimentRecord& e : s.experiments) {
        if (AssayBelongsTo(e, r)) {
            plot.points.push_back({e.substrate, e.velocity});
        }
    }
    plot.fitted = {r.km, r.vmax};
    // The reason is worked out once, only when Vmax is unmarked. It is used both for the plot's
    // note and for the Vmax row.
    const std::string unmarked = a.trueVmax ? std::string() : noTruthReason(s, r);
    if (a.trueVmax) {
        plot.truth = MichaelisMenten{a.trueKm, *a.trueVmax};
    } else {
        plot.noTruth = Words(kNoTrueCurve, {unmarked});
    }
    plot.caption = analysisCaption(a);

    // The caption is escaped, while the SVG is inserted as the plot builds it.
    out += "<figure><figcaption>" + HtmlEscape(plot.caption) + "</figcaption>" + plot.svg();
    out += Words(kConstantsHead);
    out += constantRow("Km (mM)", r.km, r.kmHalfWidth, a.trueKm, a.kmWithinLimits, a.kmError,
                       unmarked);
    out += constantRow("Vmax (µmol/min)", r.vmax, r.vmaxHalfWidth, a.trueVmax, a.vmaxWithinLimits,
                       a.vmaxError, unmarked);
    out += "</tbody></table></figure>\n";
}

void appendFile(std::string& out, std::size_t index, const LabFile& f, const LabMark& m,
                const Attribution& who) {
    // The roster name appears before the path only when the key matched this file. Without a key
    // the heading shows only the path.
    out += "<section id=\"" + anchor(index) + "\"><h2>" + std::to_string(index + 1) + ". " +
           (who.entry ? whoseName(f, who) + " — " : std::string()) + HtmlEscape(Readable(f.path));
    // An unreadable file closes its heading and shows only its message, so its link from the
    // summary still lands on a section.
    if (!f.error.empty()) {
        out += "</h2><p class=\"error\">" + HtmlEscape(f.error) + "</p></section>\n";
        return;
    }
    out += " — " + HtmlEscape(FieldUtf8(f.state.enzyme.referenceNo)) + "</h2>\n";
    appendFacts(out, f, m);
    // The conclusions come before the analyses. Their status is passed so a damaged block can be
    // shown.
    AppendConclusions(out, m, f.conclusionsError);
    if (m.analyses.empty()) {
        out += Words(kNoKinetic);
    } else {
        out += "<div class=\"analyses\">";
        for (const AnalysisMark& a : m.analyses) {
            appendAnalysis(out, f.state, a);
        }
        out += "</div>";
    }
    out += "</section>\n";
}

// For the projector, before any name: every analysis of the class as its
// estimate over the truth with the 95 % interval, and how many intervals
// hold the truth (about 95 % should, if the limits are what they say).
void appendClassPlot(std::string& out, const std::vector<RatioInterval>& intervals,
                     const std::string& quantity, const std::string& unmarkedNote) {
    // For example, 19 of 20 intervals holding the truth gives 95 %. With no intervals the
    // percentage is left out, which avoids dividing by zero.
    std::size_t inside = 0;
    for (const RatioInterval& r : intervals) {
        inside += ContainsTruth(r) ? 1 : 0;
    }
    out += "<figure class=\"classview\"><figcaption>" +
           Words(kIntervalsHold,
                 {HtmlEscape(quantity), std::to_string(inside), std::to_string(intervals.size())}) +
           (intervals.empty() ? std::string()
                              : " (" +
                                    ShortNumber(100.0 * static_cast<double>(inside) /
                                                    static_cast<double>(intervals.size()),
                                                3) +
                                    " %)") +
           unmarkedNote + "</figcaption>";
    ClassSvgPlot plot;
    plot.intervals = intervals;
    plot.quantity = quantity;
    plot.caption = Words(kClassCaption, {quantity});
    out += plot.svg() + "</figure>\n";
}

void appendClassView(std::string& out, const std::vector<LabMark>& marks) {
    std::vector<RatioInterval> km, vmax;
    std::size_t unmarked = 0;
    for (const LabMark& m : marks) {
        for (const AnalysisMark& a : m.analyses) {
            const AnalysisRecord& r = a.record;
            // Each entry is the estimate, lower limit and upper limit divided by the truth. For
            // example, Km 2.2 ± 0.4 with a true Km of 2.0 gives 1.1, 0.9 and 1.3. The casts make
            // the arithmetic double.
            km.push_back({r.km / double(a.trueKm), (r.km - double(r.kmHalfWidth)) / a.trueKm,
                          (r.km + double(r.kmHalfWidth)) / a.trueKm});
            if (a.trueVmax) {
                const double truth = *a.trueVmax;
                vmax.push_back({r.vmax / truth, (r.vmax - double(r.vmaxHalfWidth)) / truth,
                                (r.vmax + double(r.vmaxHalfWidth)) / truth});
            } else {
                // An analysis without a true Vmax is left out of the Vmax plot and counted, so the
                // caption can say how many were not marked.
                ++unmarked;
            }
        }
    }
    out += Words(kTheClass);
    appendClassPlot(out, km, "Km", "");
    appendClassPlot(out, vmax, "Vmax",
                    unmarked ? Words(kUnmarkedVmax, {std::to_string(unmarked)}) : std::string());
    // The tally of the conclusions goes inside the class section, still before any student's name.
    AppendConclusionsTally(out, marks);
    out += "</section>\n";
}

std::string page(const std::vector<LabFile>& files, const std::vector<KeyEntry>* key) {
    std::vector<LabMark> marks;
    marks.reserve(files.size());
    for (const LabFile& f : files) {
        // An unreadable file gets a default mark, so marks stays index-aligned with files for the
        // roll, the summary and each section.
        marks.push_back(f.error.empty() ? MarkLab(f.state) : LabMark{});
    }
    std::string out;
    // This only reserves space based on the number of files. The page grows past it if needed.
    out.reserve(4096 + 40000 * files.size());
    const std::string title = Words(kTitle);
    out += "<!DOCTYPE html>\n<html lang=\"" + std::string(LanguageCode(CurrentLanguage())) +
           "\"><head><meta charset=\"utf-8\"><title>" + title + "</title><style>";
    out += kStyle;
    out += "</style></head><body>\n<h1>" + title + "</h1>\n<p>" +
           (files.size() == 1 ? Words(kOneLaboratory)
                              : Words(kLaboratories, {std::to_string(files.size())})) +
           Words(kTrueValues);
    // The class view comes first, then the roll is taken and the summary written, then one section
    // per file in the order given.
    appendClassView(out, marks);
    const ClassRoll roll = classRoll(files, key);
    appendSummary(out, files, marks, roll);
    for (std::size_t i = 0; i < files.size(); ++i) {
        appendFile(out, i, files[i], marks[i], roll.of[i]);
    }
    out += "</body></html>\n";
    return out;
}

int runReport(int argc, char** argv) {
    std::vector<std::string> paths;
    std::string output, keyPath;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Unlike mark, there is no "--" here, so a path starting with "-" is always refused as an
        // unknown option.
        if (arg == "--force") {
            force = true;
        } else if (arg == "--key") {
            if (i + 1 == argc) {
                PrintError("report", Message(ToolText::NeedsKeyFormat, {"report"}));
                return exitBadUsage;
            }
            keyPath = argv[++i];
        } else if (arg == "-o") {
            if (i + 1 == argc) {
                PrintError("report", Message(ToolText::NeedsFileNameFormat, {arg, "report"}));
                return exitBadUsage;
            }
            output = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            PrintError("report", Message(ToolText::UnknownOptionFormat, {arg, "report"}));
            return exitBadUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty() || output.empty()) {
        PrintError("report", Message(ToolText::ExpectsFilesAndPageFormat, {"report"}));
        return exitBadUsage;
    }

    // Whether the page may be written over is checked before the key or any laboratory is read.
    if (!MayWriteOver("report", output, force, ResultKind::Page)) {
        return exitBadFile;
    }

    std::vector<KeyEntry> key;
    if (!keyPath.empty()) {
        std::string text, error;
        if (!ReadTextFile(keyPath, text, error) || !ReadKey(text, key, error)) {
            PrintError("report", FileReason(keyPath, FromUtf8(error)));
            return exitBadFile;
        }
    }

    const std::vector<LabFile> files = ReadLabFiles(paths);
    bool allRead = true;
    for (const LabFile& f : files) {
        // Each unreadable file goes to standard error here, and its message also appears in the
        // page.
        if (!f.error.empty()) {
            PrintError("report", f.error);
            allRead = false;
        }
    }
    // The page is written even when some files failed. The exit status then becomes 1 after a
    // successful write.
    if (!WriteResultFile("report", output, page(files, keyPath.empty() ? nullptr : &key))) {
        return exitBadFile;
    }
    return allRead ? exitOk : exitBadFile;
}

const RegisterCommand registered{
    {"report", "write a printable HTML page about a class's saved laboratories", kHelp, runReport}};

} // namespace
} // namespace vornak::tool
