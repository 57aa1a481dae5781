#pragma once

#include "platform/soap/interfaceinfo.h"

#include <span>

// The transport-management platform's cargo, invoice, CT-e and MDF-e
// services. They share one shape: the default namespace the platform's
// service framework gives a service that names none (tempuri.org), the action namespace + interface + "/" + operation, and
// every result in the element <operation>Result under the platform's
// SGT.WebService data contract. Their parameters and message records are
// taken from each service's own description by whoever integrates one; only
// the interfaces are registered here.
namespace webservices {

inline const QString kPlatformNamespace = QStringLiteral("http://tempuri.org/");
inline const QString kPlatformResultNamespace =
    QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService");

platform::soap::InterfaceInfo platformInterface(const QString& name, std::span<const char* const> operations);

platform::soap::InterfaceInfo interfaceICargas();
platform::soap::InterfaceInfo interfaceINFe();
platform::soap::InterfaceInfo interfaceICTe();
platform::soap::InterfaceInfo interfaceIMDFe();

}  // namespace webservices
