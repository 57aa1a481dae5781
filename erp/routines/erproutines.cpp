#include "erproutines.h"

#include "accountingpackage.h"
#include "errorpackage.h"
#include "fleetroutines.h"
#include "rolepassword.h"
#include "sessionpackage.h"

#include "platform/oradb/oraerror.h"

namespace erp {

namespace oradb = platform::oradb;

void registerErpRoutines(oradb::RoutineRegistry& routines)
{
    registerSessionPackage(routines);
    registerErrorPackage(routines);
    registerAccountingPackages(routines);
    registerFleetRoutines(routines);

    // KORVA_USER is the only role; its password is read at each SET ROLE so
    // that a changed setting takes effect without a restart.
    routines.setRoleChecker([](oradb::RoutineContext&, const QString& role, const QString& password) {
        if (role.compare(QLatin1String("KORVA_USER"), Qt::CaseInsensitive) != 0)
            oradb::raiseOra(1919, QStringLiteral("role '%1' does not exist").arg(role.toUpper()));
        const QString configured = configuredRolePassword();
        return !configured.isEmpty() && password == configured;
    });
}

}  // namespace erp
