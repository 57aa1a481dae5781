// Rewriting the SQL text of an open list query (filter and ordering lines,
// optional sections) and reopening it; and the filter criteria kept in two
// cached queries that never write.
#include "flowtest.h"

#include "library/sqlsections.h"

namespace platform::db::flows {
namespace {

class SqlTextFlowTest : public FlowTest {
protected:
    // The list query of the gauging screen, in small: a company parameter
    // and an optional plate section.
    std::unique_ptr<Query> listQuery()
    {
        script(QStringLiteral(
            "CREATE TABLE KORVA_FRO.AFERICAO (ID NUMBER(6) PRIMARY KEY, CODIGO_EMPRESA NUMBER(3), PLACA VARCHAR2(8),"
            " TEMPERATURA NUMBER(5,1));\n"
            "INSERT INTO KORVA_FRO.AFERICAO VALUES (1, 1, 'ABC1234', -18);\n"
            "INSERT INTO KORVA_FRO.AFERICAO VALUES (2, 1, 'XYZ9876', 4.5);\n"
            "INSERT INTO KORVA_FRO.AFERICAO VALUES (3, 2, 'ABC1234', -20);\n"
            "INSERT INTO KORVA_FRO.AFERICAO VALUES (4, 1, 'ABC1234', -17.5);\n"));
        auto q = std::make_unique<Query>(QStringLiteral("Data_Base"));
        q->setSql({QStringLiteral("select * from("), QStringLiteral("SELECT ID, PLACA, TEMPERATURA FROM KORVA_FRO.AFERICAO"),
                   QStringLiteral("WHERE CODIGO_EMPRESA = :codigo_empresa"),
                   QStringLiteral("/*F_PLACA(I)*/ AND PLACA = :PLACA /*F_PLACA(F)*/"), QStringLiteral(")"),
                   QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                   QStringLiteral("ORDER BY \"ID\"")});
        q->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(1);
        q->paramByName(QStringLiteral("PLACA")).setAsString(QStringLiteral("ABC1234"));
        q->declareField(QStringLiteral("TEMPERATURA")).setDisplayFormat(QStringLiteral("#,##0.00"));
        q->open();
        return q;
    }

    // The last line holding `marker`, line 0 not counting; -1 when none.
    static qsizetype markerLine(const QStringList& sql, const char* marker)
    {
        for (qsizetype i = sql.size() - 1; i > 0; --i)
            if (sql[i].contains(QLatin1String(marker)))
                return i;
        return -1;
    }

