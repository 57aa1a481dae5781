#include "gauging/translations.h"

#include "platform/ui/application.h"

namespace gauging {

using platform::ui::TranslationTable;

TranslationTable listaTranslations()
{
    TranslationTable table;
    table.caption({"F_AfericaoTemperaturaVeicular"},
                  {"Aferição Temperatura Veicular", "Verificación de Temperatura Vehicular", "Vehicle Temperature Gauging"})
        .caption({"lblEmpresa"}, {"Empresa", "Empresa", "Company"})
        .caption({"lblPlacaTitulo"}, {"Placa", "Matrícula", "Plate"})
        .caption({"rdgAfericoes"}, {"Aferições", "Verificaciones", "Gaugings"})
        .hint({"btnVeiculo"}, {"Pesquisa de veículos", "Búsqueda de vehículos", "Vehicle lookup"})
        .caption({"grdPrincipalBand1"}, {"Aferição", "Verificación", "Gauging"})
        .caption({"grdPrincipalBand2"}, {"Resultado", "Resultado", "Result"})
        .caption({"grdPrincipalBand3"}, {"Próxima Ação", "Próxima Acción", "Next Action"})
        .caption({"grdPrincipalBand4"}, {"Motorista", "Conductor", "Driver"})
        .caption({"grdPrincipalBand5"}, {"Transporte", "Transporte", "Carrier"})
        .caption({"grdPrincipalID_EQUIPAMENTO_CTL_TEMPERATURA", "grdPrincipalCODIGO_MOTORISTA",
                  "grdPrincipalSEQUENCIAL_TRANSPORTADORA"},
                 {"Código", "Código", "Code"})
        .caption({"grdPrincipalDATA_CONFERENCIA", "grdPrincipalDATA_PROXIMA_ACAO"}, {"Data", "Fecha", "Date"})
        .caption({"grdPrincipalPLACA"}, {"Placa", "Matrícula", "Plate"})
        .caption({"grdPrincipalDESCRICAO_TIPO_EQUIPAMENTO"}, {"Tipo", "Tipo", "Type"})
        .caption({"grdPrincipalTEMPERATURA_VEICULO"}, {"Temperatura", "Temperatura", "Temperature"})
        .caption({"grdPrincipalSTATUS"}, {"Status", "Estado", "Status"})
        .caption({"grdPrincipalNOME_MOTORISTA"}, {"Nome", "Nombre", "Name"})
        .caption({"grdPrincipalRAZAO_TRANSPORTADORA"}, {"Razão Social", "Razón Social", "Company Name"})
        .string(QStringLiteral("IDS_1"), {"Todas", "Todas", "All"})
        .string(QStringLiteral("IDS_2"),
                {"Última por Placa (Equipamento)", "Última por Matrícula (Equipo)", "Latest per Plate (Equipment)"})
        .string(QStringLiteral("IDS_3"), {"Placa informada não encontrada! Por favor, verifique!",
                                          "¡Matrícula informada no encontrada! ¡Por favor, verifique!",
                                          "Plate not found! Please check!"})
        .string(QStringLiteral("IDS_4"), {"< Todas >", "< Todas >", "< All >"})
        .string(QStringLiteral("IDS_5"), {"Nenhuma empresa liberada para o usuário! Não é possível incluir aferições.",
                                          "¡Ninguna empresa habilitada para el usuario! No es posible incluir verificaciones.",
                                          "No company is allowed to the user! Gaugings cannot be added."});
    return table;
}

TranslationTable detalheTranslations()
{
    TranslationTable table;
    table.caption({"F_AfericaoTemperaturaVeicularDetalhe"},
                  {"Aferição Temperatura Veicular - Detalhe", "Verificación de Temperatura Vehicular - Detalle",
                   "Vehicle Temperature Gauging - Detail"})
        .caption({"lblEmpresa"}, {"Empresa", "Empresa", "Company"})
        .caption({"lblCodigo"}, {"Código", "Código", "Code"})
        .caption({"lblData"}, {"Data", "Fecha", "Date"})
        .caption({"lblEquipamento"}, {"Equipamento", "Equipo", "Equipment"})
        .caption({"lblMotorista"}, {"Motorista", "Conductor", "Driver"})
        .caption({"lblTransportadora"}, {"Transportadora", "Transportista", "Carrier"})
        .caption({"lblTipo"}, {"Tipo", "Tipo", "Type"})
        .caption({"lblMarca"}, {"Marca do Equipamento", "Marca del Equipo", "Refrigeration Unit Make"})
        .caption({"lblHorimetro"}, {"Horímetro", "Horómetro", "Hour Meter"})
        .caption({"lblTempVeiculo"}, {"Temperatura Veículo", "Temperatura Vehículo", "Vehicle Temperature"})
        .caption({"lblTempTermometro"}, {"Temperatura Termômetro", "Temperatura Termómetro", "Thermometer Temperature"})
        .caption({"grpResultado"}, {"Resultado", "Resultado", "Result"})
        .caption({"lblResfriadoMI"}, {"Resfriado Mercado Interno", "Refrigerado Mercado Interno", "Chilled Domestic Market"})
        .caption({"lblCongeladoMI"}, {"Congelado Mercado Interno", "Congelado Mercado Interno", "Frozen Domestic Market"})
        .caption({"lblCongeladoME"}, {"Congelado Mercado Externo", "Congelado Mercado Externo", "Frozen Export Market"})
        .caption({"lblObservacoes"}, {"Observações", "Observaciones", "Remarks"})
        .hint({"btnVeiculo", "btnMotorista", "btnTransportadora"}, {"Pesquisa (F3)", "Búsqueda (F3)", "Lookup (F3)"})
        .string(QStringLiteral("IDS_2"), {"ATENÇÃO: Equipamento não cadastrado ou já baixado!",
                                          "ATENCIÓN: ¡Equipo no registrado o ya dado de baja!",
                                          "ATTENTION: Equipment not registered or already written off!"})
        .string(QStringLiteral("IDS_3"), {"ATENÇÃO: Funcionário não cadastrado, por favor verifique!",
                                          "ATENCIÓN: Empleado no registrado, ¡por favor verifique!",
                                          "ATTENTION: Employee not registered, please check!"})
        .string(QStringLiteral("IDS_4"), {"ATENÇÃO: Transportadora não cadastrada, por favor verifique!",
                                          "ATENCIÓN: Transportista no registrado, ¡por favor verifique!",
                                          "ATTENTION: Carrier not registered, please check!"})
        .string(QStringLiteral("IDS_5"), {"ATENÇÃO: Equipamento de outra empresa, por favor verifique!",
                                          "ATENCIÓN: Equipo de otra empresa, ¡por favor verifique!",
                                          "ATTENTION: Equipment of another company, please check!"})
        .string(QStringLiteral("IDS_6"), {"Informe apenas números.", "Informe solamente números.", "Numbers only."})
        .string(QStringLiteral("IDS_7"), {"Truk", "Camión", "Truck"})
        .string(QStringLiteral("IDS_8"), {"Carreta", "Semirremolque", "Trailer"})
        .string(QStringLiteral("IDS_9"), {"Outros", "Otros", "Other"});
    return table;
}

void followLanguage(QObject* receiver, std::function<void()> retranslate)
{
    retranslate();
    if (platform::ui::Application* application = platform::ui::Application::current())
        QObject::connect(&application->languageDispatcher(), &platform::ui::LanguageDispatcher::activeLanguageChanged,
                         receiver, [retranslate] { retranslate(); });
}

} // namespace gauging
