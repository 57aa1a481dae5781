#include "accountingpackage.h"

#include "sessionsql.h"

#include "platform/oradb/oraerror.h"

namespace erp {

namespace oradb = platform::oradb;

namespace {

struct Inconsistencia {
    QVariant codigoEmpresa;
    QVariant data;
    QVariant chave;
    QVariant especie;
    QVariant documento;
    QVariant descricaoErro;
};

struct PkgInconsistenciaContabil {
    QVector<Inconsistencia> registradas;
};

}  // namespace

void registerAccountingPackages(oradb::RoutineRegistry& routines)
{
    // registra_inconsistencia(codigo_empresa, data, chave, especie, documento, descricao_erro)
    routines.addProcedure(QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA"),
                          [](oradb::RoutineContext& ctx, const QVariantList& args) {
                              ctx.state<PkgInconsistenciaContabil>().registradas.append(
                                  {args.value(0), args.value(1), args.value(2), args.value(3), args.value(4), args.value(5)});
                          });
    routines.addProcedure(QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.FALHA_CONTABILIZACAO"),
                          [](oradb::RoutineContext& ctx, const QVariantList&) {
                              const auto n = ctx.state<PkgInconsistenciaContabil>().registradas.size();
                              oradb::raiseApplicationError(
                                  -20900, QStringLiteral("CTB_ONLINE: contabilização on-line com %1 inconsistência(s)").arg(n));
                          });
    routines.addProcedure(QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                          [](oradb::RoutineContext& ctx, const QVariantList&) {
                              for (const Inconsistencia& i : ctx.state<PkgInconsistenciaContabil>().registradas) {
                                  sessionExecute(ctx,
                                                 QStringLiteral("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"
                                                                " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                                                                " VALUES (?, ?, ?, ?, ?, ?)"),
                                                 {i.codigoEmpresa, i.data, i.chave, i.especie, i.documento, i.descricaoErro});
                              }
                          });
    routines.addProcedure(QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
                          [](oradb::RoutineContext& ctx, const QVariantList&) {
                              ctx.state<PkgInconsistenciaContabil>().registradas.clear();
                          });

    // 1 when the account is the parent of another, 0 otherwise.
    routines.addFunction(QStringLiteral("KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), oradb::OraType::number(1),
                         [](oradb::RoutineContext& ctx, const QVariantList& args) {
                             const QVariant conta = args.value(0);
                             if (!conta.isValid() || conta.isNull())
                                 return QVariant(0);
                             const QVariant n = sessionScalar(
                                 ctx,
                                 QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL_PAI = ?"),
                                 {conta});
                             return QVariant(n.toInt() > 0 ? 1 : 0);
                         });
}

}  // namespace erp
