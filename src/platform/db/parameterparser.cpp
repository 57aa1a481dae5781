#include "parameterparser.h"

namespace platform::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

bool containsName(const QStringList& names, const QString& name)
{
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

qsizetype endOfQuoteOrComment(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(i);
    const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // A doubled quote inside the literal closes and reopens it, which
        // covers the same characters, so no special case is needed.
        const qsizetype end = sql.indexOf(c, i + 1);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

ParsedSql parseSql(const QString& sql)
{
    ParsedSql result;
    result.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (const qsizetype skipped = endOfQuoteOrComment(sql, i); skipped > i) {
            result.text += QStringView(sql).mid(i, skipped - i);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                result.isEmpty = false;
            i = skipped;
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            result.text += QLatin1Char(':');
            result.isEmpty = false;
            i += 2;
        } else if (c == QLatin1Char(':') && !next.isNull() && isNameChar(next)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            result.text += QLatin1Char('?');
            result.occurrences.push_back(name);
            if (!containsName(result.names, name))
                result.names.push_back(name);
            result.isEmpty = false;
            i = end;
        } else {
            result.text += c;
            if (!c.isSpace())
                result.isEmpty = false;
            ++i;
        }
    }
    return result;
}

}  // namespace platform::db
