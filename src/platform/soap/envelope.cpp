/*
 * Turns a call into a SOAP 1.1 request and its answer back into a result. Writing checks the
 * interface and the argument count before the first byte. Reading is a single forward pass in
 * which the helpers share one stream reader, so each must leave it at the end of the element it
 * handled for the next step to find its sibling. Faults leave as SoapFault, and malformed or
 * unexpected answers as SoapError of kind Protocol.
 */
#include "platform/soap/envelope.h"

#include "platform/soap/remotable.h"
#include "platform/soap/soaperror.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace platform::soap {

namespace {

const QString& kEnvelope = kEnvelopeNamespace;

[[noreturn]] void protocolError(const QString& message)
{
    throw SoapError(SoapError::Kind::Protocol, message);
}

bool isEnvelopeElement(const QXmlStreamReader& in, QStringView name)
{
    return in.namespaceUri() == kEnvelope && in.name() == name;
}

// Namespace "urn:x" and name "Add" give "{urn:x}Add"; without a namespace the name stands alone.
QString qualifiedName(QStringView nameSpace, QStringView name)
{
    return nameSpace.isEmpty() ? name.toString() : QStringLiteral("{%1}%2").arg(nameSpace, name);
}

// The reader stands on <Fault>; SOAP 1.1 leaves its parts unqualified.
[[noreturn]] void throwFault(QXmlStreamReader& in)
{
    QString code;
    QString text;
    QString actor;
    QString detail;
    // Each branch consumes its child up to the end tag, unknown ones included; otherwise the loop
    // would descend into the child instead of moving on.
    while (in.readNextStartElement()) {
        const QStringView name = in.name();
        if (name == u"faultcode")
            code = in.readElementText().trimmed();
        else if (name == u"faultstring")
            text = in.readElementText().trimmed();
        else if (name == u"faultactor")
            actor = in.readElementText().trimmed();
        else if (name == u"detail")
            detail = in.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else
            in.skipCurrentElement();
    }
    // The loop ends on an error just as it does at the end of the fault, so this test keeps a
    // half-read fault from being raised as a whole one.
    if (in.hasError())
        protocolError(QStringLiteral("The service's fault is not well-formed XML: %1").arg(in.errorString()));
    throw SoapFault(code, text, actor, detail);
}

// The reader stands on <Body>.
void readBody(QXmlStreamReader& in, const InterfaceInfo& service, const OperationInfo& operation, Remotable& result)
{
    if (!in.readNextStartElement())
        protocolError(QStringLiteral("The response of %1 has an empty body").arg(operation.name));
    if (isEnvelopeElement(in, u"Fault"))
        throwFault(in);

    // Operation Add must be answered by AddResponse in the interface's namespace; the same name
    // under another namespace is refused.
    const QString wrapper = operation.name + QStringLiteral("Response");
    if (in.name() != wrapper || in.namespaceUri() != service.nameSpace)
        protocolError(QStringLiteral("The response of %1 holds %2 where %3 was expected")
                          .arg(operation.name, qualifiedName(in.namespaceUri(), in.name()),
                               qualifiedName(service.nameSpace, wrapper)));
    // Elements other than the return element are skipped. If it is absent, the result stays as the
    // caller passed it.
    while (in.readNextStartElement()) {
        if (in.name() == operation.returnElement)
            readRecord(in, result);
        else
            in.skipCurrentElement();
    }
}

}  // namespace

QByteArray writeRequest(const InterfaceInfo& service, const OperationInfo& operation,
                        const std::vector<const Remotable*>& arguments)
{
    if (service.style != Style::Document || service.use != Use::Literal)
        throw std::logic_error("only document/literal services can be called");
    if (service.encoding.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) != 0)
        throw std::logic_error("only UTF-8 messages can be written");
    // Null arguments count here: an operation with two parameters accepts one argument and a null,
    // but not one argument alone.
    if (arguments.size() != operation.parameters.size())
        throw std::logic_error(QStringLiteral("%1 takes %2 arguments, %3 given")
                                   .arg(operation.name)
                                   .arg(operation.parameters.size())
                                   .arg(arguments.size())
                                   .toStdString());

    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument();
    // Declaring a prefix before the first element that uses it makes the writer take this one;
    // otherwise it would make up its own. The same holds for ns1 below.
    out.writeNamespace(kEnvelope, QStringLiteral("SOAP-ENV"));
    out.writeStartElement(kEnvelope, QStringLiteral("Envelope"));
    out.writeStartElement(kEnvelope, QStringLiteral("Body"));
    out.writeNamespace(service.nameSpace, QStringLiteral("ns1"));
    out.writeStartElement(service.nameSpace, operation.name);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The namespace and name come from the parameter at the same index, so the order of the
        // arguments decides which element each one fills.
        if (arguments[i])
            writeRecord(out, operation.parameters[i].nameSpace, operation.parameters[i].name, *arguments[i]);
    }
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

void readResponse(const QByteArray& xml, const InterfaceInfo& service, const OperationInfo& operation,
                  Remotable& result)
{
    QXmlStreamReader in(xml);
    if (!in.readNextStartElement() || !isEnvelopeElement(in, u"Envelope")) {
        // A failed read and a wrong root element both end here; the reader's error state tells
        // them apart.
        if (in.hasError())
            protocolError(QStringLiteral("The response of %1 is not well-formed XML: %2").arg(operation.name, in.errorString()));
        protocolError(QStringLiteral("The response of %1 is not a SOAP 1.1 envelope").arg(operation.name));
    }
    bool bodyRead = false;
    // Stops after the first body. What follows it is checked only for being well-formed.
    while (!bodyRead && in.readNextStartElement()) {
        if (isEnvelopeElement(in, u"Header")) {
            in.skipCurrentElement();
        } else if (isEnvelopeElement(in, u"Body")) {
            readBody(in, service, operation, result);
            bodyRead = true;
        } else {
            protocolError(QStringLiteral("The response of %1 holds %2 in its envelope")
                              .arg(operation.name, qualifiedName(in.namespaceUri(), in.name())));
        }
    }
    // Read to the end: a truncated answer must not pass as a complete one.
    while (!in.atEnd() && !in.hasError())
        in.readNext();
    // Tested before the missing body, since broken XML can also end the loop early. The result may
    // already be filled when this throws, so it must not be used after an exception.
    if (in.hasError())
        protocolError(QStringLiteral("The response of %1 is not well-formed XML: %2").arg(operation.name, in.errorString()));
    if (!bodyRead)
        protocolError(QStringLiteral("The response of %1 has no body").arg(operation.name));
}

}  // namespace platform::soap
