/*
 * Puts the column table to work: its values become field variants or SQL literals, and a new
 * record's defaults and the number formats are applied by walking that table. Fields are found by
 * column name, so a column given a default or a format needs a field of that name in the query.
 */
#include "parametrosregistro.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace transport {

QVariant Valor::variant() const
{
    switch (tipo) {
    case Tipo::Numero:
        return numero;
    case Tipo::Texto:
        return QString::fromUtf8(texto);
    case Tipo::Nenhum:
        break;
    }
    return {};
}

QString Valor::sql() const
{
    switch (tipo) {
    case Tipo::Numero:
        return QString::number(numero);
    case Tipo::Texto:
        // Quotes inside the text are doubled so that the literal does not end early: D'AGUA
        // becomes 'D''AGUA'.
        return QLatin1Char('\'') + QString::fromUtf8(texto).replace(QLatin1Char('\''), QLatin1String("''")) +
               QLatin1Char('\'');
    case Tipo::Nenhum:
        break;
    }
    return QStringLiteral("NULL");
}

bool lidaPelaConsulta(const ColunaParametros& coluna)
{
    return coluna.grupo != Grupo::Componentes;
}

bool gravadaNaAlteracao(const ColunaParametros& coluna)
{
    return coluna.gravacao == Gravacao::Sempre;
}

void aplicaPadroes(platform::db::Query& registro)
{
    for (const ColunaParametros& coluna : colunasParametros())
        if (coluna.padrao.definido())
            registro.fieldByName(QString::fromLatin1(coluna.nome)).setValue(coluna.padrao.variant());
}

void aplicaFormatos(platform::db::Query& registro)
{
    for (const ColunaParametros& coluna : colunasParametros())
        if (coluna.formato)
            registro.fieldByName(QString::fromLatin1(coluna.nome)).setDisplayFormat(QString::fromLatin1(coluna.formato));
}

}  // namespace transport
