#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Query;
}

// Replaces every occurrence of `antigo` in `texto` by `novo`, left to right,
// without rescanning replaced text; an empty `antigo` changes nothing.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);

// Switches the named optional sections of the query's SQL on or off.
// On:  /*N(I)*/ ... /*N(F)*/   the stretch is live SQL.
// Off: /*N(R) ... N(R)*/       the stretch is one comment, its colons doubled so
//                              that its parameters are no longer parameters.
// Every occurrence of each section is switched; the query is closed, as by
// any change of its SQL.
void AlternaSecoesSQL(platform::db::Query& query, const QStringList& nomes, bool ligar);
