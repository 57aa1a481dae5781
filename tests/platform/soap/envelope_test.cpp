/*
 * Checks how SOAP 1.1 requests are written from records and how responses are read back into them.
 * Two small records, one nested in the other, serve both directions: they write their own elements
 * and take in the children of the result element one at a time. A common service description
 * supplies the operation and namespaces to both sides, and a helper wraps body fragments in an
 * envelope. Failures are told apart by exception type: std::logic_error for a call that cannot be
 * written, SoapFault for a fault the service reports, and SoapError of kind Protocol for any other
 * unusable response.
 */
#include "platform/soap/envelope.h"
#include "platform/soap/remotable.h"
#include "platform/soap/soaperror.h"
#include "qtprinters.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace platform::soap;

// A record of the usual shape: an optional text, a repeated nested record.
class TagTO : public Remotable {
public:
    // Keeps "never set" apart from "set to an empty text": the first writes no element, the second
    // writes <text></text>.
    Specified<QString> text;
    void writeElements(QXmlStreamWriter& out) const override
    {
        if (text.specified())
            writeTextElement(out, QStringLiteral("text"), text.value());
    }
    // Entered on the start tag of one child element. Each path has to consume that element to its
    // end, or the caller's loop would lose its place; a nil text is therefore skipped like an
    // unknown element and stays unspecified.
    void readElement(QXmlStreamReader& in) override
    {
        if (in.name() == u"text" && !isNil(in))
            text.set(readText(in));
        else
            in.skipCurrentElement();
    }
};

class PartTO : public Remotable {
public:
    Specified<QString> name;
    // The list has no element of its own: each entry is written as a separate <tags>. A specified
    // but empty list therefore writes the same as an unspecified one. Entries are dereferenced
    // when written and must not be null.
    Specified<std::vector<std::unique_ptr<TagTO>>> tags;
    void writeElements(QXmlStreamWriter& out) const override
    {
        if (name.specified())
            writeTextElement(out, QStringLiteral("name"), name.value());
        if (tags.specified()) {
            for (const auto& tag : tags.value())
                writeRecord(out, QString(), QStringLiteral("tags"), *tag);
        }
    }
    void readElement(QXmlStreamReader& in) override
    {
        if (in.name() == u"name" && !isNil(in)) {
            name.set(readText(in));
        } else if (in.name() == u"tags" && !isNil(in)) {
            // Called once per <tags> element, so a repeated element builds up the list in document
            // order. A nil one goes to the last branch and adds no entry.
            auto tag = std::make_unique<TagTO>();
            readRecord(in, *tag);
            // edit() also marks the list as specified, so a single entry read is enough for
            // specified() to hold.
            tags.edit().push_back(std::move(tag));
        } else {
            in.skipCurrentElement();
        }
    }
};

InterfaceInfo service()
{
    InterfaceInfo info;
    info.name = QStringLiteral("IParts");
    info.nameSpace = QStringLiteral("urn:parts");
    // "part" has no namespace and is written without a prefix, while "extra" brings its own and
    // must be qualified with it. "return" is the element the result is read from.
    info.operations = {{QStringLiteral("save"),
                        QStringLiteral("return"),
                        {},
                        {{QStringLiteral("part"), {}}, {QStringLiteral("extra"), QStringLiteral("urn:extra")}}}};
    return info;
}

QByteArray response(const QByteArray& body)
{
    // The body is pasted in as markup, unescaped. The header entry from another namespace has to
    // be passed over on the way to the body, and the prefix "soap" differs from the one requests
    // are written with, so elements must be matched by namespace.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<soap:Header><t:trace xmlns:t=\"urn:trace\">1</t:trace></soap:Header>"
           "<soap:Body>" + body + "</soap:Body></soap:Envelope>";
}

TEST(SoapEnvelope, RequestWritesOnlySpecifiedElementsInTheirNamespaces)
{
    const InterfaceInfo info = service();
    PartTO part;
    part.name.set(QStringLiteral("Eixo & roda <traseira>"));
    auto empty = std::make_unique<TagTO>();
    empty->text.set(QString());
    // The first tag has no text set and becomes <tags/>; the second was given a null string, which
    // counts as specified and becomes <tags><text></text></tags>.
    part.tags.edit().push_back(std::make_unique<TagTO>());
    part.tags.edit().push_back(std::move(empty));
    // Nothing is set in it, yet as a non-null argument it still writes its own empty element.
    PartTO extra;

    const QByteArray xml = writeRequest(info, info.operations.front(), {&part, &extra});

    // Compares the whole output, so prefixes, the place of each namespace declaration and the
    // final line break are all fixed here.
    EXPECT_EQ(QString::fromUtf8(xml),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
              "<SOAP-ENV:Body xmlns:ns1=\"urn:parts\"><ns1:save>"
              "<part><name>Eixo &amp; roda &lt;traseira&gt;</name><tags/><tags><text></text></tags></part>"
              "<n1:extra xmlns:n1=\"urn:extra\"/>"
              "</ns1:save></SOAP-ENV:Body></SOAP-ENV:Envelope>\n"));

    // A null argument leaves its element out.
    const QByteArray withoutExtra = writeRequest(info, info.operations.front(), {&part, nullptr});
    EXPECT_FALSE(withoutExtra.contains("extra"));
}

