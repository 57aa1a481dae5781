#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace transport {

// A competence is a month and year, typed as MM/YYYY and stored as the first
// day of the month.

// The first day of the month of a text of exactly the form MM/YYYY, with a
// month from 01 to 12 and a year from 1900 on; nothing for any other text
// (a one-digit month, a two-digit year, letters, 13/2024, 00/2024). Years
// before 1900 are refused: in a four-digit box they are a two-digit year
// typed by mistake ("0024"), never a tax table.
std::optional<QDate> leCompetencia(const QString& mesAno);

// The competence of a date as MM/YYYY.
QString textoCompetencia(const QDate& data);

// The last day of the month before a competence, as DD/MM/YYYY: "03/2024"
// gives "29/02/2024", "01/2025" gives "31/12/2024". Leap years follow the
// calendar, centuries included. Throws std::invalid_argument for a text
// that is not a competence.
QString ultimoDiaDoMesAnterior(const QString& MesAno);

// The last day of a date's month.
QDate ultimoDiaDoMes(const QDate& data);

} // namespace transport
