#pragma once

#include "hostoptions.h"

#include "platform/db/database.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// The ERP's side of the session: the engine database with the stand-in's
// routines, the connection opened through oradb.h whose handle the plug-in
// attaches to, and the rows and settings the ERP leaves in its session.
// Or, for an ERP that connects through Qt SQL, its own QSqlDatabase
// connection registered through qtsqlhandle.h.
class HostSession {
public:
    // Creates the database with the demo data when the file does not exist.
    // Throws with a message for the user.
    HostSession(const QString& databaseFile, const QString& user, int company);
    // Connects through Qt SQL as `user`; the server needs no ERP schema, only
    // the session table KORVA.KORVA_SESSION. Throws with a message for the user.
    HostSession(const QtSqlServer& server, const QString& user, int company);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    void* handle() const { return handle_; }
    const QString& user() const { return user_; }
    const QString& userName() const { return userName_; }
    int company() const { return company_; }
    const QString& companyName() const { return companyName_; }
    const QString& databaseFile() const { return databaseFile_; }

    // The "*BDE*" rows DBSync reads: the connection's parameters as the
    // ERP's own session has them, the language and the default company.
    // No password is written: the library never needs the host's.
    void writeSessionRows(int language);
    // Names the screen about to open, so that the user's rights on it apply.
    void setProgram(const QString& screenName);

private:
    void closeQtSqlConnection() noexcept;
    void execute(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values);

    QString databaseFile_;
    QString user_;
    QString userName_;
    int company_;
    QString companyName_;
    void* handle_ = nullptr;
    QString qtConnection_;  // the Qt SQL connection's name, when connected so
    // The first "*BDE*" rows: how the session reached its database.
    std::vector<std::pair<QString, QString>> connectionParameters_;
    std::unique_ptr<platform::db::Database> database_;
};
