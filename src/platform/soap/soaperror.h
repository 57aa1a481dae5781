#pragma once

#include <QString>

#include <stdexcept>

namespace platform::soap {

// Every failure of a service call. The kind tells a caller what went wrong
// without parsing the text; the text names the address (without any
// credentials in it) and the cause.
class SoapError : public std::runtime_error {
public:
    enum class Kind {
        Address,     // no usable address: missing, malformed or not http(s)
        Connection,  // the server could not be reached
        Timeout,     // the server did not answer in time
        Tls,         // the secure connection failed (certificate not trusted, handshake)
        Http,        // the server answered with an HTTP error and no SOAP fault
        Protocol,    // the answer is not the SOAP message the operation expects
        Fault,       // the service answered with a SOAP fault
    };

    SoapError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
    {
    }

    Kind kind() const noexcept { return kind_; }
    const QString& message() const noexcept { return message_; }

private:
    Kind kind_;
    QString message_;
};

// A SOAP 1.1 fault, with its parts as the service sent them.
class SoapFault : public SoapError {
public:
    SoapFault(const QString& faultCode, const QString& faultString, const QString& faultActor, const QString& detail)
        : SoapError(Kind::Fault, describe(faultCode, faultString)),
          faultCode_(faultCode),
          faultString_(faultString),
          faultActor_(faultActor),
          detail_(detail)
    {
    }

    const QString& faultCode() const noexcept { return faultCode_; }
    const QString& faultString() const noexcept { return faultString_; }
    const QString& faultActor() const noexcept { return faultActor_; }
    // The text of the detail element and its children, empty when absent.
    const QString& detail() const noexcept { return detail_; }

private:
    static QString describe(const QString& code, const QString& text)
    {
        return QStringLiteral("The service reported a fault (%1): %2").arg(code, text);
    }

    QString faultCode_;
    QString faultString_;
    QString faultActor_;
    QString detail_;
};

}  // namespace platform::soap
