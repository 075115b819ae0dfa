// The χ² distribution, for the range of a standard deviation that n repeats
// of a measurement with a known error can give.
#pragma once

namespace vornak {

// P(X ≤ x) for X ~ χ² with `degrees` degrees of freedom (degrees > 0).
double ChiSquareCdf(double x, double degrees);

// The x with ChiSquareCdf(x, degrees) = p, for 0 < p < 1, to about 1e-10
// relative.
double ChiSquareQuantile(double p, double degrees);

} // namespace vornak
