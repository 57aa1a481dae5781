/*
 * Lays out a printed certificate as bands of positioned items and binds them by field name to the
 * query handed to the constructor. The constructor sets up the page and the data set, then builds
 * the header, detail and footer bands in turn. Nothing is computed here: the judgements, range
 * descriptions and validity are printed as the query's columns deliver them, so a column renamed
 * in the statement must be renamed here too. The small helpers above the class code keep captions,
 * values and grey bars on shared columns. The logo and the user name are created without content
 * and stay reachable through public pointers.
 */
#include "gauging/certificado.h"

#include "platform/report/band.h"
#include "platform/report/fonts.h"
#include "platform/report/imageitem.h"
#include "platform/report/shape.h"
#include "platform/report/textitems.h"

namespace gauging {

namespace report = platform::report;

namespace {

const QString kArial = QStringLiteral("Arial");
// Captions end here, values start here (millimetres from the band's left).
constexpr double kCaptionRight = 57.7;
// Leaves a gap of 1.3 mm after the captions, which end at 57.7.
constexpr double kValueLeft = 59.0;
constexpr double kCaptionWidth = 55.0;
constexpr double kLineHeight = 4.0;
// 59.0 + 138.0 = 197.0, just inside the 197.3 mm left on an A4 page (210 mm wide) by two margins
// of 6.35. A wider value or larger margins would break that fit.
constexpr double kValueWidth = 138.0;
// Start of the third column, used only by the judgement lines; its 95 mm wide text ends at 194.7.
constexpr double kRangeLeft = 99.7;
constexpr double kBarLeft = 5.0;
constexpr double kBarWidth = 188.6;
constexpr double kBarHeight = 5.6;

// "Caption:" in bold, right-aligned against the values, and the field after it.
void captionedField(report::Band& band, const QString& name, double top, const QString& caption,
                    const QString& fieldName, const QString& format = {})
{
    // The label box runs from 57.7 - 55.0 = 2.7 to 57.7, and right alignment makes captions of
    // different lengths end on the same edge. Items are named from the same stem, "lbl" and "db"
    // plus the name, so a stem should be used once per band; sectionBar also takes the "lbl"
    // prefix.
    auto* label = band.add<report::Label>(QStringLiteral("lbl") + name,
                                          QRectF(kCaptionRight - kCaptionWidth, top, kCaptionWidth, kLineHeight), caption);
    label->setFont(report::reportFont(kArial, 9, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* value = band.add<report::DataText>(QStringLiteral("db") + name,
                                             QRectF(kValueLeft, top, kValueWidth, kLineHeight), fieldName);
    value->setFont(report::reportFont(kArial, 9));
    value->setDisplayFormat(format);
}

// A light grey bar across the page with a bold caption: the sections of the certificate.
void sectionBar(report::Band& band, const QString& name, double left, double top, const QString& caption)
{
    auto* bar = band.add<report::Shape>(QStringLiteral("shp") + name, QRectF(left, top, kBarWidth, kBarHeight),
                                        report::ShapeKind::Rectangle);
    bar->setBorder(false);
    bar->setFill(QColor(0xC3, 0xC3, 0xC3));
    // Added after the shape, and inset 1 mm at each side. With a top offset of 0.9 and a height of
    // 4.0 the caption ends at 4.9, within the bar's 5.6.
    auto* label = band.add<report::Label>(QStringLiteral("lbl") + name,
                                          QRectF(left + 1.0, top + 0.9, kBarWidth - 2.0, kLineHeight), caption);
    label->setFont(report::reportFont(kArial, 10, true));
}

// The judgement of one range and, after it, the range expected, in grey italics.
void rangeLine(report::Band& band, const QString& name, double top, const QString& caption, const QString& status,
               const QString& description)
{
    // Reuses the ordinary caption and value pair for the status, then adapts it to make room for a
    // third column.
    captionedField(band, name, top, caption, status);
    // Finds the value item by the name captionedField gave it, so the "db" prefix must stay the
    // same in both places. The width shrinks from 138.0 to 99.7 - 59.0 - 1.0 = 39.7, which stops
    // the status 1 mm short of the range text; at full width the two would overlap.
    band.findItem(QStringLiteral("db") + name)->setWidth(kRangeLeft - kValueLeft - 1.0);
    auto* range = band.add<report::DataText>(QStringLiteral("dbDescricao") + name,
                                             QRectF(kRangeLeft, top, 95.0, kLineHeight), description);
    range->setFont(report::reportFont(kArial, 9, false, true));
    range->style().color = QColor(0xAD, 0xAD, 0xAD);
}

} // namespace

// Only the report is set in the initializer list; the band and item pointers get their values in
// the three build methods, so none may be read before those have run.
CertificadoAfericao::CertificadoAfericao(platform::db::Query* Q_Relatorio)
    : ppRelatorio(QStringLiteral("ppRelatorio"))
{
    ppRelatorio.setTitle(QStringLiteral("Aferição Temperatura Veicular"));
    ppRelatorio.setPageSize(QPageSize(QPageSize::A4));
    ppRelatorio.setOrientation(QPageLayout::Portrait);
    ppRelatorio.setMargins(QMarginsF(6.35, 6.35, 6.35, 6.35));
    ppRelatorio.setDataSet(Q_Relatorio);
    // Without its gauging there is nothing to certify.
    ppRelatorio.setPrintIfEmpty(false);
    buildHeader();
    buildDetail();
    buildFooter();
}

void CertificadoAfericao::buildHeader()
{
    // The height is tied to the last bar: 102.1 + 5.6 = 107.7. Moving lines down means raising
    // this figure as well.
    ppHeaderBand1 = ppRelatorio.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 107.7);
    report::Band& band = *ppHeaderBand1;
    // Only the frame is placed here, with no picture; KeepAspect fits a logo of other proportions
    // into 40.7 by 16.4 mm.
    ppLogoEmpresa = band.add<report::ImageItem>(QStringLiteral("ppLogoEmpresa"), QRectF(0, 1.1, 40.7, 16.4),
                                                report::ImageFit::KeepAspect);
    auto* title = band.add<report::Label>(QStringLiteral("ppLabelTitulo"), QRectF(119.1, 12.4, 74.6, 5.5),
                                          QStringLiteral("Aferição Temperatura Veicular"));
    title->setFont(report::reportFont(kArial, 12, true));
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* rule = band.add<report::Shape>(QStringLiteral("ppLineTitulo"), QRectF(0, 18.3, 197.4, 0.3),
                                         report::ShapeKind::HorizontalLine);
    rule->setSpanBand(true);

    // From here the lines advance by about 4.2 mm, slightly more than the 4.0 mm line height, so
    // neighbouring boxes do not overlap.
    captionedField(band, QStringLiteral("Data"), 20.9, QStringLiteral("Data:"), QStringLiteral("DATA_CONFERENCIA"));
    captionedField(band, QStringLiteral("Veiculo"), 25.1, QStringLiteral("Veículo:"), QStringLiteral("DESCRICAO_EQUIPAMENTO"));
    captionedField(band, QStringLiteral("Transportadora"), 29.4, QStringLiteral("Transportadora:"),
                   QStringLiteral("P_RAZAO_TRANSPORTADORA"));
    captionedField(band, QStringLiteral("Motorista"), 33.6, QStringLiteral("Motorista:"), QStringLiteral("P_NOME_MOTORISTA"));
    captionedField(band, QStringLiteral("Horimetro"), 37.8, QStringLiteral("Horímetro:"), QStringLiteral("ODOMETRO_HORIMETRO"));
    captionedField(band, QStringLiteral("Marca"), 42.1, QStringLiteral("Marca Equipamento:"),
                   QStringLiteral("MARCA_EQUIPAMENTO_FRIO"));

    sectionBar(band, QStringLiteral("Afericao"), kBarLeft, 48.7, QStringLiteral("Aferição"));
    captionedField(band, QStringLiteral("HoraFinalizacao"), 57.2, QStringLiteral("Horário de Finalização:"),
                   QStringLiteral("HORA_FINALIZACAO"));
    captionedField(band, QStringLiteral("TempVeiculo"), 61.4, QStringLiteral("Temperatura Final do Veículo:"),
                   QStringLiteral("TEMPERATURA_VEICULO"), QStringLiteral("0.0 Cº"));
    captionedField(band, QStringLiteral("TempTermometro"), 65.6, QStringLiteral("Temperatura Final do Termômetro:"),
                   QStringLiteral("TEMPERATURA_TERMOMETRO"), QStringLiteral("0.0 Cº"));

    sectionBar(band, QStringLiteral("Laudo"), kBarLeft, 73.0, QStringLiteral("Laudo Final"));
    rangeLine(band, QStringLiteral("Resfriado"), 81.0, QStringLiteral("Resfriado Mercado Interno:"),
              QStringLiteral("STATUS_RESFRIADO"), QStringLiteral("DESCRICAO_TEMP_RESFRIADO"));
    rangeLine(band, QStringLiteral("CongeladoMI"), 85.2, QStringLiteral("Congelado Mercado Interno"),
              QStringLiteral("STATUS_CONGELADO_MI"), QStringLiteral("DESCRICAO_TEMP_CONGELADO_MI"));
    rangeLine(band, QStringLiteral("CongeladoME"), 89.4, QStringLiteral("Congelado Mercado Externo:"),
              QStringLiteral("STATUS_CONGELADO_ME"), QStringLiteral("DESCRICAO_TEMP_CONGELADO_ME"));
    captionedField(band, QStringLiteral("Validade"), 96.0, QStringLiteral("Validade:"), QStringLiteral("DATA_PROXIMA_ACAO"));

    // Starts at 6.35 rather than at kBarLeft, to line up with the remarks in the detail band,
    // which have the same left edge and width.
    sectionBar(band, QStringLiteral("Observacao"), 6.35, 102.1, QStringLiteral("Observação"));
}

void CertificadoAfericao::buildDetail()
{
    // The starting height holds the remarks box, 0.8 + 16.4 = 17.2, with half a millimetre to
    // spare.
    ppDetailBand1 = ppRelatorio.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 17.7);
    auto* remarks = ppDetailBand1->add<report::DataText>(QStringLiteral("ppDBMemoObservacao"),
                                                         QRectF(6.35, 0.8, 188.6, 16.4), QStringLiteral("OBSERVACAO"));
    remarks->setFont(report::reportFont(kArial, 8));
    // Long remarks push the band down rather than lose their end.
    remarks->setStretch(true);
}

void CertificadoAfericao::buildFooter()
{
    ppFooterBand1 = ppRelatorio.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 4.5);
    report::Band& band = *ppFooterBand1;
    auto* rule = band.add<report::Shape>(QStringLiteral("ppLineRodape"), QRectF(0, 0, 197.4, 0.3),
                                         report::ShapeKind::HorizontalLine);
    rule->setSpanBand(true);
    const QFont small = report::reportFont(kArial, 8);
    // Gives each footer text the same font and automatic size, so the widths passed below are only
    // starting values. It returns the item as a TextItem so that the page number can be adjusted
    // further.
    const auto text = [&](report::TextItem* item) {
        item->setFont(small);
        item->setAutoSize(true);
        return item;
    };
    text(band.add<report::Label>(QStringLiteral("ppLabelSistema"), QRectF(0.5, 0.8, 40, 3.5),
                                 QStringLiteral("VENDROVA - Software")));
    text(band.add<report::Label>(QStringLiteral("ppLabelUsuario"), QRectF(69.6, 0.8, 10, 3.5), QStringLiteral("Usuário:")));
    // Created without a caption and kept in a member, so the user's name can be filled in from
    // outside the class.
    pplblNomeUsuario = band.add<report::Label>(QStringLiteral("pplblNomeUsuario"), QRectF(80.4, 0.8, 45, 3.5));
    text(pplblNomeUsuario);
    text(band.add<report::Label>(QStringLiteral("ppLabelEmissao"), QRectF(128.9, 0.8, 12, 3.5), QStringLiteral("Emissão:")));
    text(band.add<report::SystemData>(QStringLiteral("ppSystemVariableEmissao"), QRectF(141.0, 0.8, 30, 3.5),
                                      report::SystemDataKind::DateTime));
    auto* page = text(band.add<report::SystemData>(QStringLiteral("ppSystemVariablePagina"), QRectF(186.3, 0.8, 11, 3.5),
                                                   report::SystemDataKind::PageOfPages));
    // "Página n de m" ends at the page's right margin.
    page->setAlignment(Qt::AlignRight | Qt::AlignTop);
    page->setAlignToBand(true);
}

} // namespace gauging
