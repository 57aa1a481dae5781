#pragma once

#include <QDate>
#include <QVariant>

#include <cstdint>

#include <optional>

namespace transport {

// A tax type's competences follow one another: each stays in force until
// the next one begins, and is closed on the last day of the month before
// it. These run in the save's transaction, before the row itself is
// written, on the library's database; a failure leaves it to the save to
// roll everything back.

// A new row of competence `competencia` (first day of the month): every
// earlier row of the tax type still in force at that month, open or closed
// later, is closed on the last day of the month before it. Returns the
// number of rows closed.
std::int64_t fechaCompetenciasAnteriores(const QVariant& tipoImposto, const QDate& competencia);

// The last day on which row `id` of competence `competencia` applies: the
// day before the tax type's next later competence (the row's own month in
// the database not counted), or nothing while no later one exists (the row
// is in force). A row entered between or before existing competences is
// therefore born closed, as its month's other brackets are.
std::optional<QDate> fimDaCompetencia(const QVariant& tipoImposto, const QDate& competencia, const QVariant& id);

// Row `id` of competence `competencia`, which ended on `fim` (Null while in
// force), deleted: when it was the month's last row, the earlier rows that
// had been closed against it end where it ended, so that deleting the
// newest competence puts the one before it back in force. Returns the
// number of rows changed.
std::int64_t reabreCompetenciasAnteriores(const QVariant& tipoImposto, const QDate& competencia, const QVariant& fim,
                                          const QVariant& id);

// Row `id`, moved to tax type `tipoImposto`, competence `competencia` (a
// new type, a new month or both): it leaves its old place as a deleted row
// does (`tipoAntigo`, `antiga`, which ended on `fimAntigo`) and joins the
// new one as a new row of its month does. So a month moved past or onto
// another competence of its type, or a bracket moved away from its
// month's others, leaves the competences following one another. For a
// row alone in its month moved between the same neighbours, this is the
// same as closing again, against the new month, the rows closed against
// the old one. Returns the row's new last day, nothing while in force.
std::optional<QDate> mudaCompetencia(const QVariant& id, const QVariant& tipoAntigo, const QDate& antiga,
                                     const QVariant& fimAntigo, const QVariant& tipoImposto, const QDate& competencia);

} // namespace transport
