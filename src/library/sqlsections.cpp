#include "sqlsections.h"

#include "platform/db/query.h"

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    if (antigo.isEmpty())
        return texto;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = texto.indexOf(antigo, from); at >= 0; at = texto.indexOf(antigo, from)) {
        result += QStringView(texto).mid(from, at - from);
        result += novo;
        from = at + antigo.size();
    }
    result += QStringView(texto).mid(from);
    return result;
}

namespace {

struct SectionMarkers {
    QString searchStart, searchEnd, replaceStart, replaceEnd;
};

SectionMarkers markersFor(const QString& nome, bool ligar)
{
    const QString on1 = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
    const QString on2 = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
    const QString off1 = QStringLiteral("/*") + nome + QStringLiteral("(R)");
    const QString off2 = nome + QStringLiteral("(R)*/");
    if (ligar)
        return {off1, off2, on1, on2};
    return {on1, on2, off1, off2};
}

}  // namespace

void AlternaSecoesSQL(platform::db::Query& query, const QStringList& nomes, bool ligar)
{
    QString sql = query.sql().join(QLatin1Char('\n'));
    for (const QString& nome : nomes) {
        const SectionMarkers m = markersFor(nome, ligar);
        for (;;) {
            const qsizetype start = sql.indexOf(m.searchStart);
            const qsizetype end = sql.indexOf(m.searchEnd);
            // An end marker before its start marker cannot be switched; stop
            // rather than loop on it.
            if (start < 0 || end < 0 || end < start)
                break;
            const qsizetype afterEnd = end + m.searchEnd.size();
            QString middle = sql.mid(start, afterEnd - start);
            middle = SubstituiTexto(middle, m.searchStart, m.replaceStart);
            middle = SubstituiTexto(middle, m.searchEnd, m.replaceEnd);
            middle = ligar ? SubstituiTexto(middle, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(middle, QStringLiteral(":"), QStringLiteral("::"));
            sql = sql.left(start) + middle + sql.mid(afterEnd);
        }
    }
    query.setSql(sql.split(QLatin1Char('\n')));
}
