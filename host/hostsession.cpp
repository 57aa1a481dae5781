/*
 * Opens the ERP's session on a file database and runs the ERP's own statements in it. The
 * constructor creates the file if needed, opens a handle, attaches database_ to it under kAlias
 * and only then looks up the user and the company. execute and scalar each use a short-lived Query
 * that finds the database by that alias, so neither can work before the attach. The destructor
 * picks its way of closing by whether qtConnection_ is empty, as it stays with this constructor.
 */
#include "hostsession.h"

#include "database/demodatabase.h"
#include "routines/erproutines.h"

#include "oradb.h"

#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/oradb/capi.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

// The Qt SQL constructor attaches its database under the same text, so execute and scalar serve
// both kinds of session. The two constants must stay equal.
const QString kAlias = QStringLiteral("ERP_Demo_Host");

// Values go in by position, not by name: with ":nome, :valor, :posicao" values[0] fills the first
// parameter. The text is set first because the parameters are indexed right after it, and there
// must be no more values than parameters.
void bind(platform::db::Query& query, const QString& sql, const QVariantList& values)
{
    query.setSqlText(sql);
    for (int i = 0; i < values.size(); ++i)
        query.params()[i].setValue(values[i]);
}

void registerErpRoutinesOnce()
{
    // A static local is initialised once however many sessions are created. If the registration
    // throws, it counts as not done and the next session tries again.
    static const bool registered = [] {
        erp::registerErpRoutines(platform::oradb::processRoutines());
        return true;
    }();
    (void)registered;
}

}  // namespace

HostSession::HostSession(const QString& databaseFile, const QString& user, int company)
    : databaseFile_(QFileInfo(databaseFile).absoluteFilePath())
    , user_(user)
    , company_(company)
{
    registerErpRoutinesOnce();
    if (!QFileInfo::exists(databaseFile_)) {
        QDir().mkpath(QFileInfo(databaseFile_).absolutePath());
        std::printf("Creating the demo database %s\n", qPrintable(QDir::toNativeSeparators(databaseFile_)));
        // Flushed so that the line appears before the creation starts, even when the output is not
        // a terminal.
        std::fflush(stdout);
        erp::createDemoDatabase(databaseFile_);
    }
    // Kept for writeSessionRows, which puts these pairs first.
    connectionParameters_ = {{QStringLiteral("SERVER NAME"), databaseFile_}, {QStringLiteral("USER NAME"), user_}};
    // The UTF-8 buffers are temporaries that live only until this statement ends.
    handle_ = oradb_open(databaseFile_.toUtf8().constData(), user_.toUtf8().constData());
    if (!handle_)
        throw std::runtime_error(oradb_errmsg(nullptr));
    database_ = std::make_unique<platform::db::Database>(kAlias);
    database_->attach(reinterpret_cast<platform::db::ConnectionHandle>(handle_));

    // scalar gives an invalid QVariant when no row matches, and its toString() is empty. An
    // unknown user and one with an empty name are therefore refused alike.
    userName_ = scalar(QStringLiteral("SELECT NOME FROM KORVA.USUARIO WHERE USUARIO = :usuario"), {user_}).toString();
    if (userName_.isEmpty())
        throw std::runtime_error(qPrintable(QStringLiteral("User %1 is not a user of the ERP (KORVA.USUARIO)").arg(user_)));
    companyName_ = scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"),
                          {company_})
                       .toString();
    if (companyName_.isEmpty())
        throw std::runtime_error(qPrintable(QStringLiteral("Company %1 does not exist (KORVA_FIS.EMPRESA)").arg(company_)));

    // The ERP sets up its own session; the plug-in works in it as it is.
    execute(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    // Runs after the lookup above, so the company set in the session is one that has a row.
    execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {company_});
}

HostSession::~HostSession()
{
    // database_ works over handle_, so it must go before the handle is closed.
    database_.reset();
    // A non-empty name means that handle_ came from the Qt SQL registration and not from
    // oradb_open, so oradb_close must not get it.
    if (qtConnection_.isEmpty())
        oradb_close(handle_);
    else
        closeQtSqlConnection();
}

void HostSession::writeSessionRows(int language)
{
    // Works on a copy: the member keeps only the connection's pairs, and a second call, as on a
    // language change, does not add the rest twice.
    std::vector<std::pair<QString, QString>> parameters = connectionParameters_;
    parameters.insert(parameters.end(), {
        {QStringLiteral("NET PROTOCOL"), QStringLiteral("TNS")},
        {QStringLiteral("OPEN MODE"), QStringLiteral("READ/WRITE")},
        {QStringLiteral("SCHEMA CACHE SIZE"), QStringLiteral("8")},
        {QStringLiteral("LANGDRIVER"), QStringLiteral("BLLT1PT0")},
        {QStringLiteral("SQLQRYMODE"), QStringLiteral("SERVER")},
        {QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT")},
        {QStringLiteral("SCHEMA CACHE TIME"), QStringLiteral("-1")},
        {QStringLiteral("MAX ROWS"), QStringLiteral("-1")},
        {QStringLiteral("BATCH COUNT"), QStringLiteral("200")},
        {QStringLiteral("ENABLE SCHEMA CACHE"), QStringLiteral("FALSE")},
        {QStringLiteral("ENABLE BCD"), QStringLiteral("FALSE")},
        {QStringLiteral("ENABLE INTEGERS"), QStringLiteral("FALSE")},
        {QStringLiteral("LIST SYNONYMS"), QStringLiteral("NONE")},
        {QStringLiteral("ROWSET SIZE"), QStringLiteral("20")},
        {QStringLiteral("BLOBS TO CACHE"), QStringLiteral("6144")},
        {QStringLiteral("BLOB SIZE"), QStringLiteral("8192")},
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company_)},
    });
    // In LIKE only the percent sign is a wildcard here and the asterisks are literal, so rows
    // under other names stay. Without the delete, each call would add a second set.
    execute(QStringLiteral("DELETE FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'"));
    // N_VALUE keeps the order of the list, counting from 1. In a file session SERVER NAME gets 1,
    // USER NAME 2 and NET PROTOCOL 3.
    int position = 0;
    for (const auto& [name, value] : parameters)
        execute(QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:nome, :valor, :posicao)"),
                {QStringLiteral("*BDE*") + name, value, ++position});
}

void HostSession::setProgram(const QString& screenName)
{
    // A server reached through Qt SQL has no ERP package to tell.
    if (!qtConnection_.isEmpty())
        return;
    execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_PROGRAMA(:programa); END;"), {screenName});
}

void HostSession::execute(const QString& sql, const QVariantList& values)
{
    platform::db::Query query(kAlias);
    bind(query, sql, values);
    query.execute();
}

// Returns the first field of the first row and ignores further rows. No row gives an invalid
// QVariant, which callers see as an empty string after toString().
QVariant HostSession::scalar(const QString& sql, const QVariantList& values)
{
    platform::db::Query query(kAlias);
    bind(query, sql, values);
    query.open();
    return query.isEmpty() ? QVariant() : query.field(0).value();
}
