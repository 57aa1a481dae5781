#pragma once

#include "platform/soap/httptransport.h"

#include <QString>

namespace webservices {

// The configuration file of the library's service settings: the file named
// by KORVA_CONFIG, else korva/korva.conf in the user's configuration folder.
QString settingsFile();

// The endpoint of one service, read from section [service] of the settings
// file:
//   address                  http or https address of the service (required)
//   ca_file                  certificates to trust instead of the system's
//   timeout_seconds          the whole call (default 60)
//   connect_timeout_seconds  reaching the server (default 15)
// A missing address or a bad value raises platform::soap::SoapError of kind
// Address naming the key and the file.
platform::soap::Endpoint serviceEndpoint(const QString& service);

}  // namespace webservices
