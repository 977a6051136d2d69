/*
 * Copies the load details out of a checked shader descriptor and turns Apply and destruction into
 * events on the shader's own event manager.
 */
#include "engine/material/Shader/Shader.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/material/Shader/ShaderDescs.h"

namespace Tamber::Material {
namespace {

constexpr wchar_t kConstructorError[] = L"Shader constructor error";

}  // namespace

tbShader::tbShader(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescShader>(desc, kConstructorError)) {
    const tbDescShader& record = RequireDesc<tbDescShader>(desc, kConstructorError);
    m_FileName = record.fileName;
    m_ResourceId = record.resourceId;
    m_ResourceModule = record.resourceModule;
}

tbShader::~tbShader() {
    // The event manager base is still whole here, so handlers can run.
    Fire(Events::kShutdown);
}

int tbShader::Apply(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

}  // namespace Tamber::Material
