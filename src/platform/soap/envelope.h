#pragma once

#include "platform/soap/interfaceinfo.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::soap {

class Remotable;

// SOAP 1.1 messages of a document/literal, wrapped service: the request's
// body holds one element named after the operation, in the interface's
// namespace, with one element per parameter; the response's body holds
// <operation>Response with the result in the operation's return element.

inline const QString kEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// One argument per parameter of the operation, in order; a null argument
// leaves its element out. Throws std::logic_error when the counts differ or
// the interface is not document/literal in UTF-8.
QByteArray writeRequest(const InterfaceInfo& service, const OperationInfo& operation,
                        const std::vector<const Remotable*>& arguments);

// Reads the result into `result`. A SOAP fault raises SoapFault; anything
// that is not the operation's response (bad XML, another element, no body)
// raises SoapError of kind Protocol.
void readResponse(const QByteArray& xml, const InterfaceInfo& service, const OperationInfo& operation,
                  Remotable& result);

}  // namespace platform::soap
