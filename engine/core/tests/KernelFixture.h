#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/testing/TestManagers.h"
#include "platform/os/Clock.h"

namespace kernel_test {

// One nanosecond per count, as the real counter.
constexpr std::int64_t kMillisecond = 1'000'000;

// A root initialised on a clock the test drives; shut down afterwards so that
// every test starts from no root at all.
class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += m_StepPerRead; });
        m_Root = Tamber::TamberInitDirectX(nullptr, nullptr, 1280, 720, 0);
    }

    void TearDown() override {
        Tamber::Tamber::GetInstance()->Shutdown();
        platform::os::SetPerformanceCounterSource({});
        platform::os::SetSleepSource({});
    }

    Tamber::Testing::tbTestManagers m_Managers;
    std::int64_t m_Counter = 0;
    std::int64_t m_StepPerRead = 0;
    Tamber::Tamber* m_Root = nullptr;
};

// A process that writes what happens to it into a shared log.
class Probe : public Tamber::tbProcess {
public:
    Probe(std::vector<std::string>* log, std::string label, std::uint32_t mask = 0)
        : m_Log(log), m_Label(std::move(label)), m_Mask(mask) {}
    explicit Probe(const Tamber::tbIParameters* desc)
        : Tamber::tbProcess(desc), m_Log(s_Log), m_Label(ToNarrow(desc->GetName())), m_Mask(s_Mask) {
        Note("made");
    }
    ~Probe() override { Note("deleted"); }

    int RegisterEvents(Tamber::tbIEventManager* eventManager) override {
        Note("register");
        if (m_Mask != 0) {
            eventManager->Subscribe(m_Mask, Tamber::MakeDelegate(this, &Probe::Handle), this);
        }
        return 1;
    }
    int ReleaseEvents() override {
        Note("release");
        return Tamber::tbProcess::ReleaseEvents();
    }
    int Handle(std::uintptr_t argument) {
        Note("event " + std::to_string(argument));
        return 1;
    }

    // Where probes made by the "Probe" creator log, and the mask they register.
    static inline std::vector<std::string>* s_Log = nullptr;
    static inline std::uint32_t s_Mask = 0;

private:
    static std::string ToNarrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
    void Note(const std::string& what) {
        if (m_Log != nullptr) {
            m_Log->push_back(m_Label + " " + what);
        }
    }

    std::vector<std::string>* m_Log;
    std::string m_Label;
    std::uint32_t m_Mask;
};

struct ProbeDesc : Tamber::tbDesc<ProbeDesc> {
    using tbDesc::tbDesc;
};

}  // namespace kernel_test
