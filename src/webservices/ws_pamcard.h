#pragma once

#include "platform/soap/httptransport.h"
#include "platform/soap/interfaceinfo.h"
#include "platform/soap/remotable.h"

#include <QString>

#include <memory>
#include <vector>

// The freight payment-card service: one operation that takes a context (what
// to do) and a list of key/value fields, and answers in the same form.
namespace webservices {

inline const QString kPamCardNamespace = QStringLiteral("http://webservice.pamcard.jee.pamcary.com.br");

// One key/value field of a request or an answer.
class fieldTO : public platform::soap::Remotable {
public:
    fieldTO() = default;
    fieldTO(const QString& key, const QString& value);

    const QString& key() const noexcept { return Fkey.value(); }
    void setKey(const QString& value) { Fkey.set(value); }
    bool key_Specified() const noexcept { return Fkey.specified(); }

    const QString& value() const noexcept { return Fvalue.value(); }
    void setValue(const QString& value) { Fvalue.set(value); }
    bool value_Specified() const noexcept { return Fvalue.specified(); }

    void writeElements(QXmlStreamWriter& out) const override;
    void readElement(QXmlStreamReader& in) override;

private:
    platform::soap::Specified<QString> Fkey;
    platform::soap::Specified<QString> Fvalue;
};

using Array_Of_fieldTO = std::vector<std::unique_ptr<fieldTO>>;

// A request, and the service's answer: the context and the fields. The
// record owns its fields.
class requestTO : public platform::soap::Remotable {
public:
    const QString& context() const noexcept { return Fcontext.value(); }
    void setContext(const QString& value) { Fcontext.set(value); }
    bool context_Specified() const noexcept { return Fcontext.specified(); }

    const Array_Of_fieldTO& fields() const noexcept { return Ffields.value(); }
    void setFields(Array_Of_fieldTO value) { Ffields.set(std::move(value)); }
    bool fields_Specified() const noexcept { return Ffields.specified(); }
    // Appends one field; the fields become specified.
    fieldTO& addField(const QString& key, const QString& value);
    // The first field with this key, or null.
    const fieldTO* findField(const QString& key) const;

    void writeElements(QXmlStreamWriter& out) const override;
    void readElement(QXmlStreamReader& in) override;

private:
    platform::soap::Specified<QString> Fcontext;
    platform::soap::Specified<Array_Of_fieldTO> Ffields;
};

// The service's interface as the runtime registers it.
platform::soap::InterfaceInfo interfaceWSTransacional();
// Registers requestTO, fieldTO and ArrayOffieldTO; unregisters them.
void registerPamCardTypes();
void unregisterPamCardTypes() noexcept;

// A proxy of the registered WSTransacional interface at one endpoint.
class WSTransacional {
public:
    explicit WSTransacional(platform::soap::Endpoint endpoint);
    // The endpoint of the settings' [pamcard] section (servicesettings.h).
    static WSTransacional fromSettings();

    // Sends the request and returns the service's answer. Raises
    // platform::soap::SoapFault for a fault and platform::soap::SoapError for
    // every other failure; std::logic_error while the services are not
    // registered.
    std::unique_ptr<requestTO> execute(const requestTO& arg0) const;

    const platform::soap::Endpoint& endpoint() const noexcept { return endpoint_; }

private:
    platform::soap::Endpoint endpoint_;
};

}  // namespace webservices
