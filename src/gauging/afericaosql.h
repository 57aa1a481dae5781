#pragma once

#include <QString>
#include <QStringList>

// The statements of the gauging list, its certificate and its detail form,
// written once here. Every value the user gives reaches them as a parameter.
namespace gauging::sql {

// The fourteen columns of KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA the screens
// write, in the table's order.
const QStringList& colunasAfericao();

// The optional sections of the list's statement (each occurs once in each
// half of its UNION ALL).
inline const QString kSecaoPlaca = QStringLiteral("F_PLACA");
inline const QString kSecaoId = QStringLiteral("F_ID_EQUIPAMENTO_CTL_TEMPERATURA");

// The companies the session's user may work with that have transport
// parameters: CODIGO_EMPRESA, RAZAO_SOCIAL as "(NN) name".
QStringList empresas();
// The company's six temperature bounds, parameter codigo_empresa.
QStringList parametros();

// The list: every gauging of the company (ultima_placa = 0) or the one with
// the highest key of each equipment (ultima_placa = 1), with the judgement of
// its temperature and the next inspection. Enclosed in an outer SELECT with
// the clause markers, so the filter builder's WHERE and an ordering apply to
// the whole UNION.
QStringList mainTable();

// UPD_MainTable: insert of the fourteen columns, update of all but the time
// of recording, delete; keyed by the old key.
QStringList insereAfericao();
QStringList alteraAfericao();
QStringList excluiAfericao();

// Lookups for TF_PesquisaGlobal5 (captions in double quotes).
QStringList pesquisaPlaca();
// Equipment not written off, of the company given (a number).
QStringList pesquisaEquipamento(qint64 codigoEmpresa);
QStringList pesquisaMotorista();
QStringList pesquisaTransportadora();

// The equipment check, parameter veiculo: the equipment not written off with
// its owner, its description and its company.
QStringList verificaEquipamento();

} // namespace gauging::sql
