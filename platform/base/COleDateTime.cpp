#include "platform/base/COleDateTime.h"

#include <cmath>
#include <ctime>
#include <mutex>

#include "platform/base/CivilTime.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Variant time covers 1 January 100 to 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.999988426;

bool IsLeap(long long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(long long y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

const long long kZeroDateDays = tavim::DaysFromCivil(1899, 12, 30);

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

std::function<COleDateTime()>& Clock() {
    static std::function<COleDateTime()> clock;
    return clock;
}

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(static_cast<double>(days) + hours / 24.0 + minutes / 1440.0 +
             seconds / kSecondsPerDay) {}

double COleDateTimeSpan::GetTotalDays() const {
    const double halfSecond = 0.5 / kSecondsPerDay;
    return std::trunc(m_span + (m_span < 0 ? -halfSecond : halfSecond));
}

double COleDateTimeSpan::GetTotalHours() const {
    return std::trunc(std::round(m_span * kSecondsPerDay) / 3600.0);
}

double COleDateTimeSpan::GetTotalMinutes() const {
    return std::trunc(std::round(m_span * kSecondsPerDay) / 60.0);
}

double COleDateTimeSpan::GetTotalSeconds() const {
    return std::round(m_span * kSecondsPerDay);
}

int COleDateTimeSpan::GetHours() const {
    return static_cast<int>(std::fmod(GetTotalHours(), 24.0));
}

int COleDateTimeSpan::GetMinutes() const {
    return static_cast<int>(std::fmod(GetTotalMinutes(), 60.0));
}

int COleDateTimeSpan::GetSeconds() const {
    return static_cast<int>(std::fmod(GetTotalSeconds(), 60.0));
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                    minute <= 59 && second >= 0 && second <= 59;
    if (!ok) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    const double days = static_cast<double>(tavim::DaysFromCivil(year, month, day) - kZeroDateDays);
    const double time = (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
    m_dt = FromLinear(days + time);
    m_status = valid;
    return 0;
}

double COleDateTime::Linear() const {
    if (m_dt >= 0) {
        return m_dt;
    }
    const double whole = std::trunc(m_dt);
    return whole + (whole - m_dt);
}

DATE COleDateTime::FromLinear(double days) {
    if (days >= 0) {
        return days;
    }
    const double whole = std::floor(days);
    const double time = days - whole;
    return whole - time;
}

bool COleDateTime::Split(Parts& parts) const {
    if (m_status != valid || !std::isfinite(m_dt) || m_dt < kMinDate || m_dt > kMaxDate) {
        return false;
    }
    const double totalSeconds = std::round(Linear() * kSecondsPerDay);
    const double wholeDays = std::floor(totalSeconds / kSecondsPerDay);
    int secondOfDay = static_cast<int>(totalSeconds - wholeDays * kSecondsPerDay);
    const long long dayNumber = static_cast<long long>(wholeDays) + kZeroDateDays;
    const tavim::CivilDate date = tavim::CivilFromDays(dayNumber);
    parts.year = date.year;
    parts.month = date.month;
    parts.day = date.day;
    parts.hour = secondOfDay / 3600;
    secondOfDay %= 3600;
    parts.minute = secondOfDay / 60;
    parts.second = secondOfDay % 60;
    // 1 January 1970 was a Thursday (5 when Sunday is 1).
    const long long dow = ((dayNumber % 7) + 7 + 4) % 7;
    parts.dayOfWeek = static_cast<int>(dow) + 1;
    parts.dayOfYear = static_cast<int>(dayNumber - tavim::DaysFromCivil(date.year, 1, 1)) + 1;
    return true;
}

#define TAVIM_DATE_PART(name, field)        \
    int COleDateTime::name() const {        \
        Parts p{};                          \
        return Split(p) ? p.field : kError; \
    }
TAVIM_DATE_PART(GetYear, year)
TAVIM_DATE_PART(GetMonth, month)
TAVIM_DATE_PART(GetDay, day)
TAVIM_DATE_PART(GetHour, hour)
TAVIM_DATE_PART(GetMinute, minute)
TAVIM_DATE_PART(GetSecond, second)
TAVIM_DATE_PART(GetDayOfWeek, dayOfWeek)
TAVIM_DATE_PART(GetDayOfYear, dayOfYear)
#undef TAVIM_DATE_PART

bool COleDateTime::GetDateParts(DateParts& parts) const {
    Parts p{};
    if (!Split(p)) {
        parts = DateParts{};
        return false;
    }
    parts = DateParts{p.year, p.month, p.day, p.dayOfYear};
    return true;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    COleDateTimeSpan span(Linear() - other.Linear());
    if (m_status != valid || other.m_status != valid) {
        span.m_status = COleDateTimeSpan::invalid;
    }
    return span;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime r(FromLinear(Linear() + span.m_span));
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        r.m_status = invalid;
    }
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    return *this + -span;
}

COleDateTime COleDateTime::GetCurrentTime() {
    std::function<COleDateTime()> clock;
    {
        std::lock_guard lock(ClockMutex());
        clock = Clock();
    }
    if (clock) {
        return clock();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

void COleDateTime::SetClock(std::function<COleDateTime()> clock) {
    std::lock_guard lock(ClockMutex());
    Clock() = std::move(clock);
}
