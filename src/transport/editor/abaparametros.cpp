#include "transport/editor/abaparametros.h"

#include "transport/editor/parametrotransportadoradetalhe.h"

#include "platform/ui/guard.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace transport {

AbaParametros::AbaParametros(TF_ParametroTransportadoraDetalhe& editor, const char* nome, const char* titulo)
    : editor_(editor)
    , titulo_(QString::fromUtf8(titulo))
{
    setObjectName(QString::fromLatin1(nome));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
}

AbaParametros::~AbaParametros() = default;

void AbaParametros::constroi()
{
    if (construida_)
        return;
    construida_ = true;
    constroiConteudo();
    // Controls made while the sheet is on screen are shown with it, as those
    // made before it was shown are; pop-up windows (lists, menus) are not.
    if (isVisible())
        for (QWidget* controle : findChildren<QWidget*>())
            if (!controle->isWindow() && !controle->testAttribute(Qt::WA_WState_ExplicitShowHide))
                controle->show();
    if (editor_.isVisible())
        aplicaTravas();
}

QTabWidget* AbaParametros::paginas(const char* nome)
{
    auto* controle = new QTabWidget(this);
    controle->setObjectName(QString::fromLatin1(nome));
    layout()->addWidget(controle);
    return controle;
}

QWidget* AbaParametros::pagina(QTabWidget* paginas, const char* nome, const char* titulo)
{
    auto* folha = new QWidget(paginas);
    folha->setObjectName(QString::fromLatin1(nome));
    new QVBoxLayout(folha);
    paginas->addTab(folha, QString::fromUtf8(titulo));
    return folha;
}

void AbaParametros::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!construida_)
        platform::ui::guarded([this] { constroi(); });
}

}  // namespace transport
