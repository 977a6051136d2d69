#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/light/LiSPSM/Base.h"

namespace Tamber::Light::LiSPSM {

// The base of the library's arrays: a size and indexed elements. Indices
// must lie below Size(); they are not checked.
template <typename T>
class Array : public Base {
public:
    virtual std::size_t Size() const = 0;

    T& operator[](std::size_t index) { return Data()[index]; }
    const T& operator[](std::size_t index) const { return Data()[index]; }

    T* begin() { return Data(); }
    T* end() { return Data() + Size(); }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + Size(); }

protected:
    virtual T* Data() = 0;
    virtual const T* Data() const = 0;
};

// An array of N elements fixed at compile time (box corners, box planes).
template <typename T, std::size_t N>
class StaticArray final : public Array<T> {
public:
    StaticArray() = default;
    explicit StaticArray(const std::array<T, N>& items) : m_Items(items) {}

    std::size_t Size() const override { return N; }

protected:
    T* Data() override { return m_Items.data(); }
    const T* Data() const override { return m_Items.data(); }

private:
    std::array<T, N> m_Items{};
};

// An array whose size is chosen when it is constructed; the elements start
// value-initialised (false, zero).
template <typename T>
class DynamicArray final : public Array<T> {
public:
    explicit DynamicArray(std::size_t size) : m_Items(std::make_unique<T[]>(size)), m_Size(size) {}

    std::size_t Size() const override { return m_Size; }

protected:
    T* Data() override { return m_Items.get(); }
    const T* Data() const override { return m_Items.get(); }

private:
    std::unique_ptr<T[]> m_Items;
    std::size_t m_Size = 0;
};

}  // namespace Tamber::Light::LiSPSM