    // The filter or the ordering part replaced by `lines`, as the list and
    // the filter dialog rewrite them.
    static void replacePart(Query& q, bool filter, const QStringList& lines)
    {
        const QStringList sql = q.sql();
        const qsizetype order = markerLine(sql, "/* Clausula ORDER BY */");
        if (filter)
            q.setSql(sql.mid(0, markerLine(sql, "/* Clausula WHERE */")) + lines + sql.mid(order));
        else
            q.setSql(sql.mid(0, order) + lines);
    }
};

TEST_F(SqlTextFlowTest, FilterAndOrderingRewrittenThenReopenedAndLocated)
{
    auto q = listQuery();
    EXPECT_EQ(keys(*q, "ID"), (QStringList{"1", "4"}));
    q->last();

    const struct {
        const char* name;
        bool filter;
        QStringList lines;
        QStringList ids;
        const char* firstTemperature;
    } steps[] = {
        {"ordering", false, {"/* Clausula ORDER BY */", "ORDER BY \"TEMPERATURA\" DESC"}, {"4", "1"}, "-17.50"},
        {"filter", true, {"/* Clausula WHERE */", "WHERE ", "  \"TEMPERATURA\" < -17.9"}, {"1"}, "-18.00"},
        {"filter removed", true, {}, {"4", "1"}, "-17.50"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        replacePart(*q, s.filter, s.lines);
        EXPECT_FALSE(q->active());
        q->open();
        EXPECT_EQ(keys(*q, "ID"), s.ids);
        EXPECT_EQ(q->paramByName(QStringLiteral("codigo_empresa")).asInteger(), 1);
        EXPECT_EQ(q->fieldByName(QStringLiteral("TEMPERATURA")).displayText(), QString::fromUtf8(s.firstTemperature));
        EXPECT_EQ(q->recNo(), 1);
    }
    // The list goes back to the row it was on.
    EXPECT_TRUE(q->locate(QStringLiteral("ID"), {4}));
    EXPECT_EQ(q->fieldByName(QStringLiteral("TEMPERATURA")).asFloat(), -17.5);
    EXPECT_FALSE(q->locate(QStringLiteral("ID"), {3}));
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 4);
}

TEST_F(SqlTextFlowTest, OptionalSectionsSwitchedOffAndOnAroundTheParameters)
{
    auto q = listQuery();
    AlternaSecoesSQL(*q, {QStringLiteral("F_PLACA")}, false);
    EXPECT_EQ(q->params().findParam(QStringLiteral("PLACA")), nullptr);
    q->open();
    EXPECT_EQ(keys(*q, "ID"), (QStringList{"1", "2", "4"}));

    AlternaSecoesSQL(*q, {QStringLiteral("F_PLACA")}, true);
    // Back as a parameter, but without the value it had before it went away.
    ASSERT_NE(q->params().findParam(QStringLiteral("PLACA")), nullptr);
    EXPECT_THROW(q->open(), DatabaseError);
    q->paramByName(QStringLiteral("PLACA")).setAsString(QStringLiteral("XYZ9876"));
    q->open();
    EXPECT_EQ(keys(*q, "ID"), QStringList{"2"});
    EXPECT_TRUE(q->locate(QStringLiteral("PLACA"), {QStringLiteral("xyz9876")}, true));
}

// The filter dialog's criteria: rows that live only in a query's cache,
// copied by position into a second such query and back.
TEST_F(SqlTextFlowTest, CriteriaRowsCopiedBetweenTwoCachedQueries)
{
    UpdateSql updCriterio;
    updCriterio.setModifySql({QStringLiteral("/* inserido para permitir alterar */")});
    updCriterio.setInsertSql({QStringLiteral("/* inserido para permitir inserir */")});
    updCriterio.setDeleteSql({QStringLiteral("/* inserido para permitir excluir */")});
    const QString criteriaSql = QStringLiteral(
        "select rpad(' ', 2) conector, rpad(' ', 30) campo, rpad(' ', 15) operador,"
        " rpad(' ', 40) valor1, rpad(' ', 40) valor2 from dual where 1 = 0");
    Query saved(QStringLiteral("Data_base"));
    Query dialog(QStringLiteral("Data_base"));
    for (Query* q : {&saved, &dialog}) {
        q->setSqlText(criteriaSql);
        q->setCachedUpdates(true);
        q->setUpdateObject(&updCriterio);
        q->open();
        EXPECT_TRUE(q->isEmpty());
    }
    dialog.events().afterInsert = [](Query& q) {
        q.fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
        q.fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    };
    auto copy = [](Query& from, Query& to) {
        to.close();
        to.open();
        for (from.first(); !from.eof(); from.next()) {
            to.append();
            for (int i = 0; i < from.fieldCount(); ++i)
                to.field(i).setValue(from.field(i).value());
            to.post();
        }
    };

    // The user fills two rows; the second is edited in place in the grid.
    dialog.append();
    dialog.fieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("PLACA"));
    dialog.fieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("ABC"));
    dialog.append();
    dialog.fieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("ID"));
    dialog.post();
    dialog.edit();
    dialog.fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("OU"));
    dialog.post();
    dialog.applyUpdates();  // writes nothing and succeeds
    EXPECT_FALSE(database->inTransaction());

    copy(dialog, saved);
    EXPECT_EQ(saved.recordCount(), 2);
    copy(saved, dialog);  // the next showing of the dialog
    ASSERT_EQ(dialog.recordCount(), 2);
    QStringList rows;
    for (dialog.first(); !dialog.eof(); dialog.next()) {
        QStringList cells;
        for (int i = 0; i < 4; ++i)
            cells << dialog.field(i).asString().trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows, (QStringList{"E|PLACA|IGUAL|ABC", "OU|ID|IGUAL|"}));

    saved.close();  // the window closes: the saved criteria are dropped
    saved.open();
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_FALSE(saved.updatesPending());
}

}  // namespace
}  // namespace platform::db::flows
