#include "platform/oradb/functions/calendar.h"

#include "platform/oradb/functions/oraerror.h"

#include <cctype>
#include <cmath>
#include <string>

namespace platform::oradb {

namespace {

constexpr long long kSerialEpoch = 25569;  // days from 1899-12-30 to 1970-01-01
constexpr long long kJulianOfSerialZero = 2415019;

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

long long totalSeconds(double serial) { return std::llround(serial * 86400.0); }

double dateOnly(double serial) { return static_cast<double>(floorDiv(totalSeconds(serial), 86400)); }

double serialOf(int year, int month, int day)
{
    return static_cast<double>(daysFromCivil(year, month, day) + kSerialEpoch);
}

enum class Unit { Century, Year, Quarter, Month, Week, IsoWeek, MonthWeek, Day, WeekStart, Hour, Minute };

Unit unitOf(std::string_view format)
{
    std::string f;
    for (char c : format)
        if (c != ' ')
            f.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (f == "CC" || f == "SCC")
        return Unit::Century;
    if (f == "SYYYY" || f == "YYYY" || f == "YEAR" || f == "SYEAR" || f == "YYY" || f == "YY" || f == "Y")
        return Unit::Year;
    if (f == "Q")
        return Unit::Quarter;
    if (f == "MONTH" || f == "MON" || f == "MM" || f == "RM")
        return Unit::Month;
    if (f == "WW")
        return Unit::Week;
    if (f == "IW")
        return Unit::IsoWeek;
    if (f == "W")
        return Unit::MonthWeek;
    if (f == "DDD" || f == "DD" || f == "J")
        return Unit::Day;
    if (f == "DAY" || f == "DY" || f == "D")
        return Unit::WeekStart;
    if (f == "HH" || f == "HH12" || f == "HH24")
        return Unit::Hour;
    if (f == "MI")
        return Unit::Minute;
    throw OraError("ORA-01821: date format not recognized");
}

// Start of the 7-day period containing `day` that begins on the weekday of `anchor`.
double weekFrom(double day, double anchor)
{
    const long long offset = static_cast<long long>(day - anchor);
    return anchor + static_cast<double>(floorDiv(offset, 7) * 7);
}

double isoWeekStart(double day)
{
    return day - static_cast<double>((dayOfWeek(day) + 6) % 7);  // Monday
}

}  // namespace

long long daysFromCivil(int year, int month, int day)
{
    const long long y = year - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime toDateTime(double serial)
{
    const long long total = totalSeconds(serial);
    const long long days = floorDiv(total, 86400);
    const long long secs = total - days * 86400;
    DateTime dt;
    civilFromDays(days - kSerialEpoch, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(secs / 3600);
    dt.minute = static_cast<int>(secs / 60 % 60);
    dt.second = static_cast<int>(secs % 60);
    return dt;
}

double toSerial(const DateTime& dt)
{
    // Whole seconds over 86400, the one form every date of that second takes,
    // so that dates computed different ways compare equal.
    const long long secs = dt.hour * 3600LL + dt.minute * 60LL + dt.second;
    const long long days = daysFromCivil(dt.year, dt.month, dt.day) + kSerialEpoch;
    return static_cast<double>(days * 86400 + secs) / 86400.0;
}

double checkedDate(double serial)
{
    static const double first = serialOf(-4712, 1, 1);
    static const double end = serialOf(10000, 1, 1);
    if (!(serial >= first && serial < end))
        throw OraError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    return serial;
}

double roundToSeconds(double serial)
{
    return static_cast<double>(totalSeconds(serial)) / 86400.0;
}

int dayOfYear(const DateTime& dt)
{
    return static_cast<int>(daysFromCivil(dt.year, dt.month, dt.day) - daysFromCivil(dt.year, 1, 1)) + 1;
}

int dayOfWeek(double serial)
{
    // 1899-12-30 was a Saturday.
    const long long days = floorDiv(totalSeconds(serial), 86400);
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

long long julianDay(double serial) { return floorDiv(totalSeconds(serial), 86400) + kJulianOfSerialZero; }

double addMonths(double serial, long long months)
{
    DateTime dt = toDateTime(serial);
    const bool wasLastDay = dt.day == daysInMonth(dt.year, dt.month);
    const long long index = dt.year * 12LL + (dt.month - 1) + months;
    dt.year = static_cast<int>(floorDiv(index, 12));
    dt.month = static_cast<int>(index - dt.year * 12LL) + 1;
    if (dt.year < -4712 || dt.year > 9999 || dt.year == 0)
        throw OraError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const int last = daysInMonth(dt.year, dt.month);
    if (wasLastDay || dt.day > last)
        dt.day = last;
    return toSerial(dt);
}

double lastDay(double serial)
{
    DateTime dt = toDateTime(serial);
    dt.day = daysInMonth(dt.year, dt.month);
    return toSerial(dt);
}

double monthsBetween(double a, double b)
{
    const DateTime x = toDateTime(a);
    const DateTime y = toDateTime(b);
    const double months = (x.year - y.year) * 12.0 + (x.month - y.month);
    const bool bothLast = x.day == daysInMonth(x.year, x.month) && y.day == daysInMonth(y.year, y.month);
    if (x.day == y.day || bothLast)
        return months;
    // Oracle counts the rest on a 31-day month, time included.
    const double xTime = (x.hour * 3600.0 + x.minute * 60.0 + x.second) / 86400.0;
    const double yTime = (y.hour * 3600.0 + y.minute * 60.0 + y.second) / 86400.0;
    return months + ((x.day - y.day) + (xTime - yTime)) / 31.0;
}

double truncDate(double serial, std::string_view format)
{
    const Unit unit = unitOf(format);
    const DateTime dt = toDateTime(serial);
    const double day = dateOnly(serial);
    switch (unit) {
    case Unit::Century: {
        // Oracle's centuries start with the year ending in 01.
        const int start = dt.year > 0 ? ((dt.year - 1) / 100) * 100 + 1 : dt.year;
        return serialOf(start, 1, 1);
    }
    case Unit::Year:
        return serialOf(dt.year, 1, 1);
    case Unit::Quarter:
        return serialOf(dt.year, (dt.month - 1) / 3 * 3 + 1, 1);
    case Unit::Month:
        return serialOf(dt.year, dt.month, 1);
    case Unit::Week:
        return weekFrom(day, serialOf(dt.year, 1, 1));
    case Unit::IsoWeek:
        return isoWeekStart(day);
    case Unit::MonthWeek:
        return weekFrom(day, serialOf(dt.year, dt.month, 1));
    case Unit::Day:
        return day;
    case Unit::WeekStart:
        return day - dayOfWeek(day);
    case Unit::Hour:
        return roundToSeconds(day + dt.hour / 24.0);
    case Unit::Minute:
        return roundToSeconds(day + (dt.hour * 60 + dt.minute) / 1440.0);
    }
    return day;
}

double roundDate(double serial, std::string_view format)
{
    const Unit unit = unitOf(format);
    const DateTime dt = toDateTime(serial);
    const double day = dateOnly(serial);
    switch (unit) {
    case Unit::Century:
        return truncDate(dt.year % 100 > 50 || dt.year % 100 == 0 ? addMonths(serial, 600) : serial, format);
    case Unit::Year:
        return serialOf(dt.month >= 7 ? dt.year + 1 : dt.year, 1, 1);
    case Unit::Quarter: {
        // Up from the 16th day of the quarter's second month.
        const int inQuarter = (dt.month - 1) % 3;
        const bool up = inQuarter == 2 || (inQuarter == 1 && dt.day >= 16);
        return up ? addMonths(truncDate(serial, format), 3) : truncDate(serial, format);
    }
    case Unit::Month:
        return dt.day >= 16 ? addMonths(serialOf(dt.year, dt.month, 1), 1) : serialOf(dt.year, dt.month, 1);
    case Unit::Week:
    case Unit::IsoWeek:
    case Unit::MonthWeek:
    case Unit::WeekStart: {
        const double start = truncDate(serial, format);
        return serial - start >= 3.5 ? start + 7 : start;
    }
    case Unit::Day:
        return dt.hour >= 12 ? day + 1 : day;
    case Unit::Hour:
        return roundToSeconds(day + (dt.hour + (dt.minute >= 30 ? 1 : 0)) / 24.0);
    case Unit::Minute:
        return roundToSeconds(day + (dt.hour * 60 + dt.minute + (dt.second >= 30 ? 1 : 0)) / 1440.0);
    }
    return day;
}

}  // namespace platform::oradb
