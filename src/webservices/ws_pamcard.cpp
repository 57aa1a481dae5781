#include "webservices/ws_pamcard.h"

#include "platform/soap/call.h"
#include "platform/soap/registry.h"
#include "webservices/servicesettings.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace webservices {

namespace soap = platform::soap;

namespace {

const QString kInterface = QStringLiteral("WSTransacional");
const QString kOperation = QStringLiteral("execute");

// Writes an optional text element only when it is specified.
void writeSpecified(QXmlStreamWriter& out, const QString& name, const soap::Specified<QString>& element)
{
    if (element.specified())
        soap::writeTextElement(out, name, element.value());
}

}  // namespace

fieldTO::fieldTO(const QString& key, const QString& value)
{
    setKey(key);
    setValue(value);
}

void fieldTO::writeElements(QXmlStreamWriter& out) const
{
    writeSpecified(out, QStringLiteral("key"), Fkey);
    writeSpecified(out, QStringLiteral("value"), Fvalue);
}

void fieldTO::readElement(QXmlStreamReader& in)
{
    if (in.name() == u"key" && !soap::isNil(in))
        setKey(soap::readText(in));
    else if (in.name() == u"value" && !soap::isNil(in))
        setValue(soap::readText(in));
    else
        in.skipCurrentElement();
}

fieldTO& requestTO::addField(const QString& key, const QString& value)
{
    Array_Of_fieldTO& list = Ffields.edit();
    list.push_back(std::make_unique<fieldTO>(key, value));
    return *list.back();
}

const fieldTO* requestTO::findField(const QString& key) const
{
    for (const std::unique_ptr<fieldTO>& field : fields()) {
        if (field->key() == key)
            return field.get();
    }
    return nullptr;
}

void requestTO::writeElements(QXmlStreamWriter& out) const
{
    writeSpecified(out, QStringLiteral("context"), Fcontext);
    if (Ffields.specified()) {
        for (const std::unique_ptr<fieldTO>& field : fields())
            soap::writeRecord(out, QString(), QStringLiteral("fields"), *field);
    }
}

void requestTO::readElement(QXmlStreamReader& in)
{
    if (in.name() == u"context" && !soap::isNil(in)) {
        setContext(soap::readText(in));
    } else if (in.name() == u"fields" && !soap::isNil(in)) {
        auto field = std::make_unique<fieldTO>();
        soap::readRecord(in, *field);
        Ffields.edit().push_back(std::move(field));
    } else {
        in.skipCurrentElement();
    }
}

soap::InterfaceInfo interfaceWSTransacional()
{
    soap::InterfaceInfo info;
    info.name = kInterface;
    info.nameSpace = kPamCardNamespace;
    // The service takes no SOAP action.
    info.operations.push_back({kOperation, QStringLiteral("return"), QString(), {{QStringLiteral("arg0"), QString()}}});
    return info;
}

void registerPamCardTypes()
{
    soap::registerRecord(QStringLiteral("requestTO"), kPamCardNamespace);
    soap::registerRecord(QStringLiteral("fieldTO"), kPamCardNamespace);
    soap::registerArray(QStringLiteral("fieldTO"), kPamCardNamespace);
}

void unregisterPamCardTypes() noexcept
{
    soap::TypeRegistry& types = soap::typeRegistry();
    types.remove(QStringLiteral("ArrayOffieldTO"));
    types.remove(QStringLiteral("fieldTO"));
    types.remove(QStringLiteral("requestTO"));
}

WSTransacional::WSTransacional(soap::Endpoint endpoint) : endpoint_(std::move(endpoint)) {}

WSTransacional WSTransacional::fromSettings()
{
    return WSTransacional(serviceEndpoint(QStringLiteral("pamcard")));
}

std::unique_ptr<requestTO> WSTransacional::execute(const requestTO& arg0) const
{
    const soap::InterfaceInfo* service = soap::interfaceRegistry().find(kInterface);
    if (!service)
        throw std::logic_error("the WSTransacional interface is not registered");
    auto answer = std::make_unique<requestTO>();
    soap::invoke(endpoint_, *service, kOperation, {&arg0}, *answer);
    return answer;
}

}  // namespace webservices
