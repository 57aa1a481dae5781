/*
 * Builds the Oracle statements for the temperature gaugings of vehicles, each as a list of lines:
 * the main list, its insert, update and delete, and the lookups and checks around them. Nothing is
 * run here; the caller fills the named parameters. The main list is put together from shared
 * pieces so that both halves of its union stay alike, and the insert and update both take their
 * columns from colunasAfericao, so a column added there reaches the two of them.
 */
#include "gauging/afericaosql.h"

#include "framework/clausemarkers.h"

namespace gauging::sql {

namespace {

// T inside the range of two bounds given in either order.
QString dentro(const char* ini, const char* fim)
{
    // In SQL, between is true only with the lower bound first, so both orders are tried. For
    // bounds 7 and 0 and a temperature of 4, "4 between 7 and 0" fails and "4 between 0 and 7"
    // holds. A missing bound makes neither test true, so the temperature counts as outside the
    // range. The arguments go into the text as column names of p, never as values.
    return QStringLiteral("(ctl.temperatura_veiculo between p.%1 and p.%2 or ctl.temperatura_veiculo between p.%2 and p.%1)")
        .arg(QLatin1String(ini), QLatin1String(fim));
}

QString esperada(const char* ini, const char* fim, const char* alias)
{
    // The line ends in a comma, so it can't be the last column of a select.
    return QStringLiteral("       'Temperatura esperada de ' || p.%1 || ' à ' || p.%2 || ' Cº' %3,")
        .arg(QLatin1String(ini), QLatin1String(fim), QLatin1String(alias));
}

// One half of the list's UNION ALL: the columns, the joins and the company.
QStringList selecaoAfericoes()
{
    // The range tests are built once and reused below, so the overall status, the result icon and
    // the status of each range can't disagree about a limit.
    const QString resfriado = dentro("temperatura_resfriado_ini", "temperatura_resfriado_fim");
    const QString congeladoMI = dentro("temperatura_congelado_mi_ini", "temperatura_congelado_mi_fim");
    const QString congeladoME = dentro("temperatura_congelado_me_ini", "temperatura_congelado_me_fim");
    // Inside both frozen ranges only with both taken in the same order.
    const QString congeladoMIME = QStringLiteral(
        "((ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim"
        " and ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim)"
        " or (ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini"
        " and ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini))");
    // Share of the validity gone by, in whole days as of the server's today.
    // A company that gives no days of validity (zero or none) has every
    // gauging due at once, not a list that fails dividing by zero.
    const QString decorrido = QStringLiteral(
        "(trunc(sysdate) - trunc(ctl.data_conferencia)) / nullif(p.quantidade_dias_inspecao, 0) * 100");
    // The first case that holds wins, so the test for both frozen ranges must stand before the
    // ones for MI and ME alone, which would otherwise take its rows. A temperature in both the
    // chilled and a frozen range is reported as chilled. For the action icon, with 30 days of
    // validity, 23 days gone is about 77 and gives 1, 24 days is 80 and gives 2, and 30 days is
    // 100 and gives 3; without days of validity the share is null, both tests fail and the else
    // gives 3. The where clause is left open for mainTable to add conditions.
    return {
        QStringLiteral("select ctl.*,"),
        QStringLiteral("       emp.razao_social,"),
        QStringLiteral("       p.quantidade_dias_inspecao,"),
        QStringLiteral("       trunc(ctl.data_conferencia) + p.quantidade_dias_inspecao data_proxima_acao,"),
        QStringLiteral("       case when ") + resfriado + QStringLiteral(" then 'Aprovado Resfriado - MI'"),
        QStringLiteral("            when ") + congeladoMIME + QStringLiteral(" then 'Aprovado Congelado - MI/ME'"),
        QStringLiteral("            when ") + congeladoMI + QStringLiteral(" then 'Aprovado Congelado - MI'"),
        QStringLiteral("            when ") + congeladoME + QStringLiteral(" then 'Aprovado Congelado - ME'"),
        QStringLiteral("            else 'Reprovado' end status,"),
        QStringLiteral("       case when ") + decorrido + QStringLiteral(" < 80 then 1"),
        QStringLiteral("            when ") + decorrido + QStringLiteral(" between 80 and 99 then 2"),
        QStringLiteral("            else 3 end status_icone_acao,"),
        QStringLiteral("       f.codigo_funcionario,"),
        QStringLiteral("       t.razao_social razao_transportadora,"),
        QStringLiteral("       eq1.numero_placa placa,"),
        QStringLiteral("       substr(korva_fro.descricao_equipamento(ctl.codigo_equipamento), 1, 30) descricao_equipamento,"),
        QStringLiteral("       decode(ctl.tipo_equipamento, 1, 'Carreta', 2, 'Truk', 'Outros') descricao_tipo_equipamento,"),
        QStringLiteral("       case when ") + resfriado + QStringLiteral(" or ") + congeladoMI + QStringLiteral(" or ") +
            congeladoME + QStringLiteral(" then 2 else 0 end icone_resultado,"),
        esperada("temperatura_resfriado_ini", "temperatura_resfriado_fim", "descricao_temp_resfriado"),
        esperada("temperatura_congelado_mi_ini", "temperatura_congelado_mi_fim", "descricao_temp_congelado_mi"),
        esperada("temperatura_congelado_me_ini", "temperatura_congelado_me_fim", "descricao_temp_congelado_me"),
        QStringLiteral("       p.temperatura_resfriado_ini, p.temperatura_resfriado_fim,"),
        QStringLiteral("       p.temperatura_congelado_mi_ini, p.temperatura_congelado_mi_fim,"),
        QStringLiteral("       p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim,"),
        QStringLiteral("       case when ") + resfriado + QStringLiteral(" then 'Aprovado' else 'Reprovado' end status_resfriado,"),
        QStringLiteral("       case when ") + congeladoMI + QStringLiteral(" then 'Aprovado' else 'Reprovado' end status_congelado_mi,"),
        QStringLiteral("       case when ") + congeladoME + QStringLiteral(" then 'Aprovado' else 'Reprovado' end status_congelado_me,"),
        QStringLiteral("       f.codigo_funcionario || ' - ' || nvl(ctl.nome_motorista, f.nome) p_nome_motorista,"),
        QStringLiteral("       ctl.sequencial_transportadora || ' - ' || t.razao_social p_razao_transportadora,"),
        QStringLiteral("       to_char(ctl.data_hora_finalizacao, 'HH24:mi:ss') hora_finalizacao"),
        QStringLiteral("  from korva_fro.equipamento_ctl_temperatura ctl,"),
        QStringLiteral("       korva_fis.empresa emp,"),
        QStringLiteral("       korva_ven.parametros p,"),
        QStringLiteral("       korva_rh.funcionario f,"),
        QStringLiteral("       korva_fro.equipamento eq1,"),
        QStringLiteral("       korva_ven.transportadora t"),
        QStringLiteral(" where emp.codigo_empresa = ctl.codigo_empresa"),
        QStringLiteral("   and p.codigo_empresa = ctl.codigo_empresa"),
        QStringLiteral("   and f.codigo_funcionario(+) = ctl.codigo_motorista"),
        QStringLiteral("   and eq1.codigo_equipamento = ctl.codigo_equipamento"),
        QStringLiteral("   and t.sequencial_transportadora = ctl.sequencial_transportadora"),
        QStringLiteral("   and ctl.codigo_empresa = :codigo_empresa"),
    };
}

QStringList secoesOpcionais()
{
    // The comment pairs enclose each section whole, its AND included, so the statement stays valid
    // with or without it. A null :PLACA makes DECODE compare the plate with itself, which lets
    // through every row that has a plate. The second section has no such way out: with a null id
    // it matches no row.
    return {
        QStringLiteral("/*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = DECODE(:PLACA, NULL, EQ1.NUMERO_PLACA, :PLACA) /*F_PLACA(F)*/"),
        QStringLiteral("/*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = "
                       ":id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/"),
    };
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The names serve both as columns and, behind a colon, as parameters, so renaming one also
// changes the parameter the caller has to fill.
const QStringList& colunasAfericao()
{
    static const QStringList columns{
        QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"),
        QStringLiteral("CODIGO_EMPRESA"),
        QStringLiteral("CODIGO_EQUIPAMENTO"),
        QStringLiteral("TIPO_EQUIPAMENTO"),
        QStringLiteral("DATA_CONFERENCIA"),
        QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral("CODIGO_MOTORISTA"),
        QStringLiteral("NOME_MOTORISTA"),
        QStringLiteral("ODOMETRO_HORIMETRO"),
        QStringLiteral("MARCA_EQUIPAMENTO_FRIO"),
        QStringLiteral("DATA_HORA_FINALIZACAO"),
        QStringLiteral("TEMPERATURA_VEICULO"),
        QStringLiteral("TEMPERATURA_TERMOMETRO"),
        QStringLiteral("OBSERVACAO"),
    };
    return columns;
}

QStringList empresas()
{
    // The label is put together in the inner select so that the outer one can sort by it. Company
    // 7 appears as "( 07) " and its name, to_char leaving a blank for the sign; with the code in
    // front, the list runs by code rather than by name. A company without a row in parametros is
    // left out by the join.
    return {
        QStringLiteral("select /*PRG# 4405*/ *"),
        QStringLiteral(" from("),
        QStringLiteral("      select e.codigo_empresa,"),
        QStringLiteral("             '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,"),
        QStringLiteral("             p.valida_cnd_transportadora"),
        QStringLiteral("      from korva_fis.empresa e,"),
        QStringLiteral("           korva_ven.parametros p"),
        QStringLiteral("      where KORVA.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1"),
        QStringLiteral("        and e.codigo_empresa = p.codigo_empresa"),
        QStringLiteral("     )order by razao_social"),
    };
}

QStringList parametros()
{
    // These are the same six limits that the main list tests its temperatures against.
    return {
        QStringLiteral("select p.temperatura_resfriado_ini, p.temperatura_resfriado_fim,"),
        QStringLiteral("       p.temperatura_congelado_mi_ini, p.temperatura_congelado_mi_fim,"),
        QStringLiteral("       p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim"),
        QStringLiteral("  from korva_ven.parametros p"),
        QStringLiteral("   where p.codigo_empresa = :codigo_empresa "),
    };
}

QStringList mainTable()
{
    // The whole union is wrapped in an outer select, which needs distinct column names inside: a
    // column added to selecaoAfericoes must not repeat a name that ctl.* already brings.
    QStringList lines{QStringLiteral("select * from (")};
    // The parameter :ultima_placa switches between the halves: 0 lets only this one give rows, 1
    // only the other, so UNION ALL never lists a gauging twice. Any other value, null included,
    // gives an empty list.
    lines << selecaoAfericoes() << QStringLiteral("   and :ultima_placa = 0") << secoesOpcionais();
    lines << QStringLiteral("UNION ALL");
    // Here just one gauging per vehicle remains, the one with the highest id: of 10, 14 and 17
    // only 17 is listed. The optional sections are repeated because each half needs its own
    // filter.
    lines << selecaoAfericoes() << QStringLiteral("   and :ultima_placa = 1")
          << QStringLiteral("   and ctl.id_equipamento_ctl_temperatura = (select max(c2.id_equipamento_ctl_temperatura)")
          << QStringLiteral("                                               from korva_fro.equipamento_ctl_temperatura c2")
          << QStringLiteral("                                              where c2.codigo_equipamento = ctl.codigo_equipamento)")
          << secoesOpcionais();
    // The markers stand after the closing parenthesis, so what is put there applies to both halves
    // and names the result's columns, such as status or placa, not ctl or eq1.
    lines << QStringLiteral(")") << framework::clauses::kWhereMarker << framework::clauses::kOrderByMarker;
    return lines;
}

QStringList insereAfericao()
{
    const QStringList& columns = colunasAfericao();
    QStringList values;
    // The values follow the order of the column list, so each parameter lands in the column of its
    // own name, as CODIGO_EMPRESA takes :CODIGO_EMPRESA.
    for (const QString& column : columns)
        values << QLatin1Char(':') + column;
    return {QStringLiteral("insert into korva_fro.equipamento_ctl_temperatura"),
            QStringLiteral("  (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
            QStringLiteral("values"), QStringLiteral("  (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
}

QStringList alteraAfericao()
{
    // The assignments are collected before any commas are placed, so the column left out can't
    // upset them: 13 of the 14 columns remain, the first line carries "set" and the last has no
    // comma.
    QStringList sets;
    for (const QString& column : colunasAfericao())
        // The time the gauging was recorded never changes.
        if (column != QLatin1String("DATA_HORA_FINALIZACAO"))
            sets << column + QStringLiteral(" = :") + column;
    QStringList lines{QStringLiteral("update korva_fro.equipamento_ctl_temperatura")};
    for (qsizetype i = 0; i < sets.size(); ++i)
        lines << (i == 0 ? QStringLiteral("   set ") : QStringLiteral("       ")) + sets[i] +
                     (i + 1 < sets.size() ? QStringLiteral(",") : QString());
    // The key is among the columns being set, so the row has to be found by its former value,
    // passed in a parameter of its own.
    lines << QStringLiteral(" where ID_EQUIPAMENTO_CTL_TEMPERATURA = :OLD_ID_EQUIPAMENTO_CTL_TEMPERATURA");
    return lines;
}

// The row is found by the same :OLD_ parameter as in the update, so a key edited but not yet saved
// still points at the stored row.
QStringList excluiAfericao()
{
    return {QStringLiteral("delete from korva_fro.equipamento_ctl_temperatura"),
            QStringLiteral(" where ID_EQUIPAMENTO_CTL_TEMPERATURA = :OLD_ID_EQUIPAMENTO_CTL_TEMPERATURA")};
}

// The joined tables p and f give no column to the result, and both are outer joins, so they never
// drop a vehicle; distinct folds the repeated rows they may cause.
QStringList pesquisaPlaca()
{
    // The plate as registered: the plate check compares it as it stands.
    return {QStringLiteral("select distinct e.numero_placa \"Placa\","),
            QStringLiteral("       substr(KORVA_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento), 1, 30) \"Descrição\""),
            QStringLiteral("  from KORVA_FRO.equipamento e,"),
            QStringLiteral("       korva_ven.parametro_equipamento p,"),
            QStringLiteral("       korva_rh.funcionario f"),
            QStringLiteral(" where p.codigo_equipamento(+) = e.codigo_equipamento"),
            QStringLiteral("   and f.codigo_funcionario(+) = p.codigo_motorista"),
            QStringLiteral("   and e.ATIVO_INATIVO = 'A'")};
}

QStringList pesquisaEquipamento(qint64 codigoEmpresa)
{
    // The company is written into the text as a number, so this statement has no parameter to fill
    // and must be built again for another company. Any situacao_bloqueio other than 'D', an empty
    // one included, shows as "Bloqueado".
    return {QStringLiteral("/*PRG#9113*/ select e.codigo_equipamento \"Código\","),
            QStringLiteral("       substr(korva_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) \"Descrição\","),
            QStringLiteral("       e.numero_placa \"Placa\","),
            QStringLiteral("       decode(e.situacao_bloqueio, 'D', 'Desbloqueado', 'Bloqueado') \"Situação\""),
            QStringLiteral("  from korva_fro.equipamento e"),
            QStringLiteral(" where e.data_baixa is null"),
            QStringLiteral("   and e.codigo_empresa = %1").arg(codigoEmpresa),
            QStringLiteral(" order by e.codigo_equipamento")};
}

QStringList pesquisaMotorista()
{
    // The quoted aliases keep their case and accents and become the names of the query's fields.
    return {QStringLiteral("SELECT FUN.CODIGO_FUNCIONARIO \"Código\", FUN.NOME \"Nome\""),
            QStringLiteral("  FROM KORVA_RH.V_FUNCIONARIO_ATIVO FUN"), QStringLiteral(" ORDER BY NOME")};
}

QStringList pesquisaTransportadora()
{
    // No condition limits this list: every carrier in the table is offered, ordered by name.
    return {QStringLiteral("SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Razão Social\", T.CGC \"CNPJ\""),
            QStringLiteral("  FROM KORVA_VEN.TRANSPORTADORA T"), QStringLiteral(" ORDER BY T.RAZAO_SOCIAL")};
}

QStringList verificaEquipamento()
{
    // Gives no row when the code is unknown, when data_baixa is filled or when no owner matches.
    // The carrier is an outer join, so a vehicle whose owner is not a registered carrier is still
    // found. The company comes back as a column instead of being a condition, which leaves it to
    // the caller to compare.
    return {QStringLiteral("select e.codigo_equipamento,"),
            QStringLiteral("       substr(korva_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) descricao_veiculo,"),
            QStringLiteral("       e.codigo_empresa"),
            QStringLiteral("  from korva_fro.equipamento e,"),
            QStringLiteral("       korva_fro.proprietario p,"),
            QStringLiteral("       korva_ven.transportadora t"),
            QStringLiteral(" where p.codigo_proprietario = e.codigo_proprietario"),
            QStringLiteral("   and t.cgc(+) = p.cnpj_cpf"),
            QStringLiteral("   and e.data_baixa is null"),
            QStringLiteral("   and e.codigo_equipamento = :veiculo")};
}

} // namespace gauging::sql
