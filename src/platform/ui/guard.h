#pragma once

#include <QObject>

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform::ui {

// Hands an exception that escaped an event handler to the application
// object's handler; a silent abort ends there without a message.
void dispatchException(std::exception_ptr error) noexcept;

// Runs an event handler so that no exception crosses Qt's event loop.
// Returns false when the handler stopped with an exception.
template <class F>
bool guarded(F&& handler) noexcept
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        dispatchException(std::current_exception());
        return false;
    }
}

namespace detail {

// A slot wrapper callable with as many of the signal's arguments as the
// wrapped callable takes, so Qt can drop the ones it does not need.
template <class F>
struct GuardedSlot {
    F call;

    template <class... Args>
        requires std::invocable<F&, Args...>
    void operator()(Args&&... args)
    {
        guarded([&] { std::invoke(call, std::forward<Args>(args)...); });
    }
};

} // namespace detail

// connect() whose slot runs through the guard. The slot is either a member
// function of the receiver or any callable; the receiver is also the context
// that ends the connection.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        auto call = [receiver, slot](auto&&... args)
            -> decltype(std::invoke(slot, receiver, std::forward<decltype(args)>(args)...)) {
            return std::invoke(slot, receiver, std::forward<decltype(args)>(args)...);
        };
        return QObject::connect(sender, signal, receiver, detail::GuardedSlot<decltype(call)>{std::move(call)}, type);
    } else {
        return QObject::connect(sender, signal, receiver, detail::GuardedSlot<Slot>{std::move(slot)}, type);
    }
}

} // namespace platform::ui
