/*
 * Stores the description a texture is made from and announces rendering and shutdown on the
 * texture's own event manager.
 */
#include "engine/material/Texture/Texture.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/material/Texture/TextureDesc.h"

namespace Tamber::Material {
namespace {

constexpr wchar_t kConstructorError[] = L"Texture constructor error";

}  // namespace

tbTexture::tbTexture(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescTexture>(desc, kConstructorError)) {
    // The base initialiser has already run the same check, so a bad description is reported before
    // this line.
    const tbDescTexture& record = RequireDesc<tbDescTexture>(desc, kConstructorError);
    m_FileNames = record.fileNames;
    m_ResourceId = record.resourceId;
}

tbTexture::~tbTexture() {
    // By now the derived part is destroyed, but the event manager base still exists, so handlers
    // can be called.
    Fire(Events::kShutdown);
}

int tbTexture::Apply(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbTexture::SetConstant(const platform::math::Vec4& constant) {
    m_Constant = constant;
    return 1;
}

void tbTexture::SetSize(int width, int height, int depth) {
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
}

}  // namespace Tamber::Material
