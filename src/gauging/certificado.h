#pragma once

#include "platform/report/report.h"

namespace platform::db {
class Query;
}

namespace platform::report {
class Band;
class ImageItem;
class Label;
} // namespace platform::report

namespace gauging {

// The one-page certificate of a gauging, laid out in millimetres on an A4
// page: the company's logo and the title, the vehicle, carrier and driver,
// the temperatures, the judgement against each expected range, the
// validity and the remarks, and a footer with the user, the time of issue
// and the page. Its data is one row of the gauging list's statement.
class CertificadoAfericao {
public:
    explicit CertificadoAfericao(platform::db::Query* Q_Relatorio);
    CertificadoAfericao(const CertificadoAfericao&) = delete;
    CertificadoAfericao& operator=(const CertificadoAfericao&) = delete;

    platform::report::Report ppRelatorio;
    platform::report::Band* ppHeaderBand1;
    platform::report::ImageItem* ppLogoEmpresa;
    platform::report::Band* ppDetailBand1;
    platform::report::Band* ppFooterBand1;
    platform::report::Label* pplblNomeUsuario;

private:
    void buildHeader();
    void buildDetail();
    void buildFooter();
};

} // namespace gauging
