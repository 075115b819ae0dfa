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

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/help.h"
#include "platform/messagebox.h"
#include "resources/stringtable.h"
#include "ui/analysispickdialog.h"

namespace vornak {

namespace {

// Control ids of the Conclus template.
constexpr int kNameId = 440;
constexpr int kVmaxPHId = 445; // the pH of the optimum or plateau
constexpr int kVmaxOverKmPHId = 446;
constexpr int kPKa1Id = 447;
constexpr int kPKa2Id = 450;
constexpr int kKineticPHId = 453;
constexpr int kFromAnalysisId = 454;
constexpr int kKmId = 455;
constexpr int kKmPlusMinusId = 456;
constexpr int kVmaxId = 457;
constexpr int kVmaxPlusMinusId = 458;
constexpr int kSourceId = 459;
constexpr int kKiId = 464;
constexpr int kKiPrimeId = 465;
constexpr int kPrecisionValueId = 468;
constexpr int kPrecisionV0Id = 469;
constexpr int kTextId = 470;

// Strings: the range messages, the missing Vmax mark, the source line and
// the fields' names as the messages give them.
constexpr int kRangeMessage = 1001;
constexpr int kOpenRangeMessage = 1002;
constexpr int kVmaxShapeMissing = 1003;
constexpr int kSourceFormat = 1004;
constexpr int kVmaxPHName = 1010;
constexpr int kVmaxOverKmPHName = 1011;
constexpr int kPKa1Name = 1012;
constexpr int kPKa2Name = 1013;
constexpr int kKineticPHName = 1014;
constexpr int kKmName = 1015;
constexpr int kKmPlusMinusName = 1016;
constexpr int kVmaxName = 1017;
constexpr int kVmaxPlusMinusName = 1018;
constexpr int kKiName = 1019;
constexpr int kKiPrimeName = 1020;
constexpr int kSDName = 1021;
constexpr int kCVName = 1022;
constexpr int kPrecisionV0Name = 1023;

// The Km and Vmax fields the fill button writes: editing any of them by
// hand makes them the student's own numbers again.
constexpr std::array kKineticFields{kKineticPHId, kKmId, kKmPlusMinusId, kVmaxId, kVmaxPlusMinusId};

} // namespace

// Radio buttons first .. first + count - 1, in the order of the enum they
// stand for. An optional choice may be left unmarked, and a second click on
// its mark takes it back.
struct RadioChoice {
    int first;
    int count;
    bool optional;
    bool holds(int id) const { return id >= first && id < first + count; }
};

namespace {

constexpr RadioChoice kVmaxShape{441, 4, true};  // VmaxPHShape
constexpr RadioChoice kPKa1Target{448, 2, true}; // ActsOn
constexpr RadioChoice kPKa2Target{451, 2, true}; // ActsOn
constexpr RadioChoice kInhibition{460, 4, true}; // InhibitionKind
constexpr RadioChoice kMeasure{466, 2, false};   // PrecisionMeasure
constexpr std::array kChoices{kVmaxShape, kPKa1Target, kPKa2Target, kInhibition, kMeasure};

// Shortest fixed-point text that reads back as the same value: a saved
// conclusion survives the dialog's Aceptar unchanged, and no exponent is
// shown in a field that cannot take one.
template <class T> QString NumberText(T value) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed);
    return ec == std::errc() ? QString::fromLatin1(buffer.data(), end - buffer.data()) : QString();
}

// Refusals of a field are told the way the assay's are, over this dialog.
void Warn(QWidget* dialog, std::u16string text) {
    Message m;
    m.text = std::move(text);
    m.caption = Str(103);
    m.icon = MsgIcon::Warning;
    m.owner = Owner::ActiveDialog;
    ShowMessageBox(dialog, m);
}

bool HasKiPrime(std::optional<InhibitionKind> kind) {
    return kind == InhibitionKind::NonCompetitive || kind == InhibitionKind::Mixed;
}

} // namespace

