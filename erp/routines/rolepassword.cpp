#include "rolepassword.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace erp {

QString configuredRolePassword()
{
    const QString fromEnvironment = qEnvironmentVariable("KORVA_ROLE_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QString path = qEnvironmentVariable("KORVA_ERP_CONFIG");
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/korva/erp.conf");
    if (!QFileInfo::exists(path))
        return {};
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(QStringLiteral("role/password")).toString();
}

}  // namespace erp
