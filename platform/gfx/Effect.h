#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/math/Types.h"

namespace platform::gfx {

// An effect: named parameters and named techniques whose passes are GLSL
// programs of the data set, described by a small text file.
//
// The effect file, one statement a line ('#' starts a comment):
//   include <file>                 GLSL put before the source of every pass's pixel shader
//   float   <name> c<r>.<x|y|z|w>  one float in one component of pixel register r
//   bool    <name> c<r>.<x|y|z|w>  the same, 1.0 for true and 0.0 for false
//   vector2 <name>[<n>] c<r>       n two-float elements, two to a register: element i in
//                                  register r + i / 2, .xy for even i and .zw for odd i
//   vector  <name>[<n>] c<r>       n four-float elements in registers r .. r + n - 1
//   matrix  <name> c<r>            a 4x4 matrix in registers r .. r + 3, transposed as the
//                                  shader contract sends matrices
//   texture <name> s<n>            a texture bound to sampler n by every pass
//   technique <name>               starts a technique; the passes below belong to it
//   pass <vertex file | none> <pixel file>
// The register and the "[n]" are optional for float, bool, vector and matrix:
// a parameter without a register is kept for the caller and reaches no shader.
// File names are data names relative to the effect file's folder. "none"
// draws with the device's stand-in vertex stage (pre-transformed vertices).
// Every value starts at zero and every texture at none.
//
// Parameters live in pixel registers, so a pass overwrites registers that
// other shaders use: Begin saves the shaders and the registers the effect
// covers and End puts them back. Main thread only; the effect must go before
// its device.
class Effect {
public:
    // Reads a GLSL file named in the effect (the name joined to the effect's
    // folder); nothing, with `error` set, when it cannot be read.
    using SourceReader =
        std::function<std::optional<std::string>(std::wstring_view dataName, std::string& error)>;

    // Loads the effect file of a data name (through platform::os::ResolveDataPath)
    // and compiles every pass. Null, with `error` naming the file (and the line
    // for a bad statement, or the shader that does not compile), on failure.
    static std::unique_ptr<Effect> LoadFile(Device& device, std::wstring_view dataName, std::string& error);
    // The same from the text of an effect file; `dataName` names it in errors
    // and gives the folder of the files it names, which `reader` reads.
    static std::unique_ptr<Effect> Create(Device& device, std::string_view text, std::wstring_view dataName,
                                          const SourceReader& reader, std::string& error);
    ~Effect();

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // ---- Techniques and passes
    bool HasTechnique(std::string_view name) const;
    // Selects the technique for Begin; false (and the selection unchanged)
    // when there is none of that name.
    bool SetTechnique(std::string_view name);
    // The selected technique's name; empty before the first SetTechnique.
    const std::string& GetTechnique() const;
    // Saves the device's shaders and the pixel registers the parameters use;
    // returns the number of passes of the selected technique (0 without one).
    int Begin();
    // Sets the pass's shaders, writes the register parameters and binds the
    // texture parameters. False for a pass outside the technique.
    bool BeginPass(int pass);
    // Writes the parameters again, after a change inside a pass.
    void CommitChanges();
    void EndPass();
    // Restores what Begin saved. Nothing without a Begin.
    void End();

    // ---- Parameters. Each setter returns false, changing nothing, when the
    // effect has no parameter of that name and kind; values beyond the
    // parameter's elements are dropped.
    bool HasParameter(std::string_view name) const;
    bool SetFloat(std::string_view name, float value);
    bool SetBool(std::string_view name, bool value);
    // A vector2 parameter takes x and y of each vector, a vector parameter all four.
    bool SetVector(std::string_view name, const math::Vec4& value);
    bool SetVectorArray(std::string_view name, std::span<const math::Vec4> values);
    bool SetVector2Array(std::string_view name, std::span<const math::Vec2> values);
    bool SetMatrix(std::string_view name, const math::Matrix& value);
    // Not owned; null unbinds.
    bool SetTexture(std::string_view name, Texture* texture);
    // The floats of a parameter in element order (1 per float or bool, 2 per
    // vector2 element, 4 per vector element, 16 per matrix, rows first);
    // empty for an unknown name.
    std::span<const float> GetFloats(std::string_view name) const;

private:
    struct Parameter;
    struct Pass;
    struct Technique;

    Effect(Device& device);
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    void WriteRegisters();

    Device& m_device;
    std::vector<std::unique_ptr<Parameter>> m_parameters;
    std::vector<Technique> m_techniques;
    std::vector<std::unique_ptr<VertexShader>> m_vertexShaders;
    std::vector<std::unique_ptr<PixelShader>> m_pixelShaders;
    int m_selected = -1;
    int m_firstRegister = 0;
    int m_registerCount = 0;
    bool m_begun = false;
    VertexShader* m_savedVertexShader = nullptr;
    PixelShader* m_savedPixelShader = nullptr;
    std::vector<float> m_savedRegisters;
};

}  // namespace platform::gfx