ConclusionsDialog::ConclusionsDialog(const LabState& state, QWidget* parent)
    : TemplateDialog(*FindDialogTemplate("Conclus"), parent), state_(state) {
    if (auto* name = controlAs<QLineEdit>(kNameId))
        name->setMaxLength(int(kStudentNameUnits));
    if (auto* text = controlAs<QPlainTextEdit>(kTextId)) {
        // Cut to its length as it is typed or pasted, so it always fits the file.
        connect(text, &QPlainTextEdit::textChanged, this, [text] {
            const QString all = text->toPlainText();
            if (all.size() <= qsizetype(kConclusionTextUnits))
                return;
            QTextCursor cursor = text->textCursor();
            const int position = cursor.position();
            text->setPlainText(all.left(qsizetype(kConclusionTextUnits)));
            cursor = text->textCursor();
            cursor.setPosition(std::min(position, int(kConclusionTextUnits)));
            text->setTextCursor(cursor);
        });
    }
    for (const int id : kKineticFields)
        if (auto* field = controlAs<QLineEdit>(id))
            connect(field, &QLineEdit::textEdited, this, [this] {
                analysisNumber_.reset();
                showSource();
            });
    if (auto* fill = controlAs<QPushButton>(kFromAnalysisId))
        fill->setEnabled(!state.analyses.empty());
    showConclusions(state.conclusions);
}

void ConclusionsDialog::showConclusions(const Conclusions& c) {
    if (auto* name = controlAs<QLineEdit>(kNameId))
        name->setText(QString::fromStdU16String(c.studentName));
    if (c.vmaxPH) {
        mark(kVmaxShape, int(c.vmaxPH->shape));
        if (c.vmaxPH->shape != VmaxPHShape::Flat)
            setNumber(kVmaxPHId, c.vmaxPH->pH);
    }
    if (c.vmaxOverKmOptimumPH)
        setNumber(kVmaxOverKmPHId, *c.vmaxOverKmOptimumPH);
    const auto showPKa = [this](const std::optional<PKaAnswer>& a, int id,
                                const RadioChoice& target) {
        if (!a)
            return;
        setNumber(id, a->pKa);
        if (a->actsOn)
            mark(target, int(*a->actsOn));
    };
    showPKa(c.pKa1, kPKa1Id, kPKa1Target);
    showPKa(c.pKa2, kPKa2Id, kPKa2Target);
    if (c.kinetic) {
        setNumber(kKineticPHId, c.kinetic->pH);
        if (c.kinetic->km) {
            setNumber(kKmId, c.kinetic->km->value);
            setNumber(kKmPlusMinusId, c.kinetic->km->plusMinus);
        }
        if (c.kinetic->vmax) {
            setNumber(kVmaxId, c.kinetic->vmax->value);
            setNumber(kVmaxPlusMinusId, c.kinetic->vmax->plusMinus);
        }
        analysisNumber_ = c.kinetic->analysisNumber;
    }
    if (c.inhibition)
        mark(kInhibition, int(*c.inhibition));
    if (c.ki)
        setNumber(kKiId, *c.ki);
    if (c.kiPrime)
        setNumber(kKiPrimeId, *c.kiPrime);
    mark(kMeasure, int(c.precision ? c.precision->measure : PrecisionMeasure::StandardDeviation));
    if (c.precision) {
        setNumber(kPrecisionValueId, c.precision->value);
        if (c.precision->atV0)
            setNumber(kPrecisionV0Id, *c.precision->atV0);
    }
    if (auto* text = controlAs<QPlainTextEdit>(kTextId))
        text->setPlainText(QString::fromStdU16String(c.text));
    showSource();
    enableDependentFields();
}

void ConclusionsDialog::setNumber(int id, double value) {
    if (auto* field = controlAs<QLineEdit>(id))
        field->setText(NumberText(value));
}

