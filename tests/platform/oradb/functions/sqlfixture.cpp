#include "sqlfixture.h"

#include "platform/oradb/functions/oraclefunctions.h"

#include <sqlite3.h>

#include <charconv>
#include <regex>

namespace platform::oradb::test {

namespace {

std::string expand(const std::string& expression)
{
    static const std::regex date(R"(dt\('([^']*)'\))");
    return std::regex_replace(expression, date, "ora_to_date('$1', 'YYYY-MM-DD HH24:MI:SS')");
}

}  // namespace

OraSql::OraSql()
{
    sqlite3_open(":memory:", &db);
    registerOracleFunctions(db, &session);
    // A fixed statement time: 2024-05-17 14:30:00, a Friday.
    session.statementTime = 45429.0 + (14 * 3600 + 30 * 60) / 86400.0;
}

OraSql::~OraSql() { sqlite3_close(db); }

void OraSql::useBrazilianSession()
{
    session.decimalChar = QLatin1Char(',');
    session.groupChar = QLatin1Char('.');
    session.dateFormat = QStringLiteral("DD/MM/YYYY");
    session.dateLanguage = QStringLiteral("BRAZILIAN PORTUGUESE");
}

std::string OraSql::show(const std::string& expression)
{
    const std::string sql = "SELECT " + expand(expression);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return std::string("prepare: ") + sqlite3_errmsg(db);
    std::string result;
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        result = sqlite3_errmsg(db);
    } else {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_NULL:
            result = "<null>";
            break;
        case SQLITE_INTEGER:
            result = std::to_string(sqlite3_column_int64(stmt, 0));
            break;
        case SQLITE_FLOAT: {
            char buf[40];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, sqlite3_column_double(stmt, 0));
            result = "r:" + std::string(buf, end);
            break;
        }
        default:
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    return result;
}

std::string OraSql::showDate(const std::string& expression)
{
    return show("ora_to_char_date(" + expression + ", 'YYYY-MM-DD HH24:MI:SS')");
}

void OraSql::expectAll(std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(show(c.expression), c.expected) << c.expression;
}

void OraSql::expectDates(std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(showDate(c.expression), c.expected) << c.expression;
}

}  // namespace platform::oradb::test
