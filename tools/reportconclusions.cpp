#include "reportconclusions.h"

#include "htmlout.h"
#include "lab/formattext.h"

namespace vornak::tool {
namespace {

const char* questionText(ConclusionAnswer a) {
    switch (a) {
    case ConclusionAnswer::VmaxPH:
        return "Vmax según el pH";
    case ConclusionAnswer::VmaxOverKmPH:
        return "pH óptimo de Vmax/Km";
    case ConclusionAnswer::PKa1:
        return "pKa1";
    case ConclusionAnswer::PKa2:
        return "pKa2";
    case ConclusionAnswer::Km:
        return "Km (mM)";
    case ConclusionAnswer::Vmax:
        return "Vmax (µmol/min)";
    case ConclusionAnswer::Inhibition:
        return "Tipo de inhibición";
    case ConclusionAnswer::Ki:
        return "Ki (mM)";
    case ConclusionAnswer::KiPrime:
        return "Ki′ (mM)";
    case ConclusionAnswer::Precision:
        return "Precisión";
    }
    return "";
}

std::string shapeText(VmaxPHShape shape, const std::optional<double>& pH) {
    const std::string at = pH ? " " + ShortNumber(*pH, 3) : std::string();
    switch (shape) {
    case VmaxPHShape::Optimum:
        return "óptimo a pH" + at;
    case VmaxPHShape::PlateauAbove:
        return "meseta por encima de pH" + at;
    case VmaxPHShape::PlateauBelow:
        return "meseta por debajo de pH" + at;
    case VmaxPHShape::Flat:
        break;
    }
    return "no depende del pH";
}

std::string kindText(InhibitionKind kind) {
    switch (kind) {
    case InhibitionKind::Competitive:
        return "competitiva";
    case InhibitionKind::Uncompetitive:
        return "acompetitiva";
    case InhibitionKind::NonCompetitive:
        return "no competitiva";
    case InhibitionKind::Mixed:
        return "mixta";
    }
    return "";
}

std::string targetText(ActsOn on) {
    return on == ActsOn::Vmax ? "sobre Vmax" : "sobre Km";
}

std::string pKaText(double pKa, const std::optional<ActsOn>& on) {
    return ShortNumber(pKa, 3) + ", " + (on ? targetText(*on) : "sin decir sobre qué");
}

std::string optionalNumber(const std::optional<double>& v, const std::string& unit = "") {
    return v ? ShortNumber(*v) + unit : "—";
}

std::string verdictCell(Verdict v) {
    switch (v) {
    case Verdict::Right:
        return "<td class=\"text yes\">bien</td>";
    case Verdict::Wrong:
        return "<td class=\"text no\">mal</td>";
    case Verdict::NotMade:
        break;
    }
    return "<td class=\"text\">no se puede juzgar</td>";
}

struct Row {
    std::string answer, truth, tolerance;
    Verdict verdict = Verdict::NotMade;
};

// The row of one answer given; none when it was not.
std::optional<Row> rowOf(const ConclusionsMark& m, ConclusionAnswer a) {
    const std::string ph = "± " + ShortNumber(kPHOptimumTolerance, 2) + " de pH";
    const std::string kiTolerance = "± " + ShortNumber(100 * kKiTolerance, 3) + " %";
    switch (a) {
    case ConclusionAnswer::VmaxPH:
        if (!m.vmaxPH)
            return std::nullopt;
        return Row{shapeText(m.vmaxPH->answer.shape, m.vmaxPH->answer.pH),
                   shapeText(m.vmaxPH->trueShape, m.vmaxPH->truePH),
                   m.vmaxPH->trueShape == VmaxPHShape::Optimum ? ph : "la forma",
                   m.vmaxPH->verdict};
    case ConclusionAnswer::VmaxOverKmPH:
        if (!m.vmaxOverKmPH)
            return std::nullopt;
        return Row{ShortNumber(m.vmaxOverKmPH->answer, 3), optionalNumber(m.vmaxOverKmPH->truth),
                   ph, m.vmaxOverKmPH->verdict};
    case ConclusionAnswer::PKa1:
    case ConclusionAnswer::PKa2: {
        const std::optional<PKaMark>& p = a == ConclusionAnswer::PKa1 ? m.pKa1 : m.pKa2;
        if (!p)
            return std::nullopt;
        return Row{pKaText(p->answer.pKa, p->answer.actsOn), pKaText(p->truePKa, p->trueActsOn),
                   "± " + ShortNumber(kPKaTolerance, 2) + " y el grupo", p->verdict};
    }
    case ConclusionAnswer::Km:
    case ConclusionAnswer::Vmax: {
        if (!m.kinetic)
            return std::nullopt;
        const std::optional<EstimateMark>& e =
            a == ConclusionAnswer::Km ? m.kinetic->km : m.kinetic->vmax;
        if (!e)
            return std::nullopt;
        return Row{ShortNumber(e->answer.value) + " ± " + ShortNumber(e->answer.plusMinus, 2) +
                       " a pH " + ShortNumber(m.kinetic->answer.pH, 3),
                   optionalNumber(e->truth), "sus límites", e->verdict};
    }
    case ConclusionAnswer::Inhibition:
        if (!m.inhibition)
            return std::nullopt;
        return Row{kindText(m.inhibition->answer),
                   m.inhibition->truth ? kindText(*m.inhibition->truth) : "—", "el tipo",
                   m.inhibition->verdict};
    case ConclusionAnswer::Ki:
    case ConclusionAnswer::KiPrime: {
        const std::optional<NumberMark>& k = a == ConclusionAnswer::Ki ? m.ki : m.kiPrime;
        if (!k)
            return std::nullopt;
        return Row{ShortNumber(k->answer), optionalNumber(k->truth), kiTolerance, k->verdict};
    }
    case ConclusionAnswer::Precision: {
        if (!m.precision)
            return std::nullopt;
        const PrecisionAnswer& p = m.precision->answer;
        const bool cv = p.measure == PrecisionMeasure::CoefficientOfVariation;
        const std::string unit = cv ? " %" : " µmol/min";
        return Row{std::string(cv ? "CV " : "DE ") + ShortNumber(p.value) + unit +
                       (p.atV0 ? " a V₀ = " + ShortNumber(*p.atV0) : std::string()),
                   optionalNumber(m.precision->truth, unit),
                   "× o ÷ " + ShortNumber(kPrecisionFactor, 2), m.precision->verdict};
    }
    }
    return std::nullopt;
}

} // namespace

void AppendConclusions(std::string& out, const LabMark& mark, ConclusionsError damaged) {
    out += "<div class=\"conclusions\">";
    if (damaged != ConclusionsError::None) {
        out += "<p class=\"error\">Las conclusiones del archivo están dañadas (" +
               std::string(ConclusionsErrorName(damaged)) + ") y no se han leído.</p></div>\n";
        return;
    }
    if (!mark.conclusions) {
        out += "<p>Sin conclusiones escritas.</p></div>\n";
        return;
    }
    const ConclusionsMark& m = *mark.conclusions;
    out += "<table><caption>Conclusiones";
    if (!m.studentName.empty()) {
        out += " de " + HtmlEscape(ToUtf8(m.studentName));
    }
    out += ": " + std::to_string(m.right) + " bien, " + std::to_string(m.wrong) + " mal";
    if (m.notMade) {
        out += ", " + std::to_string(m.notMade) + " sin juzgar";
    }
    out += "</caption><thead><tr><th class=\"text\">Pregunta</th><th class=\"text\">Alumno</th>"
           "<th class=\"text\">Verdadero</th><th class=\"text\">Tolerancia</th>"
           "<th class=\"text\">Veredicto</th></tr></thead><tbody>";
    bool any = false;
    for (const ConclusionAnswer a : kConclusionAnswers) {
        const std::optional<Row> row = rowOf(m, a);
        if (!row) {
            continue;
        }
        any = true;
        out += "<tr><th class=\"text\">" + std::string(questionText(a)) +
               "</th><td class=\"text\">" + HtmlEscape(row->answer) + "</td><td class=\"text\">" +
               HtmlEscape(row->truth) + "</td><td class=\"text\">" + HtmlEscape(row->tolerance) +
               "</td>" + verdictCell(row->verdict) + "</tr>";
    }
    if (!any) {
        out += "<tr><td class=\"text\" colspan=\"5\">Ninguna respuesta que juzgar.</td></tr>";
    }
    out += "</tbody></table>";
    if (!m.text.empty()) {
        out += "<p class=\"freetext\">" + HtmlEscape(ToUtf8(m.text)) + "</p>";
    }
    out += "</div>\n";
}

void AppendConclusionsTally(std::string& out, const std::vector<LabMark>& marks) {
    std::vector<std::optional<ConclusionsMark>> all;
    all.reserve(marks.size());
    for (const LabMark& m : marks) {
        all.push_back(m.conclusions);
    }
    const ConclusionsTally t = TallyConclusions(all);
    out += "<table class=\"tally\"><caption>Conclusiones escritas: " +
           std::to_string(t.withConclusions) + " de " + std::to_string(t.laboratories) +
           " laboratorios</caption><thead><tr><th class=\"text\">Pregunta</th><th>Respondida</th>"
           "<th>Bien</th><th>Mal</th><th>Sin juzgar</th></tr></thead><tbody>";
    for (const ConclusionAnswer a : kConclusionAnswers) {
        const AnswerTally& n = t[a];
        out += "<tr><th class=\"text\">" + std::string(questionText(a)) + "</th><td>" +
               std::to_string(n.given) + "</td><td>" + std::to_string(n.right) + "</td><td>" +
               std::to_string(n.wrong) + "</td><td>" + std::to_string(n.notMade) + "</td></tr>";
    }
    out += "</tbody></table>\n";
}

} // namespace vornak::tool