bool ConclusionsDialog::hasText(int id) const {
    const auto* field = controlAs<QLineEdit>(id);
    return field && field->isEnabled() && !field->text().isEmpty();
}

bool ConclusionsDialog::readNumber(int id, int nameId, const ConclusionRange& range,
                                   double& value) {
    auto* field = controlAs<QLineEdit>(id);
    const QString text = field ? field->text() : QString();
    value = ReadLeadingNumber(text.toStdU16String());
    // An empty field where the answer needs a number is as wrong as a 0.
    if (!text.isEmpty() && range.contains(value))
        return true;
    Warn(this, FormatText(Str(range.lowOpen ? kOpenRangeMessage : kRangeMessage),
                          {Str(nameId), range.low, range.high}));
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    return false;
}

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
    if (index < 0) {
        // An exclusive group keeps its mark; it lets go for the moment it is cleared.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
    } else if (auto* radio = controlAs<QAbstractButton>(choice.first + index)) {
        radio->setChecked(true);
    }
    lastMarked_[choice.first] = index < 0 ? 0 : choice.first + index;
}

void ConclusionsDialog::choiceClicked(const RadioChoice& choice, int id) {
    // A click on the mark that was already there takes it back.
    if (choice.optional && lastMarked_[choice.first] == id)
        mark(choice, -1);
    else
        lastMarked_[choice.first] = id;
    enableDependentFields();
}

void ConclusionsDialog::enableDependentFields() {
    // A flat Vmax has no pH to name; Ki′ only where the inhibitor acts on
    // Vmax too (for acompetitiva the one constant goes in Ki).
    if (auto* pH = controlAs<QLineEdit>(kVmaxPHId))
        pH->setEnabled(marked(kVmaxShape) != int(VmaxPHShape::Flat));
    const int kind = marked(kInhibition);
    if (auto* kiPrime = controlAs<QLineEdit>(kKiPrimeId))
        kiPrime->setEnabled(kind >= 0 && HasKiPrime(InhibitionKind(kind)));
}

void ConclusionsDialog::showSource() {
    if (auto* source = controlAs<QLabel>(kSourceId))
        source->setText(analysisNumber_ ? QString::fromStdU16String(FormatText(
                                              Str(kSourceFormat), {int(*analysisNumber_)}))
                                        : QString());
}

void ConclusionsDialog::fillFromAnalysis() {
    AnalysisPickDialog pick(state_, this);
    if (pick.exec() != QDialog::Accepted || pick.pickedIndex() < 0)
        return;
    const AnalysisRecord& a = state_.analyses[std::size_t(pick.pickedIndex())];
    const auto set = [this](int id, float value) {
        if (auto* field = controlAs<QLineEdit>(id))
            field->setText(NumberText(value));
    };
    set(kKineticPHId, a.pH);
    set(kKmId, a.km);
    set(kKmPlusMinusId, a.kmHalfWidth);
    set(kVmaxId, a.vmax);
    set(kVmaxPlusMinusId, a.vmaxHalfWidth);
    analysisNumber_ = a.number;
    showSource();
}

