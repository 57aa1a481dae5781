/*
 * Runs one SOAP call from start to end: it looks up the operation, writes the envelope, posts it
 * and reads the answer into the caller's result. The HTTP status decides how a failure to read the
 * answer is reported.
 */
#include "platform/soap/call.h"

#include "platform/soap/envelope.h"
#include "platform/soap/soaperror.h"

#include <stdexcept>

namespace platform::soap {

void invoke(const Endpoint& endpoint, const InterfaceInfo& service, const QString& operation,
            const std::vector<const Remotable*>& arguments, Remotable& result)
{
    const OperationInfo* info = service.findOperation(operation);
    if (!info)
        throw std::logic_error(QStringLiteral("%1 has no operation %2").arg(service.name, operation).toStdString());

    const QByteArray request = writeRequest(service, *info, arguments);
    const HttpResponse response = postSoap(endpoint, service.soapAction(operation), request);
    if (response.status >= 200 && response.status < 300) {
        readResponse(response.body, service, *info, result);
        return;
    }
    // SOAP 1.1 sends its faults with status 500; any other error status, or
    // a 500 without a fault, is the web server's answer, not the service's.
    try {
        // Read only to find a fault. Even if this succeeds and fills the result, the call still
        // ends in the HTTP error below.
        readResponse(response.body, service, *info, result);
    } catch (const SoapFault&) {
        // The service's own fault reaches the caller unchanged, while other reading errors give
        // way to the HTTP status.
        throw;
    } catch (const SoapError&) {
    }
    throw SoapError(SoapError::Kind::Http, QStringLiteral("The service at %1 answered %2 with HTTP status %3")
                                               .arg(displayAddress(endpoint.address), operation)
                                               .arg(response.status));
}

}  // namespace platform::soap
