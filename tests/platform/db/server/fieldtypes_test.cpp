// Every kind of value both ways: written through parameters and read back
// through fields, and written by the server and read through fields.
#include "servertest.h"

#include "platform/db/field.h"

#include <limits>

namespace pgtest {
namespace {

using platform::db::FieldType;
using platform::db::Query;

// Past 2^53 a double cannot tell these from their neighbours.
constexpr qint64 kBig = 9007199254740993LL;
// The top of the signed 64-bit range, 2^63 - 1. The tests also send its negative, one above the
// lowest value.
constexpr qint64 kLargest = 9223372036854775807LL;

// Mixes accented letters, a dash and a euro sign that Latin-1 lacks, and both kinds of quote, so a
// wrong encoding or careless quoting changes the text.
const QString kText = QStringLiteral("Ação São João — ñ € 'aspas' \"duplas\"");
// A leap day two seconds before midnight: a shift of three hours between the zones of São Paulo
// and UTC would give 02:59:58 on 1 March, a different date as well as time.
const QDateTime kMoment(QDate(2024, 2, 29), QTime(23, 59, 58));

QByteArray everyByte()
{
    // Holds 256 bytes, 0 to 255. The zero comes first, so code that treats the value as a C string
    // would lose everything.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

class FieldTypes : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        run(QStringLiteral("create table valores (id integer primary key, texto varchar(60), grande numeric(18),"
                           " inteiro bigint, valor numeric(12,2), real_ double precision, momento timestamp,"
                           " dia date, dados bytea)"));
    }

    // Takes the eight values in the order of the columns after id; a null QVariant stores null.
    void insert(int id, const QVariantList& values)
    {
        Query q(QString::fromLatin1(kAlias));
        q.setSqlText(QStringLiteral("insert into valores values (:id, :texto, :grande, :inteiro, :valor, :real_,"
                                    " :momento, :dia, :dados)"));
        q.paramByName(QStringLiteral("id")).setValue(id);
        // Parameters are numbered as they appear in the statement, with :id at 0, so values[0]
        // goes to parameter 1, texto.
        for (int i = 0; i < values.size(); ++i)
            q.params()[i + 1].setValue(values[i]);
        EXPECT_EQ(q.execute(), 1);
    }

    // The row as the server prints it.
    QString serverText(int id)
    {
        // Formatting happens on the server, so a mistake in reading fields cannot hide one in
        // writing parameters. concat_ws leaves nulls out along with their separator, so this suits
        // only rows with every column filled.
        return serverScalar(QStringLiteral("select concat_ws('|', texto, grande, inteiro, valor, real_,"
                                           " to_char(momento, 'YYYY-MM-DD HH24:MI:SS'), dia, encode(dados, 'hex'))"
                                           " from valores where id = %1")
                                .arg(id))
            .toString();
    }
};

TEST_P(FieldTypes, ParametersReachTheServerExactlyAndFieldsReadThemBack)
{
    // The date is given without a time, which QDateTime turns into midnight; the day column is
    // expected back in that form.
    insert(1, {kText, QVariant::fromValue(kBig), QVariant::fromValue(-kLargest), 1234.56, 0.1, kMoment,
               QDateTime(QDate(1999, 12, 31), QTime()), everyByte()});
    // The numbers are compared as text, digit by digit. Had 9007199254740993 passed through a
    // double, it would end in 992.
    EXPECT_EQ(serverText(1), kText + QStringLiteral("|9007199254740993|-9223372036854775807|1234.56|0.1|"
                                                    "2024-02-29 23:59:58|1999-12-31|") +
                                 QString::fromLatin1(everyByte().toHex()));

    Query q(QString::fromLatin1(kAlias));
    q.setSqlText(QStringLiteral("select * from valores where id = :id"));
    q.paramByName(QStringLiteral("id")).setAsInteger(1);
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.fieldByName(QStringLiteral("texto")).asString(), kText);
    // grande is numeric(18) with no decimals, so its value must come back through asInteger
    // without passing through a double.
    EXPECT_EQ(q.fieldByName(QStringLiteral("grande")).asInteger(), kBig);
    EXPECT_EQ(q.fieldByName(QStringLiteral("inteiro")).asInteger(), -kLargest);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("valor")).asFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("real_")).asFloat(), 0.1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("momento")).asDateTime(), kMoment);
    EXPECT_EQ(q.fieldByName(QStringLiteral("dia")).asDateTime(), QDateTime(QDate(1999, 12, 31), QTime()));
    EXPECT_EQ(q.fieldByName(QStringLiteral("dados")).value().toByteArray(), everyByte());
}

