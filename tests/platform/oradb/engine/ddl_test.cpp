// Oracle DDL and the errors its constraints raise, with Oracle's texts.
#include "enginetest.h"

#include <QTemporaryDir>

namespace platform::oradb::test {
namespace {

class DdlTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE KORVA_VEN.PARAMETROS (\n"
            "  CODIGO_EMPRESA NUMBER(4) NOT NULL,\n"
            "  NOME VARCHAR2(10),\n"
            "  VALOR NUMBER(5,2),\n"
            "  FLAG NUMBER(1) DEFAULT 0 CONSTRAINT CK_FLAG CHECK (FLAG IN (0, 1)),\n"
            "  CRIADO DATE DEFAULT SYSDATE,\n"
            "  CONSTRAINT PK_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)\n"
            ");\n"
            "CREATE TABLE KORVA_VEN.FILHO (ID NUMBER(6) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4),\n"
            "  CONSTRAINT FK_FILHO_PAI FOREIGN KEY (CODIGO_EMPRESA) REFERENCES KORVA_VEN.PARAMETROS);\n"
            "CREATE UNIQUE INDEX KORVA_VEN.UK_FILHO_EMPRESA ON KORVA_VEN.FILHO (CODIGO_EMPRESA);\n"
            "CREATE SEQUENCE KORVA_VEN.SQ_FILHO START WITH 10 INCREMENT BY 5\n"
            "/\n"
            "INSERT INTO PARAMETROS (CODIGO_EMPRESA, NOME) VALUES (1, 'um');\n"
            "INSERT INTO FILHO VALUES (SQ_FILHO.NEXTVAL, 1);\n"));
    }
};

TEST_F(DdlTest, ConstraintsAndTypesRaiseOraclesErrors)
{
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"INSERT INTO PARAMETROS (CODIGO_EMPRESA) VALUES (1)", "ORA-00001: unique constraint (KORVA_VEN.PK_PARAMETROS) violated"},
        {"INSERT INTO FILHO VALUES (99, 1)", "ORA-00001: unique constraint (KORVA_VEN.UK_FILHO_EMPRESA) violated"},
        {"INSERT INTO PARAMETROS (NOME) VALUES ('x')",
         "ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"PARAMETROS\".\"CODIGO_EMPRESA\")"},
        {"INSERT INTO PARAMETROS (CODIGO_EMPRESA) VALUES ('')",
         "ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"PARAMETROS\".\"CODIGO_EMPRESA\")"},
        {"UPDATE PARAMETROS SET CODIGO_EMPRESA = NULL",
         "ORA-01407: cannot update (\"KORVA_VEN\".\"PARAMETROS\".\"CODIGO_EMPRESA\") to NULL"},
        {"INSERT INTO FILHO VALUES (2, 7)", "ORA-02291: integrity constraint (KORVA_VEN.FK_FILHO_PAI) violated - parent key not found"},
        {"DELETE FROM PARAMETROS", "ORA-02292: integrity constraint (KORVA_VEN.FK_FILHO_PAI) violated - child record found"},
        {"UPDATE PARAMETROS SET CODIGO_EMPRESA = 2", "ORA-02292: integrity constraint (KORVA_VEN.FK_FILHO_PAI) violated - child record found"},
        {"UPDATE PARAMETROS SET FLAG = 2", "ORA-02290: check constraint (KORVA_VEN.CK_FLAG) violated"},
        {"UPDATE PARAMETROS SET NOME = 'onze letras'",
         "ORA-12899: value too large for column \"KORVA_VEN\".\"PARAMETROS\".\"NOME\" (actual: 11, maximum: 10)"},
        {"UPDATE PARAMETROS SET VALOR = 1000", "ORA-01438: value larger than specified precision allowed for this column"},
        {"UPDATE PARAMETROS SET VALOR = 'abc'", "ORA-01722: invalid number"},
        {"SELECT 'x'||1+1 FROM DUAL", "ORA-01722: invalid number"},
        {"SELECT * FROM NAO_EXISTE", "ORA-00942: table or view does not exist"},
        {"SELECT XPTO FROM PARAMETROS", "ORA-00904: \"XPTO\": invalid identifier"},
        {"SELECT P.XPTO FROM PARAMETROS P", "ORA-00904: \"P\".\"XPTO\": invalid identifier"},
        {"SELECT SQ_NAO.NEXTVAL FROM DUAL", "ORA-02289: sequence does not exist"},
        {"SELECT CODIGO_EMPRESA FROM PARAMETROS, FILHO", "ORA-00918: column ambiguously defined"},
        {"MERGE INTO PARAMETROS", "ORA-00900: invalid SQL statement"},
        {"SELECT 1 FROM DUAL WHERE", "ORA-00936: missing expression"},
        {"SELECT 1 FROM DUAL X Y", "ORA-00933: SQL command not properly ended"},
        {"SELECT 1 FROM DUAL;", "ORA-00911: invalid character"},
        {"SELECT 'abc FROM DUAL", "ORA-01756: quoted string not properly terminated"},
        {"SELECT (1 FROM DUAL", "ORA-00907: missing right parenthesis"},
        {"INSERT INTO PARAMETROS (CODIGO_EMPRESA, NOME) VALUES (3)", "ORA-00947: not enough values"},
        {"CREATE TABLE PARAMETROS (X NUMBER)", "ORA-00955: name is already used by an existing object"},
        {"CREATE TABLE T2 (X NUMBER, X DATE)", "ORA-00957: duplicate column name"},
        {"CREATE TABLE T3 (X WHATEVER)", "ORA-00902: invalid datatype"},
        {"DROP TABLE PARAMETROS", "ORA-02449: unique/primary keys in table referenced by foreign keys"},
        {"SELECT SQ_FILHO.CURRVAL FROM DUAL", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(QString::fromUtf8(c.sql)), QString::fromUtf8(c.error)) << c.sql;
    // Failed statements changed nothing.
    EXPECT_EQ(lines(QStringLiteral("SELECT CODIGO_EMPRESA, NOME, VALOR, FLAG FROM PARAMETROS")), QStringList{QStringLiteral("1|um|<null>|0")});
    EXPECT_EQ(lines(QStringLiteral("SELECT ID, CODIGO_EMPRESA FROM FILHO")), QStringList{QStringLiteral("10|1")});
}

