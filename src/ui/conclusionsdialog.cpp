/*
 * Edits the student's conclusions. The constructor wires the controls, and showConclusions fills
 * them from state.conclusions. On Aceptar, readAll reads every field in tab order into a fresh
 * Conclusions and stops at the first refusal, warning and focusing that field; only a complete
 * read is kept in read_ and passed on to the base dialog. Radio groups are RadioChoice id ranges:
 * onCommand routes their clicks to choiceClicked, which uses lastMarked_ to let an optional group
 * be cleared by a second click. Filling from an analysis records its number in analysisNumber_,
 * and any hand edit of the kinetic fields clears it.
 */
#include "ui/conclusionsdialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/help.h"
#include "platform/messagebox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "ui/analysispickdialog.h"

namespace vornak {

namespace {

// The Km and Vmax fields the fill button writes: editing any of them by
// hand makes them the student's own numbers again.
constexpr std::array kKineticFields{ctl::Conclus::kKineticPh, ctl::Conclus::kKm,
                                    ctl::Conclus::kKmPlusMinus, ctl::Conclus::kVmax,
                                    ctl::Conclus::kVmaxPlusMinus};

} // namespace

// Radio buttons first .. first + count - 1, in the order of the enum they
// stand for. An optional choice may be left unmarked, and a second click on
// its mark takes it back.
struct RadioChoice {
    // Control id of the button for enum value 0; button first + i stands for value i.
    int first;
    int count;
    // False only for kMeasure, whose mark stays once set; readAll takes index 0 when none is
    // marked.
    bool optional;
    // Half-open: first 10 with count 4 holds ids 10, 11, 12 and 13.
    bool holds(int id) const { return id >= first && id < first + count; }
};

namespace {

// Each count is the number of enum values the group covers, so the template's buttons for a group
// need consecutive ids in enum order.
constexpr RadioChoice kVmaxShape{ctl::Conclus::kOptimum, 4, true};      // VmaxPHShape
constexpr RadioChoice kPKa1Target{ctl::Conclus::kPKa1OnKm, 2, true};    // ActsOn
constexpr RadioChoice kPKa2Target{ctl::Conclus::kPKa2OnKm, 2, true};    // ActsOn
constexpr RadioChoice kInhibition{ctl::Conclus::kCompetitive, 4, true}; // InhibitionKind
constexpr RadioChoice kMeasure{ctl::Conclus::kSd, 2, false};            // PrecisionMeasure
// onCommand tries these in order and gives a click to the first group holding its id, so the
// ranges must not overlap.
constexpr std::array kChoices{kVmaxShape, kPKa1Target, kPKa2Target, kInhibition, kMeasure};

// Shortest fixed-point text that reads back as the same value: a saved
// conclusion survives the dialog's Aceptar unchanged, and no exponent is
// shown in a field that cannot take one.
template <class T> QString NumberText(T value) {
    std::array<char, 64> buffer{};
    // With no precision given, to_chars writes the shortest fixed text that reads back as the same
    // value, so 0.1 shows as 0.1 rather than as its long binary expansion.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed);
    // A value too long for 64 characters in fixed form, as a very large double is, gives an empty
    // field.
    return ec == std::errc() ? QString::fromLatin1(buffer.data(), end - buffer.data()) : QString();
}

// The digits the analysis showed the student ("Km = 0.375 ± 0.0349"): three
// significant, as its result line prints them, but never in exponent form,
// which the number fields would read as a different number. The float's
// own digits (0.37527916) fill the narrow field past its edge.
QString ShownDigits(float value) {
    constexpr int kSignificantDigits = 3;
    // Zero has no logarithm, and a non-finite value has no magnitude to count digits from.
    if (value == 0 || !std::isfinite(value))
        return NumberText(value);
    // Power of ten of the leading digit: 0.0349 gives -2, 0.375 gives -1, 123.4 gives 2.
    const int magnitude = int(std::floor(std::log10(std::fabs(double(value)))));
    // Decimals for three significant digits, never negative: 0.0349 takes 4, 0.375 takes 3, 123.4
    // takes 0 and shows as 123.
    const int decimals = std::max(0, kSignificantDigits - 1 - magnitude);
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         double(value), std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return NumberText(value);
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    // As %g: no trailing zeros after the point, and no bare point.
    if (text.contains(u'.')) {
        // 0.500 becomes 0.5 and 2.00 becomes 2; the check for a point first keeps the zero of 120.
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// Refusals of a field are told the way the assay's are, over this dialog.
void Warn(QWidget* dialog, std::u16string text) {
    Message m;
    m.text = std::move(text);
    m.caption = Str(StrId::ProgramName);
    m.icon = MsgIcon::Warning;
    m.owner = Owner::ActiveDialog;
    ShowMessageBox(dialog, m);
}

// An empty optional never equals an enum value, so an unmarked kind has no Ki′.
bool HasKiPrime(std::optional<InhibitionKind> kind) {
    return kind == InhibitionKind::NonCompetitive || kind == InhibitionKind::Mixed;
}

} // namespace

ConclusionsDialog::ConclusionsDialog(const LabState& state, QWidget* parent)
    : TemplateDialog(*FindDialogTemplate("Conclus"), parent), state_(state) {
    // The name is held to kStudentNameUnits characters as it is typed.
    if (auto* name = controlAs<QLineEdit>(ctl::Conclus::kName))
        name->setMaxLength(int(kStudentNameUnits));
    if (auto* text = controlAs<QPlainTextEdit>(ctl::Conclus::kText)) {
        // Cut to its length as it is typed or pasted, so it always fits the file.
        connect(text, &QPlainTextEdit::textChanged, this, [text] {
            const QString all = text->toPlainText();
            // Within the limit nothing is done; this also ends the second textChanged that
            // setPlainText below sends, since the text then fits.
            if (all.size() <= qsizetype(kConclusionTextUnits))
                return;
            QTextCursor cursor = text->textCursor();
            // setPlainText replaces the whole text and its cursor, so the caret position is saved
            // and put back, clamped to the cut length.
            const int position = cursor.position();
            text->setPlainText(all.left(qsizetype(kConclusionTextUnits)));
            cursor = text->textCursor();
            cursor.setPosition(std::min(position, int(kConclusionTextUnits)));
            text->setTextCursor(cursor);
        });
    }
    // textEdited is sent for edits by the user, not for setText, so filling from an analysis keeps
    // its number while typing into any of these five fields drops it.
    for (const int id : kKineticFields)
        if (auto* field = controlAs<QLineEdit>(id))
            connect(field, &QLineEdit::textEdited, this, [this] {
                analysisNumber_.reset();
                showSource();
            });
    // With no analyses there is nothing to pick from.
    if (auto* fill = controlAs<QPushButton>(ctl::Conclus::kFromAnalysis))
        fill->setEnabled(!state.analyses.empty());
    showConclusions(state.conclusions);
}

void ConclusionsDialog::showConclusions(const Conclusions& c) {
    if (auto* name = controlAs<QLineEdit>(ctl::Conclus::kName))
        name->setText(QString::fromStdU16String(c.studentName));
    // Each answer fills its controls only when present; an absent one leaves its fields as the
    // template made them.
    if (c.vmaxPH) {
        mark(kVmaxShape, int(c.vmaxPH->shape));
        // A flat Vmax shape has no pH, so that field stays empty.
        if (c.vmaxPH->shape != VmaxPHShape::Flat)
            setNumber(ctl::Conclus::kVmaxPh, c.vmaxPH->pH);
    }
    if (c.vmaxOverKmOptimumPH)
        setNumber(ctl::Conclus::kVmaxOverKmPh, *c.vmaxOverKmOptimumPH);
    // Shared by both pKa answers: the number always, and a mark in the target group only when one
    // was saved.
    const auto showPKa = [this](const std::optional<PKaAnswer>& a, int id,
                                const RadioChoice& target) {
        if (!a)
            return;
        setNumber(id, a->pKa);
        if (a->actsOn)
            mark(target, int(*a->actsOn));
    };
    showPKa(c.pKa1, ctl::Conclus::kPKa1, kPKa1Target);
    showPKa(c.pKa2, ctl::Conclus::kPKa2, kPKa2Target);
    if (c.kinetic) {
        setNumber(ctl::Conclus::kKineticPh, c.kinetic->pH);
        if (c.kinetic->km) {
            setNumber(ctl::Conclus::kKm, c.kinetic->km->value);
            setNumber(ctl::Conclus::kKmPlusMinus, c.kinetic->km->plusMinus);
        }
        if (c.kinetic->vmax) {
            setNumber(ctl::Conclus::kVmax, c.kinetic->vmax->value);
            setNumber(ctl::Conclus::kVmaxPlusMinus, c.kinetic->vmax->plusMinus);
        }
        // Kept so that Aceptar writes the same source back even when the kinetic fields are not
        // filled again.
        analysisNumber_ = c.kinetic->analysisNumber;
    }
    if (c.inhibition)
        mark(kInhibition, int(*c.inhibition));
    if (c.ki)
        setNumber(ctl::Conclus::kKi, *c.ki);
    if (c.kiPrime)
        setNumber(ctl::Conclus::kKiPrime, *c.kiPrime);
    // The non-optional measure group gets a mark on every show, standard deviation when there is
    // no precision answer.
    mark(kMeasure, int(c.precision ? c.precision->measure : PrecisionMeasure::StandardDeviation));
    if (c.precision) {
        setNumber(ctl::Conclus::kPrecisionValue, c.precision->value);
        if (c.precision->atV0)
            setNumber(ctl::Conclus::kPrecisionRate, *c.precision->atV0);
    }
    if (auto* text = controlAs<QPlainTextEdit>(ctl::Conclus::kText))
        text->setPlainText(QString::fromStdU16String(c.text));
    // These two come last because they read the number and marks set above.
    showSource();
    enableDependentFields();
}

void ConclusionsDialog::setNumber(int id, double value) {
    if (auto* field = controlAs<QLineEdit>(id))
        field->setText(NumberText(value));
}

// A disabled field counts as empty, so leftover text in the Vmax pH under a flat shape, or in Ki′
// under a kind without one, is ignored by readAll.
bool ConclusionsDialog::hasText(int id) const {
    const auto* field = controlAs<QLineEdit>(id);
    return field && field->isEnabled() && !field->text().isEmpty();
}

bool ConclusionsDialog::readNumber(int id, StrId nameId, const ConclusionRange& range,
                                   double& value) {
    auto* field = controlAs<QLineEdit>(id);
    const QString text = field ? field->text() : QString();
    value = ReadLeadingNumber(text.toStdU16String());
    // An empty field where the answer needs a number is as wrong as a 0.
    if (!text.isEmpty() && range.contains(value))
        return true;
    // Ranges open at their low end have their own wording; the message names the field and gives
    // both bounds.
    Warn(this,
         FormatText(Str(range.lowOpen ? StrId::OpenRangeMessageFormat : StrId::RangeMessageFormat),
                    {Str(nameId), range.low, range.high}));
    // The refused text is focused and selected so the student can retype it straight away.
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    return false;
}

// Index within the group of the checked button; -1 when none is checked or no button is found.
int ConclusionsDialog::marked(const RadioChoice& choice) const {
    for (int i = 0; i < choice.count; ++i)
        if (const auto* radio = controlAs<QAbstractButton>(choice.first + i);
            radio && radio->isChecked())
            return i;
    return -1;
}

void ConclusionsDialog::mark(const RadioChoice& choice, int index) {
    auto* first = controlAs<QAbstractButton>(choice.first);
    QButtonGroup* group = first ? first->group() : nullptr;
    if (!group)
        return;
    // Index -1 clears the group.
    if (index < 0) {
        // An exclusive group keeps its mark; it lets go for the moment it is cleared.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
    } else if (auto* radio = controlAs<QAbstractButton>(choice.first + index)) {
        radio->setChecked(true);
    }
    // Remembers, under the group's first id, the id of the button now marked, or 0 for none;
    // choiceClicked compares the next click with it.
    lastMarked_[choice.first] = index < 0 ? 0 : choice.first + index;
}

// By the time this runs the clicked radio is already checked.
void ConclusionsDialog::choiceClicked(const RadioChoice& choice, int id) {
    // A click on the mark that was already there takes it back.
    if (choice.optional && lastMarked_[choice.first] == id)
        mark(choice, -1);
    else
        lastMarked_[choice.first] = id;
    // The Vmax pH and Ki′ fields depend on the marks, so they follow each click.
    enableDependentFields();
}

void ConclusionsDialog::enableDependentFields() {
    // A flat Vmax has no pH to name; Ki′ only where the inhibitor acts on
    // Vmax too (for acompetitiva the one constant goes in Ki).
    if (auto* pH = controlAs<QLineEdit>(ctl::Conclus::kVmaxPh))
        pH->setEnabled(marked(kVmaxShape) != int(VmaxPHShape::Flat));
    const int kind = marked(kInhibition);
    if (auto* kiPrime = controlAs<QLineEdit>(ctl::Conclus::kKiPrime))
        kiPrime->setEnabled(kind >= 0 && HasKiPrime(InhibitionKind(kind)));
}

void ConclusionsDialog::showSource() {
    // With no analysis number the label is emptied.
    if (auto* source = controlAs<QLabel>(ctl::Conclus::kSource))
        source->setText(analysisNumber_
                            ? QString::fromStdU16String(FormatText(Str(StrId::SourceAnalysisFormat),
                                                                   {int(*analysisNumber_)}))
                            : QString());
}

void ConclusionsDialog::fillFromAnalysis() {
    AnalysisPickDialog pick(state_, this);
    // A cancelled pick, or a list with nothing selected, leaves every field as it was.
    if (pick.exec() != QDialog::Accepted || pick.pickedIndex() < 0)
        return;
    const AnalysisRecord& a = state_.analyses[std::size_t(pick.pickedIndex())];
    // setText sends no textEdited, so the analysisNumber_ set below survives the filling.
    const auto set = [this](int id, float value) {
        if (auto* field = controlAs<QLineEdit>(id))
            field->setText(ShownDigits(value));
    };
    set(ctl::Conclus::kKineticPh, a.pH);
    set(ctl::Conclus::kKm, a.km);
    set(ctl::Conclus::kKmPlusMinus, a.kmHalfWidth);
    set(ctl::Conclus::kVmax, a.vmax);
    set(ctl::Conclus::kVmaxPlusMinus, a.vmaxHalfWidth);
    analysisNumber_ = a.number;
    showSource();
}

bool ConclusionsDialog::readAll(Conclusions& c) {
    // In tab order, so the first field refused is the first one met.
    if (const auto* name = controlAs<QLineEdit>(ctl::Conclus::kName))
        c.studentName = name->text().toStdU16String();

    // A marked shape other than flat needs a pH; a pH typed with no shape marked is refused, with
    // the focus on the first shape button.
    if (const int shape = marked(kVmaxShape); shape >= 0) {
        VmaxPHAnswer a{VmaxPHShape(shape), 0};
        if (a.shape != VmaxPHShape::Flat &&
            !readNumber(ctl::Conclus::kVmaxPh, StrId::VmaxPhName, kConclusionPHRange, a.pH))
            return false;
        c.vmaxPH = a;
    } else if (hasText(ctl::Conclus::kVmaxPh)) {
        Warn(this, Str(StrId::VmaxShapeMissing));
        if (auto* first = controlAs<QAbstractButton>(kVmaxShape.first))
            first->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Reused as scratch by each single-number answer below.
    double v = 0;
    if (hasText(ctl::Conclus::kVmaxOverKmPh)) {
        if (!readNumber(ctl::Conclus::kVmaxOverKmPh, StrId::VmaxOverKmPhName, kConclusionPHRange,
                        v))
            return false;
        c.vmaxOverKmOptimumPH = v;
    }

    // Nothing typed and nothing marked leaves the answer absent; a mark alone still demands a pKa,
    // and a pKa alone is kept without actsOn.
    const auto readPKa = [&](int id, StrId nameId, const RadioChoice& target,
                             std::optional<PKaAnswer>& out) {
        const int on = marked(target);
        if (!hasText(id) && on < 0)
            return true;
        PKaAnswer a;
        if (!readNumber(id, nameId, kConclusionPKaRange, a.pKa))
            return false;
        if (on >= 0)
            a.actsOn = ActsOn(on);
        out = a;
        return true;
    };
    if (!readPKa(ctl::Conclus::kPKa1, StrId::PKa1Name, kPKa1Target, c.pKa1) ||
        !readPKa(ctl::Conclus::kPKa2, StrId::PKa2Name, kPKa2Target, c.pKa2))
        return false;

    // Any of the five kinetic fields typed makes the answer exist and demands its pH; Km and Vmax
    // are each optional, but a ± typed alone still demands its value.
    if (std::any_of(kKineticFields.begin(), kKineticFields.end(),
                    [this](int id) { return hasText(id); })) {
        KineticAnswer k;
        if (!readNumber(ctl::Conclus::kKineticPh, StrId::KineticPhName, kConclusionPHRange, k.pH))
            return false;
        const auto readEstimate = [&](int valueId, StrId valueName, const ConclusionRange& range,
                                      int pmId, StrId pmName, std::optional<Estimate>& out) {
            if (!hasText(valueId) && !hasText(pmId))
                return true;
            Estimate e;
            if (!readNumber(valueId, valueName, range, e.value))
                return false;
            // An untyped ± keeps the Estimate's own default.
            if (hasText(pmId) && !readNumber(pmId, pmName, kConclusionPlusMinusRange, e.plusMinus))
                return false;
            out = e;
            return true;
        };
        if (!readEstimate(ctl::Conclus::kKm, StrId::KmName, kConclusionKmRange,
                          ctl::Conclus::kKmPlusMinus, StrId::KmPlusMinusName, k.km) ||
            !readEstimate(ctl::Conclus::kVmax, StrId::VmaxName, kConclusionVmaxRange,
                          ctl::Conclus::kVmaxPlusMinus, StrId::VmaxPlusMinusName, k.vmax))
            return false;
        // The source analysis, or none when the fields were typed by hand.
        k.analysisNumber = analysisNumber_;
        c.kinetic = k;
    }

    // A kind of inhibition needs no number, so a mark alone is kept.
    if (const int kind = marked(kInhibition); kind >= 0)
        c.inhibition = InhibitionKind(kind);
    if (hasText(ctl::Conclus::kKi)) {
        if (!readNumber(ctl::Conclus::kKi, StrId::KiName, kConclusionKiRange, v))
            return false;
        c.ki = v;
    }
    if (hasText(ctl::Conclus::kKiPrime)) { // only while the kind has a Ki′
        if (!readNumber(ctl::Conclus::kKiPrime, StrId::KiPrimeName, kConclusionKiRange, v))
            return false;
        c.kiPrime = v;
    }

    // Precision exists once a value or a rate is typed; its measure then picks both the field's
    // name and its range.
    if (hasText(ctl::Conclus::kPrecisionValue) || hasText(ctl::Conclus::kPrecisionRate)) {
        PrecisionAnswer p;
        p.measure = PrecisionMeasure(std::max(marked(kMeasure), 0));
        const bool sd = p.measure == PrecisionMeasure::StandardDeviation;
        if (!readNumber(ctl::Conclus::kPrecisionValue, sd ? StrId::SdName : StrId::CvName,
                        sd ? kConclusionSDRange : kConclusionCVRange, p.value))
            return false;
        if (hasText(ctl::Conclus::kPrecisionRate)) {
            if (!readNumber(ctl::Conclus::kPrecisionRate, StrId::PrecisionRateName,
                            kConclusionV0Range, v))
                return false;
            p.atV0 = v;
        }
        c.precision = p;
    }

    if (const auto* text = controlAs<QPlainTextEdit>(ctl::Conclus::kText))
        c.text = text->toPlainText().left(qsizetype(kConclusionTextUnits)).toStdU16String();
    return true;
}

void ConclusionsDialog::onCommand(int id) {
    // Radio clicks come in as commands and end here, never reaching the base dialog.
    for (const RadioChoice& choice : kChoices)
        if (choice.holds(id)) {
            choiceClicked(choice, id);
            return;
        }
    switch (id) {
    case ctl::Conclus::kFromAnalysis:
        fillFromAnalysis();
        return;
    case kIdHelp:
        ShowHelpTopic(QStringLiteral("dlg000f.htm"));
        return;
    // A refused read returns before the base dialog, which leaves the dialog open on the refused
    // field; only a complete read replaces read_.
    case kIdOk: {
        Conclusions c;
        if (!readAll(c))
            return;
        read_ = std::move(c);
        break;
    }
    // Cancelar and any other id reach the base dialog with read_ unchanged.
    default:
        break;
    }
    TemplateDialog::onCommand(id);
}

void RunConclusionsDialog(QWidget* owner, LabState& state) {
    ConclusionsDialog dialog(state, owner);
    // Cancelling leaves state.conclusions as it was.
    if (dialog.exec() == QDialog::Accepted)
        state.conclusions = dialog.conclusions();
}

} // namespace vornak
