#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/material/tests/MaterialFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace material_test {

// A material session on a recording device over a scratch data set with two
// shaders ("Shaders/Test.vsh", "Shaders/Test.psh") and four one-colour
// textures ("Textures/A.tga" ... "Textures/D.tga").
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Data.WriteText("Shaders/Test.vsh", "void main() { gl_Position = a_Position; }\n");
        m_Data.WriteText("Shaders/Test.psh", "void main() { o_Color = vec4(1.0); }\n");
        for (const char* name : {"A", "B", "C", "D"}) {
            m_Data.WriteTga(std::string("Textures/") + name + ".tga", 4, 4,
                            0xFF000000u | static_cast<unsigned>(name[0]));
        }
        m_Session = std::make_unique<MaterialSession>(&m_Device);
        m_Manager = tbMaterialManager::GetInstance();
        m_Device.ClearCalls();
    }
    void TearDown() override { m_Session.reset(); }

    // Names every texture of the manager in the device's lines after its file.
    void LabelTextures(const std::vector<std::wstring>& names) {
        for (const std::wstring& name : names) {
            auto* texture = AsTexture(m_Manager->FindTexture(name));
            ASSERT_NE(texture, nullptr);
            m_Device.Label(texture->GetDeviceTexture(), std::string(name.begin(), name.end()));
        }
    }
    // The device calls that bind textures or shaders, in order.
    std::vector<std::string> Bindings() const {
        std::vector<std::string> found;
        for (const std::string& call : m_Device.Calls()) {
            if (call.rfind("SetTexture", 0) == 0 || call.rfind("SetVertexShader ", 0) == 0 ||
                call.rfind("SetPixelShader ", 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    std::unique_ptr<MaterialSession> m_Session;
    tbMaterialManager* m_Manager = nullptr;
    MaterialUser m_User;
};

}  // namespace material_test
