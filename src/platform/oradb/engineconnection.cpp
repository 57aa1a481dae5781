/*
 * Carries out the SQL of one session on SQLite, from statement text to a row count or a cursor.
 * run() is the centre: it gets a translation, picks the form that fits the bound values, and then
 * either executes it or opens a cursor on the handle where the query has to read. Translations are
 * looked up in the shared database object before anything is parsed, and the catalog is brought up
 * to date before that lookup. Writes go through the session's main handle, in the open transaction
 * or in one made for the statement, and cursors still reading there are drained first. The SQL
 * functions registered on each handle lead back to this same connection, so sequences and routines
 * share its state whichever handle calls them.
 */
#include "engineconnection.h"

#include "ddl.h"
#include "lexer.h"
#include "oraerror.h"
#include "parser.h"
#include "sqlvalue.h"
#include "translator.h"

#include "platform/db/drivers/sqlitecursor.h"
#include "platform/oradb/functions/oraclefunctions.h"

#include <QDateTime>

#include <sqlite3.h>

namespace platform::oradb {

namespace {

// Finalizes a raw statement as it leaves scope, also when an exception passes. An empty Stmt needs
// no special care, as a unique_ptr does not call its deleter on null.
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Local time cut to whole seconds, because an Oracle DATE holds no fraction: 10:15:30.750 becomes
// 10:15:30.
double currentStatementTime()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return db::dateTimeToDays(now);
}

// Goes by the type of the variant, so the text "12" is not a number, and neither is a null of a
// number type.
bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return !v.isNull();
    default:
        return false;
    }
}

// The form of a statement for its values: a number bound where a text
// column meets the parameter takes the form that compares as numbers.
const Translation& formFor(const Translation& t, const QVector<QVariant>& values)
{
    // One number at a text position is enough to switch the whole statement to the other form. The
    // result refers into t, so t must outlive it.
    if (t.numberBound)
        for (int i = 0; i < t.textParams.size() && i < values.size(); ++i)
            if (t.textParams[i] && isNumberValue(values[i]))
                return *t.numberBound;
    return t;
}

// The user data is the connection that registered the function in openFunctions(), also when the
// call comes from one of its readers.
EngineConnection* connectionOf(sqlite3_context* context)
{
    return static_cast<EngineConnection*>(sqlite3_user_data(context));
}

// SQLite copies the message, so the local byte array may go when this returns.
void resultError(sqlite3_context* context, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(context, utf8.constData(), static_cast<int>(utf8.size()));
}

// SQLite calls these functions from C code, which an exception must not cross. The error becomes
// the statement's error instead, and fail() later reads its text from the handle.
template <class F>
void guarded(sqlite3_context* context, F&& f)
{
    try {
        f();
    } catch (const db::DatabaseError& e) {
        resultError(context, e.message());
    } catch (const std::exception& e) {
        resultError(context, QString::fromUtf8(e.what()));
    }
}

// The byte count is passed along so that a text with a zero character inside is not cut there. SQL
// NULL gives a null string.
QString textArg(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// The value of a scalar sub-query, given the count of its rows (at most
// two are read): a second row is Oracle's error, not the first row's value.
void singleRowFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_int64(argv[0]) > 1) {
        resultError(context, QStringLiteral("ORA-01427: single-row subquery returns more than one row"));
        return;
    }
    // A count of 0 or 1 passes the second argument on unchanged, with its type.
    sqlite3_result_value(context, argv[1]);
}

void nextvalFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] { sqlite3_result_double(context, connectionOf(context)->nextValue(textArg(argv[0]))); });
}

void currvalFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] { sqlite3_result_double(context, connectionOf(context)->currentValue(textArg(argv[0]))); });
}

// The first argument is the routine's name and the rest are its arguments. A routine without a
// function body counts as an unknown identifier here, just as a missing one does.
void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        EngineConnection* connection = connectionOf(context);
        const Routine* routine = connection->database().routines() ? connection->database().routines()->find(textArg(argv[0])) : nullptr;
        if (!routine || !routine->function)
            raiseInvalidIdentifier(textArg(argv[0]));
        QVariantList args;
        for (int i = 1; i < argc; ++i)
            args << valueToVariant(argv[i]);
        // While this object lives, queries the routine runs through run() can read on the handle
        // of the calling statement. It is released also when the routine throws.
        const EngineConnection::RoutineCall call(*connection, sqlite3_context_db_handle(context));
        resultVariant(context, routine->call(*connection, args));
    });
}

