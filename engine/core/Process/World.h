#pragma once

#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"

namespace Tamber {

class tbIParameters;

class tbIWorld {
public:
    virtual ~tbIWorld() = default;
    virtual const std::wstring& GetName() const = 0;
};

// A named process with an event manager and nothing else.
class tbWorld : public tbIWorld, public tbProcess, public tbEventManager {
public:
    // A null Desc is fatal: "World constructor error".
    explicit tbWorld(const tbIParameters* desc);
    const std::wstring& GetName() const override { return m_Name; }

private:
    std::wstring m_Name;
};

class tbIProcessEventManager {
public:
    virtual ~tbIProcessEventManager() = default;
    virtual const std::wstring& GetName() const = 0;
};

// A named process that carries an event manager with a lifetime of its own,
// for handlers that must die with it.
class tbProcessEventManager : public tbIProcessEventManager, public tbProcess, public tbEventManager {
public:
    // A null Desc is fatal: "ProcessEventManager constructor error".
    explicit tbProcessEventManager(const tbIParameters* desc);
    const std::wstring& GetName() const override { return m_Name; }

private:
    std::wstring m_Name;
};

}  // namespace Tamber
