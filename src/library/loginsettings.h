#pragma once

#include <QString>
#include <QStringList>

// The installation settings with which the database component logs in by
// itself when a screen opens before the host attached its connection. They
// come from the environment or from a settings file, never from the source,
// and are never written to a log:
//
//   KORVA_DB_DRIVER      [database] driver    dataset-layer driver (ORAENGINE when unset)
//   KORVA_DB_SERVER      [database] server    server alias (the engine: its database file)
//   KORVA_DB_USER        [database] user
//   KORVA_DB_PASSWORD    [database] password
//   KORVA_ROLE_PASSWORD  [role] password      password of the role KORVA_USER
//
// The file is the one named by KORVA_LIBRARY_CONFIG, by default
// library.conf in the korva folder of the user's configuration folder
// (~/.config/korva/library.conf), written as librarysetting.h says. A
// variable that is set wins over the file.
struct LoginSettings {
    QString driver;
    QString server;
    QString user;
    QString password;
    QString rolePassword;
    // The settings file when it is there but cannot be read, so that a
    // setting missing for that reason is not reported as never configured.
    QString unreadableFile;

    static LoginSettings fromEnvironment();

    // The database component's design-time parameters: the fixed ones of
    // the installation with server, user and password filled in.
    QStringList designTimeParams() const;
};
