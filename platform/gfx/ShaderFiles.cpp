/*
 * Turns a data name, or a resource type and id, into a vertex or pixel shader. Each public loader
 * resolves the path, makes a UTF-8 label, and passes both to Load with two lambdas that call the
 * device. Load reads the source and runs just one of them: create when there is text, fallback
 * when the path or the read failed. Those two failures are logged here; a source that does not
 * compile is left to the device's create call.
 */
#include "platform/gfx/ShaderFiles.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace platform::gfx {

namespace {

// The source of a shader file, or nothing after one logged warning.
std::optional<std::string> ReadSource(const os::PathResult& resolved, const std::string& name) {
    if (!resolved.ok) {
        // The key is built from the label alone and is the same for both failures below, so one
        // shader is not reported twice.
        os::LogWarningOnce("shader:" + name, fmt::format("Shader \"{}\" falls back to fixed function: {}",
                                                         name, resolved.error));
        return std::nullopt;
    }
    std::string error;
    auto bytes = os::ReadWholeFile(resolved.path, error);
    if (!bytes) {
        os::LogWarningOnce("shader:" + name,
                           fmt::format("Shader \"{}\" falls back to fixed function: {}", name, error));
        return std::nullopt;
    }
    // The bytes are copied unchanged. An empty file still counts as a source and goes to the
    // device, not to the fallback.
    return std::string(bytes->begin(), bytes->end());
}

// Both callables must return std::unique_ptr<Shader>, and they run before Load returns, so the
// loaders' lambdas may capture the device by reference.
template <typename Shader, typename Create, typename Fallback>
std::unique_ptr<Shader> Load(const os::PathResult& resolved, const std::string& name, Create create,
                             Fallback fallback) {
    auto source = ReadSource(resolved, name);
    return source ? create(name, *source) : fallback(name);
}

}  // namespace

std::unique_ptr<VertexShader> LoadVertexShader(Device& device, std::wstring_view dataName) {
    return Load<VertexShader>(
        os::ResolveDataPath(dataName), os::ToUtf8(dataName),
        [&](const std::string& n, const std::string& s) { return device.CreateVertexShader(n, s); },
        [&](const std::string& n) { return device.CreateFallbackVertexShader(n); });
}

std::unique_ptr<PixelShader> LoadPixelShader(Device& device, std::wstring_view dataName) {
    return Load<PixelShader>(
        os::ResolveDataPath(dataName), os::ToUtf8(dataName),
        [&](const std::string& n, const std::string& s) { return device.CreatePixelShader(n, s); },
        [&](const std::string& n) { return device.CreateFallbackPixelShader(n); });
}

// The label follows the resource's place in the data set: type "GLSL" with id 12 gives
// "Resources/GLSL/12".
std::unique_ptr<VertexShader> LoadVertexShaderResource(Device& device, std::wstring_view type, int id) {
    const std::wstring number = std::to_wstring(id);
    return Load<VertexShader>(
        os::ResolveResource(type, number), fmt::format("Resources/{}/{}", os::ToUtf8(type), id),
        [&](const std::string& n, const std::string& s) { return device.CreateVertexShader(n, s); },
        [&](const std::string& n) { return device.CreateFallbackVertexShader(n); });
}

std::unique_ptr<PixelShader> LoadPixelShaderResource(Device& device, std::wstring_view type, int id) {
    const std::wstring number = std::to_wstring(id);
    return Load<PixelShader>(
        os::ResolveResource(type, number), fmt::format("Resources/{}/{}", os::ToUtf8(type), id),
        [&](const std::string& n, const std::string& s) { return device.CreatePixelShader(n, s); },
        [&](const std::string& n) { return device.CreateFallbackPixelShader(n); });
}

}  // namespace platform::gfx
