/*
 * Builds the report's two plots as SVG text, appended into one string. The kinetic plot shows the
 * assays with the fitted and true Michaelis–Menten curves; the class plot shows each student's
 * estimate over the truth on a log axis. The kinetic plot first picks its axis ends through
 * axisTop and tickStep. It then writes the legend, axes, curves and points in that order, so later
 * items paint over earlier ones. Every coordinate goes through appendNum, which rounds to
 * hundredths of a pixel. Both plots share the margins; the class plot only widens and shortens the
 * frame.
 */
#include "svgplot.h"

#include <algorithm>
#include <cmath>

#include "htmlout.h"
#include "pagewords.h"

namespace vornak::tool {
namespace {

// The data frame is what the margins leave: 440 − 62 − 14 = 364 px wide and 300 − 34 − 44 = 222 px
// high. The top margin holds the legend, the bottom and left ones the tick labels.
constexpr double kWidth = 440, kHeight = 300;
constexpr double kLeft = 62, kRight = 14, kTop = 34, kBottom = 44;
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;
// Each curve is a polyline of kCurveSteps + 1 = 65 points, evenly spaced from S = 0 to the axis
// end.
constexpr int kCurveSteps = 64;
constexpr int kTargetTicks = 5;

// clang-format off
constexpr BilingualText kStudentsFit  = {u"ajuste del alumno", u"student's fit"};
constexpr BilingualText kTrueCurve    = {u"curva verdadera", u"true curve"};
constexpr BilingualText kOverTruth    = {u"{} / verdadera", u"{} / true"};
constexpr BilingualText kClassAxis    = {u"análisis de la clase (sin nombres)", u"the class's analyses (no names)"};
// clang-format on

bool usable(const MichaelisMenten& c) {
    // A curve is drawn only with finite constants and a positive Km; otherwise km + s in rate
    // could reach zero or change sign inside the axis.
    return std::isfinite(c.km) && std::isfinite(c.vmax) && c.km > 0;
}

double rate(const MichaelisMenten& c, double s) {
    return c.vmax * s / (c.km + s);
}

// A tick step of 1, 2 or 5 times a power of ten giving about kTargetTicks.
double tickStep(double top) {
    // Example: top 37 gives raw 7.4 and power 1. Since 1, 2 and 5 are all below 7.4, the step is
    // 10. Top 0.8 gives raw 0.16 and power 0.1, and 2 × 0.1 is the first to reach it, so the step
    // is 0.2.
    const double raw = top / kTargetTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) {
            return m * power;
        }
    }
    return 10 * power;
}

// The axis end: a whole number of ticks at or above the largest value.
double axisTop(double largest) {
    // Below a picomolar or a picomole per minute there is nothing to show,
    // and the tick arithmetic would underflow.
    if (!(largest > 1e-12) || !std::isfinite(largest) || largest > 1e30) {
        // Zero, negative, NaN and huge values all get an axis from 0 to 1, which also keeps the
        // later divisions by xTop and yTop away from zero.
        return 1;
    }
    const double step = tickStep(largest);
    // The 1e-9 stops a value that is already a whole number of steps, up to rounding, from gaining
    // an empty extra tick. For 37, the step is 10 and ceil(3.7) = 4, so the end is 40; for 0.8,
    // the step is 0.2, giving exactly 4 steps and an end of 0.8.
    return std::ceil(largest / step - 1e-9) * step;
}

