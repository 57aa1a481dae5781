#include "platform/oradb/functions/dateformat.h"

#include "platform/oradb/functions/calendar.h"
#include "platform/oradb/functions/dateformatmodel.h"
#include "platform/oradb/functions/datenames.h"
#include "platform/oradb/functions/utf8.h"
#include "platform/oradb/session.h"

#include <QDateTime>
#include <QString>

#include <charconv>

namespace platform::oradb {

namespace {

void appendNumber(std::string& out, long long value, int width, bool fill)
{
    char buf[24];
    const bool negative = value < 0;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, negative ? -value : value);
    if (negative)
        out.push_back('-');
    if (!fill)
        for (long long k = end - buf; k < width; ++k)
            out.push_back('0');
    out.append(buf, end);
}

// Names are stored in upper case; other cases go through QString for the accents.
void appendName(std::string& out, std::string_view upperName, DateElement::Case letterCase, int width, bool fill)
{
    if (letterCase == DateElement::Case::Upper) {
        out.append(upperName);
    } else {
        const QString name = QString::fromUtf8(upperName.data(), static_cast<qsizetype>(upperName.size())).toLower();
        QString cased = name;
        if (letterCase == DateElement::Case::Capital && !cased.isEmpty())
            cased[0] = cased[0].toUpper();
        out.append(cased.toUtf8().constData());
    }
    if (!fill)
        for (auto k = static_cast<int>(utf8::length(upperName)); k < width; ++k)
            out.push_back(' ');
}

}  // namespace

double sessionNow(const SessionSettings& session)
{
    if (session.statementTime != 0.0)
        return session.statementTime;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return toSerial(DateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

std::string formatDate(double serial, std::string_view format, const SessionSettings& session)
{
    return formatDate(serial, parseDateFormat(format), session);
}

std::string formatDate(double serial, const std::vector<DateElement>& elements, const SessionSettings& session)
{
    const DateLanguage& names = dateLanguage(session.dateLanguage);
    const DateTime dt = toDateTime(serial);
    std::string out;
    bool fill = false;
    for (const DateElement& e : elements) {
        switch (e.kind) {
        case DateElement::Literal:
            out.append(e.text);
            break;
        case DateElement::FillMode:
            fill = !fill;
            break;
        case DateElement::Exact:
            break;
        case DateElement::SignedYear:
            if (dt.year < 0)
                out.push_back('-');
            else if (!fill)
                out.push_back(' ');
            appendNumber(out, dt.year < 0 ? -dt.year : dt.year, 4, fill);
            break;
        case DateElement::Year4:
        case DateElement::RoundYear4:
            appendNumber(out, dt.year, 4, fill);
            break;
        case DateElement::Year3:
            appendNumber(out, dt.year % 1000, 3, fill);
            break;
        case DateElement::Year2:
        case DateElement::RoundYear2:
            appendNumber(out, dt.year % 100, 2, fill);
            break;
        case DateElement::Year1:
            appendNumber(out, dt.year % 10, 1, fill);
            break;
        case DateElement::Month:
            appendNumber(out, dt.month, 2, fill);
            break;
        case DateElement::MonthAbbr:
            appendName(out, names.monthAbbreviations[dt.month - 1], e.letterCase, 3, fill);
            break;
        case DateElement::MonthName:
            appendName(out, names.months[dt.month - 1], e.letterCase, names.monthWidth, fill);
            break;
        case DateElement::DayOfMonth:
            appendNumber(out, dt.day, 2, fill);
            break;
        case DateElement::DayOfYear:
            appendNumber(out, dayOfYear(dt), 3, fill);
            break;
        case DateElement::DayOfWeek:
            appendNumber(out, dayOfWeek(serial) + 1, 1, fill);
            break;
        case DateElement::DayAbbr:
            appendName(out, names.dayAbbreviations[dayOfWeek(serial)], e.letterCase, 3, fill);
            break;
        case DateElement::DayName:
            appendName(out, names.days[dayOfWeek(serial)], e.letterCase, names.dayWidth, fill);
            break;
        case DateElement::Hour12:
            appendNumber(out, dt.hour % 12 == 0 ? 12 : dt.hour % 12, 2, fill);
            break;
        case DateElement::Hour24:
            appendNumber(out, dt.hour, 2, fill);
            break;
        case DateElement::Minute:
            appendNumber(out, dt.minute, 2, fill);
            break;
        case DateElement::Second:
            appendNumber(out, dt.second, 2, fill);
            break;
        case DateElement::SecondsOfDay:
            appendNumber(out, dt.hour * 3600 + dt.minute * 60 + dt.second, 5, fill);
            break;
        case DateElement::Meridian:
            appendName(out, dt.hour < 12 ? "AM" : "PM", e.letterCase, 2, true);
            break;
        case DateElement::MeridianDots:
            appendName(out, dt.hour < 12 ? "A.M." : "P.M.", e.letterCase, 4, true);
            break;
        case DateElement::Quarter:
            appendNumber(out, (dt.month - 1) / 3 + 1, 1, fill);
            break;
        case DateElement::WeekOfYear:
            appendNumber(out, (dayOfYear(dt) - 1) / 7 + 1, 2, fill);
            break;
        case DateElement::WeekOfMonth:
            appendNumber(out, (dt.day - 1) / 7 + 1, 1, fill);
            break;
        case DateElement::IsoWeek: {
            // The ISO week belongs to the year of its Thursday.
            const double day = truncDate(serial, "DD");
            const double thursday = day - (dayOfWeek(day) + 6) % 7 + 3;
            const DateTime th = toDateTime(thursday);
            appendNumber(out, (dayOfYear(th) - 1) / 7 + 1, 2, fill);
            break;
        }
        case DateElement::Julian:
            appendNumber(out, julianDay(serial), 7, fill);
            break;
        case DateElement::Century:
            appendNumber(out, dt.year > 0 ? (dt.year + 99) / 100 : -((-dt.year + 99) / 100), 2, fill);
            break;
        }
    }
    return out;
}

}  // namespace platform::oradb
