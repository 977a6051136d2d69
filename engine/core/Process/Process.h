#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Process/IProcess.h"

namespace Tamber {

class tbIParameters;

// The process part of every engine object.
class tbProcess : public tbIProcess {
public:
    // Empty name; context = the root's current context (creates the root
    // when it does not exist yet).
    tbProcess();
    // Name = the Desc's name; context as above. A null Desc is fatal:
    // "Process constructor error".
    explicit tbProcess(const tbIParameters* desc);
    // Releases the process's handlers (queued at their managers, never
    // called again).
    ~tbProcess() override;

    tbProcess(const tbProcess&) = delete;
    tbProcess& operator=(const tbProcess&) = delete;

    const std::wstring& GetName() const override { return m_Name; }
    // Does nothing and returns 1; classes with handlers override it.
    int RegisterEvents(tbIEventManager* eventManager) override;
    int AddEventEntry(tbIEventEntry* entry) override;
    int ReleaseEvents() override;
    int RemoveEventEntry(tbIEventEntry* entry) override;
    const std::wstring& GetContext() const override { return m_Context; }
    std::weak_ptr<const void> GetLifeToken() const override { return m_Life; }

    // The entries remembered on this process's behalf, in activation order.
    const std::vector<tbIEventEntry*>& GetEventEntries() const { return m_Handlers; }

protected:
    // The root's own process part: empty name and context, and no call to the
    // root (which is being constructed).
    struct RootProcessTag {};
    explicit tbProcess(RootProcessTag);

private:
    std::wstring m_Name;
    std::vector<tbIEventEntry*> m_Handlers;
    std::wstring m_Context;
    std::shared_ptr<const int> m_Life = std::make_shared<const int>(0);
};

}  // namespace Tamber