// A coordinate in CSS pixels, to the hundredth: finer than any screen or
// printer shows. Written by hand into the page: a class's page holds a few
// hundred thousand of them, and general-purpose formatting was most of its
// cost.
void appendNum(std::string& out, double v) {
    // Infinities and NaN are written as 0 so the attribute stays a number.
    if (!std::isfinite(v)) {
        out += '0';
        return;
    }
    // Rounding once to whole hundredths keeps the digits exact: −3.456 becomes −346 and prints as
    // -3.46, 12.30 becomes 1230 and prints as 12.3, and 5 prints with no point at all.
    const long long hundredths = std::llround(v * 100);
    const unsigned long long magnitude =
        static_cast<unsigned long long>(hundredths < 0 ? -hundredths : hundredths);
    // Built backwards: the decimals (trailing zeros dropped), then the whole part.
    char text[32];
    // 32 chars hold the largest magnitude's 20 digits, the point, two decimals and the sign.
    char* const end = text + sizeof text;
    char* p = end;
    const unsigned long long fraction = magnitude % 100;
    if (fraction != 0) {
        if (fraction % 10 != 0) {
            *--p = static_cast<char>('0' + fraction % 10);
        }
        *--p = static_cast<char>('0' + fraction / 10);
        *--p = '.';
    }
    unsigned long long whole = magnitude / 100;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    // The sign is tested on the rounded value, so anything that rounds to zero, such as −0.004,
    // prints as 0 with no minus.
    if (hundredths < 0) {
        *--p = '-';
    }
    out.append(p, end);
}

std::string num(double v) {
    std::string text;
    appendNum(text, v);
    return text;
}

void appendCurve(std::string& out, const MichaelisMenten& c, double xTop, double yTop,
                 const char* style) {
    out += "<polyline class=\"";
    out += style;
    out += "\" points=\"";
    // The velocity is capped at yTop, so a curve rising past the axis end runs along the frame's
    // top instead of leaving it. SVG's y grows downward, hence 1 − v / yTop.
    for (int i = 0; i <= kCurveSteps; ++i) {
        const double s = xTop * i / kCurveSteps;
        const double v = std::min(rate(c, s), yTop);
        appendNum(out, kLeft + kPlotW * s / xTop);
        out += ',';
        appendNum(out, kTop + kPlotH * (1 - v / yTop));
        out += ' ';
    }
    out += "\"/>";
}

void appendAxes(std::string& out, double xTop, double yTop) {
    out += "<rect class=\"frame\" x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" +
           num(kPlotW) + "\" height=\"" + num(kPlotH) + "\"/>";
    // lround turns each end's ratio to its step into a tick count: an end of 40 has step 10, so
    // ticks fall at 0, 10, 20, 30 and 40.
    const double xStep = tickStep(xTop), yStep = tickStep(yTop);
    const int xTicks = static_cast<int>(std::lround(xTop / xStep));
    const int yTicks = static_cast<int>(std::lround(yTop / yStep));
    for (int i = 0; i <= xTicks; ++i) {
        const double s = i * xStep;
        const double x = kLeft + kPlotW * s / xTop;
        out += "<line class=\"tick\" x1=\"" + num(x) + "\" y1=\"" + num(kTop + kPlotH) +
               "\" x2=\"" + num(x) + "\" y2=\"" + num(kTop + kPlotH + 5) + "\"/>";
        out += "<text x=\"" + num(x) + "\" y=\"" + num(kTop + kPlotH + 18) +
               "\" text-anchor=\"middle\">" + ShortNumber(s, 4) + "</text>";
    }
    for (int i = 0; i <= yTicks; ++i) {
        const double v = i * yStep;
        const double y = kTop + kPlotH * (1 - v / yTop);
        out += "<line class=\"tick\" x1=\"" + num(kLeft - 5) + "\" y1=\"" + num(y) + "\" x2=\"" +
               num(kLeft) + "\" y2=\"" + num(y) + "\"/>";
        out += "<text x=\"" + num(kLeft - 8) + "\" y=\"" + num(y + 4) + "\" text-anchor=\"end\">" +
               ShortNumber(v, 4) + "</text>";
    }
    out += "<text x=\"" + num(kLeft + kPlotW / 2) + "\" y=\"" + num(kHeight - 6) +
           "\" text-anchor=\"middle\">S (mM)</text>";
    out += "<text transform=\"translate(14 " + num(kTop + kPlotH / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">V₀ (µmol/min)</text>";
}

void appendLegend(std::string& out, bool withTruth, const std::string& noTruth) {
    // The legend sits at y = 14, inside the 34 px margin above the frame, with its second entry
    // 170 px right of the first.
    const double y = 14;
    out += "<line class=\"fit\" x1=\"" + num(kLeft) + "\" y1=\"" + num(y - 4) + "\" x2=\"" +
           num(kLeft + 24) + "\" y2=\"" + num(y - 4) + "\"/><text x=\"" + num(kLeft + 30) +
           "\" y=\"" + num(y) + "\">" + Words(kStudentsFit) + "</text>";
    const double x = kLeft + 170;
    if (withTruth) {
        out += "<line class=\"truth\" x1=\"" + num(x) + "\" y1=\"" + num(y - 4) + "\" x2=\"" +
               num(x + 24) + "\" y2=\"" + num(y - 4) + "\"/><text x=\"" + num(x + 30) + "\" y=\"" +
               num(y) + "\">" + Words(kTrueCurve) + "</text>";
    } else {
        // Without a true curve, the second place shows the caller's reason instead, escaped
        // because it is plain text.
        out += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\">" + HtmlEscape(noTruth) + "</text>";
    }
}

// The class view's axis: a factor of kRatioSpan either way of the truth.
constexpr double kRatioSpan = 4;
constexpr double kClassWidth = 880, kClassHeight = 260;
constexpr double kClassPlotW = kClassWidth - kLeft - kRight;
constexpr double kClassPlotH = kClassHeight - kTop - kBottom;

double ratioY(double ratio) {
    // Ratios beyond the span are clamped to the edge, so an interval end of 10 is drawn at the
    // top, where svg adds an arrowhead.
    const double clipped = std::clamp(ratio, 1 / kRatioSpan, kRatioSpan);
    // The log is taken in base kRatioSpan, so 1/4, 1 and 4 map to 0, 0.5 and 1. Ratio 2 gives (0.5
    // + 1) / 2 = 0.75 and y = 34 + 182 × 0.25 = 79.5.
    const double fraction = (std::log(clipped) / std::log(kRatioSpan) + 1) / 2; // 0 … 1
    return kTop + kClassPlotH * (1 - fraction);
}

} // namespace

