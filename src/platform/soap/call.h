#pragma once

#include "platform/soap/httptransport.h"
#include "platform/soap/interfaceinfo.h"

#include <vector>

namespace platform::soap {

class Remotable;

// Calls one operation of a registered interface at the endpoint: writes the
// request, posts it and reads the result into `result`. Raises SoapFault for
// a fault, SoapError for everything else that keeps the call from giving a
// result (see SoapError::Kind), std::logic_error for an unknown operation.
void invoke(const Endpoint& endpoint, const InterfaceInfo& service, const QString& operation,
            const std::vector<const Remotable*>& arguments, Remotable& result);

}  // namespace platform::soap
