#pragma once

#include <string>
#include <string_view>

namespace Tamber::Material {

// A material: binds its textures to consecutive stages from 0, sets its
// shaders and hands its ten render values to the render-state manager every
// time its user fires its render Events::kRender (its shadow event
// Events::kShadowCasterPass: textures and render values only). The setters
// only store a value, which takes effect at the next apply; they return 1.
// Values are Direct3D enumeration numbers.
class tbIMaterial {
public:
    virtual ~tbIMaterial() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int SetAlphaBlendEnable(int value) = 0;
    virtual int GetAlphaBlendEnable() const = 0;
    virtual int SetSrcBlend(int value) = 0;
    virtual int GetSrcBlend() const = 0;
    virtual int SetDestBlend(int value) = 0;
    virtual int GetDestBlend() const = 0;
    virtual int SetAlphaTestEnable(int value) = 0;
    virtual int GetAlphaTestEnable() const = 0;
    virtual int SetAlphaRef(int value) = 0;
    virtual int GetAlphaRef() const = 0;
    virtual int SetAlphaFunc(int value) = 0;
    virtual int GetAlphaFunc() const = 0;
    virtual int SetShaderOptionX(int value) = 0;
    virtual int GetShaderOptionX() const = 0;
    virtual int SetShaderOptionY(int value) = 0;
    virtual int GetShaderOptionY() const = 0;
    virtual int SetZWriteEnable(int value) = 0;
    virtual int GetZWriteEnable() const = 0;
    virtual int SetZEnable(int value) = 0;
    virtual int GetZEnable() const = 0;
    // Replace the material's first (vertex) or second (pixel) shader handler
    // with the registered shader of that name; an unknown name leaves the
    // material as it was. Meant for a plain material whose description names
    // both shaders. Return 1.
    virtual int SetVertexShader(std::wstring_view name) = 0;
    virtual int SetPixelShader(std::wstring_view name) = 0;
};

}  // namespace Tamber::Material
