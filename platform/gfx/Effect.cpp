/*
 * Turns a line-based effect text into parameters, techniques and compiled shaders, then applies
 * them to the device. Create parses the whole text first and compiles the passes afterwards. The
 * setters change only the values kept here; BeginPass binds a pass's shaders and calls
 * CommitChanges, which sends the parameters to pixel shader registers and samplers. Begin saves
 * the device's shaders and the register range the parameters span, and End puts them back, so
 * drawing belongs between the two.
 */
#include "platform/gfx/Effect.h"

#include <algorithm>
#include <charconv>
#include <map>

#include <fmt/format.h>

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace platform::gfx {

namespace {

// The kind fixes both how many floats a parameter stores and how those floats are laid out in
// registers. Each switch below lists every kind, so a new one has to be added to all of them and
// to the keyword table in Create.
enum class Kind { Float, Bool, Vector2, Vector, Matrix, Texture };

// Size of one element in Parameter::values, not in registers: a vector2 stores 2 floats but shares
// its register with a neighbour. Textures store none, so their values stay empty.
constexpr int FloatsPerElement(Kind kind) {
    switch (kind) {
        case Kind::Float:
        case Kind::Bool:
            return 1;
        case Kind::Vector2:
            return 2;
        case Kind::Vector:
            return 4;
        case Kind::Matrix:
            return 16;
        case Kind::Texture:
            return 0;
    }
    return 0;
}

// Registers taken by `count` elements of a kind.
constexpr int RegistersOf(Kind kind, int count) {
    switch (kind) {
        case Kind::Float:
        case Kind::Bool:
            return 1;
        case Kind::Vector2:
            // Two elements share a register, rounded up: 3 elements take (3 + 1) / 2 = 2
            // registers.
            return (count + 1) / 2;
        case Kind::Vector:
            return count;
        case Kind::Matrix:
            // The count can be ignored here because Create refuses an element count on a matrix.
            return 4;
        case Kind::Texture:
            return 0;
    }
    return 0;
}

// Succeeds only when the whole text is one decimal number that fits an int. "12a" fails although
// it has already stored 12, so `value` counts only after a true result. A minus sign is accepted,
// which is why callers check the range themselves.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool IsIdentifier(std::string_view text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The folder part of a data name, separator included ("" for a bare name).
std::wstring FolderOf(std::wstring_view dataName) {
    const std::size_t cut = dataName.find_last_of(L"\\/");
    return cut == std::wstring_view::npos ? std::wstring() : std::wstring(dataName.substr(0, cut + 1));
}

// Has the shape of a SourceReader, so LoadFile can hand it to Create for includes and shaders as
// well. The bytes are passed on unchanged, with no conversion of encoding or line ends.
std::optional<std::string> ReadDataFile(std::wstring_view dataName, std::string& error) {
    const os::PathResult resolved = os::ResolveDataPath(dataName);
    if (!resolved.ok) {
        error = resolved.error;
        return std::nullopt;
    }
    auto bytes = os::ReadWholeFile(resolved.path, error);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// GetTechnique returns a reference, so the "none selected" answer needs a string that outlives the
// call.
const std::string kNoTechnique;

}  // namespace

// One declared parameter with its current value. The layout fields are settled in Create; after
// that the setters change only `values` and `texture`.
struct Effect::Parameter {
    std::string name;
    Kind kind = Kind::Float;
    int count = 1;
    int reg = -1;  // first pixel register, or -1
    // Index into xyzw, 0 to 3; used by float and bool parameters only.
    int component = 0;
    int sampler = -1;
    // Holds count * FloatsPerElement floats, zero until set. The setters write in place and don't
    // resize it, so the spans given out by GetFloats stay valid.
    std::vector<float> values;
    // Not owned: whoever sets it must keep the texture alive for as long as CommitChanges may bind
    // it.
    Texture* texture = nullptr;
};

// Borrows its shaders from the effect's own shader lists, so several passes can share one shader.
// The vertex shader is null when the text says "none".
struct Effect::Pass {
    VertexShader* vertex = nullptr;
    PixelShader* pixel = nullptr;
};

struct Effect::Technique {
    std::string name;
    std::vector<Pass> passes;
};

// The effect keeps using the device up to its destructor, so the device must outlive it.
Effect::Effect(Device& device) : m_device(device) {}

// An effect destroyed between Begin and End still restores the device. This happens before the
// members go, so the device is off this effect's shaders by the time they are freed.
Effect::~Effect() {
    if (m_begun) {
        End();
    }
}

std::unique_ptr<Effect> Effect::LoadFile(Device& device, std::wstring_view dataName, std::string& error) {
    std::string readError;
    const std::optional<std::string> text = ReadDataFile(dataName, readError);
    if (!text) {
        error = fmt::format("Effect \"{}\" cannot be read: {}", os::ToUtf8(dataName), readError);
        return nullptr;
    }
    return Create(device, *text, dataName, ReadDataFile, error);
}

// Any failure returns null with `error` naming the effect and the line, and the half-built effect
// is dropped. Because compiling waits until every line is read, an include written below a pass
// still reaches that pass's pixel shader.
std::unique_ptr<Effect> Effect::Create(Device& device, std::string_view text, std::wstring_view dataName,
                                       const SourceReader& reader, std::string& error) {
    std::unique_ptr<Effect> effect(new Effect(device));
    const std::string fileName = os::ToUtf8(dataName);
    const std::wstring folder = FolderOf(dataName);
    std::string includes;
    // Only names are kept while parsing; the line number lets a compile error found later still
    // point at the pass statement.
    struct PendingPass {
        std::string vertex;
        std::string pixel;
        int line;
    };
    // Runs parallel to m_techniques: pending[t] holds the passes of technique t, so both must grow
    // together.
    std::vector<std::vector<PendingPass>> pending;

    int lineNumber = 0;
    std::size_t at = 0;
    // The condition matters as well as the break at the bottom: when the last line is blank,
    // `continue` skips that break, and `at` has become text.size() + 1, which ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = platform::os::SplitWords(line);
        if (words.empty()) {
            continue;
        }
        // Returning nullptr lets a caller record the error and leave Create in one statement.
        auto fail = [&](std::string_view what) {
            error = fmt::format("Effect \"{}\" line {}: {}", fileName, lineNumber, what);
            return nullptr;
        };
        const std::string_view keyword = words[0];
        if (keyword == "include") {
            if (words.size() != 2) {
                return fail("include takes one file name");
            }
            std::string readError;
            const std::optional<std::string> source = reader(folder + os::FromUtf8(words[1]), readError);
            if (!source) {
                return fail(fmt::format("included file \"{}\" cannot be read: {}", words[1], readError));
            }
            includes += *source;
            // Keeps the last line of an include that has no line end from running into the first
            // line of whatever follows.
            includes += '\n';
        } else if (keyword == "technique") {
            if (words.size() != 2 || !IsIdentifier(words[1])) {
                return fail("technique takes one name");
            }
            if (effect->HasTechnique(words[1])) {
                return fail(fmt::format("technique \"{}\" is defined twice", words[1]));
            }
            // The technique starts without passes; they are added after compiling. Nothing in
            // Create selects a technique, that is left to SetTechnique.
            effect->m_techniques.push_back(Technique{std::string(words[1]), {}});
            pending.emplace_back();
        } else if (keyword == "pass") {
            if (effect->m_techniques.empty()) {
                return fail("pass outside a technique");
            }
            if (words.size() != 3) {
                return fail("pass takes a vertex and a pixel shader file");
            }
            // A pass belongs to the technique most recently opened above it.
            pending.back().push_back(PendingPass{std::string(words[1]), std::string(words[2]), lineNumber});
        } else {
            static const std::map<std::string_view, Kind> kinds = {
                {"float", Kind::Float},   {"bool", Kind::Bool},     {"vector2", Kind::Vector2},
                {"vector", Kind::Vector}, {"matrix", Kind::Matrix}, {"texture", Kind::Texture}};
            const auto kind = kinds.find(keyword);
            if (kind == kinds.end()) {
                return fail(fmt::format("unknown statement \"{}\"", keyword));
            }
            if (words.size() < 2 || words.size() > 3) {
                return fail("a parameter takes a name and at most one register");
            }
            auto parameter = std::make_unique<Parameter>();
            parameter->kind = kind->second;
            std::string_view name = words[1];
            if (const std::size_t open = name.find('['); open != std::string_view::npos) {
                // For "offsets[8]" the bracket is at 7 and the length is 10, so 10 - 7 - 2 = 1
                // character, "8", is parsed. Testing for the closing bracket first keeps that
                // subtraction from going below zero on a text such as "a[".
                if (name.back() != ']' ||
                    !ParseInt(name.substr(open + 1, name.size() - open - 2), parameter->count) ||
                    parameter->count < 1 || parameter->count > 64) {
                    return fail(fmt::format("bad element count in \"{}\"", name));
                }
                if (parameter->kind == Kind::Matrix || parameter->kind == Kind::Texture) {
                    return fail("matrices and textures take no element count");
                }
                name = name.substr(0, open);
            }
            if (!IsIdentifier(name)) {
                return fail(fmt::format("bad parameter name \"{}\"", name));
            }
            // Compares the name without its count, so "tint" and "tint[4]" clash.
            if (effect->HasParameter(name)) {
                return fail(fmt::format("parameter \"{}\" is defined twice", name));
            }
            parameter->name = std::string(name);
            parameter->values.assign(
                static_cast<std::size_t>(FloatsPerElement(parameter->kind)) * parameter->count, 0.0f);
            if (parameter->kind == Kind::Texture) {
                int sampler = -1;
                if (words.size() != 3 || words[2].size() < 2 || words[2][0] != 's' ||
                    !ParseInt(words[2].substr(1), sampler) || sampler < 0 || sampler >= kSamplerCount) {
                    return fail(
                        fmt::format("texture \"{}\" needs a sampler s0..s{}", name, kSamplerCount - 1));
                }
                parameter->sampler = sampler;
            } else if (words.size() == 3) {
                std::string_view reg = words[2];
                const bool scalar = parameter->kind == Kind::Float || parameter->kind == Kind::Bool;
                if (scalar) {
                    static constexpr std::string_view kComponents = "xyzw";
                    // For "c5.y" the dot is second from the end, the component becomes 1, and "c5"
                    // is left for the register check below.
                    if (reg.size() < 4 || reg[reg.size() - 2] != '.' ||
                        kComponents.find(reg.back()) == std::string_view::npos) {
                        return fail(fmt::format("\"{}\" needs a register component such as c0.x", name));
                    }
                    parameter->component = static_cast<int>(kComponents.find(reg.back()));
                    reg = reg.substr(0, reg.size() - 2);
                }
                // RegistersOf counts one register for a float or bool whatever its count, so an
                // array is refused here. Without a register an array is allowed and is merely
                // stored.
                if (parameter->count != 1 && scalar) {
                    return fail("float and bool parameters in registers take no element count");
                }
                int first = -1;
                // The whole span has to fit, not just its start: a vector[4] at c10 takes c10 to
                // c13. Passing this check is what keeps the later register reads and writes in
                // range.
                if (reg.size() < 2 || reg[0] != 'c' || !ParseInt(reg.substr(1), first) || first < 0 ||
                    first + RegistersOf(parameter->kind, parameter->count) > kPixelRegisterCount) {
                    return fail(
                        fmt::format("\"{}\" needs registers within c0..c{}", name, kPixelRegisterCount - 1));
                }
                parameter->reg = first;
            }
            effect->m_parameters.push_back(std::move(parameter));
        }
        if (end == text.size()) {
            break;
        }
    }

    // Compile the passes, each file once.
    std::map<std::string, VertexShader*> vertexShaders;
    // Both maps only borrow. Ownership moves to the effect's lists, and moving a unique_ptr leaves
    // the shader at the same address, so the pointers stored in the map and in the passes remain
    // good.
    std::map<std::string, PixelShader*> pixelShaders;
    for (std::size_t t = 0; t < pending.size(); ++t) {
        for (const PendingPass& p : pending[t]) {
            auto fail = [&](std::string_view what) {
                error = fmt::format("Effect \"{}\" line {}: {}", fileName, p.line, what);
                return nullptr;
            };
            Pass pass;
            // "none" is special for the vertex shader only; in the pixel column it would be read
            // as a file name.
            if (p.vertex != "none") {
                auto found = vertexShaders.find(p.vertex);
                if (found == vertexShaders.end()) {
                    std::string readError;
                    const std::optional<std::string> source =
                        reader(folder + os::FromUtf8(p.vertex), readError);
                    if (!source) {
                        return fail(
                            fmt::format("vertex shader \"{}\" cannot be read: {}", p.vertex, readError));
                    }
                    auto shader = device.CreateVertexShader(p.vertex, *source);
                    // A failed compile shows up as a fallback shader, not as null. It is refused
                    // here so that an effect that loads has real shaders in all its passes.
                    if (shader->IsFallback()) {
                        return fail(fmt::format("vertex shader \"{}\" does not compile", p.vertex));
                    }
                    found = vertexShaders.emplace(p.vertex, shader.get()).first;
                    effect->m_vertexShaders.push_back(std::move(shader));
                }
                pass.vertex = found->second;
            }
            auto found = pixelShaders.find(p.pixel);
            if (found == pixelShaders.end()) {
                std::string readError;
                const std::optional<std::string> source = reader(folder + os::FromUtf8(p.pixel), readError);
                if (!source) {
                    return fail(fmt::format("pixel shader \"{}\" cannot be read: {}", p.pixel, readError));
                }
                // Every pixel shader gets all the includes in front of it, in the order they were
                // listed. Vertex shaders are compiled from their own file alone.
                auto shader = device.CreatePixelShader(p.pixel, includes + *source);
                if (shader->IsFallback()) {
                    return fail(fmt::format("pixel shader \"{}\" does not compile", p.pixel));
                }
                found = pixelShaders.emplace(p.pixel, shader.get()).first;
                effect->m_pixelShaders.push_back(std::move(shader));
            }
            pass.pixel = found->second;
            effect->m_techniques[t].passes.push_back(pass);
        }
    }

    // Finds the one contiguous range that covers all parameters in registers. A float at c2.x and
    // a vector[3] at c5 give low 2 and high 8, so 6 registers from c2, with the unused c3 and c4
    // inside the range.
    int low = kPixelRegisterCount;
    int high = 0;
    for (const auto& parameter : effect->m_parameters) {
        if (parameter->reg >= 0) {
            low = std::min(low, parameter->reg);
            high = std::max(high, parameter->reg + RegistersOf(parameter->kind, parameter->count));
        }
    }
    // Without any parameter in a register, low stays at kPixelRegisterCount and high at 0, so the
    // range is left as it was.
    if (high > low) {
        effect->m_firstRegister = low;
        effect->m_registerCount = high - low;
    }
    return effect;
}

bool Effect::HasTechnique(std::string_view name) const {
    return std::any_of(m_techniques.begin(), m_techniques.end(),
                       [&](const Technique& technique) { return technique.name == name; });
}

// An unknown name returns false and keeps the earlier selection. The count returned by Begin is
// for the technique selected at that time, so select before calling Begin.
bool Effect::SetTechnique(std::string_view name) {
    for (std::size_t i = 0; i < m_techniques.size(); ++i) {
        if (m_techniques[i].name == name) {
            m_selected = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

const std::string& Effect::GetTechnique() const {
    return m_selected >= 0 ? m_techniques[static_cast<std::size_t>(m_selected)].name : kNoTechnique;
}

// Returns how many passes to run through BeginPass, 0 when no technique is selected; End is due
// even then. Calls must not nest, since a second Begin would save this effect's own state over the
// caller's. The saved shaders are plain pointers and must still exist at End.
int Effect::Begin() {
    m_savedVertexShader = m_device.GetVertexShader();
    m_savedPixelShader = m_device.GetPixelShader();
    m_savedRegisters.resize(static_cast<std::size_t>(m_registerCount) * 4);
    if (m_registerCount > 0) {
        m_device.GetPixelShaderConstants(m_firstRegister, m_savedRegisters.data(), m_registerCount);
    }
    m_begun = true;
    return m_selected >= 0
               ? static_cast<int>(m_techniques[static_cast<std::size_t>(m_selected)].passes.size())
               : 0;
}

// With no technique selected or an index out of range it returns false and leaves the device
// untouched. Begin has to come first, as End restores nothing without it.
bool Effect::BeginPass(int pass) {
    if (m_selected < 0) {
        return false;
    }
    const Technique& technique = m_techniques[static_cast<std::size_t>(m_selected)];
    if (pass < 0 || pass >= static_cast<int>(technique.passes.size())) {
        return false;
    }
    const Pass& chosen = technique.passes[static_cast<std::size_t>(pass)];
    m_device.SetVertexShader(chosen.vertex);
    m_device.SetPixelShader(chosen.pixel);
    CommitChanges();
    return true;
}

// BeginPass calls this itself; call it again after changing a parameter inside a pass, or the next
// draw still uses the old values. Texture parameters that were not set are passed on as null.
void Effect::CommitChanges() {
    WriteRegisters();
    for (const auto& parameter : m_parameters) {
        if (parameter->kind == Kind::Texture) {
            m_device.SetTexture(parameter->sampler, parameter->texture);
        }
    }
}

// Reads the range, changes the parts that parameters cover and writes it back in one call. The
// read is needed because a parameter may own just one component: with only c4.x declared, c4.y to
// c4.w and any register in a gap must keep what the device holds. Where parameters overlap, the
// later declaration wins.
void Effect::WriteRegisters() {
    if (m_registerCount == 0) {
        return;
    }
    std::vector<float> image(static_cast<std::size_t>(m_registerCount) * 4);
    m_device.GetPixelShaderConstants(m_firstRegister, image.data(), m_registerCount);
    // The image starts at m_firstRegister, not at c0: with a first register of 2, c5.y is float (5
    // - 2) * 4 + 1 = 13.
    auto slot = [&](int reg, int component) -> float& {
        return image[static_cast<std::size_t>(reg - m_firstRegister) * 4 + component];
    };
    for (const auto& parameter : m_parameters) {
        if (parameter->reg < 0) {
            continue;
        }
        const std::vector<float>& v = parameter->values;
        switch (parameter->kind) {
            case Kind::Float:
            case Kind::Bool:
                slot(parameter->reg, parameter->component) = v[0];
                break;
            case Kind::Vector2:
                // Even elements go to xy and odd ones to zw. Element 3 of an array at c10 lands in
                // register 10 + 3 / 2 = 11, components 2 and 3. With an odd count the last zw
                // keeps the value just read.
                for (int i = 0; i < parameter->count; ++i) {
                    slot(parameter->reg + i / 2, (i % 2) * 2) = v[static_cast<std::size_t>(i) * 2];
                    slot(parameter->reg + i / 2, (i % 2) * 2 + 1) = v[static_cast<std::size_t>(i) * 2 + 1];
                }
                break;
            case Kind::Vector:
                for (int i = 0; i < parameter->count * 4; ++i) {
                    slot(parameter->reg + i / 4, i % 4) = v[static_cast<std::size_t>(i)];
                }
                break;
            case Kind::Matrix:
                // Register r + c holds column c.
                for (int row = 0; row < 4; ++row) {
                    // The values are stored by row, so this transposes: row 1, column 2 is v[6]
                    // and goes to component y of the parameter's third register.
                    for (int column = 0; column < 4; ++column) {
                        slot(parameter->reg + column, row) = v[static_cast<std::size_t>(row) * 4 + column];
                    }
                }
                break;
            case Kind::Texture:
                break;
        }
    }
    m_device.SetPixelShaderConstants(m_firstRegister, image.data(), m_registerCount);
}

// Nothing to undo per pass: the next BeginPass replaces the shaders and End restores the caller's.
void Effect::EndPass() {}

// Does nothing unless Begin has run, so a repeated call is harmless. Textures bound by
// CommitChanges are not saved and stay bound.
void Effect::End() {
    if (!m_begun) {
        return;
    }
    m_device.SetVertexShader(m_savedVertexShader);
    m_device.SetPixelShader(m_savedPixelShader);
    // Restores the full range, gaps included, so anything else written to these registers since
    // Begin is overwritten.
    if (m_registerCount > 0) {
        m_device.SetPixelShaderConstants(m_firstRegister, m_savedRegisters.data(), m_registerCount);
    }
    m_begun = false;
}

// The match is exact and case-sensitive. Create refuses duplicate names, so the first hit is the
// only one.
Effect::Parameter* Effect::Find(std::string_view name) {
    for (const auto& parameter : m_parameters) {
        if (parameter->name == name) {
            return parameter.get();
        }
    }
    return nullptr;
}

const Effect::Parameter* Effect::Find(std::string_view name) const {
    // Shares the search with the other overload; the cast is sound because that search modifies
    // nothing.
    return const_cast<Effect*>(this)->Find(name);
}

bool Effect::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

// Like the other setters, returns false for an unknown name or another kind and stores nothing. A
// stored value reaches the device at the next BeginPass or CommitChanges. Of a float array only
// the first element is written.
bool Effect::SetFloat(std::string_view name, float value) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr || parameter->kind != Kind::Float) {
        return false;
    }
    parameter->values[0] = value;
    return true;
}

bool Effect::SetBool(std::string_view name, bool value) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr || parameter->kind != Kind::Bool) {
        return false;
    }
    // Registers hold floats, so a bool travels as 1 or 0.
    parameter->values[0] = value ? 1.0f : 0.0f;
    return true;
}

