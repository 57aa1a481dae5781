#pragma once

#include <QString>
#include <QStringList>

namespace transport {

// The statements of the tax tables, written once and read by the forms, the
// closing of competences, the tests and the benchmark.

// The list's `MainTable`: the rows of a tax type (0: every type) whose
// competence starts in the period and whose validity (today for a row in
// force) ends in it. Parameters CODIGO_TIPO_IMPOSTO, DATA_INICIAL and
// DATA_FINAL, each used twice.
QStringList tabelaImpostosSql();
QStringList tabelaImpostosInsertSql();
// Every column but COMPETENCIA_FINAL, which only the closing of competences changes.
QStringList tabelaImpostosModifySql();
QStringList tabelaImpostosDeleteSql();

// A new competence closes, the last day of the month before it, every
// earlier row of its tax type still in force at it: parameters DATA,
// CODIGO_TIPO_IMPOSTO, COMPETENCIA_INICIAL.
QStringList fechaCompetenciasAnterioresSql();
// The last row of a competence deleted: the earlier rows that had been
// closed against it end where it ended (DATA, Null for in force), unless
// another row of the tax type keeps that month: parameters DATA,
// CODIGO_TIPO_IMPOSTO, COMPETENCIA_INICIAL (the month), COMPETENCIA_FINAL
// (the day before it) and ID_TABELA_IMPOSTOS (the deleted row).
QStringList reabreCompetenciasAnterioresSql();
// The last day of one row, whatever its month: parameters DATA (Null for
// in force) and ID_TABELA_IMPOSTOS.
QStringList defineFimDaCompetenciaSql();
// The first competence of a tax type later than a given one (Null when none),
// other than that of one row, which may be on its way there from a later
// month: parameters CODIGO_TIPO_IMPOSTO, COMPETENCIA_INICIAL,
// ID_TABELA_IMPOSTOS.
QStringList proximaCompetenciaSql();

// The tax-type lookup of the list and the detail: description first, code returned.
QString pesquisaTipoImpostoSql();

} // namespace transport
