/*
 * Reads how to reach a SOAP service from an INI file with one section per service. The address is
 * required; the CA file and the two timeouts are optional. A file, address or timeout that cannot
 * be used ends in badSetting, which throws a SoapError of kind Address naming the setting or file
 * concerned.
 */
#include "webservices/servicesettings.h"

#include "platform/soap/soaperror.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <chrono>

namespace webservices {

namespace soap = platform::soap;

namespace {

[[noreturn]] void badSetting(const QString& message)
{
    throw soap::SoapError(soap::SoapError::Kind::Address, message);
}

std::chrono::milliseconds seconds(const QSettings& settings, const QString& service, const QString& key,
                                  std::chrono::milliseconds fallback)
{
    const QVariant value = settings.value(service + QLatin1Char('/') + key);
    // Only an absent key takes the fallback; one that is present but empty fails the conversion
    // and is reported.
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    // Upper bound: a day, far beyond any sensible call, keeps the milliseconds in range.
    if (!ok || number <= 0 || number > 86400)
        badSetting(QStringLiteral("%1 of [%2] in %3 is not a number of seconds: \"%4\"")
                       .arg(key, service, settings.fileName(), value.toString()));
    // Fractions of a second count: 2.5 gives 2500 ms.
    return std::chrono::milliseconds(static_cast<long long>(number * 1000));
}

}  // namespace

QString settingsFile()
{
    // The environment variable wins over the standard location; set but empty, it counts as unset.
    const QString configured = qEnvironmentVariable("KORVA_CONFIG");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/korva/korva.conf");
}

soap::Endpoint serviceEndpoint(const QString& service)
{
    const QString path = settingsFile();
    // Tested separately because QSettings reports no error for a missing file; it would merely
    // look empty.
    if (!QFileInfo::exists(path))
        badSetting(QStringLiteral("No address is configured for the %1 service: the settings file %2 does not exist")
                       .arg(service, path));
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        badSetting(QStringLiteral("The settings file %1 cannot be read").arg(path));

    soap::Endpoint endpoint;
    const QString address = settings.value(service + QStringLiteral("/address")).toString().trimmed();
    if (address.isEmpty())
        badSetting(QStringLiteral("No address is configured for the %1 service (address of [%1] in %2)").arg(service, path));
    endpoint.address = QUrl(address, QUrl::StrictMode);
    if (!soap::isHttpAddress(endpoint.address))
        badSetting(QStringLiteral("The address of [%1] in %2 is not an http or https address").arg(service, path));
    endpoint.caFile = settings.value(service + QStringLiteral("/ca_file")).toString();
    // The endpoint's own initial values serve as the fallbacks, so no defaults are repeated here.
    endpoint.timeout = seconds(settings, service, QStringLiteral("timeout_seconds"), endpoint.timeout);
    endpoint.connectTimeout = seconds(settings, service, QStringLiteral("connect_timeout_seconds"), endpoint.connectTimeout);
    return endpoint;
}

}  // namespace webservices
