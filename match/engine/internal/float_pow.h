// PowF: the single-precision power of the balancing rules, correctly rounded on every platform.
//
// A platform's powf may be off by one unit in the last place (glibc's is, for tens of thousands
// of inputs between 1 and 128), and a number the server checks must not depend on the device's
// maths library. PowF returns the float nearest to the exact x^y, halves to even:
//   - integer exponents up to 64 in magnitude are computed by squaring in double-double
//     arithmetic (exact for exponents up to 4, so x^3 is always right);
//   - other exponents use the double pow, whose result rounds to the right float unless it lies
//     within 2^-48 of a halfway point between two floats; there a double-double logarithm and
//     exponential (error near 2^-100) decide, and a value within 2^-90 of the halfway point is
//     taken as the exact tie it then is.
// Special values (NaN, infinities, zero, x = 1, y = 0, negative x) follow the usual pow rules.
#pragma once

namespace zq::internal {

float PowF(float x, float y);

}  // namespace zq::internal