TEST_P(FieldTypes, ServerValuesArriveWithTheirTypesAndExactDigits)
{
    // Literals sent over the administrative connection, so no parameter code takes part and only
    // the reading is tested. The bytea literal stands for two bytes, 00 and ff.
    PgServer::shared().execute(QStringLiteral("insert into valores values (2, 'Ç', 12345678901234567, %1, -0.05,"
                                              " 1e300, '2000-01-01 00:00:01', '2038-01-19', '\\x00ff')")
                                   .arg(kLargest),
                               databaseName());
    Query q(QString::fromLatin1(kAlias));
    q.setSqlText(QStringLiteral("select * from valores"));
    q.open();
    // The 17 digits of grande are past what a double holds exactly: as one they would read
    // 12345678901234568. valor has two decimals and so arrives as Float, unlike grande.
    const struct {
        const char* column;
        FieldType type;
        QVariant value;
    } cases[] = {
        {"texto", FieldType::String, QStringLiteral("Ç")},
        {"grande", FieldType::Integer, QVariant::fromValue(12345678901234567LL)},
        {"inteiro", FieldType::Integer, QVariant::fromValue(kLargest)},
        {"valor", FieldType::Float, -0.05},
        {"real_", FieldType::Float, 1e300},
        {"momento", FieldType::DateTime, QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1))},
        {"dia", FieldType::DateTime, QDateTime(QDate(2038, 1, 19), QTime())},
        {"dados", FieldType::Blob, QByteArray::fromHex("00ff")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const platform::db::Field& field = q.fieldByName(QString::fromLatin1(c.column));
        // The type is checked apart from the value, because QVariant can find numbers of different
        // types equal.
        EXPECT_EQ(field.dataType(), c.type);
        EXPECT_EQ(field.value(), c.value) << field.value().toString().toStdString();
    }
}

TEST_P(FieldTypes, ExactNumbersArriveAsTheServerWritesThem)
{
    // Covers the edges of the numeric mapping: a whole value with decimals declared, a fraction,
    // the lowest 64-bit integer, a value beyond 64 bits and a single-precision 0.1, which widened
    // bit by bit would read 0.10000000149.
    const struct {
        const char* literal;
        QVariant expected;
    } cases[] = {
        {"12.00::numeric(6,2)", QVariant::fromValue(12LL)},  // whole: exact
        {"-0.50::numeric(6,2)", -0.5},
        {"-9223372036854775808::numeric", QVariant::fromValue(std::numeric_limits<qint64>::min())},
        {"1e20::numeric", 1e20},  // past 64 bits, held whole by a double
        {"0.1::real", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        Query q(QString::fromLatin1(kAlias));
        // Query reads a doubled colon as one, so each cast is doubled first: 12.00::numeric(6,2)
        // goes in as 12.00::::numeric(6,2) and reaches the server with its two colons.
        q.setSqlText(QStringLiteral("select %1 as n").arg(QString::fromLatin1(c.literal).replace(QLatin1String("::"), QLatin1String("::::"))));
        q.open();
        EXPECT_EQ(q.field(0).value(), c.expected) << q.field(0).value().toString().toStdString();
    }
}

TEST_P(FieldTypes, NullTravelsBothWays)
{
    // One null for each column after id, none of which is declared not null.
    insert(3, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    // Counted by the server, so a null stored as an empty text or a zero would lower the 8.
    EXPECT_EQ(serverScalar(QStringLiteral("select num_nulls(texto, grande, inteiro, valor, real_, momento, dia, dados)"
                                          " from valores")),
              8);
    Query q(QString::fromLatin1(kAlias));
    q.setSqlText(QStringLiteral("select * from valores"));
    q.open();
    // Starts at 1 because column 0 is id, which holds 3.
    for (int i = 1; i < q.fieldCount(); ++i)
        EXPECT_TRUE(q.field(i).isNull()) << q.field(i).fieldName().toStdString();
}

PGTEST_BOTH_DRIVERS(FieldTypes);

}  // namespace
}  // namespace pgtest
