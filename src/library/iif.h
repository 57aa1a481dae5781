#pragma once

#include <QVariant>

// The value of `a` when the condition converts to true, of `b` otherwise.
inline QVariant Iif(const QVariant& condicao, const QVariant& a, const QVariant& b)
{
    return condicao.toBool() ? a : b;
}
