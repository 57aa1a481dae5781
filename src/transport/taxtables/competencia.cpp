/*
 * Converts between MM/YYYY texts and dates, with leCompetencia as the one place that decides what
 * a valid competence is.
 */
#include "transport/taxtables/competencia.h"

#include <QRegularExpression>

#include <stdexcept>

namespace transport {

std::optional<QDate> leCompetencia(const QString& mesAno)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch partes = forma.match(mesAno);
    if (!partes.hasMatch())
        return std::nullopt;
    // The pattern let only digits through, so neither toInt can fail.
    const int mes = partes.captured(1).toInt();
    const int ano = partes.captured(2).toInt();
    if (mes < 1 || mes > 12 || ano < 1900)
        return std::nullopt;
    return QDate(ano, mes, 1);
}

QString textoCompetencia(const QDate& data)
{
    return data.toString(QStringLiteral("MM/yyyy"));
}

QDate ultimoDiaDoMes(const QDate& data)
{
    return QDate(data.year(), data.month(), data.daysInMonth());
}

QString ultimoDiaDoMesAnterior(const QString& MesAno)
{
    const std::optional<QDate> competencia = leCompetencia(MesAno);
    if (!competencia)
        throw std::invalid_argument("not a competence: " + MesAno.toStdString());
    // A competence is the first of its month, so one day back is the previous month's last day
    // whatever its length: "05/2023" gives "30/04/2023".
    return competencia->addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace transport
