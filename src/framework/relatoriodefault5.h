#pragma once

#include "platform/report/report.h"

#include <QImage>
#include <QObject>

#include <functional>

class QWidget;

namespace platform::report {
class Band;
class ImageItem;
class Label;
class Shape;
class SystemData;
} // namespace platform::report

// The page frame of the system's reports: the company logo and a title in
// the page header, and a footer with the system's name, the date and time
// of issue and the page number. A4 portrait, 10 mm margins, laid out in
// screen pixels on a band 718 wide; header on the first page and footer on
// the last too; printed even without data.
class TF_Relatorio_Default5 : public QObject {
    Q_OBJECT

public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr);
    ~TF_Relatorio_Default5() override;

    platform::report::Report QuickRep;

    // Page header.
    platform::report::Band* QRBand2;
    platform::report::ImageItem* QRImage1;
    platform::report::Label* QRLabel1;
    platform::report::Shape* QRShape2;
    // Page footer.
    platform::report::Band* QRBand4;
    platform::report::Shape* ShapeRodape;
    platform::report::Label* QRLabel4;
    platform::report::Label* QRLabel5;
    platform::report::SystemData* QRSysData1;
    platform::report::Label* QRLabel6;
    platform::report::SystemData* QRSysData2;

    // Before the report prints and before its page header prints; both
    // run the logo step.
    virtual void QuickRepBeforePrint();
    virtual void QRBand2BeforePrint();

    // Shows the report in the preview window and returns when it closes.
    void Preview(QWidget* owner = nullptr);

    // Where the logo step reads the company's logo: RetornaLogotipoEmpresa
    // unless a caller gives another source.
    using LogoSource = std::function<QImage()>;
    void setLogoSource(LogoSource source) { logoSource_ = std::move(source); }

private:
    void logoStep();

    LogoSource logoSource_;
};