// NUMBER(p,s): rounded to s digits, half away from zero, on the value's
// decimal digits (not its binary fraction); more than p - s integer digits
// is ORA-01438.
void numberFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        const int precision = sqlite3_value_int(argv[1]);
        const int scale = sqlite3_value_int(argv[2]);
        const NumberFit fit = fitNumber(argv[0], precision, scale);
        if (!fit.ok)
            raiseOra(1438, QStringLiteral("value larger than specified precision allowed for this column"));
        // A whole number goes back as a 64-bit integer, since a double no longer holds each
        // integer above 2^53 exactly.
        if (fit.isInteger)
            sqlite3_result_int64(context, fit.integer);
        else
            sqlite3_result_double(context, fit.value);
    });
}

// VARCHAR2(n) and CHAR(n): at most n characters; CHAR is blank-padded.
void varcharFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        QString text = textArg(argv[0]);
        const int size = sqlite3_value_int(argv[1]);
        // Counts code points, not UTF-16 units: a character outside the basic plane is two units
        // in a QString but one character for the column's limit.
        const int length = static_cast<int>(text.toUcs4().size());
        if (length > size)
            raiseOra(12899, QStringLiteral("value too large for column %1 (actual: %2, maximum: %3)")
                                .arg(textArg(argv[3]))
                                .arg(length)
                                .arg(size));
        // A non-zero third argument means CHAR: "ab" in CHAR(5) gets three blanks. The length
        // check above comes first, so the number of blanks is above zero.
        if (sqlite3_value_int(argv[2]) && length < size)
            text += QString(size - length, QLatin1Char(' '));
        if (text.isEmpty()) {
            sqlite3_result_null(context);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, as utf8 is destroyed on return.
        sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    });
}

}  // namespace

// A statement's own transaction, when the session has none open.
class EngineConnection::OwnTransaction {
public:
    // With a transaction already open, own_ is false and the whole object does nothing: ending
    // that transaction stays with whoever began it.
    explicit OwnTransaction(EngineConnection& connection) : connection_(connection), own_(!connection.inTransaction())
    {
        if (own_)
            connection_.startTransaction();
    }
    // own_ is still true here when commit() was not reached, which is how a statement that throws
    // gets its transaction rolled back.
    ~OwnTransaction()
    {
        if (own_)
            rollBack();
    }
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;

    void commit()
    {
        if (!own_)
            return;
        // Cleared before the attempt, so that after a failed commit the rollback below is the only
        // one and the destructor does not repeat it.
        own_ = false;
        try {
            connection_.commit();
        } catch (...) {
            rollBack();
            throw;
        }
    }

private:
    void rollBack()
    {
        // Runs from the destructor during unwinding, where a second exception would end the
        // process, and after a failed commit, whose own error has to be the one reported.
        try {
            connection_.rollback();
        } catch (const db::DatabaseError&) {
        }
    }

    EngineConnection& connection_;
    bool own_;
};

// The order matters at the end: the catalog is refreshed before ensureTempTables(), which creates
// this session's temporary tables from it.
EngineConnection::EngineConnection(const QString& path, const QString& user, std::shared_ptr<RoutineRegistry> routines,
                                   OpenMode mode)
    : db_(openSqlite(path, mode)), routines_(std::move(routines))
{
    sqlite3* raw = db_.get();
    // An empty user keeps the default of the session settings; any other is upper-cased, as Oracle
    // does with unquoted names.
    session_.user = user.isEmpty() ? session_.user : user.toUpper();
    database_ = EngineDatabase::forPath(path, routines_);
    database_->prepare(raw);
    openFunctions(raw);
    EngineDatabase::createCatalogTables(raw);
    database_->refresh(raw);
    ensureTempTables();
}

EngineConnection::~EngineConnection()
{
    // Oracle rolls back an abandoned session.
    try {
        rollback();
    } catch (const db::DatabaseError&) {
    }
}

// SQLite functions belong to a single handle, so this runs for the main handle and again for each
// new reader.
void EngineConnection::openFunctions(sqlite3* db)
{
    registerOracleFunctions(db, &session_);
    const int flags = SQLITE_UTF8;
    sqlite3_create_function_v2(db, "oradb_nextval", 1, flags, this, nextvalFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "oradb_currval", 1, flags, this, currvalFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "oradb_call", -1, flags, this, callFunction, nullptr, nullptr, nullptr);
    // The deterministic flag lets SQLite reuse a result for equal arguments. It fits the functions
    // that depend on their arguments alone; the sequence functions and oradb_call must go without
    // it, or draws and calls could be skipped.
    sqlite3_create_function_v2(db, "oradb_single_row", 2, flags | SQLITE_DETERMINISTIC, this, singleRowFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "oradb_number", 4, flags | SQLITE_DETERMINISTIC, this, numberFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "oradb_varchar", 4, flags | SQLITE_DETERMINISTIC, this, varcharFunction, nullptr, nullptr, nullptr);
}

