#pragma once

#include <QObject>
#include <functional>
#include <type_traits>

namespace zep {

class Messenger;

// The boundary between Qt's event loop and the program's work. An exception must never cross the event loop,
// so every handler runs its work through a guard: a failure is shown through the messenger as an error (a
// database failure in the user's words of TraduzErroBanco, a rule's or the program's own text as it is)
// and the window stays as it was, usable.
class SlotGuard {
public:
    explicit SlotGuard(Messenger& messenger) : messenger_(&messenger) {}

    // Runs the work; false when it failed (the failure has been shown).
    bool operator()(const std::function<void()>& work) const;

    // Connects a signal to a slot that runs guarded. The slot is a member function of the receiver or any
    // callable; it gets the signal's arguments when it takes them, else none.
    template <typename Sender, typename Signal, typename Receiver, typename Slot>
    QMetaObject::Connection connect(const Sender* sender, Signal signal, Receiver* receiver,
                                    Slot slot) const {
        const SlotGuard guard = *this;
        return QObject::connect(sender, signal, receiver, [guard, receiver, slot](const auto&... args) {
            guard([&] { invoke(receiver, slot, args...); });
        });
    }

private:
    template <typename Member> struct MemberOf;
    template <typename R, typename C, typename... A> struct MemberOf<R (C::*)(A...)> { using type = C; };

    template <typename Receiver, typename Slot, typename... Args>
    static void invoke(Receiver* receiver, const Slot& slot, const Args&... args) {
        if constexpr (std::is_member_function_pointer_v<Slot>) {
            // A base class may connect a slot its descendant declares: the receiver is that descendant.
            auto* object = static_cast<typename MemberOf<Slot>::type*>(receiver);
            if constexpr (std::is_invocable_v<Slot, decltype(object), const Args&...>)
                std::invoke(slot, object, args...);
            else
                std::invoke(slot, object);
        } else if constexpr (std::is_invocable_v<Slot, const Args&...>) {
            std::invoke(slot, args...);
        } else {
            std::invoke(slot);
        }
    }

    Messenger* messenger_;
};

} // namespace zep
