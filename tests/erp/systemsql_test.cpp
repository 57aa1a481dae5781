// Every fixed SQL text of the screens, run unchanged through the dataset
// layer against the demo database of the ERP stand-in, in a session whose
// company is set as the host sets it. Grouped by screen; each statement is a
// row of a table with its parameters and what the demo data must give.
#include "enginelogin.h"
#include "qtprinters.h"

#include "library/databaseroutines.h"
#include "library/sqlsections.h"
#include "transport/parametrosregistro.h"
#include "transport/parametrossql.h"

#include "database/demodatabase.h"

#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/enginedriver.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <memory>
#include <utility>
#include <vector>


namespace {

namespace db = platform::db;
namespace oradb = platform::oradb;

using Binds = std::vector<std::pair<QString, QVariant>>;

const QString kDriver = QStringLiteral("ERP_SYSTEMSQL_TEST");

// A statement the screens send and what the demo data gives for it.
struct SelectCase {
    const char* what;
    QStringList sql;
    Binds params;
    QStringList columns;  // "NAME:Type", in order
    int minRows = 1;
};

// The lookup dialog's wrapping of a caller's SELECT.
QStringList wrapped(const QStringList& select)
{
    return QStringList{QStringLiteral("SELECT * FROM (")} + select
           + QStringList{QStringLiteral(")"), QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */")};
}

// The demo database in a fresh in-memory engine, logged in as "Data_Base"
// through the engine driver by user KORVA, working for company 1.
class SystemSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        loginAs(QStringLiteral("KORVA"));
        execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;")}, {{QStringLiteral("empresa"), 1}});
    }
    void TearDown() override { login.reset(); }

    // A fresh demo database in a session of `user`.
    void loginAs(const QString& user)
    {
        login.reset();
        login = std::make_unique<test_support::EngineLogin>(kDriver, user, erp::erpRoutineRegistry());
        erp::createSchema(login->engine());
        erp::loadDemoData(login->engine());
    }

    static std::unique_ptr<db::Query> query(const QStringList& sql, const Binds& params = {})
    {
        auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
        q->setSql(sql);
        for (const auto& [name, value] : params)
            q->paramByName(name).setValue(value);
        return q;
    }
    static std::int64_t execute(const QStringList& sql, const Binds& params = {}) { return query(sql, params)->execute(); }

    static QStringList columnsOf(const db::Query& q)
    {
        QStringList out;
        for (int i = 0; i < q.fieldCount(); ++i)
            out << q.field(i).fieldName() + QLatin1Char(':') + db::fieldTypeName(q.field(i).dataType());
        return out;
    }
    static int rowsOf(db::Query& q)
    {
        q.fetchAll();
        return q.recordCount();
    }
    static QVariant scalar(const QStringList& sql, const Binds& params = {})
    {
        auto q = query(sql, params);
        q->open();
        return q->isEmpty() ? QVariant() : q->field(0).value();
    }

    // Opens each case; a failure names the case and keeps going.
    static void runSelects(const std::vector<SelectCase>& cases)
    {
        for (const SelectCase& c : cases) {
            SCOPED_TRACE(c.what);
            auto q = query(c.sql, c.params);
            try {
                q->open();
            } catch (const db::DatabaseError& e) {
                ADD_FAILURE() << e.message().toStdString();
                continue;
            }
            EXPECT_EQ(columnsOf(*q), c.columns);
            EXPECT_GE(rowsOf(*q), c.minRows);
        }
    }

    // The lookup dialog's SELECTs: wrapped as the dialog wraps them, then
    // searched with "Contendo" on the preselected column as a search does.
    static void runLookups(const std::vector<SelectCase>& cases, int defaultField = 2)
    {
        std::vector<SelectCase> outer;
        for (const SelectCase& c : cases) {
            SelectCase w = c;
            w.sql = wrapped(c.sql);
            outer.push_back(w);
        }
        runSelects(outer);
        for (const SelectCase& c : outer) {
            SCOPED_TRACE(c.what);
            const QString column = c.columns.value(defaultField - 1).section(QLatin1Char(':'), 0, 0);
            QStringList search = c.sql;
            search.insert(search.size() - 1, QStringLiteral("WHERE Upper(\"%1\") LIKE '%%'").arg(column));
            auto q = query(search, c.params);
            try {
                q->open();
                EXPECT_GE(rowsOf(*q), c.minRows) << "search on " << column.toStdString();
            } catch (const db::DatabaseError& e) {
                ADD_FAILURE() << "search on " << column.toStdString() << ": " << e.message().toStdString();
            }
        }
    }

    std::unique_ptr<test_support::EngineLogin> login;
    db::Database& database() { return login->database(); }
};

// ---------------------------------------------------------------------------
// Error dialog and filter builder.

TEST_F(SystemSql, ErrorDialogStatements)
{
    runSelects({
        {"mensagem_erro", {"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"},
         {{"1", "ORA-00001: unique constraint (KORVA_VEN.PK_PARAMETROS) violated"}}, {"MENSAGEM:String"}},
        {"Q_Inconsistencia",
         {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao", "  from korva_fis.inconsistencia_contabilizacao i",
          "order by i.data,", "         i.especie"},
         {},
         {"CODIGO_EMPRESA:Integer", "DATA:DateTime", "CHAVE:Integer", "ESPECIE:String", "DOCUMENTO:String",
          "DESCRICAO_ERRO:String", "DESCRICAO:String"},
         0},
    });
    EXPECT_EQ(scalar({"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"}, {{"1", "ORA-00001: x"}}).toString(),
              QStringLiteral("Registro já cadastrado. Já existe um registro com a mesma chave; verifique os dados informados."));

    // The accounting path: record, write, list, then clean up.
    execute({"BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, SYSDATE, 7, 'NF', '123', 'Conta sem saldo'); END;"});
    execute({"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"});
    EXPECT_EQ(scalar({"select count(*) from korva_fis.inconsistencia_contabilizacao"}).toInt(), 1);
    execute({"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"});
    EXPECT_EQ(scalar({"select count(*) from korva_fis.inconsistencia_contabilizacao"}).toInt(), 0);
}