std::string ClassSvgPlot::svg() const {
    std::string out;
    // The reserve is an estimate: a fixed part for frame and labels, plus about 160 bytes per
    // interval for its line, dot and any arrowheads.
    out.reserve(2048 + 160 * intervals.size());
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"classplot\" width=\"" +
           num(kClassWidth) + "\" height=\"" + num(kClassHeight) + "\" viewBox=\"0 0 " +
           num(kClassWidth) + " " + num(kClassHeight) + "\" role=\"img\"><title>" +
           HtmlEscape(caption) + "</title>";
    out += "<rect class=\"frame\" x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" +
           num(kClassPlotW) + "\" height=\"" + num(kClassPlotH) + "\"/>";
    // The gridline at 1 spans the whole frame as the truth line; the others are 5 px ticks left of
    // the frame.
    for (double tick : {0.25, 0.5, 1.0, 2.0, 4.0}) {
        const double y = ratioY(tick);
        out += "<line class=\"" + std::string(tick == 1.0 ? "truth" : "tick") + "\" x1=\"" +
               num(tick == 1.0 ? kLeft : kLeft - 5) + "\" y1=\"" + num(y) + "\" x2=\"" +
               num(tick == 1.0 ? kLeft + kClassPlotW : kLeft) + "\" y2=\"" + num(y) + "\"/>";
        out += "<text x=\"" + num(kLeft - 8) + "\" y=\"" + num(y + 4) + "\" text-anchor=\"end\">" +
               ShortNumber(tick, 2) + "</text>";
    }
    out += "<text transform=\"translate(14 " + num(kTop + kClassPlotH / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + Words(kOverTruth, {HtmlEscape(quantity)}) +
           "</text>";
    out += "<text x=\"" + num(kLeft + kClassPlotW / 2) + "\" y=\"" + num(kClassHeight - 6) +
           "\" text-anchor=\"middle\">" + Words(kClassAxis) + "</text>";
    // Spacing by n + 1 keeps every interval off the frame's sides. Three intervals give a step of
    // 804 / 4 = 201 and sit at x = 263, 464 and 665.
    const double step = kClassPlotW / static_cast<double>(intervals.size() + 1);
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const RatioInterval& r = intervals[i];
        const double x = kLeft + step * static_cast<double>(i + 1);
        // All of an interval's marks share one class, chosen by whether the interval holds ratio
        // 1.
        const char* cls = ContainsTruth(r) ? "inside" : "outside";
        out += "<line class=\"" + std::string(cls) + "\" x1=\"" + num(x) + "\" y1=\"" +
               num(ratioY(r.low)) + "\" x2=\"" + num(x) + "\" y2=\"" + num(ratioY(r.high)) + "\"/>";
        out += "<circle class=\"" + std::string(cls) + "\" cx=\"" + num(x) + "\" cy=\"" +
               num(ratioY(r.ratio)) + "\" r=\"2.5\"/>";
        // Cut at the edge of the axis: an arrowhead says it goes on.
        if (r.high > kRatioSpan) {
            out += "<path class=\"" + std::string(cls) + "\" d=\"M" + num(x - 3) + " " +
                   num(kTop + 5) + "L" + num(x) + " " + num(kTop) + "L" + num(x + 3) + " " +
                   num(kTop + 5) + "\"/>";
        }
        if (r.low < 1 / kRatioSpan) {
            out += "<path class=\"" + std::string(cls) + "\" d=\"M" + num(x - 3) + " " +
                   num(kTop + kClassPlotH - 5) + "L" + num(x) + " " + num(kTop + kClassPlotH) +
                   "L" + num(x + 3) + " " + num(kTop + kClassPlotH - 5) + "\"/>";
        }
    }
    out += "</svg>";
    return out;
}