EngineConnection::RoutineCall::RoutineCall(EngineConnection& connection, sqlite3* caller)
    : connection_(connection)
{
    // The callers form a stack because a routine's statement may call another routine; run() looks
    // at the innermost one, and the destructor takes it off again.
    connection_.routineCallers_.push_back(caller);
}

EngineConnection::RoutineCall::~RoutineCall()
{
    connection_.routineCallers_.pop_back();
}

// Hands out a free reader or opens another, so the pool grows with the number of queries open at
// the same time. The leased mark keeps two cursors off one reader.
std::shared_ptr<Reader> EngineConnection::leaseReader()
{
    for (const auto& reader : readers_)
        if (!reader->leased) {
            reader->leased = true;
            return reader;
        }
    auto reader = std::make_shared<Reader>();
    reader->handle = openSqlite(database_->path(), OpenMode::Existing);
    // The busy timeout is a setting of the handle, so a new reader does not inherit that of the
    // main one.
    sqlite3_busy_timeout(reader->handle.get(), lockTimeout_);
    openFunctions(reader->handle.get());
    reader->leased = true;
    readers_.push_back(reader);
    return reader;
}

// Prepares the main handle for a write or DDL. run() lists here the cursors that read on that
// handle; those on readers or on a routine caller's handle are not in the list.
void EngineConnection::drainCursors()
{
    for (const auto& weak : cursors_)
        if (const auto cursor = weak.lock())
            cursor->drain();
    // Drops the cursors that are gone and those that hold no SQLite cursor after draining, so the
    // next write does not visit them again.
    std::erase_if(cursors_, [](const auto& weak) {
        const auto cursor = weak.lock();
        return !cursor || !cursor->rows;
    });
}

// Looks in the cheapest place first: memory, then the database's stored translations, then the
// parser. The catalog is refreshed before any lookup, so that a translation is sought and made
// against the current one.
std::shared_ptr<const Translation> EngineConnection::translation(const QString& sql)
{
    prepareStatement();
    // The user is part of the key because the translator works for that user, so the same text may
    // mean other objects for another one.
    const QString key = session_.user + QLatin1Char('\n') + sql;
    if (auto hit = database_->cached(key))
        return hit;
    // Another process (or an earlier one) may have translated it already.
    if (auto kept = database_->stored(session_.user, sql)) {
        database_->cache(key, kept);
        return kept;
    }
    std::shared_ptr<const ast::Statement> statement = parseStatement(sql);
    Translator translator(database_->catalog(), database_->routines(), session_.user);
    auto t = std::make_shared<Translation>(translator.translate(statement));
    // The second form is made only when some parameter meets a text column; formFor() chooses
    // between the two at each run, as the values differ from run to run.
    if (t->textParams.contains(true))
        t->numberBound = std::make_shared<Translation>(translator.translate(statement, true));
    // DDL depends on the catalog at the time it runs; it is not kept.
    if (t->kind != Translation::Kind::Ddl) {
        database_->cache(key, t);
        database_->store(session_.user, sql, *t);
    }
    return t;
}

void EngineConnection::prepareStatement()
{
    // The generations are compared as well, because the shared catalog may have moved on without
    // this call of refresh() reporting a change.
    if (database_->refresh(db_.get()) || tempGeneration_ != database_->generation())
        ensureTempTables();
    // Statements prepared for the translations of an older catalog go with them.
    if (statementsGeneration_ != database_->generation()) {
        statements_->clear();
        statementsGeneration_ = database_->generation();
    }
    // Taken once for each statement, so that all its rows and expressions see the same time.
    session_.statementTime = currentStatementTime();
}

// Throws rather than return null, so callers use the statement without a check.
db::SqliteStatementPtr EngineConnection::prepared(sqlite3* db, const QString& sql)
{
    db::SqliteStatementPtr statement = statements_->checkOut(db, sql.toUtf8());
    if (!statement)
        fail(db);
    return statement;
}

