// The platform's date-time value: days since 30 December 1899 at midnight as a double, in the
// proleptic Gregorian calendar, with a validity status. Dates before the zero date keep the
// variant-time form (negative day, positive time of day).
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class COleDateTimeSpan {
  public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    // Whole days: the span moved half a second away from zero, then truncated toward zero.
    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    long GetDays() const { return static_cast<long>(GetTotalDays()); }
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;
    DateTimeSpanStatus GetStatus() const { return m_status; }

    COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }
    friend bool operator==(const COleDateTimeSpan&, const COleDateTimeSpan&) = default;

    double m_span = 0.0;  // days, any sign
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
  public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };
    static constexpr int kError = -1;  // what every getter answers for a value that is not valid

    COleDateTime() = default;  // the zero date, valid
    explicit COleDateTime(DATE value) : m_dt(value) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    // Returns 0 and makes the value valid for a possible date and time (years 100 to 9999);
    // otherwise returns 1 and marks the value invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
    int GetDayOfYear() const;  // 1 to 366

    // Year, month, day and day of the year from one split of the value, for loops over many days
    // (each getter above splits the value again). A value that is not valid answers false and
    // -1 in every field, as the getters do.
    struct DateParts {
        int year = kError;
        int month = kError;
        int day = kError;
        int dayOfYear = kError;
    };
    bool GetDateParts(DateParts& parts) const;

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }  // NOLINT: as the platform's

    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    bool operator==(const COleDateTime& other) const { return Linear() == other.Linear(); }
    bool operator<(const COleDateTime& other) const { return Linear() < other.Linear(); }
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    // The device's current local time. The device installs its clock; until then the host's
    // local time answers.
    static COleDateTime GetCurrentTime();
    static void SetClock(std::function<COleDateTime()> clock);

    // Days since the zero date on a straight line (the time of day always adds).
    double Linear() const;
    static DATE FromLinear(double days);

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

  private:
    struct Parts {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool Split(Parts& parts) const;
};