// On an array parameter this changes element 0 and leaves the others alone.
bool Effect::SetVector(std::string_view name, const math::Vec4& value) {
    return SetVectorArray(name, std::span<const math::Vec4>(&value, 1));
}

// Accepts both vector kinds. Surplus values are ignored and elements beyond a shorter span keep
// their old contents; either way the result is true.
bool Effect::SetVectorArray(std::string_view name, std::span<const math::Vec4> values) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr || (parameter->kind != Kind::Vector && parameter->kind != Kind::Vector2)) {
        return false;
    }
    // Also the stride in `values`: for a vector2 only x and y are taken, so the third Vec4 fills
    // floats 4 and 5.
    const std::size_t width = parameter->kind == Kind::Vector ? 4 : 2;
    const std::size_t count = std::min(values.size(), static_cast<std::size_t>(parameter->count));
    for (std::size_t i = 0; i < count; ++i) {
        const float element[4] = {values[i].x, values[i].y, values[i].z, values[i].w};
        std::copy(element, element + width,
                  parameter->values.begin() + static_cast<std::ptrdiff_t>(i * width));
    }
    return true;
}

// Clips to the declared count like SetVectorArray, but refuses a four-component vector parameter.
bool Effect::SetVector2Array(std::string_view name, std::span<const math::Vec2> values) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr || parameter->kind != Kind::Vector2) {
        return false;
    }
    const std::size_t count = std::min(values.size(), static_cast<std::size_t>(parameter->count));
    for (std::size_t i = 0; i < count; ++i) {
        parameter->values[i * 2] = values[i].x;
        parameter->values[i * 2 + 1] = values[i].y;
    }
    return true;
}

// Stored row by row, which is also the order GetFloats shows; the turn into columns waits for
// WriteRegisters.
bool Effect::SetMatrix(std::string_view name, const math::Matrix& value) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr || parameter->kind != Kind::Matrix) {
        return false;
    }
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            parameter->values[static_cast<std::size_t>(row) * 4 + column] = value.m[row][column];
        }
    }
    return true;
}

// Keeps the pointer alone, and null is accepted, which drops the earlier texture.
bool Effect::SetTexture(std::string_view name, Texture* texture) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr || parameter->kind != Kind::Texture) {
        return false;
    }
    parameter->texture = texture;
    return true;
}

// A view, not a copy: later setter calls show through it, and it must not outlive the effect. It
// shows the values last set, whether or not they were committed. Unknown names and textures both
// give an empty span.
std::span<const float> Effect::GetFloats(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter != nullptr ? std::span<const float>(parameter->values) : std::span<const float>();
}

}  // namespace platform::gfx