TEST(SoapEnvelope, RequestRefusesWhatItCannotWrite)
{
    InterfaceInfo info = service();
    PartTO part;
    // One argument for an operation with two parameters.
    EXPECT_THROW(writeRequest(info, info.operations.front(), {&part}), std::logic_error);
    info.style = Style::Rpc;
    // The number of arguments is right this time, which leaves the RPC style as the reason for the
    // refusal.
    EXPECT_THROW(writeRequest(info, info.operations.front(), {&part, &part}), std::logic_error);
}

TEST(SoapEnvelope, ResponseFillsTheResultAndItsSpecifiedFlags)
{
    const InterfaceInfo info = service();
    PartTO result;
    // The name inside <ignored> stands outside <return> and must not reach the record, and
    // <unknown> inside it must be skipped without disturbing the tags that follow.
    readResponse(response("<p:saveResponse xmlns:p=\"urn:parts\">"
                          "<ignored><name>not this one</name></ignored>"
                          "<return><name>Pneu</name><unknown>x</unknown>"
                          "<tags><text>a</text></tags><tags><text xsi:nil=\"true\"/></tags><tags xsi:nil=\"true\"/>"
                          "</return></p:saveResponse>"),
                 info, info.operations.front(), result);

    ASSERT_TRUE(result.name.specified());
    EXPECT_EQ(result.name.value(), QStringLiteral("Pneu"));
    ASSERT_TRUE(result.tags.specified());
    // Three <tags> elements arrive, but the nil one adds no entry.
    ASSERT_EQ(result.tags.value().size(), 2u);
    EXPECT_EQ(result.tags.value()[0]->text.value(), QStringLiteral("a"));
    // A nil element is not specified.
    EXPECT_FALSE(result.tags.value()[1]->text.specified());

    PartTO absent;
    // A response without a result element is no error; the record simply stays unspecified.
    readResponse(response("<saveResponse xmlns=\"urn:parts\"/>"), info, info.operations.front(), absent);
    EXPECT_FALSE(absent.name.specified());
    EXPECT_FALSE(absent.tags.specified());
}

TEST(SoapEnvelope, FaultBecomesSoapFaultWithItsParts)
{
    const InterfaceInfo info = service();
    PartTO result;
    try {
        readResponse(response("<soap:Fault><faultcode>soap:Server</faultcode>"
                              "<faultstring> Cartao bloqueado </faultstring><faultactor>urn:actor</faultactor>"
                              "<detail><e:code xmlns:e=\"urn:e\">77</e:code></detail></soap:Fault>"),
                     info, info.operations.front(), result);
        FAIL() << "no fault raised";
    } catch (const SoapFault& fault) {
        EXPECT_EQ(fault.kind(), SoapError::Kind::Fault);
        EXPECT_EQ(fault.faultCode(), QStringLiteral("soap:Server"));
        // The blanks around the fault string are trimmed.
        EXPECT_EQ(fault.faultString(), QStringLiteral("Cartao bloqueado"));
        EXPECT_EQ(fault.faultActor(), QStringLiteral("urn:actor"));
        // The detail is the text found inside its child elements, without their markup.
        EXPECT_EQ(fault.detail(), QStringLiteral("77"));
        EXPECT_EQ(fault.message(), QStringLiteral("The service reported a fault (soap:Server): Cartao bloqueado"));
    }
}

TEST(SoapEnvelope, AnythingButTheOperationsResponseIsAProtocolError)
{
    struct Case {
        const char* what;
        QByteArray xml;
        // Only a fragment of the message, so that the wording around it may change.
        const char* expected;
    };
    // In the truncated case the closing Body and Envelope tags take 28 characters, so chopping 30
    // also removes "Pn" and the input ends right after <name>. An element inside a text is legal
    // XML, but is reported in the same words as broken markup.
    const Case cases[] = {
        {"not XML", "Service Unavailable", "not well-formed"},
        {"empty", "", "not well-formed"},
        {"another root", "<html><body>oops</body></html>", "not a SOAP 1.1 envelope"},
        {"SOAP 1.2", "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body/></e:Envelope>",
         "not a SOAP 1.1 envelope"},
        {"no body", "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", "has no body"},
        {"empty body", response(""), "empty body"},
        {"other operation", response("<p:loadResponse xmlns:p=\"urn:parts\"/>"),
         "holds {urn:parts}loadResponse where {urn:parts}saveResponse was expected"},
        {"other namespace", response("<p:saveResponse xmlns:p=\"urn:other\"/>"), "{urn:other}saveResponse"},
        {"truncated", response("<p:saveResponse xmlns:p=\"urn:parts\"><return><name>Pn").chopped(30),
         "not well-formed"},
        {"element inside a text", response("<p:saveResponse xmlns:p=\"urn:parts\"><return><name><b/></name></return></p:saveResponse>"),
         "not well-formed"},
    };
    const InterfaceInfo info = service();
    for (const Case& c : cases) {
        PartTO result;
        try {
            readResponse(c.xml, info, info.operations.front(), result);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SoapFault&) {
            // Handled ahead of SoapError, so that a response mistaken for a fault is reported as
            // just that.
            ADD_FAILURE() << c.what << ": taken for a fault";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.kind(), SoapError::Kind::Protocol) << c.what;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << c.what << ": " << e.message().toStdString();
        }
    }
}

}  // namespace
