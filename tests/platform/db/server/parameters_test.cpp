// Named parameters reach the server as the Qt driver's placeholders: a name
// used twice, a doubled colon, and comments holding what looks like one.
#include "servertest.h"

namespace pgtest {
namespace {

using platform::db::Query;

class Parameters : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        run(QStringLiteral("create table pessoa (id integer primary key, nome varchar(40), cidade varchar(40))"));
        run(QStringLiteral("insert into pessoa values (1, 'Ana', 'Curitiba'), (2, 'Bruno', 'Joinville'),"
                           " (3, 'Carla', 'Curitiba')"));
    }
};

TEST_P(Parameters, EachNameTakesItsValueWhereverItStands)
{
    const struct {
        const char* sql;
        std::vector<std::pair<const char*, QVariant>> values;
        const char* expected;
    } cases[] = {
        // One name twice, in two spellings: one parameter, its value in both places.
        {"select string_agg(nome, ',' order by id) from pessoa where cidade = :cidade or nome = :nome"
         " or cidade || 'x' = :CIDADE || 'x'",
         {{"cidade", QStringLiteral("Curitiba")}, {"nome", QStringLiteral("Bruno")}},
         "Ana,Bruno,Carla"},
        // A doubled colon is the server's colon: here PostgreSQL's cast.
        {"select id::::text || :sufixo from pessoa where id = :id", {{"sufixo", QStringLiteral("º")}, {"id", 2}}, "2º"},
        // Inside quotes nothing is a parameter, for us or for Qt.
        {"select '10:30 :nome ?' || nome from pessoa where id = :id", {{"id", 3}}, "10:30 :nome ?Carla"},
        // Comments may hold anything; an optimizer hint stays.
        {"select /*+ FIRST_ROWS */ nome -- quem? :nome\n from pessoa /* :cidade ? */ where id = :id -- :id?",
         {{"id", 1}},
         "Ana"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Query q(QString::fromLatin1(kAlias));
        q.setSqlText(QString::fromUtf8(c.sql));
        ASSERT_EQ(q.params().count(), static_cast<int>(c.values.size()));
        for (const auto& [name, value] : c.values)
            q.paramByName(QString::fromLatin1(name)).setValue(value);
        q.open();
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(c.expected));
    }
}

TEST_P(Parameters, StatementsWithoutParametersRunAsWritten)
{
    // Servers prepare only some statements (PostgreSQL no DDL): these run as they are.
    run(QStringLiteral("create index pessoa_nome on pessoa (nome) -- :nome ?"));
    run(QStringLiteral("do $$ begin update pessoa set cidade = 'Blumenau' where id = 2; end $$"));
    EXPECT_EQ(serverScalar(QStringLiteral("select cidade from pessoa where id = 2")), QStringLiteral("Blumenau"));
    EXPECT_EQ(serverScalar(QStringLiteral("select count(*) from pg_indexes where indexname = 'pessoa_nome'")), 1);
}

PGTEST_BOTH_DRIVERS(Parameters);

}  // namespace
}  // namespace pgtest
