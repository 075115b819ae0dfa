// The small footer of every printed page: the program's name, the enzyme's
// reference number, the date and "página n de m".
#pragma once

#include <QDate>
#include <QRect>
#include <string>

class QPainter;
class QPaintDevice;

namespace vornak {

struct LabState;

// The date as the footer writes it in the current language: "17/12/2026"
// in Spanish, "17 December 2026" in English.
std::u16string PrintedDate(const QDate& date);

// Height of the footer band at the bottom of a page, gap above it included,
// in the device's pixels.
int PageFooterHeight(const QPaintDevice* device);

// Draws the footer of page n of m along the bottom of `page` (the printable
// area, in the painter's coordinates).
void DrawPageFooter(QPainter& painter, const QRect& page, const LabState& state, const QDate& date,
                    int n, int m);

} // namespace vornak
