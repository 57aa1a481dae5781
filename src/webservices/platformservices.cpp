/*
 * Builds the SOAP description that the platform's interfaces share from an interface name and its
 * list of operations.
 */
#include "webservices/platformservices.h"

namespace webservices {

platform::soap::InterfaceInfo platformInterface(const QString& name, std::span<const char* const> operations)
{
    platform::soap::InterfaceInfo info;
    info.name = name;
    info.nameSpace = kPlatformNamespace;
    // The namespace already ends in a slash, so one is added only between the name and the
    // placeholder.
    info.defaultActionPattern = kPlatformNamespace + name + QLatin1Char('/') + platform::soap::kOperationPlaceholder;
    for (const char* operation : operations) {
        const QString operationName = QString::fromLatin1(operation);
        info.operations.push_back({operationName, operationName + QStringLiteral("Result"), kPlatformResultNamespace, {}});
    }
    return info;
}

}  // namespace webservices
