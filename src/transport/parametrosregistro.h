#pragma once

#include <QString>
#include <QVariant>

#include <span>

namespace platform::db {
class Query;
}

// The transport parameters record: the row of KORVA_VEN.PARAMETROS of one
// company, shared with many other modules of the ERP. Its columns are kept
// here once, as data; the list's queries, the statements that write the row
// and the defaults of a new record are all made from these tables.
namespace transport {

// A value of the tables below: none, a number or a text.
struct Valor {
    enum class Tipo { Nenhum, Numero, Texto };
    Tipo tipo = Tipo::Nenhum;
    double numero = 0;
    const char* texto = nullptr;

    bool definido() const { return tipo != Tipo::Nenhum; }
    // As a field takes it: a number as a number, a text as a text.
    QVariant variant() const;
    // As an SQL literal: 0, 'FA'.
    QString sql() const;
};
constexpr Valor numero(double n)
{
    return {Valor::Tipo::Numero, n, nullptr};
}
constexpr Valor texto(const char* t)
{
    return {Valor::Tipo::Texto, 0, t};
}

enum class Grupo {
    Transporte,      // edited by the transport parameters editor
    OutrosModulos,   // other modules' settings, written back as read
    SomenteLeitura,  // read by the list's main query, never written
    Componentes,     // CT-e components: edited through the second query, a new record inserts them null
};

enum class Gravacao {
    Chave,           // the key: inserted, never changed
    Sempre,          // inserted and updated
    Nunca,           // never written
    NuloNaInclusao,  // inserted as null, not updated
};

// One column of the record.
struct ColunaParametros {
    const char* nome;
    Grupo grupo;
    Gravacao gravacao;
    Valor padrao = {};       // a new record's value; null when none
    Valor nuloGravado = {};  // written in place of a null
    Valor nuloLido = {};     // read in place of a null
    const char* formato = nullptr;  // display format of a number
};

enum class Juncao { Externa, Interna };

// A description read beside the record from another table, matched on one
// of the record's columns; never written. A null text stands for a missing
// description where one is given.
struct ColunaDescricao {
    const char* coluna;
    const char* tabela;
    const char* campo;
    const char* chave;            // column of `tabela`
    const char* colunaRegistro;   // column of the record matched with `chave`
    Juncao juncao = Juncao::Externa;
    const char* seNulo = nullptr;
};

// Every column, in the order the main query reads them.
std::span<const ColunaParametros> colunasParametros();
// The descriptions, in the order the main query reads them.
std::span<const ColunaDescricao> colunasDescricao();

// Whether the main query reads the column (all but the CT-e components).
bool lidaPelaConsulta(const ColunaParametros& coluna);
// Whether saving a changed record writes the column.
bool gravadaNaAlteracao(const ColunaParametros& coluna);

// The defaults of a new record, on the query's record being inserted.
void aplicaPadroes(platform::db::Query& registro);
// The display formats of the record's numbers, on the open query.
void aplicaFormatos(platform::db::Query& registro);

}  // namespace transport
