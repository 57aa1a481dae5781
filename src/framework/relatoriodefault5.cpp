/*
 * Builds a report's page header and footer in code and fills in the logo at print time. The
 * constructor adds the bands and their items to QuickRep and keeps plain pointers to them for
 * derived reports and callers to adjust. Printing then calls the two before-print hooks, which
 * both lead to logoStep, where the image's tag records that the logo has already been dealt with.
 * A logo source must therefore be set before the first print or preview.
 */
#include "framework/relatoriodefault5.h"

#include "framework/preview.h"
#include "library/databaseroutines.h"

#include "platform/report/fonts.h"
#include "platform/report/imageitem.h"
#include "platform/report/shape.h"
#include "platform/report/textitems.h"
#include "platform/report/units.h"

using platform::report::px;
namespace report = platform::report;

namespace {

// The page frame's texts: Arial 10 on a 17-pixel line.
constexpr double kLineHeight = 17;

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner)
    : QObject(owner)
    , QuickRep(QStringLiteral("QuickRep"))
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    QuickRep.setTitle(QStringLiteral("Visualização"));
    QuickRep.setPageSize(QPageSize(QPageSize::A4));
    QuickRep.setOrientation(QPageLayout::Portrait);
    QuickRep.setMargins(QMarginsF(10, 10, 10, 10));
    QuickRep.setPageHeaderOnFirstPage(true);
    QuickRep.setPageFooterOnLastPage(true);
    QuickRep.setPrintIfEmpty(true);

    QRBand2 = QuickRep.addBand(report::BandKind::PageHeader, QStringLiteral("QRBand2"), px(56));
    // The image box runs from 2 to 49 pixels down the band, ending where QRShape2 draws its line;
    // the title's box, from 26 to 48, stays above that line too.
    QRImage1 = QRBand2->add<report::ImageItem>(QStringLiteral("QRImage1"), QRectF(px(4), px(2), px(145), px(47)),
                                               report::ImageFit::Stretch);
    QRLabel1 = QRBand2->add<report::Label>(QStringLiteral("QRLabel1"), QRectF(0, px(26), px(200), px(22)),
                                           QStringLiteral("Título do Relatório"));
    QRLabel1->setFont(report::reportFont(QStringLiteral("Arial"), 14));
    QRLabel1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QRLabel1->setAutoSize(true);
    QRLabel1->setAlignToBand(true);
    QRShape2 = QRBand2->add<report::Shape>(QStringLiteral("QRShape2"), QRectF(0, px(49), px(718), px(1)),
                                           report::ShapeKind::HorizontalLine);
    QRShape2->setSpanBand(true);

    QRBand4 = QuickRep.addBand(report::BandKind::PageFooter, QStringLiteral("QRBand4"), px(33));
    ShapeRodape = QRBand4->add<report::Shape>(QStringLiteral("ShapeRodape"), QRectF(0, px(4), px(718), px(1)),
                                              report::ShapeKind::HorizontalLine);
    ShapeRodape->setSpanBand(true);
    // The footer's items are created with an empty rectangle and get their place here: the texts
    // run from 12 to 29 pixels down, below the line at 4 and within the band's 33. The item is
    // returned so that a call can go on to set its alignment.
    auto footerText = [](report::TextItem* item, double left) {
        item->setGeometry(QRectF(px(left), px(12), px(60), px(kLineHeight)));
        item->setFont(report::reportFont(QStringLiteral("Arial"), 10));
        item->setAutoSize(true);
        return item;
    };
    QRLabel4 = QRBand4->add<report::Label>(QStringLiteral("QRLabel4"), QRectF(), QStringLiteral(" KORVA - Sistemas Corporativos"));
    footerText(QRLabel4, 0)->setAlignToBand(true);
    QRLabel5 = QRBand4->add<report::Label>(QStringLiteral("QRLabel5"), QRectF(), QStringLiteral("Emissão:"));
    footerText(QRLabel5, 388);
    QRSysData1 = QRBand4->add<report::SystemData>(QStringLiteral("QRSysData1"), QRectF(), report::SystemDataKind::DateTime);
    footerText(QRSysData1, 446);
    QRLabel6 = QRBand4->add<report::Label>(QStringLiteral("QRLabel6"), QRectF(), QStringLiteral("Página:"));
    footerText(QRLabel6, 624);
    QRSysData2 = QRBand4->add<report::SystemData>(QStringLiteral("QRSysData2"), QRectF(), report::SystemDataKind::PageNumber);
    footerText(QRSysData2, 672)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QRSysData2->setAlignToBand(true);

    // The hooks are virtual and called through the object at print time, so a derived report's
    // override runs even though the callbacks are set in this constructor.
    QuickRep.setBeforePrint([this] { QuickRepBeforePrint(); });
    QRBand2->setBeforePrint([this](report::Band&) { QRBand2BeforePrint(); });
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

// Either hook may come first: the one that does reads the logo and the other finds the tag set. A
// derived report that overrides one without calling the base still gets its logo through the
// other.
void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    logoStep();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    logoStep();
}

void TF_Relatorio_Default5::logoStep()
{
    // The logo is read once for each report object, however often it prints.
    if (!QRImage1->enabled() || QRImage1->tag() != 0)
        return;
    // Set before the read, so a source that throws is not asked again by the next hook or the next
    // print.
    QRImage1->setTag(1);
    try {
        QRImage1->setImage(logoSource_ ? logoSource_() : RetornaLogotipoEmpresa());
    } catch (...) {
        // A logo is decoration: the report prints without it.
        QRImage1->clear();
    }
}

// The preview window lives only for this call, while QuickRep stays with the object and can be
// previewed again with the logo it already has.
void TF_Relatorio_Default5::Preview(QWidget* owner)
{
    TF_Preview preview(owner);
    preview.Execute(QuickRep);
}
