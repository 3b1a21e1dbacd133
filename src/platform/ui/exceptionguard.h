#pragma once
// The guard every event handler runs in: no exception may cross Qt's event
// loop. An escaping exception goes to the exception handler of the
// application that owns the handler's window, and the window stays as it was.

#include <QObject>
#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The text a user is shown for an exception: Exception::Message(), else
// what(), else a generic text.
QString ExceptionMessage(const std::exception_ptr& error);
// More text for the box's details (the engine's own words), or empty.
QString ExceptionDetails(const std::exception_ptr& error);

// Hands error to the application of context (the form that holds it), or to
// the current application when context belongs to no form. Never throws.
void HandleGuardedException(const std::exception_ptr& error,
                            const QObject* context = nullptr) noexcept;

// Runs fn; an exception escaping it is handed on as above. Returns whether fn
// finished normally.
template <class F> bool guarded(F&& fn, const QObject* context = nullptr) noexcept {
  try {
    std::invoke(std::forward<F>(fn));
    return true;
  } catch (...) {
    HandleGuardedException(std::current_exception(), context);
    return false;
  }
}

namespace guard_detail {

template <class F, class Tuple, std::size_t... I>
constexpr bool invocableWith(std::index_sequence<I...>) {
  return std::is_invocable_v<F, std::tuple_element_t<I, Tuple>...>;
}

// The largest number of leading signal arguments the slot accepts (a slot
// may ignore trailing arguments, as Qt's own connections allow).
template <class F, class Tuple, std::size_t N = std::tuple_size_v<Tuple>>
constexpr std::size_t acceptedArguments() {
  if constexpr (invocableWith<F, Tuple>(std::make_index_sequence<N>{}))
    return N;
  else if constexpr (N == 0)
    return static_cast<std::size_t>(-1);
  else
    return acceptedArguments<F, Tuple, N - 1>();
}

template <class F, class... Args> void invokeLeading(F& slot, Args&&... args) {
  using Tuple = std::tuple<Args&&...>;
  constexpr std::size_t n = acceptedArguments<F&, Tuple>();
  static_assert(n != static_cast<std::size_t>(-1),
                "the slot cannot be called with the signal's arguments");
  Tuple all(std::forward<Args>(args)...);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    std::invoke(slot, std::get<I>(std::move(all))...);
  }
  (std::make_index_sequence<n>{});
}

} // namespace guard_detail

// Connects signal of sender to slot (a callable) through the guard. context
// decides the lifetime of the connection and whose application handles an
// escaping exception.
template <class Sender, class Signal, class Slot>
QMetaObject::Connection
connectGuarded(const Sender* sender, Signal signal, const QObject* context, Slot slot,
               Qt::ConnectionType type =
                   Qt::AutoConnection) requires(!std::is_member_function_pointer_v<Slot>) {
  return QObject::connect(
      sender, signal, context,
      [context, slot = std::move(slot)](auto&&... args) mutable -> void {
        guarded([&] { guard_detail::invokeLeading(slot, std::forward<decltype(args)>(args)...); },
                context);
      },
      type);
}

// The same for a member function of receiver (cmdOKClick and the like).
template <class Sender, class Signal, class Receiver, class Method>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       Method method,
                                       Qt::ConnectionType type = Qt::AutoConnection) requires
    std::is_member_function_pointer_v<Method> {
  auto call = [receiver, method](auto&&... args)
      -> decltype(std::invoke(method, receiver, std::forward<decltype(args)>(args)...)) {
    return std::invoke(method, receiver, std::forward<decltype(args)>(args)...);
  };
  return connectGuarded(sender, signal, static_cast<const QObject*>(receiver), std::move(call),
                        type);
}
