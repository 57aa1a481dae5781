#include "parameterparser.h"

#include <QCache>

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

// Could this character start a parameter, a quoted text or a comment? Any
// other character is copied as it is.
bool mayStartSomething(QChar c)
{
    return c == QLatin1Char(':') || c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('-')
           || c == QLatin1Char('/');
}

ParsedSql parseSqlText(const QString& sql);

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
    // Screens set the same statement texts each time they are made, and a
    // switch of optional sections goes back and forth between a few texts:
    // looking a statement of several kilobytes up costs a small part of
    // parsing it again. Per thread, so no lock; the least recently used goes.
    thread_local QCache<QString, ParsedSql> parsed(64);
    if (const ParsedSql* known = parsed.object(sql))
        return *known;
    ParsedSql result = parseSqlText(sql);
    parsed.insert(sql, new ParsedSql(result));
    return result;
}

namespace {

ParsedSql parseSqlText(const QString& sql)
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
            // A run of plain characters is copied at once.
            qsizetype end = i + 1;
            while (end < n && !mayStartSomething(sql.at(end)))
                ++end;
            const QStringView run = QStringView(sql).mid(i, end - i);
            result.text += run;
            if (result.isEmpty && !run.trimmed().isEmpty())
                result.isEmpty = false;
            i = end;
        }
    }
    return result;
}

}  // namespace

}  // namespace platform::db
