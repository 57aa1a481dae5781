#include "json/ujson.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using json::_Boolean;
using json::Null;
using json::TZAbstractObject;

class JsonValues : public ::testing::Test {
protected:
    void SetUp() override { json::createSharedValues(); }
    void TearDown() override { json::releaseSharedValues(); }
};

TEST_F(JsonValues, AbstractObjectComparesByIdentity)
{
    const TZAbstractObject a;
    const TZAbstractObject b;
    EXPECT_TRUE(a.equals(&a));
    EXPECT_FALSE(a.equals(&b));
    EXPECT_FALSE(a.equals(nullptr));
    EXPECT_EQ(a.hash(), reinterpret_cast<std::uintptr_t>(&a));
    EXPECT_NE(a.hash(), b.hash());

    EXPECT_TRUE(a.instanceOf(&b));
    EXPECT_TRUE(a.instanceOf(&Null::shared()));
    EXPECT_FALSE(a.instanceOf(nullptr));
}

TEST_F(JsonValues, AbstractObjectPrintsItsClassAndAddress)
{
    const TZAbstractObject a;
    const QString text = a.toString();
    const QRegularExpression shape(QStringLiteral("^TZAbstractObject <([0-9A-F]+)>$"));
    const QRegularExpressionMatch match = shape.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_EQ(match.captured(1).toULongLong(nullptr, 16), a.hash());
}

TEST_F(JsonValues, CloneOfTheAbstractObjectAndOfNullIsNotImplemented)
{
    const TZAbstractObject a;
    for (const TZAbstractObject* value : {&a, static_cast<const TZAbstractObject*>(&Null::shared())}) {
        try {
            value->Clone();
            ADD_FAILURE() << "Clone did not raise";
        } catch (const json::NotImplmentedFeature& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Rotina Não Implementada"));
        }
    }
}

TEST_F(JsonValues, BooleansPrintTheirValueAndShareTwoInstances)
{
    EXPECT_EQ(_Boolean(true).toString(), QStringLiteral("true"));
    EXPECT_EQ(_Boolean(false).toString(), QStringLiteral("false"));

    EXPECT_EQ(&_Boolean::valueOf(true), &_Boolean::_TRUE());
    EXPECT_EQ(&_Boolean::valueOf(false), &_Boolean::_FALSE());
    EXPECT_NE(&_Boolean::_TRUE(), &_Boolean::_FALSE());
    EXPECT_TRUE(_Boolean::_TRUE().value());
    EXPECT_FALSE(_Boolean::_FALSE().value());

    // Equality stays identity: a new true is not the shared one.
    const _Boolean fresh(true);
    EXPECT_FALSE(fresh.equals(&_Boolean::_TRUE()));
    EXPECT_TRUE(_Boolean::valueOf(true).equals(&_Boolean::_TRUE()));
}

TEST_F(JsonValues, BooleanCloneIsANewObjectWithTheSameValue)
{
    for (bool value : {true, false}) {
        const std::unique_ptr<TZAbstractObject> copy = _Boolean::valueOf(value).Clone();
        const auto* asBoolean = dynamic_cast<const _Boolean*>(copy.get());
        ASSERT_NE(asBoolean, nullptr);
        EXPECT_NE(asBoolean, &_Boolean::valueOf(value));
        EXPECT_EQ(asBoolean->value(), value);
        EXPECT_EQ(asBoolean->toString(), _Boolean::valueOf(value).toString());
    }
}

TEST_F(JsonValues, NullEqualsNoneAndAnyNull)
{
    const Null& shared = Null::shared();
    const Null other;
    const TZAbstractObject plain;
    EXPECT_EQ(shared.toString(), QStringLiteral("null"));
    EXPECT_TRUE(shared.equals(nullptr));
    EXPECT_TRUE(shared.equals(&shared));
    EXPECT_TRUE(shared.equals(&other));
    EXPECT_FALSE(shared.equals(&plain));
    EXPECT_FALSE(shared.equals(&_Boolean::_FALSE()));
    // The rule is the null's own: a plain value still compares by identity.
    EXPECT_FALSE(plain.equals(&shared));
}

}  // namespace
