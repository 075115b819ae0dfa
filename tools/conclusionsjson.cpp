/*
 * Turns the student's conclusions, as written and as marked, into ordered JSON, and both forms
 * share the helpers so the same answer gets the same keys. Absent answers become null through
 * orNull, and reals that are not finite become null through JsonReal. The marked form starts from
 * an answer's JSON and appends its truth, tolerance and verdict. PutConclusionsStatus adds to an
 * existing document how the conclusions' block was read.
 */
#include "conclusionsjson.h"

#include "lab/formattext.h"

namespace vornak::tool {
namespace {

// A present value goes through toJson, an absent one becomes null; F may be a function name or a
// lambda.
template <class T, class F> Json orNull(const std::optional<T>& value, F toJson) {
    return value ? toJson(*value) : Json(nullptr);
}

// A named function, so that it can be passed to orNull; NaN or infinity becomes null.
Json real(double v) {
    return JsonReal(v);
}

Json optionalReal(const std::optional<double>& v) {
    return orNull(v, real);
}

// A verdict without a name, one that cannot be made, is written as null.
Json verdictJson(Verdict v) {
    const char* name = VerdictName(v);
    return name ? Json(name) : Json(nullptr);
}

// For a Flat shape the pH is null whatever a.pH holds.
Json vmaxPHJson(const VmaxPHAnswer& a) {
    return Json{{"shape", VmaxPHShapeName(a.shape)},
                {"pH", a.shape == VmaxPHShape::Flat ? Json(nullptr) : real(a.pH)}};
}

Json pKaJson(const PKaAnswer& a) {
    return Json{{"pKa", real(a.pKa)},
                {"actsOn", orNull(a.actsOn, [](ActsOn t) { return Json(ActsOnName(t)); })}};
}

Json estimateJson(const Estimate& e) {
    return Json{{"value", real(e.value)}, {"plusMinus", real(e.plusMinus)}};
}

// km, vmax and the analysis number are each null when that part of the answer is absent.
Json kineticJson(const KineticAnswer& k) {
    return Json{{"pH", real(k.pH)},
                {"km", orNull(k.km, estimateJson)},
                {"vmax", orNull(k.vmax, estimateJson)},
                {"analysis", orNull(k.analysisNumber, [](int32_t n) { return Json(n); })}};
}

Json precisionJson(const PrecisionAnswer& p) {
    return Json{{"measure", PrecisionMeasureName(p.measure)},
                {"value", real(p.value)},
                {"atV0", optionalReal(p.atV0)}};
}

Json kindJson(InhibitionKind k) {
    return Json(InhibitionKindName(k));
}

// bySlopeAtInhibitor is added only when a slope route was taken; otherwise the key is absent, not
// null, so readers must test for it.
Json numberMarkJson(const NumberMark& m) {
    Json j{{"answer", real(m.answer)},
           {"truth", optionalReal(m.truth)},
           {"tolerance", real(m.tolerance)},
           {"verdict", verdictJson(m.verdict)}};
    if (m.slopeRouteAt) {
        j["bySlopeAtInhibitor"] = real(*m.slopeRouteAt);
    }
    return j;
}

// Keys come out as value, plusMinus, truth, verdict, because the estimate's object is built first.
Json estimateMarkJson(const EstimateMark& m) {
    Json j = estimateJson(m.answer);
    j["truth"] = optionalReal(m.truth);
    j["verdict"] = verdictJson(m.verdict);
    return j;
}

} // namespace

// Empty conclusions give a null document rather than an object full of nulls.
Json ConclusionsJson(const Conclusions& c) {
    if (c.empty()) {
        return nullptr;
    }
    return Json{{"student", ToUtf8(c.studentName)},
                {"vmaxPH", orNull(c.vmaxPH, vmaxPHJson)},
                {"vmaxOverKmPH", optionalReal(c.vmaxOverKmOptimumPH)},
                {"pKa1", orNull(c.pKa1, pKaJson)},
                {"pKa2", orNull(c.pKa2, pKaJson)},
                {"kinetic", orNull(c.kinetic, kineticJson)},
                {"inhibition", orNull(c.inhibition, kindJson)},
                {"ki", optionalReal(c.ki)},
                {"kiPrime", optionalReal(c.kiPrime)},
                {"precision", orNull(c.precision, precisionJson)},
                {"text", ToUtf8(c.text)}};
}

Json ConclusionsMarkJson(const ConclusionsMark& m) {
    // tolerance and heightShare are constants, so they are the same in every mark.
    const auto vmaxPH = [](const VmaxPHMark& v) {
        Json j = vmaxPHJson(v.answer);
        j["trueShape"] = VmaxPHShapeName(v.trueShape);
        j["truePH"] = optionalReal(v.truePH);
        j["tolerance"] = real(kPHOptimumTolerance);
        j["heightShare"] = real(kOptimumHeightShare);
        j["verdict"] = verdictJson(v.verdict);
        return j;
    };
    const auto pKa = [](const PKaMark& p) {
        Json j = pKaJson(p.answer);
        // Written as a 32-bit real, so it prints in its shortest digits.
        j["truth"] = JsonFloat(p.truePKa);
        j["trueActsOn"] = ActsOnName(p.trueActsOn);
        j["tolerance"] = real(kPKaTolerance);
        j["verdict"] = verdictJson(p.verdict);
        return j;
    };
    const auto kinetic = [](const KineticMark& k) {
        // Built by hand rather than from kineticJson: km and vmax here carry marks, and
        // analysisFound, inhibitor and volume are added.
        return Json{
            {"pH", real(k.answer.pH)},
            {"analysis", orNull(k.answer.analysisNumber, [](int32_t n) { return Json(n); })},
            {"analysisFound", k.analysisFound},
            {"inhibitor", JsonFloat(k.inhibitor)},
            {"volume", orNull(k.volume, JsonFloat)},
            {"km", orNull(k.km, estimateMarkJson)},
            {"vmax", orNull(k.vmax, estimateMarkJson)}};
    };
    const auto inhibition = [](const InhibitionMark& i) {
        return Json{{"answer", kindJson(i.answer)},
                    {"truth", orNull(i.truth, kindJson)},
                    {"verdict", verdictJson(i.verdict)}};
    };
    const auto precision = [](const PrecisionMark& p) {
        Json j = precisionJson(p.answer);
        j["truth"] = optionalReal(p.truth);
        // Without a truth, repeats, low and high are null whatever the mark holds.
        j["repeats"] = p.truth ? Json(p.repeats) : Json(nullptr);
        j["low"] = p.truth ? real(p.low) : Json(nullptr);
        j["high"] = p.truth ? real(p.high) : Json(nullptr);
        j["verdict"] = verdictJson(p.verdict);
        return j;
    };
    return Json{{"student", ToUtf8(m.studentName)},
                {"vmaxPH", orNull(m.vmaxPH, vmaxPH)},
                {"vmaxOverKmPH", orNull(m.vmaxOverKmPH, numberMarkJson)},
                {"pKa1", orNull(m.pKa1, pKa)},
                {"pKa2", orNull(m.pKa2, pKa)},
                {"kinetic", orNull(m.kinetic, kinetic)},
                {"inhibition", orNull(m.inhibition, inhibition)},
                {"ki", orNull(m.ki, numberMarkJson)},
                {"kiPrime", orNull(m.kiPrime, numberMarkJson)},
                {"precision", orNull(m.precision, precision)},
                {"text", ToUtf8(m.text)},
                {"right", m.right},
                {"wrong", m.wrong},
                {"notMade", m.notMade},
                {"imprecise", m.imprecise}};
}

// A null error name means the block was read or absent, and gives "ok"; conclusionsDamaged repeats
// the name, except that NewerVersion is written as UnknownVersion's name, and None gives null.
void PutConclusionsStatus(Json& j, ConclusionsError error) {
    const char* why = ConclusionsErrorName(error);
    j["conclusionsStatus"] = why ? why : "ok";
    const char* damaged = error == ConclusionsError::NewerVersion
                              ? ConclusionsErrorName(ConclusionsError::UnknownVersion)
                              : why;
    j["conclusionsDamaged"] = damaged ? Json(damaged) : Json(nullptr);
}

} // namespace vornak::tool
