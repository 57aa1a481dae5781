#pragma once

#include <QString>

// Every query of the library names this alias, so all of them run in the
// session of the one database component, whatever connection it has.
inline const QString kDatabaseAlias = QStringLiteral("Data_Base");
