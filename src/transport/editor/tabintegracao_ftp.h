#pragma once

#include "platform/net/ftpclient.h"

#include <QString>

#include <optional>

namespace transport {

// Where the connection test of "Integração" connects.
struct DestinoFtp {
    QString host;
    int porta = 21;
};

// The host and port from the stored address: every "ftp://" removed (any
// letter case); a port after the first ":" of the address, overridden by
// the record's own port when `usaPortaPropria`; an empty or zero port is
// 21. Null when the own port is asked for and empty. A port that is no
// number fails with the conversion error.
std::optional<DestinoFtp> destinoFtp(const QString& endereco, bool usaPortaPropria, const QString& portaPropria);

// The installation's settings of the test: how long it may take
// (KORVA_FTP_TIMEOUT or [ftp] timeout, in seconds, 30 when unset) and the
// partner's own certificate authority, trusted beside the system's
// (KORVA_FTP_CA_FILE or [ftp] ca_file).
struct ConfiguracaoFtp {
    std::chrono::milliseconds tempoLimite{std::chrono::seconds(30)};
    QString arquivoAutoridade;
};
ConfiguracaoFtp configuracaoFtp();

}  // namespace transport
