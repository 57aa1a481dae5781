#pragma once

#include <QStringList>

// The statements of the transport parameters screens, line by line. Those of
// the record are made from the tables of parametrosregistro.h.
namespace transport {

// The list's main query: every column of the record that it reads, the
// descriptions beside it, for the companies the user may work with, ordered
// by company; wrapped in "select * from(" ... ")" so that a filter and an
// ordering can follow it.
const QStringList& mainTableSql();
// The update object of the main query: each written column to the parameter
// of its name (or a fixed value for a null), the row found by its old key.
const QStringList& mainTableModifySql();
const QStringList& mainTableInsertSql();
const QStringList& mainTableDeleteSql();

// The second query: the integration FTP and CT-e component settings of the
// company in parameter codigo_empresa, and their update object, which only
// ever changes the row (inserting or deleting through it writes nothing).
const QStringList& mainTable2Sql();
const QStringList& mainTable2ModifySql();
const QStringList& mainTable2InsertSql();
const QStringList& mainTable2DeleteSql();

// The lookups of the save checks.
const QStringList& categoriaTransferenciaSql();  // :SEQUENCIAL_CATEGORIA_PEDIDO
const QStringList& situacaoIcmsSql();            // :CODIGO_SITUACAO_TRIBUTARIA
const QStringList& situacaoIpiSql();             // :CODIGO_SITUACAO_IPI
const QStringList& situacaoPisCofinsSql();       // :CODIGO_SITUACAO_PIS_COFINS
const QStringList& cfopEntradaSql();             // :codigo_natureza_operacao
const QStringList& categoriaEntradaSql();        // :SEQUENCIAL_CATEGORIA_ENTRADA

}  // namespace transport