bool ConclusionsDialog::readAll(Conclusions& c) {
    // In tab order, so the first field refused is the first one met.
    if (const auto* name = controlAs<QLineEdit>(kNameId))
        c.studentName = name->text().toStdU16String();

    if (const int shape = marked(kVmaxShape); shape >= 0) {
        VmaxPHAnswer a{VmaxPHShape(shape), 0};
        if (a.shape != VmaxPHShape::Flat &&
            !readNumber(kVmaxPHId, kVmaxPHName, kConclusionPHRange, a.pH))
            return false;
        c.vmaxPH = a;
    } else if (hasText(kVmaxPHId)) {
        Warn(this, Str(kVmaxShapeMissing));
        if (auto* first = controlAs<QAbstractButton>(kVmaxShape.first))
            first->setFocus(Qt::OtherFocusReason);
        return false;
    }
    double v = 0;
    if (hasText(kVmaxOverKmPHId)) {
        if (!readNumber(kVmaxOverKmPHId, kVmaxOverKmPHName, kConclusionPHRange, v))
            return false;
        c.vmaxOverKmOptimumPH = v;
    }

    const auto readPKa = [&](int id, int nameId, const RadioChoice& target,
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
    if (!readPKa(kPKa1Id, kPKa1Name, kPKa1Target, c.pKa1) ||
        !readPKa(kPKa2Id, kPKa2Name, kPKa2Target, c.pKa2))
        return false;

    if (std::any_of(kKineticFields.begin(), kKineticFields.end(),
                    [this](int id) { return hasText(id); })) {
        KineticAnswer k;
        if (!readNumber(kKineticPHId, kKineticPHName, kConclusionPHRange, k.pH))
            return false;
        const auto readEstimate = [&](int valueId, int valueName, const ConclusionRange& range,
                                      int pmId, int pmName, std::optional<Estimate>& out) {
            if (!hasText(valueId) && !hasText(pmId))
                return true;
            Estimate e;
            if (!readNumber(valueId, valueName, range, e.value))
                return false;
            if (hasText(pmId) && !readNumber(pmId, pmName, kConclusionPlusMinusRange, e.plusMinus))
                return false;
            out = e;
            return true;
        };
        if (!readEstimate(kKmId, kKmName, kConclusionKmRange, kKmPlusMinusId, kKmPlusMinusName,
                          k.km) ||
            !readEstimate(kVmaxId, kVmaxName, kConclusionVmaxRange, kVmaxPlusMinusId,
                          kVmaxPlusMinusName, k.vmax))
            return false;
        k.analysisNumber = analysisNumber_;
        c.kinetic = k;
    }

    if (const int kind = marked(kInhibition); kind >= 0)
        c.inhibition = InhibitionKind(kind);
    if (hasText(kKiId)) {
        if (!readNumber(kKiId, kKiName, kConclusionKiRange, v))
            return false;
        c.ki = v;
    }
    if (hasText(kKiPrimeId)) { // only while the kind has a Ki′
        if (!readNumber(kKiPrimeId, kKiPrimeName, kConclusionKiRange, v))
            return false;
        c.kiPrime = v;
    }

    if (hasText(kPrecisionValueId) || hasText(kPrecisionV0Id)) {
        PrecisionAnswer p;
        p.measure = PrecisionMeasure(std::max(marked(kMeasure), 0));
        const bool sd = p.measure == PrecisionMeasure::StandardDeviation;
        if (!readNumber(kPrecisionValueId, sd ? kSDName : kCVName,
                        sd ? kConclusionSDRange : kConclusionCVRange, p.value))
            return false;
        if (hasText(kPrecisionV0Id)) {
            if (!readNumber(kPrecisionV0Id, kPrecisionV0Name, kConclusionV0Range, v))
                return false;
            p.atV0 = v;
        }
        c.precision = p;
    }

    if (const auto* text = controlAs<QPlainTextEdit>(kTextId))
        c.text = text->toPlainText().left(qsizetype(kConclusionTextUnits)).toStdU16String();
    return true;
}

void ConclusionsDialog::onCommand(int id) {
    for (const RadioChoice& choice : kChoices)
        if (choice.holds(id)) {
            choiceClicked(choice, id);
            return;
        }
    switch (id) {
    case kFromAnalysisId:
        fillFromAnalysis();
        return;
    case kIdHelp:
        ShowHelpTopic(QStringLiteral("dlg000f.htm"));
        return;
    case kIdOk: {
        Conclusions c;
        if (!readAll(c))
            return;
        read_ = std::move(c);
        break;
    }
    default:
        break;
    }
    TemplateDialog::onCommand(id);
}

void RunConclusionsDialog(QWidget* owner, LabState& state) {
    ConclusionsDialog dialog(state, owner);
    if (dialog.exec() == QDialog::Accepted)
        state.conclusions = dialog.conclusions();
}

} // namespace vornak