// Brings the temporary tables of the main handle in line with the catalog. With A and B present
// and B and C in the catalog, B is struck from the set, C is created, and A, left over in the set,
// is dropped.
void EngineConnection::ensureTempTables()
{
    sqlite3* db = db_.get();
    QSet<QString> existing;
    {
        // The inner scope finalizes this query before tables are created or dropped, since SQLite
        // refuses a DROP TABLE while a read is still active on the handle.
        Stmt s;
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM temp.sqlite_master WHERE type = 'table'", -1, &raw, nullptr);
        s.reset(raw);
        while (raw && sqlite3_step(raw) == SQLITE_ROW)
            existing.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))));
    }
    const Catalog& catalog = database_->catalog();
    Translator translator(catalog, database_->routines(), session_.user);
    for (const CatalogTable* t : catalog.tables()) {
        if (!t->temporary)
            continue;
        if (existing.remove(t->key()))
            continue;
        for (const QString& sql : tableSql(catalog, translator, *t))
            execSql(db, sql);
    }
    for (const QString& stale : existing)
        execSql(db, QStringLiteral("DROP TABLE temp.%1").arg(quoteName(stale)));
    // Set last: if a statement above throws, the old generation stays and the next
    // prepareStatement() tries again.
    tempGeneration_ = database_->generation();
}

// SQLite keeps the error text on the handle, so db must be the handle that failed; a reader's
// error is not found on the main one.
void EngineConnection::fail(sqlite3* db, bool updating)
{
    throw mapError(database_->catalog(), QString::fromUtf8(sqlite3_errmsg(db)), updating);
}

// The number of values must equal paramCount: fewer is ORA-01008, more is ORA-01006. Callers
// holding more values than a statement takes must cut the list or set paramCount to match.
void EngineConnection::bindAll(sqlite3_stmt* stmt, const Translation& t, const QVector<QVariant>& values)
{
    if (values.size() < t.paramCount)
        raiseOra(1008, QStringLiteral("not all variables bound"));
    if (values.size() > t.paramCount)
        raiseOra(1006, QStringLiteral("bind variable does not exist"));
    // SQLite numbers parameters from 1 and the lists from 0. The SQL may use fewer parameters than
    // there are values, so the loop stops at the smaller count.
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count && i <= values.size(); ++i) {
        QVariant value = values[i - 1];
        const bool isDate = i - 1 < t.dateParams.size() && t.dateParams[i - 1];
        if (isDate && isNumberValue(value))  // Oracle converts no number to a date
            raiseOra(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
        if (isDate && value.typeId() == QMetaType::QString && !value.toString().isEmpty()) {
            // A text where a date is expected is read with the session's date format.
            const db::SqliteStatementPtr convert = prepared(db_.get(), QStringLiteral("SELECT ora_to_date(?1)"));
            sqlite3_stmt* raw = convert.get();
            bindVariant(raw, 1, value);
            if (sqlite3_step(raw) != SQLITE_ROW)
                fail(db_.get());
            value = sqlite3_column_type(raw, 0) == SQLITE_NULL ? QVariant()
                                                                : QVariant(db::daysToDateTime(sqlite3_column_double(raw, 0)));
        }
        bindVariant(stmt, i, value);
    }
}

// Steps to the end and discards any rows, as a row returned does not mean the statement has
// finished.
std::int64_t EngineConnection::runDml(const Translation& t, const QVector<QVariant>& values)
{
    sqlite3* db = db_.get();
    const db::SqliteStatementPtr stmt = prepared(db, t.sql);
    sqlite3_stmt* raw = stmt.get();
    bindAll(raw, t, values);
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(db, t.statement && t.statement->kind == ast::Statement::Kind::Update);
    }
    // SQLite's change count is that of the last INSERT, UPDATE or DELETE on the handle, so after a
    // query it would be an older statement's; hence 0.
    return t.kind == Translation::Kind::Dml ? sqlite3_changes64(db) : 0;
}

