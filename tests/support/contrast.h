// Contrast of what a widget draws against its ground (WCAG 2 ratios), and a
// dark colour scheme to draw it under: for the tests that every plot and
// panel stays readable whatever the desktop's scheme.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace vornak::test {

inline double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark scheme as desktops give it (Fusion's dark colours): light text on
// dark grounds.
inline QPalette DarkPalette() {
    QPalette p;
    const QColor ground(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xf0, 0xf0, 0xf0);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, ground);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    return p;
}

// The two schemes every readability test draws under: the style's own
// (light) and the dark one above.
struct ColourScheme {
    const char* name;
    QPalette palette;
};
inline std::array<ColourScheme, 2> LightAndDarkSchemes() {
    return {{{"light", QApplication::style()->standardPalette()}, {"dark", DarkPalette()}}};
}

// Puts the application's palette back when the scope ends, also when an
// assertion leaves the test early, so that no later test runs under a
// scheme it did not ask for.
class PaletteRestorer {
  public:
    PaletteRestorer() = default;
    PaletteRestorer(const PaletteRestorer&) = delete;
    PaletteRestorer& operator=(const PaletteRestorer&) = delete;
    ~PaletteRestorer() { QApplication::setPalette(saved_); }

  private:
    QPalette saved_ = QApplication::palette();
};

struct Verdict {
    QRgb ground = 0;
    double inkContrast = 0; // of the commonest colour after the ground
    double worstLine = 99;  // of the weakest colour drawn in bulk
    int marks = 0;          // pixels standing out 3:1 or more
};

// The ground is the commonest colour. A colour drawn over many pixels is a
// line or a fill of its own and must stand out 3:1; smoothed text edges are
// many colours of few pixels each and are left out.
inline Verdict Judge(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Verdict v;
    int groundCount = 0;
    for (const auto& [colour, n] : counts)
        if (n > groundCount) {
            groundCount = n;
            v.ground = colour;
        }
    const int bulk = image.width() * image.height() / 500; // 0.2 %
    int inkCount = 0;
    for (const auto& [colour, n] : counts) {
        if (colour == v.ground)
            continue;
        const double c = Contrast(colour, v.ground);
        if (c >= 3)
            v.marks += n;
        if (n > inkCount) {
            inkCount = n;
            v.inkContrast = c;
        }
        if (n >= bulk)
            v.worstLine = std::min(v.worstLine, c);
    }
    return v;
}

// Pixels that stand out from the ground by at least `ratio`.
inline int PixelsStandingOut(const QImage& image, QRgb ground, double ratio) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Contrast(image.pixel(x, y) | 0xff000000u, ground) >= ratio ? 1 : 0;
    return n;
}

// The same, on the outermost ring of pixels only: an outline.
inline int RingPixelsStandingOut(const QImage& image, QRgb ground, double ratio) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ring = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            n += ring && Contrast(image.pixel(x, y) | 0xff000000u, ground) >= ratio ? 1 : 0;
        }
    return n;
}

} // namespace vornak::test
