/*
 * Checks the registries that look up service interfaces and XML types by name. Interface tests
 * fill a registry of their own, while the type test works on the shared one and has to take out
 * again whatever it puts in. Both kinds refuse a clashing registration with std::logic_error and
 * hand back references to the stored entries, which the tests compare by address with what a later
 * lookup finds.
 */
#include "platform/soap/registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform::soap;

InterfaceInfo sample(const QString& name)
{
    InterfaceInfo info;
    info.name = name;
    info.nameSpace = QStringLiteral("urn:sample");
    // The placeholder is where soapAction() puts the operation's name: for IThing and Alpha the
    // result is urn:sample/IThing/Alpha.
    info.defaultActionPattern = QStringLiteral("urn:sample/") + name + QStringLiteral("/") + kOperationPlaceholder;
    // Zeta deliberately stands before Alpha, so that sorting the operations would show.
    info.operations = {{QStringLiteral("Zeta"), QStringLiteral("ZetaResult"), {}, {}},
                       {QStringLiteral("Alpha"), QStringLiteral("AlphaResult"), {}, {{QStringLiteral("p"), {}}}}};
    return info;
}

TEST(SoapInterfaceInfo, ActionFollowsThePatternAndIsEmptyWithoutOne)
{
    InterfaceInfo info = sample(QStringLiteral("IThing"));
    EXPECT_EQ(info.soapAction(QStringLiteral("Alpha")), QStringLiteral("urn:sample/IThing/Alpha"));
    info.defaultActionPattern.clear();
    EXPECT_EQ(info.soapAction(QStringLiteral("Alpha")), QString());
    ASSERT_NE(info.findOperation(QStringLiteral("Alpha")), nullptr);
    EXPECT_EQ(info.findOperation(QStringLiteral("Alpha"))->parameters.size(), 1u);
    // Operation names are case-sensitive, and an unknown one gives null instead of an exception.
    EXPECT_EQ(info.findOperation(QStringLiteral("alpha")), nullptr);
}

TEST(SoapInterfaceRegistry, KeepsRegistrationOrderAndRefusesDuplicates)
{
    InterfaceRegistry registry;
    const InterfaceInfo& first = registry.add(sample(QStringLiteral("IOne")));
    registry.add(sample(QStringLiteral("ITwo")));
    EXPECT_EQ(registry.names(), QStringList({QStringLiteral("IOne"), QStringLiteral("ITwo")}));
    // Operations keep the order they were registered in, not sorted.
    EXPECT_EQ(first.operations.front().name, QStringLiteral("Zeta"));
    // An entry keeps its address while others come and go.
    for (int i = 0; i < 50; ++i)
        registry.add(sample(QStringLiteral("IMore%1").arg(i)));
    EXPECT_EQ(registry.find(QStringLiteral("IOne")), &first);

    EXPECT_THROW(registry.add(sample(QStringLiteral("IOne"))), std::logic_error);
    InterfaceInfo twice = sample(QStringLiteral("ITwice"));
    // A second Zeta within one interface makes the whole interface invalid.
    twice.operations.push_back(twice.operations.front());
    EXPECT_THROW(registry.add(std::move(twice)), std::logic_error);
    // The refused interface must not have been left behind half registered.
    EXPECT_EQ(registry.find(QStringLiteral("ITwice")), nullptr);

    EXPECT_TRUE(registry.remove(QStringLiteral("ITwo")));
    EXPECT_FALSE(registry.remove(QStringLiteral("ITwo")));
    EXPECT_EQ(registry.find(QStringLiteral("ITwo")), nullptr);
    // IOne, ITwo and the 50 IMore entries make 52, less the removed ITwo; the refused ones never
    // counted.
    EXPECT_EQ(registry.count(), 51);
}

TEST(SoapTypeRegistry, RecordsArraysAndEnumerations)
{
    TypeRegistry& types = typeRegistry();
    // The registry is shared and may already hold types, so the test compares with this count at
    // the end instead of with zero.
    const int before = types.count();
    const QString ns = QStringLiteral("urn:types");

    const XmlTypeInfo& item = registerRecord(QStringLiteral("itemTO"), ns);
    EXPECT_EQ(item.kind, XmlTypeInfo::Kind::Record);
    // Without an XML name of its own, a record goes by its type name.
    EXPECT_EQ(item.xmlName, QStringLiteral("itemTO"));
    // An array is registered by its element type, which must already be known; its own name is
    // derived as "ArrayOf" plus that type.
    const XmlTypeInfo& array = registerArray(QStringLiteral("itemTO"), ns);
    EXPECT_EQ(array.typeName, QStringLiteral("ArrayOfitemTO"));
    EXPECT_EQ(array.xmlName, QStringLiteral("ArrayOfitemTO"));
    EXPECT_EQ(array.elementType, QStringLiteral("itemTO"));
    const XmlTypeInfo& status = registerEnumeration(QStringLiteral("TStatus"), ns, QStringLiteral("Status"),
                                                    {QStringLiteral("Aberto"), QStringLiteral("Fechado")});
    EXPECT_EQ(types.findXml(ns, QStringLiteral("Status")), &status);
    EXPECT_EQ(status.enumValues, QStringList({QStringLiteral("Aberto"), QStringLiteral("Fechado")}));

    // The same XML name in the same namespace, an array of nothing, a type
    // still used by an array: all refused.
    EXPECT_THROW(registerRecord(QStringLiteral("Other"), ns, QStringLiteral("Status")), std::logic_error);
    EXPECT_THROW(registerArray(QStringLiteral("missingTO"), ns), std::logic_error);
    EXPECT_THROW(types.remove(QStringLiteral("itemTO")), std::logic_error);

    // The array goes first, since its element type cannot be removed while the array still uses
    // it.
    EXPECT_TRUE(types.remove(QStringLiteral("ArrayOfitemTO")));
    EXPECT_TRUE(types.remove(QStringLiteral("itemTO")));
    EXPECT_TRUE(types.remove(QStringLiteral("TStatus")));
    EXPECT_EQ(types.count(), before);
}

}  // namespace
