// Moments of the equinoxes and solstices in universal time: a mean instant from a polynomial
// in the year, 24 periodic corrections, the calendar date of the Julian ephemeris day and the
// step from dynamical to universal time by Delta T. The polynomials hold for the years 1000 to
// 3000.
#pragma once

#include "platform/base/COleDateTime.h"

// The moment of event 1 (March equinox), 2 (June solstice), 3 (September equinox) or
// 4 (December solstice) of the year, universal time, to the second (rounded down). Any other
// event gives a value that is not valid.
COleDateTime EquinoxMoment(int event, double year);

// The mean Julian ephemeris day of event type 0 to 3 (the event number - 1); any other type
// gives 0.
double MeanEquinoxJde(int type, double year);

// The sum of the periodic terms, units of 0.00001 day, for T Julian centuries from J2000.0.
double EquinoxPeriodicSum(double t);

// The calendar date and time of day of the Julian day jd, the seconds truncated. Dates outside
// the years 100 to 9999 (or jd not finite) give a value that is not valid.
COleDateTime JulianDayToDateTime(double jd);

// The moment less Delta T for its year and month, rounded down to a whole second, the borrow
// carried into the hour, day, month and year. A moment that is not valid stays not valid.
COleDateTime DynamicalToUniversal(COleDateTime moment);
