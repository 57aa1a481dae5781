/*
 * Finds an operation by its exact name and builds its action from a copy of the pattern:
 * "urn:{operation}" with Add gives "urn:Add".
 */
#include "platform/soap/interfaceinfo.h"

namespace platform::soap {

const OperationInfo* InterfaceInfo::findOperation(const QString& operation) const
{
    for (const OperationInfo& info : operations) {
        if (info.name == operation)
            return &info;
    }
    return nullptr;
}

QString InterfaceInfo::soapAction(const QString& operation) const
{
    QString action = defaultActionPattern;
    return action.replace(kOperationPlaceholder, operation);
}

}  // namespace platform::soap
