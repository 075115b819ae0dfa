/*
 * Holds the four assay fields, the experiment number, the result line and the Repetir/Ejecutar
 * buttons, and turns clicks and Enter into RunAssay calls through runCommand. Any edit, once an
 * enzyme is chosen, makes Ejecutar the default and enabled, disables Repetir and clears the
 * result. A run that returns WorkGoesOn swaps these roles until the next edit. The field filter
 * reports focus and Enter, and it must be installed after the fields exist. Labels are recoloured
 * from the palette whenever the scheme changes.
 */
#include "shell/experimentpanel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include "lab/assay.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "platform/plotfont.h"
#include "resources/stringtable.h"
#include "shell/commands.h"
#include "shell/fieldfilter.h"
#include "shell/statusdrawing.h"

namespace vornak {

namespace {

// The label in the panel's colours, which come from the palette, ground
// and text alike: a fixed black on a dark scheme's ground could not be read.
void ColourLabel(QLabel* label) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, PanelFillColour());
    pal.setColor(QPalette::WindowText, PanelTextColour());
    label->setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const QString& text, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignTop);
    // With auto-fill on, Qt paints the label's ground in its palette's Window colour, which
    // ColourLabel sets to the panel fill.
    label->setAutoFillBackground(true);
    ColourLabel(label);
    return label;
}

} // namespace

ExperimentPanel::ExperimentPanel(Laboratory& lab, const LayoutMetrics& metrics, QWidget* parent)
    : PanelFrame(parent), lab_(lab), metrics_(metrics) {
    // Set as the panel's font so the child labels, fields and buttons inherit it.
    font_ = CreatePlotFont(0, this, 100);
    setFont(font_);

    // The controls live in the client area, so the row-0 and row-5 labels,
    // as wide as the panel, are cut at the border instead of covering it.
    client_ = new QWidget(this);
    client_->setFocusPolicy(Qt::NoFocus);
    QWidget* inner = client_;

    // Index order is shared by labels_, fields_, units_ and inputs(): 0 volume, 1 pH, 2 S, 3 I. pH
    // has no unit.
    static const char16_t* const kLabels[4] = {u"Vol:", u"pH:", u"S:", u"I:"};
    static const char16_t* const kUnits[4] = {u"µL", u"", u"mM", u"mM"};

    number_ =
        makeLabel(inner, QString::fromUtf16(Str(StrId::FirstExperimentNumber)), Qt::AlignHCenter);
    for (int i = 0; i < 4; ++i) {
        labels_[i] = makeLabel(inner, QString::fromUtf16(kLabels[i]), Qt::AlignHCenter);
        fields_[i] = new QLineEdit(inner);
        fields_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields_[i]->setFocusPolicy(Qt::StrongFocus);
        // textChanged also fires on programmatic changes, which is why reset blocks it and then
        // calls fieldChanged itself.
        connect(fields_[i], &QLineEdit::textChanged, this, [this] { fieldChanged(); });
        units_[i] = makeLabel(inner, QString::fromUtf16(kUnits[i]), Qt::AlignLeft);
    }
    result_ = makeLabel(inner, QString(), Qt::AlignHCenter);
    repeat_ = new QPushButton(QString::fromUtf16(Str(StrId::RepeatButton)), inner);
    run_ = new QPushButton(QString::fromUtf16(Str(StrId::RunButton)), inner);
    for (QPushButton* b : {repeat_, run_}) {
        b->setEnabled(false);
        // Not tab stops; a click leaves the focus in the field being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        // With no focus and no auto-default, only setDefaultButton decides which button Enter
        // presses down.
        b->setAutoDefault(false);
    }
    connect(repeat_, &QPushButton::clicked, this, [this] { runCommand(kCmdRepeat); });
    connect(run_, &QPushButton::clicked, this, [this] { runCommand(kCmdRun); });
    setTabOrder(fields_[0], fields_[1]);
    setTabOrder(fields_[1], fields_[2]);
    setTabOrder(fields_[2], fields_[3]);
    placeControls();
    // Created last because install walks fields_, which must already hold the four fields.
    filter_ = std::make_unique<FieldFilter>(this);
    filter_->install();
}

ExperimentPanel::~ExperimentPanel() = default;

bool ExperimentPanel::enzymeChosen() const {
    return lab_.state.progress.enzymeChosen == 1;
}

void ExperimentPanel::placeControls() {
    const QSize client = clientSize();
    layout_ = computeExperimentLayout(metrics_, client.width(), client.height());
    client_->setGeometry(clientRect());
    number_->setGeometry(layout_.number);
    for (int i = 0; i < 4; ++i) {
        labels_[i]->setGeometry(layout_.labels[i]);
        fields_[i]->setGeometry(layout_.fields[i]);
        units_[i]->setGeometry(layout_.units[i]);
    }
    result_->setGeometry(layout_.result);
    repeat_->setGeometry(layout_.repeat);
    run_->setGeometry(layout_.run);
}

