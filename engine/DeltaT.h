// Delta T, the difference of dynamical time and universal time.
#pragma once

// Delta T in seconds for a year and month (1 to 12). 1986 to 2004 and 2005 to 2050 use the
// polynomials in y = year + (month - 0.5) / 12; 1620 to 1985 the two-year table (an odd year
// the mean of its neighbours); other years the long-term fits. Finite for every year.
double DeltaTSeconds(int year, int month) noexcept;
