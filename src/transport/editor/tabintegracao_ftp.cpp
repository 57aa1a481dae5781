/*
 * Turns the stored partner address and the installation's settings into what an FTP connection
 * test needs: host, port, time limit and authority file. The port stays text until its source is
 * settled, so one conversion at the end covers them all.
 */
#include "transport/editor/tabintegracao_ftp.h"

#include "library/librarysetting.h"
#include "platform/db/valueconversion.h"

#include <algorithm>
#include <limits>

namespace transport {

std::optional<DestinoFtp> destinoFtp(const QString& endereco, bool usaPortaPropria, const QString& portaPropria)
{
    QString semProtocolo = endereco;
    semProtocolo.remove(QStringLiteral("ftp://"), Qt::CaseInsensitive);
    DestinoFtp destino;
    QString porta;
    const qsizetype doisPontos = semProtocolo.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        porta = semProtocolo.mid(doisPontos + 1);
        destino.host = semProtocolo.left(doisPontos).trimmed();
    } else {
        destino.host = semProtocolo.trimmed();
    }
    if (usaPortaPropria) {
        if (portaPropria.trimmed().isEmpty())
            return std::nullopt;
        porta = portaPropria;
    }
    porta = porta.trimmed();
    if (porta.isEmpty() || porta == QStringLiteral("0"))
        porta = QStringLiteral("21");
    const qint64 numero = platform::db::variantToInteger(porta);
    // Out of the TCP range the client refuses it with its own message.
    destino.porta = static_cast<int>(std::clamp<qint64>(numero, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return destino;
}

ConfiguracaoFtp configuracaoFtp()
{
    ConfiguracaoFtp configuracao;
    bool numero = false;
    const double segundos = LibrarySetting("KORVA_FTP_TIMEOUT", QStringLiteral("ftp/timeout")).toDouble(&numero);
    // Text that is no number, zero, a negative value or more than an hour keeps the default of 30
    // seconds; 2.5 gives 2500 ms.
    if (numero && segundos > 0 && segundos <= 3600)
        configuracao.tempoLimite = std::chrono::milliseconds(static_cast<qint64>(segundos * 1000));
    configuracao.arquivoAutoridade = LibrarySetting("KORVA_FTP_CA_FILE", QStringLiteral("ftp/ca_file"));
    return configuracao;
}

}  // namespace transport
