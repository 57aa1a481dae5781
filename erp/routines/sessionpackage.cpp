#include "sessionpackage.h"

#include "sessionsql.h"

namespace erp {

namespace oradb = platform::oradb;

namespace {

// The package variables of KORVA.PKG_KORVA: one set per session.
struct PkgKorva {
    QVariant empresa;  // Null until SET_EMPRESA
    QString programa;  // the screen in use, upper case; empty for none
};

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// One of the flags NO_INSERT, NO_UPDATE, NO_DELETE of the session's user on
// the screen in use. Outside any screen nothing is forbidden; on a screen
// the user has no row for, everything is.
QVariant permissionFlag(oradb::RoutineContext& ctx, const char* column)
{
    const QString programa = ctx.state<PkgKorva>().programa;
    if (programa.isEmpty())
        return 0;
    const QVariantList row = sessionRow(
        ctx,
        QStringLiteral("SELECT %1 FROM KORVA.PERMISSAO_PROGRAMA WHERE USUARIO = USER AND PROGRAMA = ?")
            .arg(QLatin1String(column)),
        {programa});
    if (row.isEmpty())
        return 1;
    return row.front();
}

}  // namespace

void registerSessionPackage(oradb::RoutineRegistry& routines)
{
    routines.addProcedure(QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"),
                          [](oradb::RoutineContext& ctx, const QVariantList& args) {
                              ctx.state<PkgKorva>().empresa = args.value(0);
                          });
    routines.addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), oradb::OraType::number(4),
                         [](oradb::RoutineContext& ctx, const QVariantList&) { return ctx.state<PkgKorva>().empresa; });

    // The host names the screen it opens, so that the flags below are the
    // user's rights on that screen.
    routines.addProcedure(QStringLiteral("KORVA.PKG_KORVA.SET_PROGRAMA"),
                          [](oradb::RoutineContext& ctx, const QVariantList& args) {
                              const QVariant name = args.value(0);
                              ctx.state<PkgKorva>().programa = isNull(name) ? QString() : name.toString().trimmed().toUpper();
                          });
    routines.addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_PROGRAMA"), oradb::OraType::text(60),
                         [](oradb::RoutineContext& ctx, const QVariantList&) {
                             const QString& programa = ctx.state<PkgKorva>().programa;
                             return programa.isEmpty() ? QVariant() : QVariant(programa);
                         });
    routines.addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_INSERT"), oradb::OraType::number(1),
                         [](oradb::RoutineContext& ctx, const QVariantList&) { return permissionFlag(ctx, "NO_INSERT"); });
    routines.addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_UPDATE"), oradb::OraType::number(1),
                         [](oradb::RoutineContext& ctx, const QVariantList&) { return permissionFlag(ctx, "NO_UPDATE"); });
    routines.addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_DELETE"), oradb::OraType::number(1),
                         [](oradb::RoutineContext& ctx, const QVariantList&) { return permissionFlag(ctx, "NO_DELETE"); });

    // The formats of a Brazilian installation.
    routines.addProcedure(QStringLiteral("KORVA.SET_NLS_PARAMETERS"), [](oradb::RoutineContext& ctx, const QVariantList&) {
        oradb::SessionSettings& s = ctx.session();
        s.dateFormat = QStringLiteral("DD/MM/YYYY");
        s.decimalChar = QLatin1Char(',');
        s.groupChar = QLatin1Char('.');
        s.dateLanguage = QStringLiteral("BRAZILIAN PORTUGUESE");
    });

    routines.addFunction(QStringLiteral("KORVA.PERMISSAO_EMPRESA"), oradb::OraType::number(1),
                         [](oradb::RoutineContext& ctx, const QVariantList& args) {
                             const QVariant empresa = args.value(0);
                             if (isNull(empresa))
                                 return QVariant(0);
                             const QVariant n = sessionScalar(
                                 ctx, QStringLiteral("SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = ?"),
                                 {empresa});
                             return QVariant(n.toInt() > 0 ? 1 : 0);
                         });
}

}  // namespace erp
