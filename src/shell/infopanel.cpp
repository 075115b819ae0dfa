#include "shell/infopanel.h"

#include <QPainter>

#include "platform/plotfont.h"
#include "platform/subscript.h"
#include "resources/stringtable.h"
#include "shell/statusdrawing.h"

namespace vornak {

InfoPanel::InfoPanel(QWidget* parent) : PanelFrame(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString InfoPanel::text(bool subscriptTexts) {
    return QString::fromUtf16(
        Str(subscriptTexts ? StrId::HelpKeysWithPrompt : StrId::HelpKeysPlain));
}

namespace {

// On a screen too narrow for the window's usual minimum the panel is
// narrower than its lines: they are drawn smaller, down to a size still
// read at a glance, and only where even that is too wide are they cut, with
// an ellipsis, keeping the keys at their start.
constexpr int kSmallestTextTenths = 70;
constexpr int kTextStepTenths = 5;

} // namespace

InfoPanel::Fitted InfoPanel::fit(const QPaintDevice* device, int width, bool subscriptTexts) {
    Fitted f{text(subscriptTexts), kPanelTextTenths};
    while (f.tenths > kSmallestTextTenths && textWidth(device, f.text, f.tenths) > width)
        f.tenths -= kTextStepTenths;
    if (textWidth(device, f.text, f.tenths) <= width)
        return f;
    const QString ellipsis(QChar(0x2026));
    QStringList lines = f.text.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        if (textWidth(device, line, f.tenths) <= width)
            continue;
        while (!line.isEmpty() && textWidth(device, line + ellipsis, f.tenths) > width)
            line.chop(1);
        line = line.trimmed().isEmpty() ? QString() : line + ellipsis;
    }
    f.text = lines.join(QStringLiteral("\r\n"));
    return f;
}

void InfoPanel::draw(QPainter& painter, const QSize& size, bool subscriptTexts) {
    const QRect client(QPoint(0, 0), size);
    const Fitted f = fit(painter.device(), size.width(), subscriptTexts);
    // Only the top edge shows.
    DrawStatusPanel(painter, client, {-1, 0, size.width() + 1, size.height() + 1}, f.text,
                    Qt::AlignLeft, true, f.tenths);
}

int InfoPanel::textWidth(const QPaintDevice* device, bool subscriptTexts) {
    return textWidth(device, text(subscriptTexts), kPanelTextTenths);
}

int InfoPanel::textWidth(const QPaintDevice* device, const QString& lines, int tenthsOfPoint) {
    return PanelLinesWidth(CreatePlotFont(0, device, tenthsOfPoint), device, lines, true);
}

void InfoPanel::paintClient(QPainter& painter, const QSize& size) {
    draw(painter, size, SubscriptTextsEnabled());
}

} // namespace vornak
