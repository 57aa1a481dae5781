/*
 * Fetches three flags as one row from DUAL and turns them into booleans that are true when the
 * action is forbidden.
 */
#include "framework/permissions.h"

#include "library/databasealias.h"
#include "platform/db/query.h"

namespace framework {

namespace {

bool forbids(const platform::db::Field& flag)
{
    // Null is tested before the value is read; 1 gives true, while 0 or 2 gives false.
    return !flag.isNull() && flag.asFloat() == 1;
}

} // namespace

Permissoes LePermissoes()
{
    platform::db::Query query(kDatabaseAlias);
    query.setSql({QStringLiteral("SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
                                 "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                                 "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL")});
    query.open();
    return Permissoes{forbids(query.fieldByName(QStringLiteral("NO_INSERT"))),
                      forbids(query.fieldByName(QStringLiteral("NO_UPDATE"))),
                      forbids(query.fieldByName(QStringLiteral("NO_DELETE")))};
}

} // namespace framework
