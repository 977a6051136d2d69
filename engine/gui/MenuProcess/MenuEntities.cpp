/*
 * Spreads one colour through a tree of menu entities down to the textures they name. A call on a
 * control or container goes to each entity in its lists, and those calls recurse until they reach
 * the visual kinds, which look their textures up by name and set the constant. The entities store
 * no colour, so the tint lives in the textures alone. The results are a fixed 1 and say nothing
 * about whether a texture was found.
 */
#include "engine/gui/MenuProcess/MenuEntities.h"

#include <memory>

#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "platform/math/Types.h"

namespace Tamber::GUI {

namespace {

// The colour constant each texture hands to the shaders; a texture shared by
// several entities keeps the last colour set. Without a material manager
// there are no textures to tint.
int TintTextures(const std::vector<std::wstring>& textures, float r, float g, float b, float a) {
    const Material::tbIMaterialManager* materials = Material::tbIMaterialManager::PeekInstance();
    if (materials == nullptr) {
        return 1;
    }
    for (const std::wstring& name : textures) {
        // A name the manager does not find is passed over, and the remaining names are still
        // tinted.
        if (Material::tbITexture* texture = materials->FindTexture(name)) {
            texture->SetConstant({r, g, b, a});
        }
    }
    return 1;
}

int TintEntities(const tbMenuProcess::tbEntityList& entities, float r, float g, float b, float a) {
    for (const std::unique_ptr<tbMenuProcess::tbMenuEntity>& entity : entities) {
        // The call is virtual, so a container in the list tints its own children in turn.
        entity->SetColour(r, g, b, a);
    }
    return 1;
}

}  // namespace

int tbMenuProcess::tbMenuEntity::Attach(tbMenuProcess*, tbIEventManager*, tbINode**, tbIControl*,
                                        std::vector<tbINode*>*) {
    // Leaves the out parameters untouched, so a caller that reads them afterwards has to
    // initialise them first.
    return 1;
}

int tbMenuProcess::tbMenuEntity::SetColour(float, float, float, float) {
    return 1;
}

int tbMenuProcess::tbMenuPicture::SetColour(float r, float g, float b, float a) {
    return TintTextures(textures, r, g, b, a);
}

int tbMenuProcess::tbMenuBillboard::SetColour(float r, float g, float b, float a) {
    return TintTextures(textures, r, g, b, a);
}

int tbMenuProcess::tbMenuPlane::SetColour(float r, float g, float b, float a) {
    return TintTextures(textures, r, g, b, a);
}

int tbMenuProcess::tbMenuMesh::SetColour(float r, float g, float b, float a) {
    return TintTextures(textures, r, g, b, a);
}

int tbMenuProcess::tbMenuNumber::SetColour(float r, float g, float b, float a) {
    return TintTextures(textures, r, g, b, a);
}

int tbMenuProcess::tbMenuFont::SetColour(float r, float g, float b, float a) {
    return TintTextures(textures, r, g, b, a);
}

int tbMenuProcess::tbMenuCollection::SetColour(float r, float g, float b, float a) {
    return TintEntities(entities, r, g, b, a);
}

int tbMenuProcess::tbMenuCollectionArray::SetColour(float r, float g, float b, float a) {
    return TintEntities(entities, r, g, b, a);
}

int tbMenuProcess::tbMenuButton::SetColour(float r, float g, float b, float a) {
    // All four states are tinted, whichever one is showing, so the colour holds when the button
    // changes state.
    for (const tbEntityList* state :
         {&defaultEntities, &highlightedEntities, &selectedEntities, &disabledEntities}) {
        TintEntities(*state, r, g, b, a);
    }
    return 1;
}

int tbMenuProcess::tbMenuRadioButton::SetColour(float r, float g, float b, float a) {
    return TintEntities(entities, r, g, b, a);
}

int tbMenuProcess::tbMenuList::SetColour(float r, float g, float b, float a) {
    return TintEntities(entities, r, g, b, a);
}

int tbMenuProcess::tbMenuSlider::SetColour(float r, float g, float b, float a) {
    // Both lists must be walked; this result can be dropped because TintEntities has no value but
    // 1.
    TintEntities(defaultEntities, r, g, b, a);
    return TintEntities(highlightedEntities, r, g, b, a);
}

}  // namespace Tamber::GUI
