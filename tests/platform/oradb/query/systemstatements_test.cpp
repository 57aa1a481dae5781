// The fixed statements the library sends, run unchanged through Query with
// their parameters on a small stand-in of the tables they touch.
#include "querytest.h"

#include "platform/oradb/oraerror.h"

namespace platform::oradb::test {
namespace {

struct SessionState {
    QVariant empresa = 1;
    QVariant noInsert = 1;
    QVariant noUpdate;  // NULL: permitted
    QVariant noDelete = 0;
    int inconsistencias = 0;
};

class SystemStatementsTest : public EngineQueryTest {
protected:
    void SetUp() override
    {
        EngineQueryTest::SetUp();
        routines->addProcedure(QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"),
                               [](RoutineContext& c, const QVariantList& a) { c.state<SessionState>().empresa = a.value(0); });
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), OraType::number(),
                              [](RoutineContext& c, const QVariantList&) { return c.state<SessionState>().empresa; });
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_INSERT"), OraType::number(),
                              [](RoutineContext& c, const QVariantList&) { return c.state<SessionState>().noInsert; });
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_UPDATE"), OraType::number(),
                              [](RoutineContext& c, const QVariantList&) { return c.state<SessionState>().noUpdate; });
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_DELETE"), OraType::number(),
                              [](RoutineContext& c, const QVariantList&) { return c.state<SessionState>().noDelete; });
        routines->addFunction(QStringLiteral("KORVA.PERMISSAO_EMPRESA"), OraType::number(),
                              [](RoutineContext&, const QVariantList& a) { return QVariant(a.value(0).toDouble() != 2 ? 1 : 0); });
        routines->addProcedure(QStringLiteral("KORVA.SET_NLS_PARAMETERS"), [](RoutineContext& c, const QVariantList&) {
            c.session().decimalChar = QLatin1Char(',');
            c.session().groupChar = QLatin1Char('.');
        });
        routines->addFunction(QStringLiteral("KORVA.PKG_ERRO.MENSAGEM_ERRO"), OraType::text(),
                              [](RoutineContext&, const QVariantList& a) { return QVariant(QStringLiteral("Erro: ") + a.value(0).toString()); });
        routines->addProcedure(QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
                               [](RoutineContext& c, const QVariantList&) { c.state<SessionState>().inconsistencias = 0; });
        script(QStringLiteral(
            "CREATE TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(60), C_VALUE VARCHAR2(200), N_VALUE NUMBER);\n"
            "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*USER NAME', 'ana', 2);\n"
            "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*LANGUAGE', 'pt', 1);\n"
            "INSERT INTO KORVA.KORVA_SESSION VALUES ('*bde*OUTRO', 'x', 3);\n"
            "INSERT INTO KORVA.KORVA_SESSION VALUES ('SESSAO', 'y', 0);\n"
            "CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(3) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(40), LOGOTIPO BLOB);\n"
            "INSERT INTO KORVA_FIS.EMPRESA VALUES (1, 'Transportes Alfa', NULL);\n"
            "INSERT INTO KORVA_FIS.EMPRESA VALUES (2, 'Beta Cargas', NULL);\n"
            "INSERT INTO KORVA_FIS.EMPRESA VALUES (12, 'Ágata Logística', NULL);\n"
            "CREATE TABLE KORVA_VEN.ENTIDADE (ID_ENTIDADE NUMBER(10) PRIMARY KEY, CODIGO_ENTIDADE NUMBER(10), NOME VARCHAR2(40), ATIVA NUMBER(1));\n"
            "INSERT INTO KORVA_VEN.ENTIDADE VALUES (10, 100, 'Cliente Dez', 1);\n"
            "INSERT INTO KORVA_VEN.ENTIDADE VALUES (11, 101, 'Cliente Onze', 0);\n"
            "CREATE TABLE KORVA_FIN.CLIENTE (ID_ENTIDADE NUMBER(10));\n"
            "INSERT INTO KORVA_FIN.CLIENTE VALUES (10);\n"
            "CREATE TABLE KORVA_FIN.BANCO (CODIGO_BANCO NUMBER(4) PRIMARY KEY, NOME VARCHAR2(30));\n"
            "INSERT INTO KORVA_FIN.BANCO VALUES (1, 'Banco Um');\n"
            "CREATE TABLE KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA (ID_TARIFA NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(3), "
            "CODIGO_BANCO NUMBER(4), VALOR NUMBER(15,2));\n"
            "INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA VALUES (1, 1, 1, 5.5);\n"
            "INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA VALUES (2, 1, 9, 7.25);\n"
            "INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA VALUES (3, 2, 1, 1);\n"
            "CREATE SEQUENCE KORVA_VEN.SQ_CONTAS_DEDUCAO_AUTOMATICA START WITH 40;\n"
            "CREATE TABLE KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA NUMBER(10), ID_GRUPO_DOCUMENTO NUMBER(10));\n"
            "CREATE TABLE KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO NUMBER(10), DESCRICAO VARCHAR2(40), ID_GRUPO_DOCUMENTO_PASTA NUMBER(10));\n"
            "INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA VALUES (7, 70);\n"
            "INSERT INTO KORVA.MODELO_DOCUMENTO VALUES (3, 'Contrato', 7);\n"
            "INSERT INTO KORVA.MODELO_DOCUMENTO VALUES (2, 'Estadia', 7);\n"
            "CREATE TABLE KORVA_FIS.TABELA_IMPOSTOS (CODIGO_TIPO_IMPOSTO NUMBER(3), COMPETENCIA_INICIAL DATE, "
            "BASE_PF_DE NUMBER(15,2), PERCENTUAL_BASE NUMBER(7,4));\n"
            "INSERT INTO KORVA_FIS.TABELA_IMPOSTOS VALUES (1, TO_DATE('01/01/2024', 'DD/MM/YYYY'), 1234567.5, 20);\n"
            "INSERT INTO KORVA_FIS.TABELA_IMPOSTOS VALUES (2, TO_DATE('01/02/2024', 'DD/MM/YYYY'), NULL, 11.5);\n"
            "CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (DATA DATE, ESPECIE VARCHAR2(5), DESCRICAO_ERRO VARCHAR2(400));\n"
            "INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (TO_DATE('02/01/2024', 'DD/MM/YYYY'), 'NF', 'Conta sem saldo');\n"));
    }

    // The rows of `q` from its current position, cells joined by "|".
    static QStringList rowsOf(db::Query& q)
    {
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.field(i).asString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST_F(SystemStatementsTest, SelectsGiveTheColumnsTheCallersRead)
{
    const struct {
        QStringList sql;
        QVariantList params;  // in the order of the parameters' first use
        QStringList rows;
    } cases[] = {
        {{"select user \"USER\" from dual"}, {}, {"KORVA_VEN"}},
        {{"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"}, {}, {"1"}},
        {{"SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
          "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"},
         {},
         {"1|0|0"}},
        {{"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"}, {2.0}, {"Beta Cargas"}},
        {{"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"}, {}, {""}},
        {{" select ativa ", "   from korva_ven.entidade ", "  where id_entidade = :id_entidade "}, {11.0}, {"0"}},
        {{"select * from korva.korva_session where name like '*BDE*%' order by n_value"},
         {},
         {"*BDE*LANGUAGE|pt|1", "*BDE*USER NAME|ana|2"}},
        // The lookup of a field's value: its key as text, a second line with the extra condition.
        {{"SELECT E.NOME FROM KORVA_VEN.ENTIDADE E , KORVA_FIN.CLIENTE C  WHERE E.CODIGO_ENTIDADE = :1",
          "AND ( c.id_entidade  = e.id_entidade and not exists ( select 1 from korva_ven.entidade x "
          "where x.id_entidade = e.id_entidade and x.ativa = 0 ))"},
         {QStringLiteral("100")},
         {"Cliente Dez"}},
        {{"SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"}, {QStringLiteral("12")}, {"Ágata Logística"}},
        {{"select  codigo_empresa, razao_social nome,",
          "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from korva_fis.empresa",
          "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "order by empresa.razao_social"},
         {},
         {"1|Transportes Alfa|( 01) Transportes Alfa", "12|Ágata Logística|( 12) Ágata Logística"}},
        {{"", "select T.*,", "       B.NOME", "  from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T,", "       KORVA_FIN.BANCO B",
          "  WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO", "    AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
         {1.0},
         {"1|1|1|5.5|Banco Um", "2|1|9|7.25|"}},
        {{"select * from (SELECT MD.ID_MODELO_DOCUMENTO, MD.DESCRICAO FROM KORVA.MODELO_DOCUMENTO MD, "
          "KORVA.GRUPO_DOCUMENTO_PASTA PA WHERE MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA "
          "AND PA.ID_GRUPO_DOCUMENTO = :ID_GRUPO",
          "UNION ALL SELECT NULL ID_MODELO_DOCUMENTO, 'Nenhum' DESCRICAO FROM DUAL) tmp",
          "order by nvl(tmp.ID_MODELO_DOCUMENTO,0)"},
         {70.0},
         {"|Nenhum", "2|Estadia", "3|Contrato"}},
        {{"select a.codigo_tipo_imposto, to_char(a.competencia_inicial, 'MM/YYYY') competencia,",
          "       to_char(nvl(a.base_pf_de, 0), 'FM999G999G990D90') base_pf_de,",
          "       trim(to_char(nvl(a.percentual_base, 0), '999999999990D99')) percentual_base",
          "  from korva_fis.tabela_impostos a",
          " where a.codigo_tipo_imposto = decode(:codigo_tipo_imposto, 0, codigo_tipo_imposto, :codigo_tipo_imposto)",
          " order by a.competencia_inicial desc, a.base_pf_de"},
         {0.0},
         {"2|02/2024|0.00|11.50", "1|01/2024|1,234,567.50|20.00"}},
        {{"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao", "  from korva_fis.inconsistencia_contabilizacao i",
          "order by i.data,", "         i.especie"},
         {},
         {"02/01/2024|NF|Conta sem saldo|Conta sem saldo"}},
        {{"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"}, {QStringLiteral("ORA-00001: unique")}, {"Erro: ORA-00001: unique"}},
        {{"select ' ' CONECTOR, rpad(' ', 30) CAMPO, rpad(' ', 15) OPERADOR, rpad(' ', 40) VALOR1, rpad(' ', 40) VALOR2",
          "from DUAL", "where 1 = 0"},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.sql.join(QLatin1Char('\n'))));
        auto q = query({});
        q->setSql(c.sql);
        ASSERT_EQ(q->params().count(), c.params.size());
        for (int i = 0; i < c.params.size(); ++i) {
            db::Param& p = q->params()[i];
            if (c.params[i].typeId() == QMetaType::QString)
                p.setAsString(c.params[i].toString());
            else
                p.setAsFloat(c.params[i].toDouble());
        }
        try {
            q->open();
            EXPECT_EQ(rowsOf(*q), c.rows);
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << qPrintable(e.message());
        }
    }
}

TEST_F(SystemStatementsTest, ServerClockIsADateTimeInWholeSeconds)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto q = opened(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    db::Field& data = q->fieldByName(QStringLiteral("Data"));
    EXPECT_EQ(data.fieldName(), QStringLiteral("Data"));
    EXPECT_EQ(data.dataType(), db::FieldType::DateTime);
    const QDateTime now = data.asDateTime();
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST_F(SystemStatementsTest, BlocksSetTheSessionAndDeleteWithoutFrom)
{
    auto setEmpresa = query(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    setEmpresa->paramByName(QStringLiteral("empresa")).setAsFloat(12);
    setEmpresa->execute();
    EXPECT_EQ(scalar(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")).toInt(), 12);
    // The company's logo through the current company, now a blob.
    auto logo = query(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 12"));
    logo->paramByName(QStringLiteral("L")).setValue(QByteArray("BM\0\x01", 4));
    logo->execute();
    auto read = query(QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"));
    read->open();
    EXPECT_EQ(read->field(0).value().toByteArray(), QByteArray("BM\0\x01", 4));

    query(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"))->execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TO_CHAR(1234.5, 'FM999G999G990D90') V FROM DUAL")).toString(), QStringLiteral("1.234,50"));

    // The connection parameters are consumed in the host's session, without a commit.
    database->startTransaction();
    EXPECT_EQ(query(QStringLiteral("delete korva.korva_session where name like '*BDE*%'"))->execute(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA.KORVA_SESSION")).toInt(), 2);
    database->rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA.KORVA_SESSION")).toInt(), 4);

    // The error dialog's clean-up: a routine and a DELETE in one block written as one line.
    query(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
          QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"))
        ->execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
}

TEST_F(SystemStatementsTest, SequencesHandOutKeysAsNumbers)
{
    for (const char* name : {"korva_ven.sq_contas_deducao_automatica", "KORVA_VEN.SQ_CONTAS_DEDUCAO_AUTOMATICA"}) {
        auto q = opened(QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL").arg(QString::fromUtf8(name)));
        EXPECT_EQ(q->fieldByName(QStringLiteral("SEQUENCIAL")).dataType(), db::FieldType::Float);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT korva_ven.sq_contas_deducao_automatica.NEXTVAL SEQUENCIAL FROM DUAL")).toDouble(), 42.0);
    auto missing = query(QStringLiteral("SELECT korva_ven.sq_nada.NEXTVAL SEQUENCIAL FROM DUAL"));
    EXPECT_EQ(errorOf(*missing).code(), 2289);
}

TEST_F(SystemStatementsTest, LookupDialogWrapsTheCallersSelect)
{
    // The dialog's own lines around the caller's statement, then a search
    // condition and an ordering inserted after the markers.
    const QString caller = QStringLiteral(
        "SELECT /*PRG# 4512*/ E.ROWID, E.CODIGO_ENTIDADE \"Código\", E.NOME \"NOME\" FROM KORVA_VEN.ENTIDADE E "
        "WHERE E.ATIVA IN (0, 1) ORDER BY E.NOME ASC");
    auto q = query({});
    q->setSql({QStringLiteral("SELECT * FROM ("), caller, QStringLiteral(")"), QStringLiteral("/* Clausula WHERE */"),
               QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"Código\"")});
    q->open();
    ASSERT_EQ(q->fieldCount(), 3);
    EXPECT_EQ(q->field(0).fieldName().toUpper(), QStringLiteral("ROWID"));
    EXPECT_EQ(q->field(1).fieldName(), QStringLiteral("Código"));
    EXPECT_EQ(rowsOf(*q).size(), 2);
    q->first();
    const QString rowid = q->field(0).asString();
    EXPECT_EQ(q->field(2).asString(), QStringLiteral("Cliente Dez"));

    // The search of the word-search style and a title click.
    QStringList lines = q->sql();
    lines.insert(4, QStringLiteral("WHERE Upper(\"NOME\") LIKE '%ONZE%'"));
    lines.last() = QStringLiteral("ORDER BY \"NOME\"");
    q->setSql(lines);
    q->open();
    EXPECT_EQ(rowsOf(*q).size(), 1);
    EXPECT_EQ(q->field(1).asInteger(), 101);

    // A row found again by its ROWID.
    auto byRowid = query(QStringLiteral("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ROWID = :R"));
    byRowid->paramByName(QStringLiteral("R")).setAsString(rowid);
    byRowid->open();
    EXPECT_EQ(byRowid->field(0).asString(), QStringLiteral("Cliente Dez"));
}

}  // namespace
}  // namespace platform::oradb::test