std::string KineticSvgPlot::svg() const {
    // Only finite points set the axes. Starting at zero keeps the origin on both axes even when
    // every value is positive.
    double largestS = 0, largestV = 0;
    for (const PlotPoint& p : points) {
        if (std::isfinite(p.substrate) && std::isfinite(p.velocity)) {
            largestS = std::max(largestS, p.substrate);
            largestV = std::max(largestV, p.velocity);
        }
    }
    // This branch runs when no finite point has a positive substrate. If neither curve gives a Km,
    // 4 × 0 reaches axisTop and the axis runs from 0 to 1.
    if (!(largestS > 0)) {
        // No assay to show: span a few Km of whichever curve there is.
        largestS = 4 * std::max(usable(fitted) ? fitted.km : 0, truth ? truth->km : 0);
    }
    const double xTop = axisTop(largestS);
    // The y axis must also hold each curve's value at the right edge of the x axis, where a curve
    // with positive Km and Vmax is highest.
    for (const auto& curve : {std::optional(fitted), truth}) {
        if (curve && usable(*curve)) {
            largestV = std::max(largestV, rate(*curve, xTop));
        }
    }
    // The 5 % headroom keeps the highest point or curve end off the top edge before the end is
    // rounded up to a whole tick.
    const double yTop = axisTop(largestV * 1.05);

    std::string out;
    out.reserve(4096 + 80 * points.size());
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" width=\"" + num(kWidth) +
           "\" height=\"" + num(kHeight) + "\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) +
           "\" role=\"img\"><title>" + HtmlEscape(caption) + "</title>";
    // Paint order is legend, axes, fitted curve, true curve, then the points on top of all of
    // them.
    appendLegend(out, truth.has_value(), noTruth);
    appendAxes(out, xTop, yTop);
    if (usable(fitted)) {
        appendCurve(out, fitted, xTop, yTop, "fit");
    }
    // The truth after the fit, dashed, so that it shows where the fit lies on it.
    if (truth && usable(*truth)) {
        appendCurve(out, *truth, xTop, yTop, "truth");
    }
    for (const PlotPoint& p : points) {
        // A point outside the axes, including a negative or NaN one whose comparisons fail, is
        // left out rather than drawn outside the frame.
        if (p.substrate >= 0 && p.substrate <= xTop && p.velocity >= 0 && p.velocity <= yTop) {
            out += "<circle cx=\"" + num(kLeft + kPlotW * p.substrate / xTop) + "\" cy=\"" +
                   num(kTop + kPlotH * (1 - p.velocity / yTop)) + "\" r=\"3\"/>";
        }
    }
    out += "</svg>";
    return out;
}

} // namespace vornak::tool
