#pragma once

#include "platform/db/params.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

namespace platform::db {
class Query;
}

// Routines the screens share against the database. Each runs its own
// temporary query on the library's alias, in whatever session the database
// component has, and releases it before returning, also on error.

// The company's corporate name in upper case; "<Todas>" for a code <= 0.
QString RetornaNomeEmpresa(double codigoEmpresa);
// The current company's logo, or a null image when there is none or it
// cannot be read; never fails.
QImage RetornaLogotipoEmpresa();
// The database user of the session.
QString RetornaUsuario();
// The first column of the first row of
//   SELECT campo FROM tabela WHERE campoChave = :1 [AND (condicao)]
// or Null. The key goes in as text; tabela, campo and condicao are fixed
// texts of the program, never user input.
void RetornaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                       QVariant& resultado, const QVariant& valorChave, const QString& condicao = {});
// The first row of the same statement as one text parameter per column,
// named after it, or null when there is no row.
std::unique_ptr<platform::db::Params> RetornaRegistro(const QString& tabela, const QString& campos,
                                                      const QString& campoChave, const QVariant& valorChave,
                                                      const QString& condicao = {});
// The session's current company as an integer.
QVariant RetornaEmpresa();
// The next value of a sequence; any failure becomes "Sequence NAME não existe!".
double ProximoSequencial(const QString& nomeSequencia);
// The database server's clock.
QDateTime DataHoraServidor();
// Whether the current record of the query holds changes not yet saved.
bool RegistroModificado(const platform::db::Query* query);
// The entity's `ativa` flag; 0 when the entity does not exist.
int EntidadeAtiva(double idEntidade);
// Reads the host's connection parameters left in the session table as
// NAME=VALUE lines, in their order, and deletes them (no commit).
void ParametrosSessaoBDE(QString& texto);