TEST_F(SystemSql, FilterBuilderCriteriaAndTestQuery)
{
    runSelects({{"Q_Criterio",
                 {"select '  ' CONECTOR, rpad(' ', 30) CAMPO, rpad(' ', 15) OPERADOR, rpad(' ', 40) VALOR1, rpad(' ', 40) VALOR2",
                  "  from dual", " where 1 = 0"},
                 {},
                 {"CONECTOR:String", "CAMPO:String", "OPERADOR:String", "VALOR1:String", "VALOR2:String"},
                 0}});

    // Criteria lines as the builder writes them, after the list's own text.
    const QStringList base = {"select * from(",
                              "SELECT /*PRG#4511*/ p.CODIGO_EMPRESA, p.SERIE_CTE_BAK, e.razao_social",
                              "  from korva_ven.parametros p, korva_fis.empresa e",
                              " where e.codigo_empresa = p.codigo_empresa",
                              "   and p.codigo_empresa in (select codigo_empresa from korva.empresas_permitidas)",
                              " order by p.codigo_empresa",
                              ")"};
    const struct {
        const char* what;
        QStringList criteria;
        int rows;  // -1: the test query must fail
    } cases[] = {
        {"number", {"WHERE ", "  \"CODIGO_EMPRESA\" = 3"}, 1},
        {"text with a quote", {"WHERE ", "  \"RAZAO_SOCIAL\" LIKE '%D''AGUA%'"}, 0},
        {"or, in", {"WHERE ", "  \"CODIGO_EMPRESA\" IN (1,3)", "OR  \"RAZAO_SOCIAL\" LIKE 'RODO%'"}, 3},
        {"between dates", {"WHERE ", "  \"CODIGO_EMPRESA\" BETWEEN 1 AND 2",
                           "AND  SYSDATE BETWEEN TO_DATE('01/01/2000','DD-MM-YYYY') AND TO_DATE('31/12/2999','DD-MM-YYYY')"}, 2},
        {"null", {"WHERE ", "  \"SERIE_CTE_BAK\" IS NULL"}, 5},
        {"column the list does not have", {"WHERE ", "  \"CODIGO_FILIAL\" = 1"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList test = base + QStringList{"/* Clausula WHERE */"} + c.criteria + QStringList{"AND 1 = 0"};
        auto q = query(test);
        bool opened = true;
        try {
            q->open();
        } catch (const db::DatabaseError&) {
            opened = false;
        }
        EXPECT_EQ(opened, c.rows >= 0);
        if (c.rows < 0)
            continue;
        auto list = query(base + QStringList{"/* Clausula WHERE */"} + c.criteria + QStringList{"/* Clausula ORDER BY */", "ORDER BY \"RAZAO_SOCIAL\""});
        list->open();
        EXPECT_EQ(rowsOf(*list), c.rows);
    }
}

// ---------------------------------------------------------------------------
// Transport parameters: list, record, second query.

TEST_F(SystemSql, ParametersMainQueryReadsEveryColumnOfThePermittedCompanies)
{
    auto q = query(transport::mainTableSql());
    q->open();
    QStringList codes;
    for (q->first(); !q->eof(); q->next())
        codes << q->fieldByName("CODIGO_EMPRESA").asString();
    EXPECT_EQ(codes, (QStringList{"1", "2", "3", "4", "5"})) << "company 6 has no parameters";

    for (const transport::ColunaParametros& column : transport::colunasParametros()) {
        if (!transport::lidaPelaConsulta(column))
            continue;
        EXPECT_NE(q->findField(QString::fromLatin1(column.nome)), nullptr) << column.nome;
    }
    const struct {
        const char* field;
        db::FieldType type;
    } typed[] = {
        {"CODIGO_EMPRESA", db::FieldType::Integer},  {"RAZAO_SOCIAL", db::FieldType::String},
        {"EMPRESA_LOCAL", db::FieldType::String},    {"EMPRESA_LOCAL_RECEBER", db::FieldType::String},
        {"UTILIZA_PORTA_PADRAO_FTP", db::FieldType::Integer}, {"BASE_CALCULO_COMISSAO", db::FieldType::String},
        {"CTE_ALIQUOTA_INSS", db::FieldType::Float}, {"RAZAO_EMITENTE", db::FieldType::String},
        {"CODIGO_EMITENTE", db::FieldType::Integer}, {"CONTA_CONTABIL_CLIENTE", db::FieldType::Integer},
        {"DESC_CONTA_CONTABIL_CLIENTE", db::FieldType::String}, {"CODIGO_TIPO_TRIBUTACAO_IPI", db::FieldType::Integer},
        // A VARCHAR2(5) in the stand-in's schema, holding times as '07:30'.
        {"HORA_INICIO_FATURAMENTO", db::FieldType::String},
    };
    for (const auto& t : typed) {
        const db::Field* f = q->findField(QString::fromLatin1(t.field));
        ASSERT_NE(f, nullptr) << t.field;
        EXPECT_EQ(db::fieldTypeName(f->dataType()), db::fieldTypeName(t.type)) << t.field;
    }
    // Company 1 has its lookups filled in the demo data; the local company is its own text when missing.
    q->first();
    EXPECT_FALSE(q->fieldByName("RAZAO_EMITENTE").isNull());
    EXPECT_FALSE(q->fieldByName("DESC_INSTRUCAO_COBRANCA").isNull());
    EXPECT_FALSE(q->fieldByName("EMPRESA_LOCAL").isNull());
}

TEST_F(SystemSql, ParametersMainQueryListsOnlyTheUsersCompanies)
{
    // Same data, user MOLIVEIRA: companies 3 and 4.
    loginAs(QStringLiteral("MOLIVEIRA"));
    auto q = query(transport::mainTableSql());
    q->open();
    QStringList codes;
    for (q->first(); !q->eof(); q->next())
        codes << q->fieldByName("CODIGO_EMPRESA").asString();
    EXPECT_EQ(codes, (QStringList{"3", "4"}));
}

TEST_F(SystemSql, ParametersSecondQueryAndCompanyCombo)
{
    runSelects({
        {"MainTable2", transport::mainTable2Sql(), {{"codigo_empresa", 1.0}},
         {"CODIGO_EMPRESA:Integer", "ENDERECO_FTP_INTEGRACAO:String", "USUARIO_FTP_INTEGRACAO:String",
          "SENHA_FTP_INTEGRACAO:String", "UTILIZA_PORTA_PADRAO_FTP:Integer", "PORTA_PADRAO_FTP_INTEGRACAO:Integer",
          "ENCRIPTACAO_FTP_INTEGRACAO:String", "PASTA_RECEBER_FTP_INTEGRACAO:String", "PASTA_ENVIAR_FTP_INTEGRACAO:String",
          "GERA_COMPONENTE_GRIS:Integer", "GERA_COMPONENTE_PEDAGIO:Integer", "GERA_COMPONENTE_ICMS:Integer",
          "ID_CTE_COMPONENTE_GRIS:Integer", "ID_CTE_COMPONENTE_PEDAGIO:Integer", "ID_CTE_COMPONENTE_ICMS:Integer",
          "DESCRICAO_COMPONENTE_GRIS:String", "DESCRICAO_COMPONENTE_ICMS:String", "DESCRICAO_COMPONENTE_PEDAGIO:String"}},
        {"Q_Empresa of the editor",
         {"select  codigo_empresa, razao_social nome,",
          "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from korva_fis.empresa",
          "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "order by empresa.razao_social"},
         {},
         {"CODIGO_EMPRESA:Integer", "NOME:String", "RAZAO_SOCIAL:String"},
         6},
    });
    EXPECT_EQ(scalar({"select razao_social from (", "select  codigo_empresa, razao_social nome,",
                      "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from korva_fis.empresa",
                      "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "order by empresa.razao_social", ")"})
                  .toString(),
              QStringLiteral("( 06) CERRADO TRANSPORTES E LOGISTICA EIRELI"));
}

// Applies one change through a query with cached updates in a transaction,
// checks its effect, rolls back and checks that nothing stayed.
struct UpdateCase {
    const char* what;
    QStringList select;
    Binds params;
    QStringList modify, insert, remove;
    enum { Edit, Append, Delete } kind;
    Binds values;         // fields to set (edit, append)
    QStringList check;    // a scalar query on the table
    Binds checkParams;
    QVariant before, after;
};

class SystemSqlUpdates : public SystemSql {
protected:
    void runUpdates(const std::vector<UpdateCase>& cases)
    {
        for (const UpdateCase& c : cases) {
            SCOPED_TRACE(c.what);
            const QString before = c.before.isValid() ? c.before.toString() : scalar(c.check, c.checkParams).toString();
            EXPECT_EQ(scalar(c.check, c.checkParams).toString(), before) << "before";
            db::UpdateSql update;
            update.setModifySql(c.modify);
            update.setInsertSql(c.insert);
            update.setDeleteSql(c.remove);
            auto q = query(c.select, c.params);
            q->setCachedUpdates(true);
            q->setUpdateObject(&update);
            database().startTransaction();
            try {
                q->open();
                if (c.kind == UpdateCase::Delete) {
                    q->deleteRecord();
                } else {
                    if (c.kind == UpdateCase::Edit)
                        q->edit();
                    else
                        q->append();
                    for (const auto& [name, value] : c.values)
                        q->fieldByName(name).setValue(value);
                    q->post();
                }
                q->applyUpdates();
                q->commitUpdates();
                if (c.after.isValid())
                    EXPECT_EQ(scalar(c.check, c.checkParams).toString(), c.after.toString()) << "after";
                else
                    EXPECT_NE(scalar(c.check, c.checkParams).toString(), before) << "after";
            } catch (const db::DatabaseError& e) {
                ADD_FAILURE() << e.message().toStdString();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            database().rollback();
            EXPECT_EQ(scalar(c.check, c.checkParams).toString(), before) << "rolled back";
        }
    }
};

TEST_F(SystemSqlUpdates, ParametersRecordIsWrittenBackByItsUpdateObject)
{
    // The record's own columns, as the main query reads them; the update
    // object's statements name no description column.
    const QStringList record = {"select * from korva_ven.parametros order by codigo_empresa"};
    const QStringList serie = {"select nvl(max(serie), '-') || '/' || count(*) from korva_ven.parametros where codigo_empresa = :c"};
    runUpdates({
        {"modify writes back a null SERIE as '1'", record, {}, transport::mainTableModifySql(),
         transport::mainTableInsertSql(), transport::mainTableDeleteSql(), UpdateCase::Edit,
         {{"SERIE", QVariant()}, {"CTE_OBSERVACAO", "Placa <placa>"}}, serie, {{"c", 1}}, QVariant(), "1/1"},
        {"insert of company 6 with the defaults", record, {}, transport::mainTableModifySql(),
         transport::mainTableInsertSql(), transport::mainTableDeleteSql(), UpdateCase::Append,
         {{"CODIGO_EMPRESA", 6}, {"SERIE", "U"}, {"IDENTIFICACAO_AMBIENTE_CTE", 2}, {"DIAS_ALERTA_VECTO_SEGURO", 30},
          {"EXIBIR_PEDIDO_NOTA_AVULSA", "0"}, {"PESO_MINIMO_EXPEDICAO", 60}},
         serie, {{"c", 6}}, "-/0", "U/1"},
        {"delete of company 5", record, {}, transport::mainTableModifySql(), transport::mainTableInsertSql(),
         transport::mainTableDeleteSql(), UpdateCase::Delete, {}, serie, {{"c", 1}}, QVariant(), "-/0"},
        {"second query's integration columns", transport::mainTable2Sql(), {{"codigo_empresa", 1.0}}, transport::mainTable2ModifySql(),
         transport::mainTable2InsertSql(), transport::mainTable2DeleteSql(), UpdateCase::Edit,
         {{"ENDERECO_FTP_INTEGRACAO", "ftp://alianca.example:2121"}, {"GERA_COMPONENTE_GRIS", QVariant()}},
         {"select endereco_ftp_integracao || '/' || gera_componente_gris from korva_ven.parametros where codigo_empresa = 1"},
         {}, QVariant(), "ftp://alianca.example:2121/0"},
    });
}

// ---------------------------------------------------------------------------
// Transport parameters editor: the lookups' SELECTs, tab by tab.

TEST_F(SystemSql, CteTabLookups)
{
    const QStringList codigoDescricao = {"Código:Integer", "Descrição:String"};
    const QStringList conta = {"Conta:Integer", "Classificação:String", "Descrição:String"};
    runLookups({
        {"Emitente",
         {"SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\", E.FANTASIA \"Nome Fantasia\"",
          "  FROM KORVA_VEN.V_ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR", " WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE",
          "   AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1", " ORDER BY E.NOME ASC"},
         {}, {"Código:Integer", "Razão Social:String", "CNPJ:String", "Nome Fantasia:String"}},
        {"Conta Contábil Cliente",
         {"SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\"",
          "  FROM KORVA_FIS.CONTA_CONTABIL CC", " WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
          "   AND EXISTS (SELECT C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE C WHERE C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)",
          "   AND CC.ATIVA = 1", " ORDER BY DESCRICAO"},
         {}, conta},
        {"Componente", {"SELECT /*PRG# 9111*/ C.ID_CTE_COMPONENTE_TRANSPORTE \"Código\", C.DESCRICAO \"Descrição\"",
                        "  FROM KORVA_FIS.CTE_COMPONENTE_TRANSPORTE C", " ORDER BY C.DESCRICAO ASC"}, {}, codigoDescricao},
        {"Instrução Fatura", {"select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"", "  from korva_fin.instrucao_cobranca",
                              " where tipo_complemento = 'D'", "   and campo_modificacao = 'D'", "   and atualiza_titulo = 1",
                              " order by codigo_instrucao_cobranca DESC"}, {}, codigoDescricao},
        {"Instrução Seguro, Pedágio", {"select id_ocorrencia_pagar \"Código\", descricao \"Descrição\"", "  from korva_fin.ocorrencia_pagar",
                                       " where atualiza_titulo = 1", "   and campo_modificacao = 'A'",
                                       " order by id_ocorrencia_pagar DESC"}, {}, codigoDescricao},
        {"Instrução Desconto Subcontratado", {"select id_ocorrencia_pagar \"Código\", descricao \"Descrição\"",
                                              "  from korva_fin.ocorrencia_pagar", " where operacao = 'D'", " order by descricao"},
         {}, codigoDescricao},
        {"Instrução de Quebra Fatura", {"select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"",
                                        "  from korva_fin.instrucao_cobranca", " where campo_modificacao = 'A'",
                                        " order by codigo_instrucao_cobranca DESC"}, {}, codigoDescricao},
        {"Tipo Baixa Cancelamento", {"select codigo_tipo_baixa \"Código\", descricao \"Descrição\"", "  from korva_fin.tipo_baixa",
                                     " where tipo = 'N'", " order by descricao ASC"}, {}, codigoDescricao},
        {"Conta Contábil Devolução",
         {"SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\"",
          "  FROM KORVA_FIS.CONTA_CONTABIL CC", " WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
          "   AND CC.CONTA NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
          "   AND ( (CC.CODIGO_EMPRESA = DECODE(2, 0, CODIGO_EMPRESA, 2) ) OR ( CC.CODIGO_EMPRESA IN ( SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = DECODE(2, 0, CODIGO_EMPRESA_FILIAL, 2) ) ) )",
          "   AND CC.ATIVA = 1", " ORDER BY DESCRICAO"},
         {}, conta},
        {"Campos de Substituição", {"SELECT '<placa>' \"Campo\", 'Placa do Veículo' \"Significado\" FROM DUAL", "UNION ALL",
                                    "SELECT '<nome_motorista>' \"Campo\", 'Nome do Motorista' \"Significado\" FROM DUAL", "UNION ALL",
                                    "SELECT '<tarifa>' \"Campo\", 'Valor Tarifa' \"Significado\" FROM DUAL", "ORDER BY \"Campo\""},
         {}, {"Campo:String", "Significado:String"}, 3},
    });
}

TEST_F(SystemSql, DocumentsFeesAndOrderTabs)
{
    const QStringList modelos = {"SELECT MD.ID_MODELO_DOCUMENTO, MD.DESCRICAO FROM KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA",
                                 "WHERE MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA AND PA.ID_GRUPO_DOCUMENTO = :ID_GRUPO"};
    runSelects({
        {"Q_GrupoDocumentos", {"select id_grupo_documento ,", "       descricao ", " from korva.grupo_documento "}, {},
         {"ID_GRUPO_DOCUMENTO:Integer", "DESCRICAO:String"}, 2},
        {"Q_Contrato", QStringList{"select tmp.* from ("} + modelos
                           + QStringList{"UNION ALL", "SELECT NULL ID_MODELO_DOCUMENTO, 'Nenhum' DESCRICAO FROM DUAL", ") tmp",
                                         "order by nvl(tmp.ID_MODELO_DOCUMENTO,0)"},
         {{"ID_GRUPO", 1.0}}, {"ID_MODELO_DOCUMENTO:Integer", "DESCRICAO:String"}, 6},
        {"Q_Documentos",
         {"select dc.id_documentos_transportadora,", "       dc.codigo_empresa,", "       dc.id_entidade,", "       dc.id_modelo_documento,",
          "       e.codigo_entidade,", "       e.nome,", "       m.descricao",
          "  from korva_ven.documentos_transportadora dc, korva_ven.entidade e, korva.modelo_documento m",
          " where dc.codigo_empresa = :codigo_empresa", "   and e.id_entidade = dc.id_entidade",
          "   and m.id_modelo_documento = dc.id_modelo_documento"},
         {{"codigo_empresa", 1.0}},
         {"ID_DOCUMENTOS_TRANSPORTADORA:Integer", "CODIGO_EMPRESA:Integer", "ID_ENTIDADE:Integer", "ID_MODELO_DOCUMENTO:Integer",
          "CODIGO_ENTIDADE:Integer", "NOME:String", "DESCRICAO:String"}},
        {"Q_Encriptacao", {"select 'TI' codigo, 'TLS/SSL Implícito' descricao from dual", "union all",
                           "select 'TE' codigo, 'TLS/SSL Explícito' descricao from dual"}, {}, {"CODIGO:String", "DESCRICAO:String"}, 2},
        {"Q_TarifaSaque", {"", "select T.*,", "       B.NOME", "  from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T,", "       KORVA_FIN.BANCO B",
                           "  WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO", "    AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
         {{"CODIGO_EMPRESA", 1.0}},
         {"ID_TARIFA_SAQUE_TRANSFERENCIA:Integer", "CODIGO_EMPRESA:Integer", "CODIGO_BANCO:Integer", "QUANTIDADE_SAQUE:Integer",
          "VALOR_SAQUE:Float", "QUANTIDADE_TRANSFERENCIA:Integer", "VALOR_TRANSFERENCIA:Float", "NOME:String"}},
    });
    runLookups({
        {"Cliente", {"select e.codigo_entidade \"Código\", e.nome \"Razão Social\"", "  from korva_fin.cliente c, korva_ven.v_entidade e",
                     " where e.id_entidade = c.id_entidade",
                     "   and not exists (select 1 from korva_ven.documentos_transportadora d where d.codigo_empresa = 1 and d.id_entidade = e.id_entidade)",
                     " order by e.codigo_entidade"},
         {}, {"Código:Integer", "Razão Social:String"}},
        {"Modelo Declaração", {"SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\"",
                               "  FROM KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA",
                               " WHERE MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA", "   AND PA.ID_GRUPO_DOCUMENTO = 1"},
         {}, {"Código:Integer", "Descrição:String"}},
    });
}

TEST_F(SystemSql, BankLookupOfTheFeeSubForm)
{
    const SelectCase banco = {"Banco",
                              {"select Nome \"Nome\", Codigo_Banco \"Código\"", "  from KORVA_FIN.Banco",
                               " where codigo_banco not in (select T.CODIGO_BANCO from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T",
                               "                            where cast(T.CODIGO_EMPRESA as varchar(10)) = '1')"},
                              {},
                              {"Nome:String", "Código:Integer"}};
    runLookups({banco}, 2);
    // Company 1 has fees for some banks: those are not offered.
    EXPECT_LT(scalar(QStringList{"select count(*) from ("} + banco.sql + QStringList{")"}).toInt(),
              scalar({"select count(*) from korva_fin.banco"}).toInt());
}

TEST_F(SystemSql, InsuranceExpenseAndTaxLookups)
{
    const QStringList codigoDescricao = {"Código:Integer", "Descrição:String"};
    const QStringList cstDescricao = {"Código:String", "Descrição:String"};
    runLookups({
        {"Categoria Entrada", {"SELECT CNE.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", CNE.DESCRICAO \"Descrição\"",
                               "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE", " WHERE CNE.DEVOLUCAO = 0", " ORDER BY CNE.DESCRICAO"},
         {}, codigoDescricao},
        {"Tipo Movimentação NF", {"SELECT TM.CODIGO_TIPO_MOVIMENTACAO \"Código\", TM.DESCRICAO \"Descrição\"",
                                  "  FROM KORVA_MAT.TIPO_MOVIMENTACAO TM", " ORDER BY TM.DESCRICAO"}, {}, codigoDescricao},
        {"Almoxarifado", {"SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"", "  FROM KORVA_MAT.V_ALMOXARIFADO A",
                          " WHERE CODIGO_EMPRESA = 1", " ORDER BY A.NOME"}, {}, codigoDescricao},
        {"Material", {"SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\"", "  FROM KORVA_MAT.MATERIAL M", " ORDER BY M.NOME"},
         {}, codigoDescricao},
        {"Conta Contábil", {"SELECT CC.CODIGO_CONTA_CONTABIL \"Código\", CC.DESCRICAO \"Descrição\"", "  FROM KORVA_FIS.CONTA_CONTABIL CC",
                            " ORDER BY CC.DESCRICAO"}, {}, codigoDescricao},
        {"CST PIS/COFINS", {"SELECT /*PRG #4489*/ cst.codigo_situacao_pis_cofins \"Código\", cst.descricao \"Descrição\"",
                            "  FROM korva_fis.situacao_tributaria_pis_cofins cst", " WHERE cst.operacao = 'E'", " ORDER BY cst.descricao"},
         {}, cstDescricao},
        {"CST ICMS", {"SELECT Codigo_situacao_tributaria, Descricao \"Descrição\"", "  FROM KORVA_FIS.Situacao_Tributaria", " ORDER BY Descricao"},
         {}, {"CODIGO_SITUACAO_TRIBUTARIA:String", "Descrição:String"}},
        {"CST IPI", {"SELECT Codigo_situacao_ipi \"Código\", Descricao \"Descrição\"", "  FROM KORVA_FIS.Situacao_Tributaria_ipi",
                     " WHERE OPERACAO = 'E'", " ORDER BY Descricao"}, {}, cstDescricao},
        {"CFOP", {"SELECT CFOP.CODIGO_NATUREZA_OPERACAO \"Código\", CFOP.NOME \"Descrição\"", "  FROM KORVA_MAT.NATUREZA_OPERACAO CFOP",
                  " WHERE OPERACAO = 'E'", " ORDER BY CFOP.NOME"}, {}, codigoDescricao},
        {"Tipo Imposto (tab)", {"select codigo_tipo_imposto \"Código\", descricao \"Descrição\"", "  from korva_fis.tipo_imposto"}, {},
         codigoDescricao},
        {"Instrução IRRF", {"select id_ocorrencia_pagar \"Código\", descricao \"Descrição\"", "  from korva_fin.ocorrencia_pagar",
                            " where atualiza_titulo = 1 and campo_modificacao = 'A'", " order by id_ocorrencia_pagar desc"}, {},
         codigoDescricao},
        {"CST PIS/COFINS carta frete", {"select Codigo_Situacao_Pis_Cofins \"Código\", Descricao \"Descricao\"",
                                        "  from korva_fis.situacao_tributaria_pis_cofins", " where Operacao = 'E'",
                                        " order by Codigo_Situacao_Pis_Cofins"}, {}, {"Código:String", "Descricao:String"}},
        {"CST ICMS carta frete", {"select Codigo_Situacao_Tributaria \"Código\", Descricao \"Descrição\"", "  from korva_fis.situacao_tributaria",
                                  " order by Codigo_Situacao_Tributaria"}, {}, cstDescricao},
    });
    runLookups({{"Tipo Imposto (tables)", {"select descricao \"Descrição\", codigo_tipo_imposto \"Código\"", "  from korva_fis.tipo_imposto"},
                 {}, {"Descrição:String", "Código:Integer"}}},
               1);
}

TEST_F(SystemSql, SaveChecksAndTaxSituationQueries)
{
    runSelects({
        {"validaCFOPEntrada", transport::cfopEntradaSql(), {{"codigo_natureza_operacao", "1353"}},
         {"CODIGO_NATUREZA_OPERACAO:Integer", "OPERACAO:String"}},
        {"validaDadosICMS", transport::situacaoIcmsSql(), {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}}, {"CODIGO_TIPO_TRIBUTACAO:Integer"}},
        {"validaDadosIPI", transport::situacaoIpiSql(), {{"CODIGO_SITUACAO_IPI", "00"}},
         {"OPERACAO:String", "CODIGO_TIPO_TRIBUTACAO:Integer", "TRIBUTADO_ALIQUOTA_ZERO:Integer"}},
        {"validaDadosPISCofins", transport::situacaoPisCofinsSql(), {{"CODIGO_SITUACAO_PIS_COFINS", "50"}},
         {"OPERACAO:String", "CODIGO_TIPO_TRIBUTACAO:Integer", "TRIBUTADO_ALIQUOTA_ZERO:Integer"}},
        {"transfer category", transport::categoriaTransferenciaSql(), {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2.0}}, {"CÓDIGO:Integer"}},
        {"insurance entry category (save)", transport::categoriaEntradaSql(), {{"SEQUENCIAL_CATEGORIA_ENTRADA", 1.0}},
         {"ID_MODELO_DOCUMENTO_EFD:Integer"}},
        {"insurance entry category (exit)", {"SELECT SEQUENCIAL_CATEGORIA_ENTRADA, ", "       DESCRICAO, ", "       OBRIGATORIO_TITULO_PAGAR",
                                             "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA ",
                                             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA", "   AND DEVOLUCAO = 0"},
         {{"SEQUENCIAL_CATEGORIA_ENTRADA", "1"}}, {"SEQUENCIAL_CATEGORIA_ENTRADA:Integer", "DESCRICAO:String", "OBRIGATORIO_TITULO_PAGAR:Integer"}},
        {"IPI of the freight letter", {"select Codigo_Situacao_Ipi, Descricao, Tributado_Aliquota_Zero, Codigo_Tipo_Tributacao",
                                       "  from korva_fis.situacao_tributaria_ipi", " where Codigo_Situacao_Ipi = :Codigo_Situacao_Ipi"},
         {{"Codigo_Situacao_Ipi", "00"}},
         {"CODIGO_SITUACAO_IPI:String", "DESCRICAO:String", "TRIBUTADO_ALIQUOTA_ZERO:Integer", "CODIGO_TIPO_TRIBUTACAO:Integer"}},
        {"ICMS of the freight letter", {"select Codigo_Situacao_Tributaria, Descricao, Codigo_Tipo_Tributacao, Substituicao_Tributaria, Codigo_Tipo_Reducao",
                                        "  from korva_fis.situacao_tributaria", " where Codigo_Situacao_Tributaria = :Codigo_Situacao_Tributaria"},
         {{"Codigo_Situacao_Tributaria", "000"}},
         {"CODIGO_SITUACAO_TRIBUTARIA:String", "DESCRICAO:String", "CODIGO_TIPO_TRIBUTACAO:Integer", "SUBSTITUICAO_TRIBUTARIA:Integer",
          "CODIGO_TIPO_REDUCAO:Integer"}},
    });
}

QStringList valueTable(const QString& columns)
{
    return {"select a.id_tabela_impostos, a.codigo_tipo_imposto,",
            "       to_char(to_number(to_char(a.competencia_inicial, 'MM')), 'FM00') || '/' || to_char(a.competencia_inicial, 'YYYY') competencia,",
            columns,
            "  from korva_fis.tabela_impostos a",
            " where a.codigo_tipo_imposto = decode(:codigo_tipo_imposto, 0, codigo_tipo_imposto, :codigo_tipo_imposto)",
            " order by a.competencia_inicial desc, a.base_pf_de"};
}

TEST_F(SystemSql, TaxValueTablesAndTaxTablesList)
{
    const QString aliquota = QStringLiteral("trim(to_char(a.aliquota, '999999999990D99')) aliquota");
    const QString base = QStringLiteral("trim(to_char(nvl(a.percentual_base, 0), '999999999990D99')) percentual_base");
    const QStringList irrf = valueTable(QStringLiteral("       to_char(nvl(a.base_pf_de, 0), 'FM999G999G990D90') base_pf_de, "
                                                 "to_char(nvl(a.base_pf_ate, 0), 'FM999G999G990D90') base_pf_ate, ")
                                  + aliquota + ", " + base
                                  + ", trim(to_char(a.parcela_deduzir, '999999999990D99')) valor_deducao");
    const QStringList inss = valueTable(base + ", to_char(nvl(a.valor_minimo, 0), 'FM999G999G990D90') valor_minimo, "
                                         "to_char(nvl(a.teto, 0), 'FM999G999G990D90') teto, " + aliquota);
    const QStringList head = {"ID_TABELA_IMPOSTOS:Integer", "CODIGO_TIPO_IMPOSTO:Integer", "COMPETENCIA:String"};
    const QStringList tabela = {"select * from (",
                                "SELECT TA.ID_TABELA_IMPOSTOS, TA.CODIGO_TIPO_IMPOSTO, TA.ALIQUOTA, TA.BASE_PJ_DE, TA.BASE_PJ_ATE,",
                                "       TA.BASE_PF_DE, TA.BASE_PF_ATE, TA.PARCELA_DEDUZIR, TA.TETO,",
                                "       TO_CHAR(TO_NUMBER(TO_CHAR(TA.COMPETENCIA_INICIAL, 'MM')), 'FM00') || '/' || TO_CHAR(TA.COMPETENCIA_INICIAL, 'YYYY') COMPETENCIA,",
                                "       TA.COMPETENCIA_INICIAL, TA.COMPETENCIA_FINAL, TA.PERCENTUAL_BASE, TA.VALOR_MINIMO, TI.DESCRICAO",
                                "  FROM KORVA_FIS.TABELA_IMPOSTOS TA, KORVA_FIS.TIPO_IMPOSTO TI",
                                " WHERE TI.CODIGO_TIPO_IMPOSTO = TA.CODIGO_TIPO_IMPOSTO",
                                "   AND DECODE(:CODIGO_TIPO_IMPOSTO, 0, TA.CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_IMPOSTO) = TA.CODIGO_TIPO_IMPOSTO",
                                "   AND TA.COMPETENCIA_INICIAL BETWEEN :DATA_INICIAL AND :DATA_FINAL",
                                "   AND NVL(TA.COMPETENCIA_FINAL, SYSDATE) BETWEEN :DATA_INICIAL AND :DATA_FINAL",
                                " ORDER BY TA.COMPETENCIA_INICIAL, TA.CODIGO_TIPO_IMPOSTO, TA.BASE_PF_DE",
                                ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
    const QDateTime from(QDate(2000, 1, 1), QTime());
    const QDateTime to(QDate(QDate::currentDate().year(), 12, 31), QTime());
    runSelects({
        {"qryTipoImpostoIRRF", irrf, {{"codigo_tipo_imposto", 0.0}},
         head + QStringList{"BASE_PF_DE:String", "BASE_PF_ATE:String", "ALIQUOTA:String", "PERCENTUAL_BASE:String", "VALOR_DEDUCAO:String"}},
        {"qryTipoImpostoINSS", inss, {{"codigo_tipo_imposto", 2.0}},
         head + QStringList{"PERCENTUAL_BASE:String", "VALOR_MINIMO:String", "TETO:String", "ALIQUOTA:String"}},
        {"TF_TabelaImpostos MainTable", tabela,
         {{"CODIGO_TIPO_IMPOSTO", 0.0}, {"DATA_INICIAL", from}, {"DATA_FINAL", to}},
         {"ID_TABELA_IMPOSTOS:Integer", "CODIGO_TIPO_IMPOSTO:Integer", "ALIQUOTA:Float", "BASE_PJ_DE:Float", "BASE_PJ_ATE:Float",
          "BASE_PF_DE:Float", "BASE_PF_ATE:Float", "PARCELA_DEDUZIR:Float", "TETO:Float", "COMPETENCIA:String",
          "COMPETENCIA_INICIAL:DateTime", "COMPETENCIA_FINAL:DateTime", "PERCENTUAL_BASE:Float", "VALOR_MINIMO:Float", "DESCRICAO:String"}},
    });
}

// ---------------------------------------------------------------------------
// Permission lists, fleet orders, trip closing.

TEST_F(SystemSql, PermissionFleetAndTripClosingLists)
{
    const QString formA = QStringLiteral(
        "select f.USERNAME \"Usuário\", f.NOME \"Nome\" from KORVA_rh.V_FUNCIONARIO_ATIVO f, korva_ven.v_entidade e "
        "where username IS NOT NULL and situacao = 'A' and f.id_entidade = e.id_entidade "
        "and not exists (select 1 from %1 x where x.USUARIO = USERNAME and x.CODIGO_EMPRESA = 1)");
    const QString formB = QStringLiteral(
        "select f.USERNAME \"Usuário\", f.NOME \"Nome\" from KORVA_rh.V_FUNCIONARIO_ATIVO f, korva_ven.v_entidade e "
        "where username IS NOT NULL and situacao = 'A' and f.id_entidade = e.id_entidade and trim(username) <> ' ' "
        "and f.USERNAME is not null and not exists (select 1 from %1 p where p.USUARIO = f.USERNAME and p.CODIGO_EMPRESA = 1) "
        "order by f.USERNAME");
    const QStringList usuarioNome = {"Usuário:String", "Nome:String"};
    std::vector<SelectCase> lookups;
    for (const char* table : {"korva_fis.parametros_usuario_2via", "KORVA_VEN.PARAMETROS_USUARIO_SUBSTITUTO", "KORVA_VEN.PARAMETROS_USUARIO_TRANSF",
                              "KORVA_VEN.PARAMETROS_USUARIO_CCE_CTE", "KORVA_VEN.PARAMETROS_USUARIO_FECHAM_PED",
                              "KORVA_VEN.PARAMETROS_USUARIO_ALT_PORT", "KORVA_VEN.PARAMETROS_USUARIO_FECHAM_VIA",
                              "KORVA_VEN.PARAMETROS_USU_ALT_META_COMB", "KORVA_VEN.PARAMETROS_PERMISSAO_OC"})
        lookups.push_back({table, {formA.arg(QLatin1String(table))}, {}, usuarioNome});
    for (const char* table : {"korva_ven.permissao_abas_pedido_cte", "korva_ven.permissao_abas_viagem_cte", "korva_ven.usuario_deducao_automatica"})
        lookups.push_back({table, {formB.arg(QLatin1String(table))}, {}, usuarioNome});
    lookups.push_back({"Empresa of a fleet row",
                       {"select e.codigo_empresa \"Código\", e.razao_social \"Razão Social\" from korva_fis.empresa e",
                        " where not exists (select 1 from korva_ven.parametros_pedido_frotas p where p.codigo_empresa = e.codigo_empresa",
                        "   and p.codigo_empresa_parametros = 1 and p.id_parametros_pedido_frotas <> 0)",
                        "   and e.codigo_empresa <> 1", " order by e.codigo_empresa asc"},
                       {}, {"Código:Integer", "Razão Social:String"}});
    lookups.push_back({"Categoria Transporte",
                       {"SELECT C.ID_CATEGORIA_CTE \"Código\", C.DESCRICAO \"Descrição\" FROM KORVA_FIS.CATEGORIA_CTE C",
                        " WHERE C.GERAR_CONTA_CORRENTE_ENTIDADE = 0 AND C.GERAR_CONTAS_RECEBER = 1 ORDER BY C.ID_CATEGORIA_CTE ASC"},
                       {}, {"Código:Integer", "Descrição:String"}});
    lookups.push_back({"Conta Despesa",
                       {"select Conta \"Conta\", Classificacao \"Classificação\", Descricao \"Descrição\" from korva_fis.conta_contabil",
                        " where Ativa = 1 and (codigo_empresa = 1 or codigo_empresa in (select e.codigo_empresa from korva_fis.filial e where e.codigo_empresa_filial = 1))",
                        "   and korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 order by Classificacao"},
                       {}, {"Conta:Integer", "Classificação:String", "Descrição:String"}});
    lookups.push_back({"Conta dedutível da comissão",
                       {"select conta \"Conta\", c.classificacao \"Classificação\", c.descricao \"Descrição\" from korva_fis.conta_contabil c",
                        " where not exists (select 1 from korva_ven.contas_deducao_automatica_com d where d.codigo_conta_contabil = c.codigo_conta_contabil and d.codigo_empresa = 1)",
                        "   and (c.codigo_empresa = 1 or c.codigo_empresa in (select e.codigo_empresa from korva_fis.filial e where e.codigo_empresa_filial = 1))",
                        "   and korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 and ativa = 1 order by classificacao"},
                       {}, {"Conta:Integer", "Classificação:String", "Descrição:String"}});
    runLookups(lookups);

    runSelects({
        {"Q_ParametrosPedidoFrota",
         {"select p.id_parametros_pedido_frotas, p.codigo_empresa, p.id_categoria_cte, p.codigo_empresa_parametros,",
          "       e.razao_social razao_social_empresa, c.descricao descricao_categoria",
          "  from korva_ven.parametros_pedido_frotas p, korva_fis.empresa e, korva_fis.categoria_cte c",
          " where p.codigo_empresa = e.codigo_empresa and p.id_categoria_cte = c.id_categoria_cte",
          "   and p.codigo_empresa_parametros = :codigo_empresa"},
         {{"codigo_empresa", 1.0}},
         {"ID_PARAMETROS_PEDIDO_FROTAS:Integer", "CODIGO_EMPRESA:Integer", "ID_CATEGORIA_CTE:Integer", "CODIGO_EMPRESA_PARAMETROS:Integer",
          "RAZAO_SOCIAL_EMPRESA:String", "DESCRICAO_CATEGORIA:String"}},
        {"Q_PermissaoOrdemCarregamento",
         {"select pp.* from KORVA_VEN.PARAMETROS_PERMISSAO_OC PP, KORVA_VEN.PARAMETROS P",
          " where PP.CODIGO_EMPRESA = P.CODIGO_EMPRESA and PP.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
         {{"CODIGO_EMPRESA", 1.0}},
         {"ID_PERMISSAO_OC:Integer", "CODIGO_EMPRESA:Integer", "USUARIO:String", "PERMITE_CANCELAR_FECHAR_OC:Integer",
          "PERMITE_ALTERAR_OC_ANDAMENTO:Integer"}},
        {"Q_ContasDespesa",
         {"select PCD.ID_PARAMETRO_CONTA_DESPESA, PCD.CODIGO_EMPRESA, PCD.CODIGO_CONTA_CONTABIL, PCD.TIPO_DESPESA, CC.CONTA, CC.DESCRICAO",
          "  from KORVA_VEN.PARAMETRO_CONTA_DESPESA PCD, KORVA_FIS.CONTA_CONTABIL CC",
          " where CC.CODIGO_CONTA_CONTABIL = PCD.CODIGO_CONTA_CONTABIL and PCD.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
         {{"CODIGO_EMPRESA", 1.0}},
         {"ID_PARAMETRO_CONTA_DESPESA:Integer", "CODIGO_EMPRESA:Integer", "CODIGO_CONTA_CONTABIL:Integer", "TIPO_DESPESA:Integer",
          "CONTA:Integer", "DESCRICAO:String"}},
        {"Q_TipoDespesa", {"select 0 TIPO_DESPESA, 'OUTROS' DESC_TIPO_DESPESA from dual union all",
                           "select 1, 'DESCARGAS' from dual union all", "select 2, 'PEDAGIOS' from dual"},
         {}, {"TIPO_DESPESA:Float", "DESC_TIPO_DESPESA:String"}, 3},
        {"Q_ContaDedutivaComissao",
         {"select cd.id_contas_deducao_automatica, cd.codigo_empresa, cd.codigo_conta_contabil, c.conta, c.descricao, c.classificacao",
          "  from korva_ven.contas_deducao_automatica_com cd, korva_fis.conta_contabil c",
          " where c.codigo_conta_contabil = cd.codigo_conta_contabil and cd.codigo_empresa = :codigo_empresa order by c.classificacao"},
         {{"codigo_empresa", 1.0}},
         {"ID_CONTAS_DEDUCAO_AUTOMATICA:Integer", "CODIGO_EMPRESA:Integer", "CODIGO_CONTA_CONTABIL:Integer", "CONTA:Integer",
          "DESCRICAO:String", "CLASSIFICACAO:String"}},
        {"conta of the expense sub-form",
         {"select codigo_conta_contabil, descricao from korva_fis.conta_contabil where conta = :conta and ativa = 1",
          "   and (codigo_empresa = :codigo_empresa or codigo_empresa in (select e.codigo_empresa from korva_fis.filial e where e.codigo_empresa_filial = :codigo_empresa))",
          "   and korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0"},
         {{"conta", 310101.0}, {"codigo_empresa", 1.0}}, {"CODIGO_CONTA_CONTABIL:Integer", "DESCRICAO:String"}},
    });
}

// ---------------------------------------------------------------------------
// Temperature gaugings.

QStringList gaugingSql()
{
    const auto inside = [](const char* ini, const char* fim) {
        return QStringLiteral("(ctl.temperatura_veiculo between p.%1 and p.%2 or ctl.temperatura_veiculo between p.%2 and p.%1)")
            .arg(QLatin1String(ini), QLatin1String(fim));
    };
    const QString resf = inside("temperatura_resfriado_ini", "temperatura_resfriado_fim");
    const QString mi = inside("temperatura_congelado_mi_ini", "temperatura_congelado_mi_fim");
    const QString me = inside("temperatura_congelado_me_ini", "temperatura_congelado_me_fim");
    const QString both = QStringLiteral(
        "((ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim and "
        "ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim) or "
        "(ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini and "
        "ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini))");
    const QString pct = QStringLiteral("(trunc(sysdate) - trunc(ctl.data_conferencia)) / p.quantidade_dias_inspecao * 100");
    const QStringList columns = {
        "select ctl.*, emp.razao_social, p.quantidade_dias_inspecao,",
        "       trunc(ctl.data_conferencia) + p.quantidade_dias_inspecao data_proxima_acao,",
        "       case when " + resf + " then 'Aprovado Resfriado - MI' when " + both + " then 'Aprovado Congelado - MI/ME' when " + mi
            + " then 'Aprovado Congelado - MI' when " + me + " then 'Aprovado Congelado - ME' else 'Reprovado' end status,",
        "       case when " + pct + " < 80 then 1 when " + pct + " between 80 and 99 then 2 else 3 end status_icone_acao,",
        "       f.codigo_funcionario, t.razao_social razao_transportadora, eq1.numero_placa placa,",
        "       substr(korva_fro.descricao_equipamento(ctl.codigo_equipamento), 1, 30) descricao_equipamento,",
        "       decode(ctl.tipo_equipamento, 1, 'Carreta', 2, 'Truk', 'Outros') descricao_tipo_equipamento,",
        "       case when " + resf + " or " + mi + " or " + me + " then 2 else 0 end icone_resultado,",
        "       'Temperatura esperada de ' || p.temperatura_resfriado_ini || ' à ' || p.temperatura_resfriado_fim || ' Cº' descricao_temp_resfriado,",
        "       'Temperatura esperada de ' || p.temperatura_congelado_mi_ini || ' à ' || p.temperatura_congelado_mi_fim || ' Cº' descricao_temp_congelado_mi,",
        "       'Temperatura esperada de ' || p.temperatura_congelado_me_ini || ' à ' || p.temperatura_congelado_me_fim || ' Cº' descricao_temp_congelado_me,",
        "       p.temperatura_resfriado_ini, p.temperatura_resfriado_fim, p.temperatura_congelado_mi_ini, p.temperatura_congelado_mi_fim,",
        "       p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim,",
        "       case when " + resf + " then 'Aprovado' else 'Reprovado' end status_resfriado,",
        "       case when " + mi + " then 'Aprovado' else 'Reprovado' end status_congelado_mi,",
        "       case when " + me + " then 'Aprovado' else 'Reprovado' end status_congelado_me,",
        "       f.codigo_funcionario || ' - ' || nvl(ctl.nome_motorista, f.nome) p_nome_motorista,",
        "       ctl.sequencial_transportadora || ' - ' || t.razao_social p_razao_transportadora,",
        "       to_char(ctl.data_hora_finalizacao, 'HH24:mi:ss') hora_finalizacao",
        "  from korva_fro.equipamento_ctl_temperatura ctl, korva_fis.empresa emp, korva_ven.parametros p,",
        "       korva_rh.funcionario f, korva_fro.equipamento eq1, korva_ven.transportadora t",
        " where emp.codigo_empresa = ctl.codigo_empresa and p.codigo_empresa = ctl.codigo_empresa",
        "   and f.codigo_funcionario(+) = ctl.codigo_motorista and eq1.codigo_equipamento = ctl.codigo_equipamento",
        "   and t.sequencial_transportadora = ctl.sequencial_transportadora and ctl.codigo_empresa = :codigo_empresa"};
    const QStringList sections = {
        "/*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = DECODE(:PLACA, NULL, EQ1.NUMERO_PLACA, :PLACA) /*F_PLACA(F)*/",
        "/*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/"};
    return columns + QStringList{"   and :ultima_placa = 0"} + sections + QStringList{"UNION ALL"} + columns
           + QStringList{"   and :ultima_placa = 1",
                         "   and ctl.id_equipamento_ctl_temperatura = (select max(c2.id_equipamento_ctl_temperatura) from korva_fro.equipamento_ctl_temperatura c2 where c2.codigo_equipamento = ctl.codigo_equipamento)"}
           + sections;
}

TEST_F(SystemSql, GaugingListCertificateAndLookups)
{
    runSelects({
        {"Q_Empresa of the gaugings",
         {"select /*PRG# 4405*/ *", " from(", "      select e.codigo_empresa,",
          "             '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,", "             p.valida_cnd_transportadora",
          "      from korva_fis.empresa e,", "           korva_ven.parametros p", "      where KORVA.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1",
          "        and e.codigo_empresa = p.codigo_empresa", "     )order by razao_social"},
         {}, {"CODIGO_EMPRESA:Integer", "RAZAO_SOCIAL:String", "VALIDA_CND_TRANSPORTADORA:Integer"}, 5},
        {"Q_Parametros", {"select p.temperatura_resfriado_ini, p.temperatura_resfriado_fim, p.temperatura_congelado_mi_ini,",
                          "       p.temperatura_congelado_mi_fim, p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim",
                          "  from korva_ven.parametros p", "   where p.codigo_empresa = :codigo_empresa "},
         {{"codigo_empresa", 3.0}},
         {"TEMPERATURA_RESFRIADO_INI:Float", "TEMPERATURA_RESFRIADO_FIM:Float", "TEMPERATURA_CONGELADO_MI_INI:Float",
          "TEMPERATURA_CONGELADO_MI_FIM:Float", "TEMPERATURA_CONGELADO_ME_INI:Float", "TEMPERATURA_CONGELADO_ME_FIM:Float"}},
    });
    runLookups({
        {"Placa", {"select distinct replace(e.numero_placa, '-', ' ') \"Placa\", substr(KORVA_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento), 1, 30) \"Descrição\"",
                   "  from KORVA_FRO.equipamento e, korva_ven.parametro_equipamento p, korva_rh.funcionario f",
                   " where p.codigo_equipamento(+) = e.codigo_equipamento and f.codigo_funcionario(+) = p.codigo_motorista",
                   "   and e.ATIVO_INATIVO = 'A'"},
         {}, {"Placa:String", "Descrição:String"}},
        {"Equipamento", {"select /*PRG#9113*/ e.codigo_equipamento \"Código\", substr(korva_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) \"Descrição\",",
                         "       e.numero_placa \"Placa\", decode(e.situacao_bloqueio, 'D', 'Desbloqueado', 'Bloqueado') \"Situação\"",
                         "  from korva_fro.equipamento e where e.data_baixa is null order by e.codigo_equipamento"},
         {}, {"Código:Integer", "Descrição:String", "Placa:String", "Situação:String"}},
        {"Motorista", {"SELECT FUN.CODIGO_FUNCIONARIO \"Código\", FUN.NOME \"Nome\" FROM KORVA_RH.V_FUNCIONARIO_ATIVO FUN ORDER BY NOME"},
         {}, {"Código:Integer", "Nome:String"}},
        {"Transportadora", {"SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Razão Social\", T.CGC \"CNPJ\"",
                            "  FROM KORVA_VEN.TRANSPORTADORA T ORDER BY T.RAZAO_SOCIAL"},
         {}, {"Código:Integer", "Razão Social:String", "CNPJ:String"}},
    });
    runSelects({{"equipment check",
                 {"select e.codigo_equipamento, substr(korva_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) descricao_veiculo",
                  "  from korva_fro.equipamento e, korva_fro.proprietario p, korva_ven.transportadora t",
                  " where p.codigo_proprietario = e.codigo_proprietario and t.cgc(+) = p.cnpj_cpf",
                  "   and e.data_baixa is null and e.codigo_equipamento = :veiculo"},
                 {{"veiculo", "1001"}}, {"CODIGO_EQUIPAMENTO:Integer", "DESCRICAO_VEICULO:String"}}});

    // The list with every section switched as the reload and the certificate switch them.
    const QStringList names = {"F_ID_EQUIPAMENTO_CTL_TEMPERATURA", "F_PLACA"};
    const struct {
        const char* what;
        int ultimaPlaca;
        QString placa;  // empty: plate section off
        bool certificate;
        int minRows;
    } cases[] = {
        {"all gaugings", 0, {}, false, 2},
        {"last per plate", 1, {}, false, 1},
        {"one plate", 0, "QRS-4521", false, 1},
        {"certificate", 1, {}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::Query q(QStringLiteral("Data_Base"));
        q.setSql(gaugingSql());
        AlternaSecoesSQL(q, names, false);
        if (!c.placa.isEmpty()) {
            AlternaSecoesSQL(q, {"F_PLACA"}, true);
            q.paramByName("PLACA").setAsString(c.placa);
        }
        if (c.certificate) {
            AlternaSecoesSQL(q, {"F_ID_EQUIPAMENTO_CTL_TEMPERATURA"}, true);
            q.paramByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").setValue(scalar({"select max(id_equipamento_ctl_temperatura) from korva_fro.equipamento_ctl_temperatura where codigo_empresa = 3"}));
        }
        q.paramByName("codigo_empresa").setValue(3.0);
        q.paramByName("ultima_placa").setValue(c.ultimaPlaca);
        try {
            q.open();
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        EXPECT_GE(rowsOf(q), c.minRows);
        if (c.certificate) {
            EXPECT_EQ(rowsOf(q), 1);
        }
        for (const char* f : {"STATUS", "DATA_PROXIMA_ACAO", "STATUS_ICONE_ACAO", "DESCRICAO_EQUIPAMENTO", "P_NOME_MOTORISTA", "HORA_FINALIZACAO"})
            EXPECT_NE(q.findField(QString::fromLatin1(f)), nullptr) << f;
    }
}

// ---------------------------------------------------------------------------
// Exit checks through RetornaValorCampo with the screens' own texts.

TEST_F(SystemSql, ExitChecksThroughRetornaValorCampo)
{
    const struct {
        const char* tabela;
        const char* campo;
        const char* chave;
        QVariant valor;
        const char* condicao;
        bool found;
    } cases[] = {
        {"KORVA_VEN.V_ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR", "E.NOME", "E.CODIGO_ENTIDADE", 0,
         "E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1", true},
        {"KORVA_FIS.CTE_COMPONENTE_TRANSPORTE C", "C.DESCRICAO", "C.ID_CTE_COMPONENTE_TRANSPORTE", 1, "", true},
        {"KORVA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", 0, "CAMPO_MODIFICACAO = 'D'", true},
        {"KORVA_FIN.OCORRENCIA_PAGAR", "DESCRICAO", "ID_OCORRENCIA_PAGAR", 0, "OPERACAO = 'D'", true},
        {"KORVA_FIN.TIPO_BAIXA", "DESCRICAO", "CODIGO_TIPO_BAIXA", 0, "TIPO = 'N'", true},
        {"KORVA_FRO.CATEGORIA_VIAGEM", "ID_CATEGORIA_VIAGEM", "CODIGO", 0, "", true},
        {"KORVA_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", 0, "", true},
        {"KORVA_MAT.TIPO_MOVIMENTACAO", "DESCRICAO", "CODIGO_TIPO_MOVIMENTACAO", 0, "", true},
        {"KORVA_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", 0, "CODIGO_EMPRESA = 1", true},
        {"KORVA_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", 0, "", true},
        {"KORVA_FIS.CONTA_CONTABIL", "DESCRICAO", "CODIGO_CONTA_CONTABIL", 0, "", true},
        {"KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "Descricao", "CODIGO_SITUACAO_PIS_COFINS", 0, "OPERACAO = 'E'", true},
        {"Korva_fis.Situacao_tributaria", "descricao", "codigo_situacao_tributaria", 0, "", true},
        {"KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", 0, "", true},
        {"KORVA_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", 0, "OPERACAO = 'E'", true},
        {"KORVA_FIS.TIPO_IMPOSTO", "DESCRICAO", "CODIGO_TIPO_IMPOSTO", 0, "", true},
        {"KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", 0, "", true},
        {"KORVA_rh.V_FUNCIONARIO_ATIVO", "ID_ENTIDADE", "USERNAME", 0, "", true},
        {"KORVA_FIS.EMPRESA E", "E.RAZAO_SOCIAL", "E.CODIGO_EMPRESA", 0,
         "NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS_PEDIDO_FROTAS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA_PARAMETROS = 1 AND P.ID_PARAMETROS_PEDIDO_FROTAS <> 0) AND E.CODIGO_EMPRESA <> 1",
         true},
        {"KORVA_FIS.CATEGORIA_CTE", "DESCRICAO", "ID_CATEGORIA_CTE", 0, "GERAR_CONTA_CORRENTE_ENTIDADE = 0 AND GERAR_CONTAS_RECEBER = 1 ", true},
        {"KORVA_VEN.V_ENTIDADE E , KORVA_FIN.CLIENTE C ", "E.NOME", "E.CODIGO_ENTIDADE", 0,
         " c.id_entidade  = e.id_entidade                                and not exists ( select 1                                                           from korva_ven.documentos_transportadora d                      where d.codigo_empresa  = 1                     and d.id_entidade  = e.id_entidade  )       ",
         true},
        {"korva_fin.cliente", "id_entidade", "codigo_cliente", 0, "", true},
        {"KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA ", "MD.DESCRICAO", "MD.ID_MODELO_DOCUMENTO", 4,
         "MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA                               AND PA.ID_GRUPO_DOCUMENTO        = 1", true},
        {"KORVA_FRO.EQUIPAMENTO", "SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30)", "NUMERO_PLACA", "QRS-4521", "", true},
        {"KORVA_FRO.EQUIPAMENTO", "SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30)", "NUMERO_PLACA", "QRS 4521", "", false},
        {"KORVA_RH.V_FUNCIONARIO_ATIVO", "NOME", "CODIGO_FUNCIONARIO", 0, "", true},
        {"KORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", 0, "", true},
        {"KORVA_FIS.CONTA_CONTABIL CC", "DESCRICAO", "CONTA", 0,
         "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE C WHERE C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) AND CC.ATIVA = 1",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tabela) + " / " + c.campo);
        QVariant chave = c.valor;
        if (chave == QVariant(0)) {
            // The first key the condition admits, so that the case finds a row of the demo data.
            const QString where = QString::fromUtf8(c.condicao).trimmed();
            chave = scalar({QStringLiteral("select min(%1) from %2%3").arg(QString::fromUtf8(c.chave), QString::fromUtf8(c.tabela),
                                                                          where.isEmpty() ? QString() : QStringLiteral(" where ") + where)});
            ASSERT_FALSE(chave.isNull()) << "no demo row";
        }
        QVariant resultado;
        try {
            RetornaValorCampo(QString::fromUtf8(c.tabela), QString::fromUtf8(c.campo), QString::fromUtf8(c.chave), resultado, chave,
                              QString::fromUtf8(c.condicao));
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        EXPECT_EQ(!resultado.isNull(), c.found) << chave.toString().toStdString();
    }
}

TEST_F(SystemSqlUpdates, ChildListsAreWrittenRowByRow)
{
    const QStringList documentos = {"select dc.id_documentos_transportadora, dc.codigo_empresa, dc.id_entidade, dc.id_modelo_documento,",
                                    "       e.codigo_entidade, e.nome, m.descricao",
                                    "  from korva_ven.documentos_transportadora dc, korva_ven.entidade e, korva.modelo_documento m",
                                    " where dc.codigo_empresa = :codigo_empresa and e.id_entidade = dc.id_entidade",
                                    "   and m.id_modelo_documento = dc.id_modelo_documento"};
    const QStringList docModify = {"update korva_ven.documentos_transportadora",
                                   "   set ID_DOCUMENTOS_TRANSPORTADORA = :ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA = :CODIGO_EMPRESA,",
                                   "       ID_ENTIDADE = :ID_ENTIDADE, ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO",
                                   " where ID_DOCUMENTOS_TRANSPORTADORA = :OLD_ID_DOCUMENTOS_TRANSPORTADORA"};
    const QStringList docInsert = {"insert into korva_ven.documentos_transportadora",
                                   "  (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO)",
                                   "values", "  (:ID_DOCUMENTOS_TRANSPORTADORA, :CODIGO_EMPRESA, :ID_ENTIDADE, :ID_MODELO_DOCUMENTO)"};
    const QStringList docDelete = {"delete from korva_ven.documentos_transportadora",
                                   " where ID_DOCUMENTOS_TRANSPORTADORA = :OLD_ID_DOCUMENTOS_TRANSPORTADORA"};
    const QStringList docCount = {"select count(*) || '/' || sum(id_modelo_documento) from korva_ven.documentos_transportadora where codigo_empresa = 1"};

    const QStringList tarifa = {"", "select T.*,", "       B.NOME", "  from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T,", "       KORVA_FIN.BANCO B",
                                "  WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO", "    AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA"};
    const QStringList tarModify = {"update KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA",
                                   "   set CODIGO_BANCO = :CODIGO_BANCO, QUANTIDADE_SAQUE = :QUANTIDADE_SAQUE, VALOR_SAQUE = :VALOR_SAQUE,",
                                   "       QUANTIDADE_TRANSFERENCIA = :QUANTIDADE_TRANSFERENCIA, CODIGO_EMPRESA = :CODIGO_EMPRESA,",
                                   "       VALOR_TRANSFERENCIA = :VALOR_TRANSFERENCIA",
                                   " where ID_TARIFA_SAQUE_TRANSFERENCIA = :OLD_ID_TARIFA_SAQUE_TRANSFERENCIA"};
    const QStringList tarInsert = {"INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA",
                                   "  (ID_TARIFA_SAQUE_TRANSFERENCIA, CODIGO_BANCO, QUANTIDADE_SAQUE, VALOR_SAQUE, QUANTIDADE_TRANSFERENCIA,",
                                   "   CODIGO_EMPRESA, VALOR_TRANSFERENCIA)",
                                   "VALUES",
                                   "  (:ID_TARIFA_SAQUE_TRANSFERENCIA, :CODIGO_BANCO, :QUANTIDADE_SAQUE, :VALOR_SAQUE, :QUANTIDADE_TRANSFERENCIA,",
                                   "   :CODIGO_EMPRESA, :VALOR_TRANSFERENCIA)"};
    const QStringList tarDelete = {"delete from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA",
                                   " where ID_TARIFA_SAQUE_TRANSFERENCIA = :OLD_ID_TARIFA_SAQUE_TRANSFERENCIA"};
    const QStringList tarSum = {"select count(*) || '/' || sum(valor_saque) from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA where codigo_empresa = 1"};

    const QStringList oc = {"select pp.* from KORVA_VEN.PARAMETROS_PERMISSAO_OC PP, KORVA_VEN.PARAMETROS P",
                            " where PP.CODIGO_EMPRESA = P.CODIGO_EMPRESA and PP.CODIGO_EMPRESA = :CODIGO_EMPRESA"};
    const QStringList ocModify = {"update KORVA_VEN.PARAMETROS_PERMISSAO_OC",
                                  "   set PERMITE_CANCELAR_FECHAR_OC = :PERMITE_CANCELAR_FECHAR_OC,",
                                  "       PERMITE_ALTERAR_OC_ANDAMENTO = :PERMITE_ALTERAR_OC_ANDAMENTO",
                                  " where ID_PERMISSAO_OC = :OLD_ID_PERMISSAO_OC"};
    const QStringList ocInsert = {"insert into KORVA_VEN.PARAMETROS_PERMISSAO_OC",
                                  "  (ID_PERMISSAO_OC, CODIGO_EMPRESA, USUARIO, PERMITE_CANCELAR_FECHAR_OC, PERMITE_ALTERAR_OC_ANDAMENTO)",
                                  "values (:ID_PERMISSAO_OC, :CODIGO_EMPRESA, :USUARIO, :PERMITE_CANCELAR_FECHAR_OC, :PERMITE_ALTERAR_OC_ANDAMENTO)"};
    const QStringList ocDelete = {"delete from KORVA_VEN.PARAMETROS_PERMISSAO_OC where ID_PERMISSAO_OC = :OLD_ID_PERMISSAO_OC"};
    const QStringList ocCount = {"select count(*) || '/' || sum(permite_cancelar_fechar_oc) from KORVA_VEN.PARAMETROS_PERMISSAO_OC where codigo_empresa = 1"};

    const auto nextval = [](const char* seq) { return scalar({QStringLiteral("select %1.NEXTVAL from dual").arg(QLatin1String(seq))}); };
    const QVariant docBefore = scalar(docCount), tarBefore = scalar(tarSum), ocBefore = scalar(ocCount);
    runUpdates({
        {"document model changed", documentos, {{"codigo_empresa", 1.0}}, docModify, docInsert, docDelete, UpdateCase::Edit,
         {{"ID_MODELO_DOCUMENTO", 5}}, docCount, {}, docBefore, QVariant()},
        {"document row added", documentos, {{"codigo_empresa", 1.0}}, docModify, docInsert, docDelete, UpdateCase::Append,
         {{"ID_DOCUMENTOS_TRANSPORTADORA", nextval("KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA")}, {"CODIGO_EMPRESA", 1},
          {"ID_ENTIDADE", scalar({"select min(c.id_entidade) from korva_fin.cliente c where not exists (select 1 from korva_ven.documentos_transportadora d where d.codigo_empresa = 1 and d.id_entidade = c.id_entidade)"})},
          {"ID_MODELO_DOCUMENTO", 4}},
         docCount, {}, docBefore, QVariant()},
        {"document row deleted", documentos, {{"codigo_empresa", 1.0}}, docModify, docInsert, docDelete, UpdateCase::Delete, {},
         docCount, {}, docBefore, QVariant()},
        {"fee changed", tarifa, {{"CODIGO_EMPRESA", 1.0}}, tarModify, tarInsert, tarDelete, UpdateCase::Edit, {{"VALOR_SAQUE", 12.5}},
         tarSum, {}, tarBefore, QVariant()},
        {"fee added", tarifa, {{"CODIGO_EMPRESA", 1.0}}, tarModify, tarInsert, tarDelete, UpdateCase::Append,
         {{"ID_TARIFA_SAQUE_TRANSFERENCIA", nextval("KORVA_FIS.SQ_TARIFA_SAQUE_TRANSFERENCIA")}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", 341},
          {"QUANTIDADE_SAQUE", 2}, {"VALOR_SAQUE", 1.25}},
         tarSum, {}, tarBefore, QVariant()},
        {"loading-order flags", oc, {{"CODIGO_EMPRESA", 1.0}}, ocModify, ocInsert, ocDelete, UpdateCase::Edit,
         {{"PERMITE_CANCELAR_FECHAR_OC", 0}, {"PERMITE_ALTERAR_OC_ANDAMENTO", 1}}, ocCount, {}, ocBefore, QVariant()},
        {"loading-order user added", oc, {{"CODIGO_EMPRESA", 1.0}}, ocModify, ocInsert, ocDelete, UpdateCase::Append,
         {{"ID_PERMISSAO_OC", nextval("KORVA_VEN.SQ_PARAMETROS_PERMISSAO_OC")}, {"CODIGO_EMPRESA", 1}, {"USUARIO", "RLIMA"},
          {"PERMITE_CANCELAR_FECHAR_OC", 0}, {"PERMITE_ALTERAR_OC_ANDAMENTO", 0}},
         ocCount, {}, ocBefore, QVariant()},
    });
}

TEST_F(SystemSql, NewCompetenceClosesTheRowsInForce)
{
    const QStringList closing = {"update KORVA_FIS.TABELA_IMPOSTOS", "   set COMPETENCIA_FINAL = :DATA",
                                 " where CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO", "   and COMPETENCIA_INICIAL < :COMPETENCIA_INICIAL",
                                 "   and COMPETENCIA_FINAL IS NULL"};
    const QVariant tipo = scalar({"select min(codigo_tipo_imposto) from korva_fis.tabela_impostos where competencia_final is null"});
    const int inForce = scalar({"select count(*) from korva_fis.tabela_impostos where competencia_final is null and codigo_tipo_imposto = :t"},
                               {{"t", tipo}}).toInt();
    ASSERT_GT(inForce, 0);
    database().startTransaction();
    EXPECT_EQ(execute(closing, {{"DATA", QDateTime(QDate(2099, 2, 28), QTime())},
                                {"CODIGO_TIPO_IMPOSTO", tipo},
                                {"COMPETENCIA_INICIAL", QDateTime(QDate(2099, 3, 1), QTime())}}),
              inForce);
    EXPECT_EQ(scalar({"select to_char(max(competencia_final), 'DD/MM/YYYY') from korva_fis.tabela_impostos where codigo_tipo_imposto = :t"},
                     {{"t", tipo}}).toString(),
              QStringLiteral("28/02/2099"));
    database().rollback();
}
}  // namespace