void EngineConnection::runBlock(const Translation& t, const QVector<QVariant>& values)
{
    if (values.size() < t.paramCount)
        raiseOra(1008, QStringLiteral("not all variables bound"));
    sqlite3* db = db_.get();
    // A block is atomic: its changes go when it fails, as Oracle's
    // statement-level rollback does for the anonymous block. It runs in a
    // transaction (the caller's or the statement's own).
    execSql(db, QStringLiteral("SAVEPOINT \"oradb$block\""));
    try {
        for (const BlockStep& step : t.steps) {
            switch (step.kind) {
            case BlockStep::Kind::Sql: {
                // The step gets the leading values up to its own count, because bindAll() refuses
                // extra ones: of three block values, a step with a paramCount of 2 receives the
                // first two.
                QVector<QVariant> own = values.mid(0, step.sql->paramCount);
                runDml(*step.sql, own);
                break;
            }
            case BlockStep::Kind::Commit:
            case BlockStep::Kind::Rollback:
                // The rest of the block runs in a new transaction, which
                // the caller ends as it would have ended the first.
                execSql(db, QStringLiteral("RELEASE \"oradb$block\""));
                if (step.kind == BlockStep::Kind::Commit)
                    commit();
                else
                    rollback();
                startTransaction();
                // A later failure goes back only to this new savepoint; what a COMMIT step has
                // ended before it stays.
                execSql(db, QStringLiteral("SAVEPOINT \"oradb$block\""));
                break;
            case BlockStep::Kind::Call: {
                const Routine* routine = routines_ ? routines_->find(step.routine) : nullptr;
                if (!routine || !routine->run)
                    raiseOra(6550, QStringLiteral("line 1, column 1:\nPLS-00201: identifier '%1' must be declared").arg(step.routine));
                QVariantList args;
                if (!step.argumentsSql.isEmpty()) {
                    const db::SqliteStatementPtr stmt = prepared(db, step.argumentsSql);
                    sqlite3_stmt* raw = stmt.get();
                    // A stand-alone description for bindAll(): paramCount is set to the number of
                    // values so that both count checks pass, and the date positions are those of
                    // the block.
                    Translation own;
                    own.paramCount = static_cast<int>(values.size());
                    own.dateParams = t.dateParams;
                    bindAll(raw, own, values);
                    if (sqlite3_step(raw) != SQLITE_ROW)
                        fail(db);
                    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
                        QVariant v = valueToVariant(sqlite3_column_value(raw, i));
                        // SQLite holds a date as a number of days, so a Date argument is turned
                        // back into a date and time before the routine sees it.
                        if (i < step.argumentTypes.size() && step.argumentTypes[i].is(OraType::Kind::Date) && !v.isNull())
                            v = db::daysToDateTime(v.toDouble());
                        args << v;
                    }
                }
                // The statement that computed the arguments has left its scope by now, so it is
                // not open while the routine runs statements of its own.
                routine->run(*this, args);
                break;
            }
            }
        }
        execSql(db, QStringLiteral("RELEASE \"oradb$block\""));
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE must
        // follow. Results are ignored to keep the first error, also when a COMMIT step failed and
        // the savepoint was already gone.
        sqlite3_exec(db, "ROLLBACK TO \"oradb$block\"", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE \"oradb$block\"", nullptr, nullptr, nullptr);
        throw;
    }
}

// Without a role checker in the registry no role exists. With one, its refusal is reported as a
// password error; this method itself records nothing on success.
void EngineConnection::setRole(const ast::Statement& s)
{
    if (!routines_ || !routines_->roleChecker())
        raiseOra(1919, QStringLiteral("role '%1' does not exist").arg(s.role));
    if (!routines_->roleChecker()(*this, s.role, s.password))
        raiseOra(1979, QStringLiteral("missing or invalid password for role '%1'").arg(s.role));
}

std::int64_t EngineConnection::executeTranslated(const Translation& t, const db::SqlStatement& statement)
{
    std::int64_t rows = 0;
    switch (t.kind) {
    case Translation::Kind::Query:
        rows = runDml(t, statement.values);
        break;
    case Translation::Kind::Dml:
    case Translation::Kind::Block: {
        drainCursors();
        // Outside a transaction a statement is one of its own, so that the
        // sequence values it draws are written as it ends, whatever its end.
        OwnTransaction transaction(*this);
        if (t.kind == Translation::Kind::Dml)
            rows = runDml(t, statement.values);
        else {
            runBlock(t, statement.values);
            rows = 1;  // Oracle's call interface counts a block that ran as one row
        }
        transaction.commit();
        break;
    }
    case Translation::Kind::Ddl:
        // Checked before the commit below, so DDL refused for its values leaves the open
        // transaction as it was. DDL that fails later has already committed the earlier work.
        if (!statement.values.isEmpty())
            raiseOra(1027, QStringLiteral("bind variables not allowed for data definition operations"));
        // DDL commits the open transaction first, as in Oracle.
        commit();
        drainCursors();
        executeDdl(db_.get(), *database_, session_.user, *t.statement, statement.text);
        // Done at once rather than at the next statement, so the session's temporary tables match
        // the catalog as soon as the DDL returns.
        ensureTempTables();
        break;
    case Translation::Kind::SetRole:
        setRole(*t.statement);
        break;
    case Translation::Kind::Commit:
        commit();
        break;
    case Translation::Kind::Rollback:
        rollback();
        break;
    }
    return rows;
}

