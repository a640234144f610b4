// The Julian day of a civil date and time.
#pragma once

// Days since noon of 1 January 4713 BC (Julian calendar); a date at 0 h gives a value ending in
// .5. Note the order month, day, year. Dates before 15 October 1582 are read in the Julian
// calendar, later ones in the Gregorian. Any integers are accepted; nothing is checked.
double JulianDay(int month, int day, int year, int hour, int minute, int second) noexcept;
