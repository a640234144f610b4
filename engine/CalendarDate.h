// The result of every calendar conversion.
#pragma once

// A date of the calendar the producing function names: year, month 1 to 12, day 1 to 31.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};
