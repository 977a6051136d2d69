#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Tamber {

// An object and one of its member operations taking the event argument (a
// pointer-sized value) and returning an int. Copyable; does not own the object.
class tbDelegate {
public:
    // The empty delegate: calling it through an event entry is the fatal
    // "Delegate is empty".
    tbDelegate() = default;

    // `operation` may be declared by a base class of `Object`.
    template <class Object, class Owner>
    requires std::is_base_of_v<Owner, Object> tbDelegate(Object* object,
                                                         int (Owner::*operation)(std::uintptr_t)) {
        static_assert(sizeof(operation) <= sizeof(m_Operation), "member operation does not fit");
        if (object == nullptr || operation == nullptr) {
            return;
        }
        Owner* owner = object;
        m_Object = owner;
        std::memcpy(m_Operation, &operation, sizeof(operation));
        m_Call = [](void* target, const unsigned char* stored, std::uintptr_t argument) {
            int (Owner::*call)(std::uintptr_t);
            std::memcpy(&call, stored, sizeof(call));
            return (static_cast<Owner*>(target)->*call)(argument);
        };
    }

    // Empty unless it has both an object and an operation.
    bool IsEmpty() const { return m_Call == nullptr; }
    const void* GetObject() const { return m_Object; }

    // Calls the operation on the object; the delegate must not be empty.
    int operator()(std::uintptr_t argument) const { return m_Call(m_Object, m_Operation, argument); }

private:
    using Call = int (*)(void* target, const unsigned char* stored, std::uintptr_t argument);

    void* m_Object = nullptr;
    alignas(void*) unsigned char m_Operation[2 * sizeof(void*)] = {};
    Call m_Call = nullptr;
};

template <class Object, class Owner>
requires std::is_base_of_v<Owner, Object> tbDelegate MakeDelegate(Object* object,
                                                                  int (Owner::*operation)(std::uintptr_t)) {
    return tbDelegate(object, operation);
}

}  // namespace Tamber