TEST_F(DdlTest, DefaultsFillOmittedColumns)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS WHERE FLAG = 0 AND CRIADO <= SYSDATE AND CRIADO > SYSDATE - 1")),
              QStringLiteral("1"));
}

TEST_F(DdlTest, ViewsJoinTablesOfSeveralSchemas)
{
    script(QStringLiteral("CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4), RAZAO_SOCIAL VARCHAR2(40));\n"
                          "INSERT INTO KORVA_FIS.EMPRESA VALUES (1, 'Transportes Um');\n"
                          "CREATE VIEW KORVA.V_PARAM AS SELECT P.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME FROM KORVA_VEN.PARAMETROS P, "
                          "KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA;\n"));
    EXPECT_EQ(lines(QStringLiteral("SELECT CODIGO_EMPRESA, NOME FROM KORVA.V_PARAM")), QStringList{QStringLiteral("1|Transportes Um")});
    EXPECT_EQ(errorOf(QStringLiteral("DELETE FROM KORVA.V_PARAM")), QStringLiteral("ORA-01732: data manipulation operation not legal on this view"));
    script(QStringLiteral("DROP VIEW KORVA.V_PARAM; DROP TABLE FILHO; DROP TABLE PARAMETROS; DROP SEQUENCE SQ_FILHO"));
    EXPECT_EQ(errorOf(QStringLiteral("SELECT * FROM PARAMETROS")), QStringLiteral("ORA-00942: table or view does not exist"));
    EXPECT_EQ(errorOf(QStringLiteral("SELECT SQ_FILHO.NEXTVAL FROM DUAL")), QStringLiteral("ORA-02289: sequence does not exist"));
}

TEST(DdlPersistence, ADatabaseCreatedByOneSessionOpensInAnother)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("engine.db"));
    {
        EngineConnection first(path, QStringLiteral("KORVA"), {}, OpenMode::Create);
        first.executeScript(QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER(4) PRIMARY KEY, NOME VARCHAR2(5));\n"
                                           "CREATE SEQUENCE KORVA.SQ_T;\n"
                                           "INSERT INTO T VALUES (SQ_T.NEXTVAL, 'a');\n"
                                           "CREATE VIEW KORVA.V_T AS SELECT ID, NOME FROM T;\n"));
    }
    // Another registry stands for another process: nothing is shared in memory.
    EngineConnection second(path, QStringLiteral("KORVA"), std::make_shared<RoutineRegistry>());
    second.execute(db::SqlStatement{QStringLiteral("INSERT INTO T VALUES (SQ_T.NEXTVAL, 'b')"), {}});
    auto cursor = second.open(db::SqlStatement{QStringLiteral("SELECT ID, NOME FROM V_T ORDER BY ID"), {}});
    std::vector<QStringList> r = fetchAll(*cursor);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1], (QStringList{QStringLiteral("2"), QStringLiteral("b")}));
    try {
        second.execute(db::SqlStatement{QStringLiteral("INSERT INTO T VALUES (1, 'abcdef')"), {}});
        FAIL() << "constraint lost";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.code(), 12899);
    }
}

}  // namespace
}  // namespace platform::oradb::test
