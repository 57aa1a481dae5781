/*
 * Keeps the interfaces and XML types known to the process, one shared registry for each. Every
 * addition is checked in full before it is stored, so a refused one leaves the registry unchanged.
 * Entries live in their own allocations, so the references and pointers handed out survive later
 * additions and end only when their entry is removed. Array types depend on their item type, which
 * must be registered before them and removed after them.
 */
#include "platform/soap/registry.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace platform::soap {

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw std::logic_error(message.toStdString());
}

template <typename T, typename Match>
auto findIf(const std::vector<std::unique_ptr<T>>& items, Match match)
{
    return std::find_if(items.begin(), items.end(), [&](const std::unique_ptr<T>& item) { return match(*item); });
}

// The pointer is into the registry, which keeps ownership; null means no match.
template <typename T, typename Match>
T* findFirst(const std::vector<std::unique_ptr<T>>& items, Match match)
{
    const auto it = findIf(items, match);
    return it == items.end() ? nullptr : it->get();
}

template <typename T, typename Name>
QStringList namesOf(const std::vector<std::unique_ptr<T>>& items, Name name)
{
    QStringList result;
    for (const std::unique_ptr<T>& item : items)
        result.append(name(*item));
    return result;
}

}  // namespace

const InterfaceInfo& InterfaceRegistry::add(InterfaceInfo info)
{
    if (info.name.isEmpty())
        refuse(QStringLiteral("An interface needs a name"));
    if (find(info.name))
        refuse(QStringLiteral("Interface %1 is already registered").arg(info.name));
    // A repeated name is refused because findOperation() returns the first match, so the second
    // operation could not be reached. Case counts: Add and add are two operations.
    QSet<QString> seen;
    for (const OperationInfo& operation : info.operations) {
        if (operation.name.isEmpty())
            refuse(QStringLiteral("Interface %1 has an operation without a name").arg(info.name));
        if (seen.contains(operation.name))
            refuse(QStringLiteral("Interface %1 registers operation %2 twice").arg(info.name, operation.name));
        seen.insert(operation.name);
    }
    // The move empties info, so the checks and their messages have to come first.
    interfaces_.push_back(std::make_unique<InterfaceInfo>(std::move(info)));
    return *interfaces_.back();
}

bool InterfaceRegistry::remove(const QString& name)
{
    const auto it = findIf(interfaces_, [&](const InterfaceInfo& info) { return info.name == name; });
    if (it == interfaces_.end())
        return false;
    interfaces_.erase(it);
    return true;
}

const InterfaceInfo* InterfaceRegistry::find(const QString& name) const
{
    return findFirst(interfaces_, [&](const InterfaceInfo& info) { return info.name == name; });
}

QStringList InterfaceRegistry::names() const
{
    return namesOf(interfaces_, [](const InterfaceInfo& info) { return info.name; });
}

const XmlTypeInfo& TypeRegistry::add(XmlTypeInfo info)
{
    if (info.typeName.isEmpty())
        refuse(QStringLiteral("A type needs a name"));
    // Filled in before the lookup by XML name, so a defaulted name is tested for duplicates too.
    if (info.xmlName.isEmpty())
        info.xmlName = info.typeName;
    if (find(info.typeName))
        refuse(QStringLiteral("Type %1 is already registered").arg(info.typeName));
    // The same XML name may be used again under another namespace, but the type name must be
    // unique by itself.
    if (findXml(info.nameSpace, info.xmlName))
        refuse(QStringLiteral("XML type {%1}%2 is already registered").arg(info.nameSpace, info.xmlName));
    // Also refuses an array that names itself as its item type, because it is not stored yet at
    // this point.
    if (info.kind == XmlTypeInfo::Kind::Array && !find(info.elementType))
        refuse(QStringLiteral("Array %1 names the unregistered type %2").arg(info.typeName, info.elementType));
    types_.push_back(std::make_unique<XmlTypeInfo>(std::move(info)));
    return *types_.back();
}

bool TypeRegistry::remove(const QString& typeName)
{
    const auto it = findIf(types_, [&](const XmlTypeInfo& info) { return info.typeName == typeName; });
    if (it == types_.end())
        return false;
    // Removing an item type still in use would leave an array naming a type that find() no longer
    // knows, so the array has to go first. An unknown name has already returned false above.
    const XmlTypeInfo* user = findFirst(types_, [&](const XmlTypeInfo& info) {
        return info.kind == XmlTypeInfo::Kind::Array && info.elementType == typeName;
    });
    if (user)
        refuse(QStringLiteral("Type %1 is still the item type of %2").arg(typeName, user->typeName));
    types_.erase(it);
    return true;
}

const XmlTypeInfo* TypeRegistry::find(const QString& typeName) const
{
    return findFirst(types_, [&](const XmlTypeInfo& info) { return info.typeName == typeName; });
}

const XmlTypeInfo* TypeRegistry::findXml(const QString& nameSpace, const QString& xmlName) const
{
    return findFirst(types_, [&](const XmlTypeInfo& info) { return info.nameSpace == nameSpace && info.xmlName == xmlName; });
}

QStringList TypeRegistry::names() const
{
    return namesOf(types_, [](const XmlTypeInfo& info) { return info.typeName; });
}

InterfaceRegistry& interfaceRegistry()
{
    // Built at the first call, so registrations made while static objects of other sources are
    // being initialized find it ready. The type registry below works the same way.
    static InterfaceRegistry registry;
    return registry;
}

TypeRegistry& typeRegistry()
{
    static TypeRegistry registry;
    return registry;
}

const XmlTypeInfo& registerRecord(const QString& typeName, const QString& nameSpace, const QString& xmlName)
{
    // An empty xmlName is passed on as it is; add() puts typeName in its place.
    return typeRegistry().add({XmlTypeInfo::Kind::Record, typeName, xmlName, nameSpace, {}, {}});
}

const XmlTypeInfo& registerArray(const QString& elementType, const QString& nameSpace)
{
    // Item type Order gives ArrayOfOrder for both the type and the XML name. A second array of
    // Order is refused even under another namespace, because the type name repeats.
    const QString name = QStringLiteral("ArrayOf") + elementType;
    return typeRegistry().add({XmlTypeInfo::Kind::Array, name, name, nameSpace, elementType, {}});
}

const XmlTypeInfo& registerEnumeration(const QString& typeName, const QString& nameSpace, const QString& xmlName,
                                       const QStringList& values)
{
    return typeRegistry().add({XmlTypeInfo::Kind::Enumeration, typeName, xmlName, nameSpace, {}, values});
}

}  // namespace platform::soap
