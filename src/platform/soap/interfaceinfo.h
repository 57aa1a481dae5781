#pragma once

#include <QString>

#include <vector>

namespace platform::soap {

enum class Style { Document, Rpc };
enum class Use { Literal, Encoded };

// Where the name of the operation goes in an interface's action pattern.
inline const QString kOperationPlaceholder = QStringLiteral("{operation}");

struct ParameterInfo {
    QString name;
    // Namespace of the parameter's element in the request; empty writes it
    // unqualified.
    QString nameSpace;
};

struct OperationInfo {
    QString name;
    // The element of the response that carries the result.
    QString returnElement;
    // Namespace the result is declared under; empty when unqualified.
    QString returnNamespace;
    std::vector<ParameterInfo> parameters;
};

// One invokable interface of a service as the runtime knows it: everything a
// proxy needs to build and address its messages.
struct InterfaceInfo {
    QString name;
    QString nameSpace;
    QString encoding = QStringLiteral("UTF-8");
    // The SOAP action of every operation, with kOperationPlaceholder standing
    // for the operation's name; empty when the service takes no action.
    QString defaultActionPattern;
    Style style = Style::Document;
    Use use = Use::Literal;
    // In registration order.
    std::vector<OperationInfo> operations;

    const OperationInfo* findOperation(const QString& operation) const;
    // The action of one operation; empty for a service without actions.
    QString soapAction(const QString& operation) const;
};

}  // namespace platform::soap
