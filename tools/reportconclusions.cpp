/*
 * Writes the HTML for a student's written conclusions. A caption carries the student's name and
 * the counts of verdicts, followed by one table row per question answered, in the order of
 * kConclusionAnswers. rowOf builds each row from the matching part of the ConclusionsMark, using
 * small helpers that put shapes, kinds, targets and numbers into the current language through
 * Words. Answer, truth and tolerance cells are HTML-escaped when written, while verdict cells
 * carry their own markup. AppendConclusionsTally gathers every laboratory's conclusions and writes
 * TallyConclusions' counts for each question.
 */
#include "reportconclusions.h"

#include "htmlout.h"
#include "lab/formattext.h"
#include "pagewords.h"

namespace vornak::tool {
namespace {

// The words of the conclusions' tables; "{}" marks a piece put in (see
// pagewords.h).
// clang-format off
constexpr BilingualText kVmaxPH          = {u"Vmax según el pH", u"Vmax against pH"};
constexpr BilingualText kVmaxOverKmPH    = {u"pH óptimo de Vmax/Km", u"Optimum pH of Vmax/Km"};
constexpr BilingualText kInhibitionType  = {u"Tipo de inhibición", u"Type of inhibition"};
constexpr BilingualText kPrecision       = {u"Precisión", u"Precision"};
constexpr BilingualText kOptimumAt       = {u"óptimo a pH", u"optimum at pH"};
constexpr BilingualText kPlateauAbove    = {u"meseta por encima de pH", u"plateau above pH"};
constexpr BilingualText kPlateauBelow    = {u"meseta por debajo de pH", u"plateau below pH"};
constexpr BilingualText kFlat            = {u"no depende del pH", u"does not depend on pH"};
constexpr BilingualText kCompetitive     = {u"competitiva", u"competitive"};
constexpr BilingualText kUncompetitive   = {u"acompetitiva", u"uncompetitive"};
constexpr BilingualText kNonCompetitive  = {u"no competitiva", u"noncompetitive"};
constexpr BilingualText kMixed           = {u"mixta", u"mixed"};
constexpr BilingualText kOnVmax          = {u"sobre Vmax", u"on Vmax"};
constexpr BilingualText kOnKm            = {u"sobre Km", u"on Km"};
constexpr BilingualText kOnUnsaid        = {u"sin decir sobre qué", u"without saying on which"};
// The verdict texts are whole table cells with their class, so they are appended without escaping;
// the only piece put into kRightBySlope is a number from ShortNumber.
constexpr BilingualText kRight           = {u"<td class=\"text yes\">bien</td>", u"<td class=\"text yes\">right</td>"};
constexpr BilingualText kWrong           = {u"<td class=\"text no\">mal</td>", u"<td class=\"text no\">wrong</td>"};
constexpr BilingualText kImprecise       = {u"<td class=\"text\">impreciso</td>", u"<td class=\"text\">imprecise</td>"};
constexpr BilingualText kRightBySlope    = {u"<td class=\"text yes\">bien, por la pendiente, a I = {} mM</td>",
                                            u"<td class=\"text yes\">right, by the slope, at I = {} mM</td>"};
constexpr BilingualText kNotJudged       = {u"<td class=\"text\">no se puede juzgar</td>", u"<td class=\"text\">cannot be judged</td>"};
constexpr BilingualText kWithinPH        = {u"± {} de pH", u"± {} pH"};
constexpr BilingualText kOrOnTheTop      = {u"± {} de pH, o Vmax ≥ {} % de la máxima", u"± {} pH, or Vmax ≥ {} % of the top"};
constexpr BilingualText kTheShape        = {u"la forma", u"the shape"};
constexpr BilingualText kAndTheGroup     = {u"± {} y el grupo", u"± {} and the group"};
constexpr BilingualText kAtPH            = {u"{} a pH {}", u"{} at pH {}"};
constexpr BilingualText kItsLimits       = {u"sus límites, de ± {} % como mucho", u"its limits, ± {} % at most"};
constexpr BilingualText kBareWithin      = {u"± {} % (sin límites)", u"± {} % (no limits given)"};
constexpr BilingualText kTheType         = {u"el tipo", u"the type"};
constexpr BilingualText kCV              = {u"CV ", u"CV "};
constexpr BilingualText kSD              = {u"DE ", u"SD "};
constexpr BilingualText kAtV0            = {u" a V₀ = {}", u" at V₀ = {}"};
constexpr BilingualText kRepeatRange     = {u"{} a {} (95 % con n = {})", u"{} to {} (95 % with n = {})"};
// Each of these three messages closes the conclusions div itself, because AppendConclusions
// returns right after writing one of them.
constexpr BilingualText kDamaged         = {u"<p class=\"error\">Las conclusiones del archivo están dañadas ({}) y no se han leído.</p></div>\n",
                                            u"<p class=\"error\">The file's conclusions are damaged ({}) and were not read.</p></div>\n"};
constexpr BilingualText kNewer           = {u"<p class=\"error\">Las conclusiones del archivo fueron escritas por una versión más reciente de Vornak y no se han leído.</p></div>\n",
                                            u"<p class=\"error\">The file's conclusions were written by a newer version of Vornak and were not read.</p></div>\n"};
constexpr BilingualText kNone            = {u"<p>Sin conclusiones escritas.</p></div>\n", u"<p>No written conclusions.</p></div>\n"};
// Opens the table and its caption; the counts follow, and kConclusionsHead ends the caption and
// writes the five column heads.
constexpr BilingualText kConclusions     = {u"<table><caption>Conclusiones", u"<table><caption>Conclusions"};
constexpr BilingualText kOfStudent       = {u" de {}", u" by {}"};
constexpr BilingualText kRightWrong      = {u": {} bien, {} mal", u": {} right, {} wrong"};
constexpr BilingualText kNotMade         = {u", {} sin juzgar", u", {} not judged"};
constexpr BilingualText kImpreciseCount  = {u", {} imprecisas", u", {} imprecise"};
constexpr BilingualText kConclusionsHead = {
    u"</caption><thead><tr><th class=\"text\">Pregunta</th><th class=\"text\">Alumno</th>"
    u"<th class=\"text\">Verdadero</th><th class=\"text\">Tolerancia</th>"
    u"<th class=\"text\">Veredicto</th></tr></thead><tbody>",
    u"</caption><thead><tr><th class=\"text\">Question</th><th class=\"text\">Student</th>"
    u"<th class=\"text\">True</th><th class=\"text\">Tolerance</th>"
    u"<th class=\"text\">Verdict</th></tr></thead><tbody>"};
// colspan 5 spans the five columns of kConclusionsHead, so the body is never empty when no answer
// was given.
constexpr BilingualText kNothingToJudge  = {u"<tr><td class=\"text\" colspan=\"5\">Ninguna respuesta que juzgar.</td></tr>",
                                            u"<tr><td class=\"text\" colspan=\"5\">No answer to judge.</td></tr>"};
constexpr BilingualText kTallyHead       = {
    u"<table class=\"tally\"><caption>Conclusiones escritas: {} de {} laboratorios</caption><thead>"
    u"<tr><th class=\"text\">Pregunta</th><th>Respondida</th><th>Bien</th><th>Mal</th>"
    u"<th>Imprecisa</th><th>Sin juzgar</th></tr></thead><tbody>",
    u"<table class=\"tally\"><caption>Written conclusions: {} of {} laboratories</caption><thead>"
    u"<tr><th class=\"text\">Question</th><th>Answered</th><th>Right</th><th>Wrong</th>"
    u"<th>Imprecise</th><th>Not judged</th></tr></thead><tbody>"};
// clang-format on

std::string questionText(ConclusionAnswer a) {
    // The heading cell of each question; symbols such as pKa1 and Km read the same in both
    // languages. A value outside the enum gives an empty heading.
    switch (a) {
    case ConclusionAnswer::VmaxPH:
        return Words(kVmaxPH);
    case ConclusionAnswer::VmaxOverKmPH:
        return Words(kVmaxOverKmPH);
    case ConclusionAnswer::PKa1:
        return "pKa1";
    case ConclusionAnswer::PKa2:
        return "pKa2";
    case ConclusionAnswer::Km:
        return "Km (mM)";
    case ConclusionAnswer::Vmax:
        return "Vmax (µmol/min)";
    case ConclusionAnswer::Inhibition:
        return Words(kInhibitionType);
    case ConclusionAnswer::Ki:
        return "Ki (mM)";
    case ConclusionAnswer::KiPrime:
        return "Ki′ (mM)";
    case ConclusionAnswer::Precision:
        return Words(kPrecision);
    }
    return "";
}

std::string shapeText(VmaxPHShape shape, const std::optional<double>& pH) {
    // The pH follows the shape's words after a space, only when one is given; a Flat shape ignores
    // the pH and shows the same words either way.
    const std::string at = pH ? " " + ShortNumber(*pH, 3) : std::string();
    switch (shape) {
    case VmaxPHShape::Optimum:
        return Words(kOptimumAt) + at;
    case VmaxPHShape::PlateauAbove:
        return Words(kPlateauAbove) + at;
    case VmaxPHShape::PlateauBelow:
        return Words(kPlateauBelow) + at;
    case VmaxPHShape::Flat:
        break;
    }
    return Words(kFlat);
}

std::string kindText(InhibitionKind kind) {
    switch (kind) {
    case InhibitionKind::Competitive:
        return Words(kCompetitive);
    case InhibitionKind::Uncompetitive:
        return Words(kUncompetitive);
    case InhibitionKind::NonCompetitive:
        return Words(kNonCompetitive);
    case InhibitionKind::Mixed:
        return Words(kMixed);
    }
    return "";
}

std::string targetText(ActsOn on) {
    return Words(on == ActsOn::Vmax ? kOnVmax : kOnKm);
}

// A pKa whose group was not given says so in words rather than leaving the target blank.
std::string pKaText(double pKa, const std::optional<ActsOn>& on) {
    return ShortNumber(pKa, 3) + ", " + (on ? targetText(*on) : Words(kOnUnsaid));
}

std::string optionalNumber(const std::optional<double>& v, const std::string& unit = "") {
    // A missing value shows as an em dash, and the unit is added only to a value that is present.
    return v ? ShortNumber(*v) + unit : "—";
}

// slopeRouteAt is passed only for Ki and Ki′; it turns a Right into the "by the slope" cell
// carrying that concentration and is ignored for every other verdict. NotMade, or any value
// outside the enum, shows as "cannot be judged".
std::string verdictCell(Verdict v, const std::optional<double>& slopeRouteAt = std::nullopt) {
    switch (v) {
    case Verdict::Right:
        return slopeRouteAt ? Words(kRightBySlope, {ShortNumber(*slopeRouteAt)}) : Words(kRight);
    case Verdict::Wrong:
        return Words(kWrong);
    case Verdict::Imprecise:
        return Words(kImprecise);
    case Verdict::NotMade:
        break;
    }
    return Words(kNotJudged);
}

struct Row {
    std::string answer, truth, tolerance;
    std::string verdict; // the verdict's cell (verdictCell)
};

// The row of one answer given; none when it was not.
std::optional<Row> rowOf(const ConclusionsMark& m, ConclusionAnswer a) {
    // ph is the tolerance text for the Vmax/Km optimum; kiTolerance writes the fraction
    // kKiTolerance as a percent.
    const std::string ph = Words(kWithinPH, {ShortNumber(kPHOptimumTolerance, 2)});
    const std::string kiTolerance = "± " + ShortNumber(100 * kKiTolerance, 3) + " %";
    switch (a) {
    case ConclusionAnswer::VmaxPH:
        if (!m.vmaxPH)
            return std::nullopt;
        // The tolerance depends on the true shape. A true optimum allows the pH window or a Vmax
        // within the given share of the top, both shown as percent and pH. Any other true shape is
        // judged on the shape alone.
        return Row{shapeText(m.vmaxPH->answer.shape, m.vmaxPH->answer.pH),
                   shapeText(m.vmaxPH->trueShape, m.vmaxPH->truePH),
                   m.vmaxPH->trueShape == VmaxPHShape::Optimum
                       ? Words(kOrOnTheTop, {ShortNumber(kPHOptimumTolerance, 2),
                                             ShortNumber(100 * kOptimumHeightShare, 3)})
                       : Words(kTheShape),
                   verdictCell(m.vmaxPH->verdict)};
    case ConclusionAnswer::VmaxOverKmPH:
        if (!m.vmaxOverKmPH)
            return std::nullopt;
        // The answer is a bare pH; the true optimum may be absent and then shows as an em dash.
        return Row{ShortNumber(m.vmaxOverKmPH->answer, 3), optionalNumber(m.vmaxOverKmPH->truth),
                   ph, verdictCell(m.vmaxOverKmPH->verdict)};
    case ConclusionAnswer::PKa1:
    case ConclusionAnswer::PKa2: {
        // Both pKa questions share one branch and differ only in which mark they read.
        const std::optional<PKaMark>& p = a == ConclusionAnswer::PKa1 ? m.pKa1 : m.pKa2;
        if (!p)
            return std::nullopt;
        return Row{pKaText(p->answer.pKa, p->answer.actsOn), pKaText(p->truePKa, p->trueActsOn),
                   Words(kAndTheGroup, {ShortNumber(kPKaTolerance, 2)}), verdictCell(p->verdict)};
    }
    case ConclusionAnswer::Km:
    case ConclusionAnswer::Vmax: {
        // Km and Vmax need the kinetic answer, whose pH they are quoted at, and their own
        // estimate; either missing means no row.
        if (!m.kinetic)
            return std::nullopt;
        const std::optional<EstimateMark>& e =
            a == ConclusionAnswer::Km ? m.kinetic->km : m.kinetic->vmax;
        if (!e)
            return std::nullopt;
        // The !(x > 0) test counts a zero, negative or NaN half-width as bare. A bare estimate
        // shows no "±" and is judged against kBareEstimateTolerance. Any other is judged against
        // its own limits, capped at kMostUsefulHalfWidth.
        const bool bare = !(e->answer.plusMinus > 0);
        return Row{
            Words(kAtPH, {ShortNumber(e->answer.value) +
                              (bare ? std::string() : " ± " + ShortNumber(e->answer.plusMinus, 2)),
                          ShortNumber(m.kinetic->answer.pH, 3)}),
            optionalNumber(e->truth),
            bare ? Words(kBareWithin, {ShortNumber(100 * kBareEstimateTolerance, 3)})
                 : Words(kItsLimits, {ShortNumber(100 * kMostUsefulHalfWidth, 3)}),
            verdictCell(e->verdict)};
    }
    case ConclusionAnswer::Inhibition:
        if (!m.inhibition)
            return std::nullopt;
        // The true kind may be absent and then shows as an em dash.
        return Row{kindText(m.inhibition->answer),
                   m.inhibition->truth ? kindText(*m.inhibition->truth) : "—", Words(kTheType),
                   verdictCell(m.inhibition->verdict)};
    case ConclusionAnswer::Ki:
    case ConclusionAnswer::KiPrime: {
        const std::optional<NumberMark>& k = a == ConclusionAnswer::Ki ? m.ki : m.kiPrime;
        if (!k)
            return std::nullopt;
        // The Ki verdict cell may name the inhibitor concentration of the slope route.
        return Row{ShortNumber(k->answer), optionalNumber(k->truth), kiTolerance,
                   verdictCell(k->verdict, k->slopeRouteAt)};
    }
    case ConclusionAnswer::Precision: {
        if (!m.precision)
            return std::nullopt;
        const PrecisionAnswer& p = m.precision->answer;
        // CV carries " %" and SD carries " µmol/min", on both the answer and the truth. With no
        // truth, the tolerance is an em dash. Otherwise it is the low to high range with the unit
        // after the high end only, and the number of repeats.
        const bool cv = p.measure == PrecisionMeasure::CoefficientOfVariation;
        const std::string unit = cv ? " %" : " µmol/min";
        return Row{Words(cv ? kCV : kSD) + ShortNumber(p.value) + unit +
                       (p.atV0 ? Words(kAtV0, {ShortNumber(*p.atV0)}) : std::string()),
                   optionalNumber(m.precision->truth, unit),
                   m.precision->truth
                       ? Words(kRepeatRange, {ShortNumber(m.precision->low, 3),
                                              ShortNumber(m.precision->high, 3) + unit,
                                              std::to_string(m.precision->repeats)})
                       : std::string("—"),
                   verdictCell(m.precision->verdict)};
    }
    }
    // Reached only for a value outside the enum, which gets no row.
    return std::nullopt;
}

} // namespace

// Damaged conclusions are reported before anything in the mark is looked at: NewerVersion has its
// own sentence, and any other error is named through ConclusionsErrorName. In that case, or when
// the mark has no conclusions, the message closes the div and nothing else is written.
void AppendConclusions(std::string& out, const LabMark& mark, ConclusionsError damaged) {
    out += "<div class=\"conclusions\">";
    if (damaged != ConclusionsError::None) {
        out += damaged == ConclusionsError::NewerVersion
                   ? Words(kNewer)
                   : Words(kDamaged, {ConclusionsErrorName(damaged)});
        return;
    }
    if (!mark.conclusions) {
        out += Words(kNone);
        return;
    }
    const ConclusionsMark& m = *mark.conclusions;
    out += Words(kConclusions);
    // The name is the student's own text, so it is escaped; an empty name adds nothing to the
    // caption.
    if (!m.studentName.empty()) {
        out += Words(kOfStudent, {HtmlEscape(ToUtf8(m.studentName))});
    }
    // Right and wrong are always shown, even at zero; the imprecise and not-judged counts appear
    // only when nonzero.
    out += Words(kRightWrong, {std::to_string(m.right), std::to_string(m.wrong)});
    if (m.imprecise) {
        out += Words(kImpreciseCount, {std::to_string(m.imprecise)});
    }
    if (m.notMade) {
        out += Words(kNotMade, {std::to_string(m.notMade)});
    }
    out += Words(kConclusionsHead);
    // any records whether a row was written; with none, the body gets the single spanning row
    // instead of being empty.
    bool any = false;
    for (const ConclusionAnswer a : kConclusionAnswers) {
        const std::optional<Row> row = rowOf(m, a);
        if (!row) {
            continue;
        }
        any = true;
        // The question heading and the verdict cell go in as they are; the other three cells are
        // plain text and are escaped.
        out += "<tr><th class=\"text\">" + questionText(a) + "</th><td class=\"text\">" +
               HtmlEscape(row->answer) + "</td><td class=\"text\">" + HtmlEscape(row->truth) +
               "</td><td class=\"text\">" + HtmlEscape(row->tolerance) + "</td>" + row->verdict +
               "</tr>";
    }
    if (!any) {
        out += Words(kNothingToJudge);
    }
    out += "</tbody></table>";
    // The free text gets its own paragraph only when the student wrote some, escaped as plain
    // text.
    if (!m.text.empty()) {
        out += "<p class=\"freetext\">" + HtmlEscape(ToUtf8(m.text)) + "</p>";
    }
    out += "</div>\n";
}

void AppendConclusionsTally(std::string& out, const std::vector<LabMark>& marks) {
    // Copies each laboratory's optional conclusions, in order, into the list TallyConclusions
    // takes; laboratories without conclusions stay in as empty entries.
    std::vector<std::optional<ConclusionsMark>> all;
    all.reserve(marks.size());
    for (const LabMark& m : marks) {
        all.push_back(m.conclusions);
    }
    const ConclusionsTally t = TallyConclusions(all);
    out += Words(kTallyHead, {std::to_string(t.withConclusions), std::to_string(t.laboratories)});
    // Every question gets a row here, even one nobody answered, unlike AppendConclusions, which
    // skips answers not given.
    for (const ConclusionAnswer a : kConclusionAnswers) {
        const AnswerTally& n = t[a];
        out += "<tr><th class=\"text\">" + questionText(a) + "</th><td>" + std::to_string(n.given) +
               "</td><td>" + std::to_string(n.right) + "</td><td>" + std::to_string(n.wrong) +
               "</td><td>" + std::to_string(n.imprecise) + "</td><td>" + std::to_string(n.notMade) +
               "</td></tr>";
    }
    out += "</tbody></table>\n";
}

} // namespace vornak::tool