// Only a query yields a cursor. Any other statement has already run when ORA-24338 is raised.
std::unique_ptr<db::Cursor> EngineConnection::open(const db::SqlStatement& statement)
{
    Result r = run(statement);
    if (!r.cursor)
        raiseOra(24338, QStringLiteral("statement handle not executed"));
    return std::move(r.cursor);
}

std::int64_t EngineConnection::execute(const db::SqlStatement& statement)
{
    return run(statement).rows;
}

EngineConnection::Result EngineConnection::run(const db::SqlStatement& statement)
{
    const std::shared_ptr<const Translation> translated = translation(statement.text);
    // Points into the translation that translated holds, so that shared pointer must stay alive to
    // the end, whatever happens to the cache.
    const Translation* t = &formFor(*translated, statement.values);
    Result result;
    if (t->kind != Translation::Kind::Query) {
        result.rows = executeTranslated(*t, statement);
        return result;
    }
    // Outside a transaction a query reads on a reader of its own, unless it
    // needs what only this connection has: a database in memory, or the
    // rows of the session's temporary tables.
    auto state = std::make_shared<EngineCursor::State>();
    state->database = database_;
    // A plain text search of the SQL. A chance match, such as T1 inside T10, only moves the query
    // from a reader to this connection, which has the permanent tables too.
    const bool readsTemporary = std::any_of(database_->temporaryTables().begin(), database_->temporaryTables().end(),
                                            [&](const QString& table) { return t->sql.contains(table); });
    // A routine's query reads where the statement that called it reads; the
    // session's temporary tables are only on this connection.
    sqlite3* const caller = routineCallers_.empty() || readsTemporary ? nullptr : routineCallers_.back();
    const bool onCallersReader = caller && caller != db_.get();
    // Within a transaction the query stays on the main handle, because another connection would
    // not see the session's uncommitted changes.
    const bool onReader = !caller && !database_->inMemory() && !inTransaction() && !readsTemporary;
    if (onReader)
        state->reader = leaseReader();
    sqlite3* db = onReader ? state->reader->handle.get() : onCallersReader ? caller : db_.get();
    db::SqliteStatementPtr stmt = statements_->checkOut(db, t->sql.toUtf8());
    if (!stmt) {
        state->finish();
        fail(db);
    }
    try {
        bindAll(stmt.get(), *t, statement.values);
    } catch (...) {
        // The statement goes before the state is finished, as it belongs to the handle of the
        // reader the state may hold.
        stmt.reset();
        state->finish();
        throw;
    }
    // Every SYSDATE of the statement is the time it was opened, also when
    // its rows are fetched later between other statements.
    const double time = session_.statementTime;
    SessionSettings* session = &session_;
    // The callback keeps its own copy of the time but a plain pointer to the session settings, so
    // a fetch that uses it needs this connection still alive.
    state->rows = std::make_unique<db::SqliteCursor>(db, std::move(stmt), t->columns,
                                                     [session, time] { session->statementTime = time; });
    result.cursor = std::make_unique<EngineCursor>(state, t->columns);
    if (onReader) {
        state->start();
    } else if (onCallersReader) {
        // Within the caller's read transaction; no write of this session reaches it.
    } else {
        // Expired entries are removed with each addition, so the list does not grow over a long
        // run of queries without a write.
        std::erase_if(cursors_, [](const auto& weak) { return weak.expired(); });
        cursors_.push_back(state);
    }
    return result;
}

// Runs the statements in order and without values. The first failure throws and leaves the rest
// unrun; what earlier statements did is not undone here.
void EngineConnection::executeScript(const QString& script)
{
    for (const QString& statement : splitScript(script))
        execute(db::SqlStatement{statement, {}});
}

// Empties the temporary tables declared to lose their rows at commit, Oracle's ON COMMIT DELETE
// ROWS; the other temporary tables keep theirs.
void EngineConnection::afterCommit()
{
    for (const CatalogTable* t : database_->catalog().tables())
        if (t->temporary && t->onCommitDelete)
            sqlite3_exec(db_.get(), QStringLiteral("DELETE FROM temp.%1").arg(quoteName(t->key())).toUtf8().constData(),
                         nullptr, nullptr, nullptr);
}

}  // namespace platform::oradb