void ExperimentPanel::changeEvent(QEvent* event) {
    // Labels carry the colours they were given; a scheme changed while the
    // program runs (light to dark) must reach them too.
    if (event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::PaletteChange) {
        // findChildren searches recursively, so it reaches the labels inside client_.
        for (QLabel* label : findChildren<QLabel*>())
            ColourLabel(label);
    }
    PanelFrame::changeEvent(event);
}

void ExperimentPanel::resizeEvent(QResizeEvent*) {
    placeControls();
}

void ExperimentPanel::focusInEvent(QFocusEvent*) {
    focusCurrentField();
}

void ExperimentPanel::paintClient(QPainter& painter, const QSize& size) {
    // Left and bottom edges show.
    DrawOutlinedRect(painter, 0, -1, size.width() + 1, size.height(), PanelFillColour());
}

void ExperimentPanel::focusCurrentField() {
    fields_[currentField_]->setFocus(Qt::OtherFocusReason);
}

void ExperimentPanel::showExperimentNumber() {
    number_->setText(QString::fromStdU16String(
        FormatText(Str(StrId::ExperimentNumberFormat), {lab_.state.progress.nextExperimentNo})));
}

void ExperimentPanel::setResultLine(const QString& text) {
    result_->setText(text);
}

QString ExperimentPanel::fieldText(int index) const {
    return fields_[index]->text();
}

void ExperimentPanel::setDefaultButton(DefaultButton button) {
    defaultButton_ = button;
    // Both buttons are set each time, so None clears the default from both.
    run_->setDefault(button == DefaultButton::Run);
    repeat_->setDefault(button == DefaultButton::Repeat);
}

void ExperimentPanel::fieldChanged() {
    // Before an enzyme is chosen, typing leaves both buttons disabled.
    if (lab_.state.progress.enzymeChosen != 1)
        return;
    setDefaultButton(DefaultButton::Run);
    repeat_->setEnabled(false);
    run_->setEnabled(true);
    result_->clear();
    showExperimentNumber();
}

void ExperimentPanel::reset() {
    // After this loop, with an enzyme chosen, Ejecutar is the default and enabled and Repetir is
    // disabled.
    for (QLineEdit* f : fields_) {
        {
            // Emptying a field counts as a change even when it was empty.
            const QSignalBlocker block(f);
            f->clear();
        }
        fieldChanged();
    }
    // Repeated here because fieldChanged returns early when no enzyme is chosen.
    result_->clear();
    showExperimentNumber();
    if (lab_.state.progress.enzymeChosen == 0) {
        setDefaultButton(DefaultButton::None);
        repeat_->setEnabled(false);
        run_->setEnabled(false);
    }
}

AssayInputs ExperimentPanel::inputs() const {
    auto text = [this](int index) { return fieldText(index).toStdU16String(); };
    return ReadAssayInputs(text(0), text(1), text(2), text(3));
}

void ExperimentPanel::runCommand(int command) {
    if (command == kCmdRepeat) {
        // Repetir leaves the buttons as they are, whatever the assay returns.
        showExperimentNumber();
        RunAssay(lab_, inputs());
    } else if (command == kCmdRun) {
        // Only WorkGoesOn moves the default to Repetir; any other outcome keeps Ejecutar enabled
        // for another try.
        if (RunAssay(lab_, inputs()) == AssayRun::WorkGoesOn) {
            setDefaultButton(DefaultButton::Repeat);
            repeat_->setEnabled(true);
            run_->setEnabled(false);
        }
    }
}

void ExperimentPanel::queueCommand(int command) {
    // Queued so the command runs after the current key event has finished.
    QMetaObject::invokeMethod(
        this, [this, command] { runCommand(command); }, Qt::QueuedConnection);
}

void ExperimentPanel::enterPressed() {
    // A release is acted on only after this recorded press, so a release whose press went
    // elsewhere, or came before an enzyme was chosen, does nothing.
    enterHeld_ = true;
    if (defaultButton_ == DefaultButton::Run)
        run_->setDown(true);
    else if (defaultButton_ == DefaultButton::Repeat)
        repeat_->setDown(true);
}

void ExperimentPanel::enterReleased() {
    if (!enterHeld_)
        return;
    enterHeld_ = false;
    run_->setDown(false);
    repeat_->setDown(false);
    // With no default button Enter still repeats, although Repetir is disabled.
    queueCommand(defaultButton_ == DefaultButton::Run ? kCmdRun : kCmdRepeat);
}

void ExperimentPanel::warnFieldFull() {
    // An OK-only warning owned by the experiment panel, shown through the laboratory's UI.
    Message m;
    m.text = kEditBoxOutOfSpace;
    m.caption = kCaptionWarning;
    m.buttons = MsgButtons::Ok;
    m.icon = MsgIcon::Warning;
    m.defaultAnswer = MsgAnswer::Ok;
    m.owner = Owner::ExperimentPanel;
    lab_.ui.showMessage(m);
}

} // namespace vornak
