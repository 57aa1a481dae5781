/*
 * Builds the SQL of the transport parameters screens as lists of lines. The main record's select,
 * update and insert are generated by walking the column and description tables, so an edit to a
 * column there reaches each statement that uses it; the other statements are fixed text. Each
 * accessor keeps its list in a function-local static, built on the first call and returned by
 * reference from then on. The select is assembled in two passes, columns first and descriptions
 * second, and the second pass also collects the joins that the from and where parts need.
 */
#include "parametrossql.h"

#include "parametrosregistro.h"

#include <QHash>

#include <algorithm>

namespace transport {

namespace {

QString nome(const char* texto)
{
    return QString::fromLatin1(texto);
}

// The value a statement writes into a column: its parameter, or a fixed
// value in place of a null.
QString valorGravado(const ColunaParametros& coluna)
{
    const QString parametro = QLatin1Char(':') + nome(coluna.nome);
    if (!coluna.nuloGravado.definido())
        return parametro;
    // The substitution happens in the database, not in the field: a column X with a substitute of
    // 0 is written as NVL(:X, 0), one without a substitute as plain :X.
    return QStringLiteral("NVL(%1, %2)").arg(parametro, coluna.nuloGravado.sql());
}

// One join per table and matched column; the company that must exist is "e",
// the descriptions are d01, d02, ... in the order they are first read.
class Juncoes {
public:
    // Returns the alias to prefix a description with, and registers its table and condition the
    // first time the join is met. Two descriptions with the same table, key and record column
    // share d01; the same table matched on another record column is a different join and gets d02.
    QString aliasDe(const ColunaDescricao& descricao)
    {
        // The key is lowered so that the same join spelled in different case in the table is still
        // found as one.
        const QString chave = QStringLiteral("%1|%2|%3")
                                  .arg(nome(descricao.tabela), nome(descricao.chave), nome(descricao.colunaRegistro))
                                  .toLower();
        if (const auto found = aliases_.constFind(chave); found != aliases_.cend())
            return *found;
        // Every inner join gets the same alias "e", so the inner descriptions must all share one
        // table, key and record column; a second distinct one would repeat the alias in the from
        // clause. The counter moves only for outer joins, so an inner join leaves no gap in the
        // numbers, and padding to two digits gives d01, then d10 for the tenth.
        const QString alias = descricao.juncao == Juncao::Interna
                                  ? QStringLiteral("e")
                                  : QStringLiteral("d%1").arg(++externas_, 2, 10, QLatin1Char('0'));
        aliases_.insert(chave, alias);
        tabelas_ << QStringLiteral("     , %1 %2").arg(nome(descricao.tabela).toLower(), alias);
        // Oracle's (+) on the description's side keeps the company's row when nothing matches,
        // with a null description. The inner form has no such mark and drops the row instead.
        const QString igual = descricao.juncao == Juncao::Interna ? QStringLiteral(" = ") : QStringLiteral("(+) = ");
        condicoes_ << alias + QLatin1Char('.') + nome(descricao.chave).toLower() + igual + QStringLiteral("p.") +
                          nome(descricao.colunaRegistro).toLower();
        return alias;
    }
    const QStringList& tabelas() const { return tabelas_; }
    const QStringList& condicoes() const { return condicoes_; }

private:
    QHash<QString, QString> aliases_;
    QStringList tabelas_;
    QStringList condicoes_;
    int externas_ = 0;
};

QStringList montaMainTable()
{
    QStringList linhas{QStringLiteral("select * from(")};
    // Columns read with a null substitute are held back here and appended after the descriptions,
    // so in the select list they follow everything else, in table order among themselves.
    QStringList lidasComoNulo;
    for (const ColunaParametros& coluna : colunasParametros()) {
        if (!lidaPelaConsulta(coluna))
            continue;
        if (coluna.nuloLido.definido()) {
            const QString campo = nome(coluna.nome).toLower();
            // The name is used twice, as the column read and as the alias of the result: a column
            // x with substitute 0 gives "nvl(p.x, 0) x". Without the alias the field could not be
            // found under its column name.
            lidasComoNulo << QStringLiteral("       , nvl(p.%1, %2) %1").arg(campo, coluna.nuloLido.sql());
            continue;
        }
        // A size of 1 means that only the opening "select * from(" is there, so this column starts
        // the SELECT and later ones start with a comma. Testing the size and not the loop position
        // keeps this right when the first columns of the table are skipped or held back.
        linhas << (linhas.size() == 1 ? QStringLiteral("SELECT /*PRG#4511*/ p.") : QStringLiteral("       , p.")) +
                      nome(coluna.nome);
    }
    Juncoes juncoes;
    for (const ColunaDescricao& descricao : colunasDescricao()) {
        // Asking for the alias also registers the join, so this loop has to finish before the
        // tables and conditions are read below.
        const QString valor = juncoes.aliasDe(descricao) + QLatin1Char('.') + nome(descricao.campo).toLower();
        const QString coluna = nome(descricao.coluna).toLower();
        if (descricao.seNulo)
            linhas << QStringLiteral("       , nvl(%1, '%2') %3").arg(valor, QString::fromUtf8(descricao.seNulo), coluna);
        else
            linhas << QStringLiteral("       , %1 %2").arg(valor, coluna);
    }
    linhas << lidasComoNulo;
    linhas << QStringLiteral("  from korva_ven.parametros p") << juncoes.tabelas();
    const QStringList& condicoes = juncoes.condicoes();
    // The first condition opens the where clause and the rest continue it. The company filter
    // added afterwards begins with "and", so at least one description must have supplied a
    // condition, or the statement would have no where.
    for (qsizetype i = 0; i < condicoes.size(); ++i)
        linhas << (i == 0 ? QStringLiteral(" where ") : QStringLiteral("   and ")) + condicoes[i];
    linhas << QStringLiteral("   and p.codigo_empresa in (select codigo_empresa from korva.empresas_permitidas)")
           << QStringLiteral(" order by p.codigo_empresa") << QStringLiteral(")");
    return linhas;
}

QStringList montaModify()
{
    QStringList linhas{QStringLiteral("UPDATE KORVA_VEN.PARAMETROS")};
    // The key column is inserted but never updated, so it does not appear in the SET list. As in
    // the select, a size of 1 marks the first column written, which takes SET in place of a comma.
    for (const ColunaParametros& coluna : colunasParametros())
        if (gravadaNaAlteracao(coluna))
            linhas << (linhas.size() == 1 ? QStringLiteral("   SET ") : QStringLiteral("     , ")) + nome(coluna.nome) +
                          QStringLiteral(" = ") + valorGravado(coluna);
    // The row is found by the OLD_ parameter, kept apart from the parameters of the new values.
    linhas << QStringLiteral(" WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA");
    return linhas;
}

QStringList montaInsert()
{
    // Names and values grow side by side, one entry each per column, so that the nth value belongs
    // to the nth name. A column skipped for one list must be skipped for the other.
    QStringList colunas;
    QStringList valores;
    for (const ColunaParametros& coluna : colunasParametros()) {
        if (coluna.gravacao == Gravacao::Nunca)
            continue;
        // Computed before either list is appended to: the same separator serves both, an opening
        // bracket for the first column and a comma for the rest.
        const QString separador = colunas.isEmpty() ? QStringLiteral("  (") : QStringLiteral("  , ");
        colunas << separador + nome(coluna.nome);
        // A column marked as null on inclusion gets the literal NULL and no parameter, so whatever
        // its field holds is not sent by the insert.
        valores << separador +
                       (coluna.gravacao == Gravacao::NuloNaInclusao ? QStringLiteral("NULL") : valorGravado(coluna));
    }
    return QStringList{QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS")} + colunas +
           QStringList{QStringLiteral("  )"), QStringLiteral("VALUES")} + valores + QStringList{QStringLiteral("  )")};
}

// The lines of a statement, each filled with blanks to the longest one.
QStringList alinhadas(QStringList linhas)
{
    // The list is taken by value, so the padding changes only this copy. Lines of 10 and 14
    // characters both come out with 14; nothing is cut, and an empty list stays empty.
    qsizetype largura = 0;
    for (const QString& linha : linhas)
        largura = std::max(largura, linha.size());
    for (QString& linha : linhas)
        linha = linha.leftJustified(largura);
    return linhas;
}

}  // namespace

const QStringList& mainTableSql()
{
    static const QStringList sql = montaMainTable();
    return sql;
}

const QStringList& mainTableModifySql()
{
    static const QStringList sql = montaModify();
    return sql;
}

const QStringList& mainTableInsertSql()
{
    static const QStringList sql = montaInsert();
    return sql;
}

const QStringList& mainTableDeleteSql()
{
    static const QStringList sql{QStringLiteral("delete from  korva_ven.parametros"), QStringLiteral("where"),
                                 QStringLiteral("  CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")};
    return sql;
}

const QStringList& mainTable2Sql()
{
    // The component table is joined three times, once for each component id, since one row may
    // name three different components: cg for gris, ci for icms and cp for pedagio. The joins are
    // outer, so a company with no component chosen is still read, with null descriptions. Flags
    // that are null come back as 0.
    static const QStringList sql{
        QStringLiteral("select p.codigo_empresa,"),
        QStringLiteral("       p.endereco_ftp_integracao,"),
        QStringLiteral("       p.usuario_ftp_integracao,"),
        QStringLiteral("       p.senha_ftp_integracao,"),
        QStringLiteral("       nvl(p.utiliza_porta_padrao_ftp, 0) utiliza_porta_padrao_ftp,"),
        QStringLiteral("       p.porta_padrao_ftp_integracao,"),
        QStringLiteral("       p.encriptacao_ftp_integracao,"),
        QStringLiteral("       p.pasta_receber_ftp_integracao,"),
        QStringLiteral("       p.pasta_enviar_ftp_integracao,"),
        QStringLiteral("       nvl(p.gera_componente_gris, 0) gera_componente_gris,"),
        QStringLiteral("       nvl(p.gera_componente_pedagio, 0) gera_componente_pedagio,"),
        QStringLiteral("       nvl(p.gera_componente_icms, 0) gera_componente_icms,"),
        QStringLiteral("       p.id_cte_componente_gris,"),
        QStringLiteral("       p.id_cte_componente_pedagio,"),
        QStringLiteral("       p.id_cte_componente_icms,"),
        QStringLiteral("       cg.descricao descricao_componente_gris,"),
        QStringLiteral("       ci.descricao descricao_componente_icms,"),
        QStringLiteral("       cp.descricao descricao_componente_pedagio"),
        QStringLiteral("  from korva_ven.parametros p,"),
        QStringLiteral("       korva_fis.cte_componente_transporte cg,"),
        QStringLiteral("       korva_fis.cte_componente_transporte ci,"),
        QStringLiteral("       korva_fis.cte_componente_transporte cp"),
        QStringLiteral(" where cg.id_cte_componente_transporte(+) = p.id_cte_componente_gris"),
        QStringLiteral("   and ci.id_cte_componente_transporte(+) = p.id_cte_componente_icms"),
        QStringLiteral("   and cp.id_cte_componente_transporte(+) = p.id_cte_componente_pedagio"),
        QStringLiteral("   and p.codigo_empresa = :codigo_empresa"),
    };
    return sql;
}

const QStringList& mainTable2ModifySql()
{
    // The three component flags are stored as 0 when null, matching how the select reads them,
    // while component ids and FTP texts may be stored as null.
    static const QStringList sql{
        QStringLiteral("UPDATE KORVA_VEN.PARAMETROS"),
        QStringLiteral("   SET ENDERECO_FTP_INTEGRACAO = :ENDERECO_FTP_INTEGRACAO,"),
        QStringLiteral("       USUARIO_FTP_INTEGRACAO = :USUARIO_FTP_INTEGRACAO,"),
        QStringLiteral("       SENHA_FTP_INTEGRACAO = :SENHA_FTP_INTEGRACAO,"),
        QStringLiteral("       PORTA_PADRAO_FTP_INTEGRACAO = :PORTA_PADRAO_FTP_INTEGRACAO,"),
        QStringLiteral("       ENCRIPTACAO_FTP_INTEGRACAO = :ENCRIPTACAO_FTP_INTEGRACAO,"),
        QStringLiteral("       PASTA_RECEBER_FTP_INTEGRACAO = :PASTA_RECEBER_FTP_INTEGRACAO,"),
        QStringLiteral("       PASTA_ENVIAR_FTP_INTEGRACAO = :PASTA_ENVIAR_FTP_INTEGRACAO,"),
        QStringLiteral("       GERA_COMPONENTE_GRIS = NVL(:GERA_COMPONENTE_GRIS, 0),"),
        QStringLiteral("       GERA_COMPONENTE_PEDAGIO = NVL(:GERA_COMPONENTE_PEDAGIO, 0),"),
        QStringLiteral("       GERA_COMPONENTE_ICMS = NVL(:GERA_COMPONENTE_ICMS, 0),"),
        QStringLiteral("       ID_CTE_COMPONENTE_GRIS = :ID_CTE_COMPONENTE_GRIS,"),
        QStringLiteral("       ID_CTE_COMPONENTE_PEDAGIO = :ID_CTE_COMPONENTE_PEDAGIO,"),
        QStringLiteral("       ID_CTE_COMPONENTE_ICMS = :ID_CTE_COMPONENTE_ICMS"),
        QStringLiteral(" WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"),
    };
    return sql;
}

const QStringList& mainTable2InsertSql()
{
    // The text is only an SQL comment. The company's row is created by mainTableInsertSql, and
    // this second query then updates columns of that same row.
    static const QStringList sql{QStringLiteral("/* inserido para permitir inserir */")};
    return sql;
}

const QStringList& mainTable2DeleteSql()
{
    // Deleting is likewise left to the main query, whose delete removes the whole row, including
    // the columns this query edits.
    return mainTable2InsertSql();
}

const QStringList& categoriaTransferenciaSql()
{
    // The operation is part of the condition, so a category that exists with an operation other
    // than 'R' gives no row, just as an unknown one does. The quoted alias keeps its accent and
    // case, and the result column has to be asked for by exactly that name.
    static const QStringList sql = alinhadas({
        QStringLiteral(" SELECT /*PRG #4511*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"CÓDIGO\" "),
        QStringLiteral("   FROM KORVA_VEN.CATEGORIA_PEDIDO C"),
        QStringLiteral("  WHERE C.OPERACAO = 'R'"),
        QStringLiteral("    AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO "),
    });
    return sql;
}

const QStringList& situacaoIcmsSql()
{
    // Reads only the taxation type; unlike the IPI and PIS/COFINS lookups below, it brings neither
    // an operation nor a zero-rate column.
    static const QStringList sql = alinhadas({
        QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO"),
        QStringLiteral("  FROM KORVA_FIS.SITUACAO_TRIBUTARIA"),
        QStringLiteral(" WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA"),
    });
    return sql;
}

const QStringList& situacaoIpiSql()
{
    static const QStringList sql = alinhadas({
        QStringLiteral("SELECT OPERACAO,"),
        QStringLiteral("       CODIGO_TIPO_TRIBUTACAO,"),
        QStringLiteral("       TRIBUTADO_ALIQUOTA_ZERO"),
        QStringLiteral("  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI"),
        QStringLiteral(" WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI"),
    });
    return sql;
}

const QStringList& situacaoPisCofinsSql()
{
    // One table serves both PIS and COFINS, so a single code answers for the two taxes. The
    // columns match those of the IPI lookup.
    static const QStringList sql = alinhadas({
        QStringLiteral("SELECT OPERACAO,"),
        QStringLiteral("       CODIGO_TIPO_TRIBUTACAO,"),
        QStringLiteral("       TRIBUTADO_ALIQUOTA_ZERO"),
        QStringLiteral("  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
        QStringLiteral(" WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS"),
    });
    return sql;
}

const QStringList& cfopEntradaSql()
{
    // The operation is returned rather than filtered on, so a caller can tell an unknown code,
    // which gives no row, from one whose operation does not fit.
    static const QStringList sql{
        QStringLiteral("SELECT n.codigo_natureza_operacao, n.operacao "),
        QStringLiteral("  FROM korva_mat.natureza_operacao n "),
        QStringLiteral(" WHERE n.codigo_natureza_operacao = :codigo_natureza_operacao "),
    };
    return sql;
}

const QStringList& categoriaEntradaSql()
{
    // Brings the document model of one entry category; an unknown category gives no row.
    static const QStringList sql{
        QStringLiteral("SELECT CNE.ID_MODELO_DOCUMENTO_EFD "),
        QStringLiteral("  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE "),
        QStringLiteral(" WHERE CNE.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA "),
    };
    return sql;
}

}  // namespace transport
