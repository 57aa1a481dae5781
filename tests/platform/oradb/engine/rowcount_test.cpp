// The rows a statement reports as changed, as Oracle's call interface
// counts them: the rows of a DML statement, one for an anonymous block that
// ran (whatever it did inside), none for DDL and transaction control.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

class RowCountTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        routines->addProcedure(QStringLiteral("KORVA.NADA"), [](RoutineContext&, const QVariantList&) {});
        script(QStringLiteral("CREATE TABLE P (CODIGO NUMBER(3) PRIMARY KEY, NOME VARCHAR2(10));\n"
                              "INSERT INTO P VALUES (1, 'um');\n"
                              "INSERT INTO P VALUES (2, 'dois');\n"
                              "INSERT INTO P VALUES (3, 'tres');\n"));
    }
};

TEST_F(RowCountTest, DmlCountsItsRowsAndABlockThatRanCountsOne)
{
    const struct {
        const char* sql;
        std::int64_t rows;
    } cases[] = {
        {"UPDATE P SET NOME = 'x' WHERE CODIGO IN (1, 2)", 2},
        {"UPDATE P SET NOME = 'x' WHERE CODIGO = 9", 0},
        {"BEGIN UPDATE P SET NOME = 'y' WHERE CODIGO = 1; END;", 1},
        {"BEGIN UPDATE P SET NOME = 'y' WHERE CODIGO IN (1, 2, 3); END;", 1},
        {"BEGIN UPDATE P SET NOME = 'y' WHERE CODIGO = 9; END;", 1},
        {"BEGIN NULL; END;", 1},
        {"BEGIN KORVA.NADA; END;", 1},
        {"BEGIN BEGIN DELETE P WHERE CODIGO = 3; END; END;", 1},
        {"CREATE TABLE Q (A NUMBER)", 0},
        {"COMMIT", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exec(QString::fromUtf8(c.sql)), c.rows) << c.sql;
    EXPECT_EQ(lines(QStringLiteral("SELECT CODIGO || NOME FROM P ORDER BY CODIGO")), (QStringList{"1y", "2y"}));
}

}  // namespace
}  // namespace platform::oradb::test
