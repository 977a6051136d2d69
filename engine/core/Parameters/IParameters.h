#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Tamber {

// A parameter record (a "Desc"): what a creator needs to make one process.
// Every Desc begins with the name of the object it asks for.
class tbIParameters {
public:
    virtual ~tbIParameters() = default;
    virtual const std::wstring& GetName() const = 0;
    // A heap copy of the whole record. A deferred creation keeps one, so the
    // caller's record (often on its stack) may go right after the call.
    virtual std::unique_ptr<tbIParameters> Clone() const = 0;
};

// The name every Desc begins with.
class tbDescBase : public tbIParameters {
public:
    tbDescBase() = default;
    explicit tbDescBase(std::wstring name) : name(std::move(name)) {}
    const std::wstring& GetName() const override { return name; }

    std::wstring name;
};

// Gives a Desc kind its Clone: derive `struct tbDescX : tbDesc<tbDescX>` (or
// `tbDesc<tbDescX, tbDescY>` to extend another kind), copyable by value.
template <class Derived, class Base = tbDescBase>
class tbDesc : public Base {
public:
    using Base::Base;
    std::unique_ptr<tbIParameters> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Tamber
