/*
 * Builds the Oracle statements for the tax tables, each as a list of lines with named parameters.
 * The first four read and write single rows for the forms. The others keep the validity of a tax
 * type's rows in step: a row runs from the first day of its month to COMPETENCIA_FINAL, or has
 * Null there while in force. A new month cuts the earlier rows short, a deleted one gives its time
 * back to them, and a moved or inserted row gets its own end from the next later month. None of
 * them commits, so that is up to the caller.
 */
#include "transport/taxtables/tabelaimpostossql.h"

namespace transport {

// The inner select is wrapped so that conditions outside it can name its output columns, such as
// the computed COMPETENCIA (04/2024 for a row of 01/04/2024). With type 0 the DECODE compares the
// column with itself and lets the types through. Both ends must lie in the period: a row from
// 01/01/2024 to 31/03/2024 shows for the whole of 2024 but not for a period ending on 28/02/2024.
QStringList tabelaImpostosSql()
{
    return {
        QStringLiteral("select * from ("),
        QStringLiteral("SELECT TA.ID_TABELA_IMPOSTOS, TA.CODIGO_TIPO_IMPOSTO, TA.ALIQUOTA, TA.BASE_PJ_DE, TA.BASE_PJ_ATE,"),
        QStringLiteral("       TA.BASE_PF_DE, TA.BASE_PF_ATE, TA.PARCELA_DEDUZIR, TA.TETO,"),
        QStringLiteral("       TO_CHAR(TO_NUMBER(TO_CHAR(TA.COMPETENCIA_INICIAL, 'MM')), 'FM00') || '/' || "
                       "TO_CHAR(TA.COMPETENCIA_INICIAL, 'YYYY') COMPETENCIA,"),
        QStringLiteral("       TA.COMPETENCIA_INICIAL, TA.COMPETENCIA_FINAL, TA.PERCENTUAL_BASE, TA.VALOR_MINIMO, TI.DESCRICAO"),
        QStringLiteral("  FROM KORVA_FIS.TABELA_IMPOSTOS TA, KORVA_FIS.TIPO_IMPOSTO TI"),
        QStringLiteral(" WHERE TI.CODIGO_TIPO_IMPOSTO = TA.CODIGO_TIPO_IMPOSTO"),
        QStringLiteral("   AND DECODE(:CODIGO_TIPO_IMPOSTO, 0, TA.CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_IMPOSTO) = "
                       "TA.CODIGO_TIPO_IMPOSTO"),
        QStringLiteral("   AND TA.COMPETENCIA_INICIAL BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        QStringLiteral("   AND NVL(TA.COMPETENCIA_FINAL, SYSDATE) BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        QStringLiteral(" ORDER BY TA.COMPETENCIA_INICIAL, TA.CODIGO_TIPO_IMPOSTO, TA.BASE_PF_DE"),
        QStringLiteral(")"),
        QStringLiteral("/* Clausula WHERE */"),
        QStringLiteral("/* Clausula ORDER BY */"),
    };
}

// Unlike the update, this writes COMPETENCIA_FINAL, which MainTableBeforePost has just worked out
// for the new row. DESCRICAO is left out because it belongs to TIPO_IMPOSTO.
QStringList tabelaImpostosInsertSql()
{
    return {
        QStringLiteral("INSERT INTO KORVA_FIS.TABELA_IMPOSTOS"),
        QStringLiteral("  (ID_TABELA_IMPOSTOS, CODIGO_TIPO_IMPOSTO, ALIQUOTA, BASE_PJ_DE, BASE_PJ_ATE, BASE_PF_DE, BASE_PF_ATE,"),
        QStringLiteral("   PARCELA_DEDUZIR, TETO, VALOR_MINIMO, PERCENTUAL_BASE, COMPETENCIA_INICIAL, COMPETENCIA_FINAL)"),
        QStringLiteral("VALUES"),
        QStringLiteral("  (:ID_TABELA_IMPOSTOS, :CODIGO_TIPO_IMPOSTO, :ALIQUOTA, :BASE_PJ_DE, :BASE_PJ_ATE, :BASE_PF_DE, "
                       ":BASE_PF_ATE,"),
        QStringLiteral("   :PARCELA_DEDUZIR, :TETO, :VALOR_MINIMO, :PERCENTUAL_BASE, :COMPETENCIA_INICIAL, :COMPETENCIA_FINAL)"),
    };
}

// A last day set in the field of an edited row is not saved by this statement;
// defineFimDaCompetenciaSql is the one that writes it for a single row. A column added to the
// table must be added here, in the insert and in the list's select.
QStringList tabelaImpostosModifySql()
{
    return {
        QStringLiteral("UPDATE KORVA_FIS.TABELA_IMPOSTOS"),
        QStringLiteral("   SET CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,"),
        QStringLiteral("       ALIQUOTA = :ALIQUOTA,"),
        QStringLiteral("       BASE_PJ_DE = :BASE_PJ_DE,"),
        QStringLiteral("       BASE_PJ_ATE = :BASE_PJ_ATE,"),
        QStringLiteral("       BASE_PF_DE = :BASE_PF_DE,"),
        QStringLiteral("       BASE_PF_ATE = :BASE_PF_ATE,"),
        QStringLiteral("       PARCELA_DEDUZIR = :PARCELA_DEDUZIR,"),
        QStringLiteral("       TETO = :TETO,"),
        QStringLiteral("       COMPETENCIA_INICIAL = :COMPETENCIA_INICIAL,"),
        QStringLiteral("       PERCENTUAL_BASE = :PERCENTUAL_BASE,"),
        QStringLiteral("       VALOR_MINIMO = :VALOR_MINIMO"),
        QStringLiteral(" WHERE ID_TABELA_IMPOSTOS = :OLD_ID_TABELA_IMPOSTOS"),
    };
}

QStringList tabelaImpostosDeleteSql()
{
    return {
        QStringLiteral("DELETE FROM KORVA_FIS.TABELA_IMPOSTOS"),
        QStringLiteral(" WHERE ID_TABELA_IMPOSTOS = :OLD_ID_TABELA_IMPOSTOS"),
    };
}

// For a new 04/2024 with DATA 31/03/2024, a January row in force or ending on 30/06/2024 now ends
// on 31/03/2024, while one that ended on 29/02/2024 keeps its date. The strict comparison spares
// rows of the same month, so several rows of one type can share it.
QStringList fechaCompetenciasAnterioresSql()
{
    return {
        QStringLiteral("UPDATE KORVA_FIS.TABELA_IMPOSTOS"),
        QStringLiteral("   SET COMPETENCIA_FINAL = :DATA"),
        QStringLiteral(" WHERE CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO"),
        QStringLiteral("   AND COMPETENCIA_INICIAL < :COMPETENCIA_INICIAL"),
        QStringLiteral("   AND (COMPETENCIA_FINAL IS NULL OR COMPETENCIA_FINAL >= :COMPETENCIA_INICIAL)"),
    };
}

// If a row of 04/2024 that ran to 30/06/2024 goes, rows that ended on 31/03/2024 now end on
// 30/06/2024. The equality on COMPETENCIA_FINAL leaves alone rows that had ended before that. The
// key is compared because the row being deleted is still in the table and would otherwise block
// its own reopening.
QStringList reabreCompetenciasAnterioresSql()
{
    return {
        QStringLiteral("UPDATE KORVA_FIS.TABELA_IMPOSTOS"),
        QStringLiteral("   SET COMPETENCIA_FINAL = :DATA"),
        QStringLiteral(" WHERE CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO"),
        QStringLiteral("   AND COMPETENCIA_INICIAL < :COMPETENCIA_INICIAL"),
        QStringLiteral("   AND COMPETENCIA_FINAL = :COMPETENCIA_FINAL"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1"),
        QStringLiteral("                     FROM KORVA_FIS.TABELA_IMPOSTOS MESMA"),
        QStringLiteral("                    WHERE MESMA.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO"),
        QStringLiteral("                      AND MESMA.COMPETENCIA_INICIAL = :COMPETENCIA_INICIAL"),
        QStringLiteral("                      AND MESMA.ID_TABELA_IMPOSTOS <> :ID_TABELA_IMPOSTOS)"),
    };
}

QStringList defineFimDaCompetenciaSql()
{
    return {
        QStringLiteral("UPDATE KORVA_FIS.TABELA_IMPOSTOS"),
        QStringLiteral("   SET COMPETENCIA_FINAL = :DATA"),
        QStringLiteral(" WHERE ID_TABELA_IMPOSTOS = :ID_TABELA_IMPOSTOS"),
    };
}

// MIN without a group gives one row even when nothing matches, so the caller must test the value
// for Null and not the result for being empty.
QStringList proximaCompetenciaSql()
{
    return {
        QStringLiteral("SELECT MIN(COMPETENCIA_INICIAL) COMPETENCIA_INICIAL"),
        QStringLiteral("  FROM KORVA_FIS.TABELA_IMPOSTOS"),
        QStringLiteral(" WHERE CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO"),
        QStringLiteral("   AND COMPETENCIA_INICIAL > :COMPETENCIA_INICIAL"),
        QStringLiteral("   AND ID_TABELA_IMPOSTOS <> :ID_TABELA_IMPOSTOS"),
    };
}

// The quoted aliases keep their accents and mixed case, which Oracle would turn to upper case in
// unquoted names.
QString pesquisaTipoImpostoSql()
{
    return QStringLiteral("select descricao \"Descrição\", codigo_tipo_imposto \"Código\"\n"
                          "  from korva_fis.tipo_imposto");
}

} // namespace transport
