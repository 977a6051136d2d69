// How the visual entities of a menu file become materials, GUI objects,
// meshes and sounds, each with one placed instance.
#include <numbers>

#include <fmt/format.h>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/audio/Sound/ISound.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Collection/ICollectionArray.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "platform/os/Text.h"

namespace Tamber::GUI {

namespace pm = platform::math;

namespace {

// The shaders of one material. Screen space serves pictures and flat numbers and texts; unlit
// serves planes, meshes with fewer than two textures, and numbers and texts placed on a plane;
// bumped serves meshes with two textures.
struct tbShaderPair {
    const wchar_t* vertex;
    const wchar_t* pixel;
};
constexpr tbShaderPair kScreenSpace{L"Billboard Vertex Shader Screen Space",
                                    L"Billboard Pixel Shader Screen Space"};
constexpr tbShaderPair kBillboard{L"Billboard Vertex Shader Unlit", L"Billboard Pixel Shader Unlit"};
constexpr tbShaderPair kUnlit{L"Unlit Vertex Shader", L"Unlit Pixel Shader"};
constexpr tbShaderPair kBumped{L"Bumped Vertex Shader", L"Bumped Pixel Shader"};

// Render values: alpha blended by the source alpha, optionally cut out where
// alpha is 0, optionally without depth writes (texts).
enum class tbRenderSet { Blended, CutOut, Text };

// Blending is set for each kind. The alpha test and depth writes are touched only by the set that
// needs them, so otherwise the material keeps the values it was created with.
void ApplyRenderSet(Material::tbIMaterial* material, tbRenderSet set) {
    if (material == nullptr) {
        return;
    }
    material->SetAlphaBlendEnable(1);
    material->SetSrcBlend(5);
    material->SetDestBlend(6);
    if (set == tbRenderSet::CutOut) {
        material->SetAlphaTestEnable(1);
        material->SetAlphaFunc(7);
        material->SetAlphaRef(1);
    }
    if (set == tbRenderSet::Text) {
        material->SetZWriteEnable(0);
    }
}

// The static empty string gives an entity without textures something to return a reference to.
const std::wstring& FirstTexture(const std::vector<std::wstring>& textures) {
    static const std::wstring kNone;
    return textures.empty() ? kNone : textures.front();
}

// One material of one texture and a shader pair.
void MakeMaterial(const std::wstring& name, const std::wstring& texture, tbShaderPair shaders,
                  tbRenderSet set) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    ApplyRenderSet(
        materials->CreateAnimatedMaterial(name, {{texture, shaders.vertex, shaders.pixel}}, 0, 1, 0, nullptr),
        set);
}

// Steps 4 to 6 of every visual kind: hidden when the file says so, ticking
// on `events`, and handed to the caller.
void Place(tbInstance* instance, std::uint8_t visible, tbIEventManager* events, tbINode** outInstance,
           std::vector<tbINode*>* outInstances) {
    // Nothing was made, so the caller's outputs are left as they were.
    if (instance == nullptr) {
        return;
    }
    if (visible == 0) {
        instance->SetEnabled(0);
    }
    // Registration is queued, not done at once; the instance starts to receive events when this
    // manager applies its queue.
    if (events != nullptr) {
        events->QueueRegisterEvents(instance);
    }
    // The first instance placed wins. A caller that passes the same pointer for several parts gets
    // the first part there, while outInstances collects all of them.
    if (outInstance != nullptr && *outInstance == nullptr) {
        *outInstance = instance;
    }
    if (outInstances != nullptr) {
        outInstances->push_back(instance);
    }
}

// Passes a null entity on as a null instance, which Place accepts, so callers need no check
// between the two.
tbInstance* Instantiate(tbIEntity* entity, const std::wstring& name, const pm::Vec3& position,
                        const pm::Vec3& scale, const pm::Vec3& rotation = {}) {
    return entity != nullptr ? entity->CreateInstance(name, position, scale, rotation, 0) : nullptr;
}

}  // namespace

[[noreturn]] void tbMenuProcess::tbMenuEntity::Fail(std::string_view message) const {
    ShowFatalError(platform::os::FromUtf8(
        fmt::format("{}\n{} line {}", message, platform::os::ToUtf8(sourceFile), sourceLine)));
}

// Each texture becomes one frame of a single animated material, so three textures give three
// frames.
int tbMenuProcess::tbMenuPicture::Attach(tbMenuProcess*, tbIEventManager* events, tbINode** outInstance,
                                         tbIControl*, std::vector<tbINode*>* outInstances) {
    std::vector<Material::tbMaterialDescription> frames;
    frames.reserve(textures.size());
    for (const std::wstring& texture : textures) {
        frames.emplace_back(texture, kScreenSpace.vertex, kScreenSpace.pixel);
    }
    // The material comes first because the picture refers to it by name.
    ApplyRenderSet(Material::tbIMaterialManager::GetInstance()->CreateAnimatedMaterial(
                       name + L" Material", frames, 0, 1, 0, nullptr),
                   tbRenderSet::Blended);
    tbIPicture* picture =
        tbIGUIManager::GetInstance()->CreatePicture(name + L" Picture", name + L" Material", 0, nullptr);
    // Pictures lie on the screen, so depth is fixed at 0, and they are placed as visible whatever
    // the file says.
    Place(Instantiate(picture, name + L" Instance", {positionX, positionY, 0.0f}, {scaleX, scaleY, 1.0f}), 1,
          events, outInstance, outInstances);
    return 1;
}

// Built like a picture, with one frame per texture, but with the billboard shaders and a real
// depth position.
int tbMenuProcess::tbMenuBillboard::Attach(tbMenuProcess*, tbIEventManager* events, tbINode** outInstance,
                                           tbIControl*, std::vector<tbINode*>* outInstances) {
    std::vector<Material::tbMaterialDescription> frames;
    frames.reserve(textures.size());
    for (const std::wstring& texture : textures) {
        frames.emplace_back(texture, kBillboard.vertex, kBillboard.pixel);
    }
    ApplyRenderSet(Material::tbIMaterialManager::GetInstance()->CreateAnimatedMaterial(
                       name + L" Material", frames, 0, 1, 0, nullptr),
                   tbRenderSet::Blended);
    // Naming the material instead of passing it means this string must stay equal to the one used
    // above.
    tbIEntity* billboard = tbIMeshManager::GetInstance()->CreateBillboard(
        name + L" Billboard", name + L" Material", nullptr, 0, nullptr);
    Place(Instantiate(billboard, name + L" Instance", {positionX, positionY, positionZ},
                      {scaleX, scaleY, 1.0f}),
          1, events, outInstance, outInstances);
    return 1;
}

int tbMenuProcess::tbMenuMesh::Attach(tbMenuProcess*, tbIEventManager* events, tbINode** outInstance,
                                      tbIControl*, std::vector<tbINode*>* outInstances) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    // The first two textures go together into one frame for the bumped shaders, not into two
    // animation frames; further ones are ignored. With fewer than two, the mesh is unlit.
    if (textures.size() >= 2) {
        ApplyRenderSet(materials->CreateAnimatedMaterial(
                           name + L" Material", {{textures[0], textures[1], kBumped.vertex, kBumped.pixel}},
                           0, 1, 0, nullptr),
                       tbRenderSet::CutOut);
    } else {
        MakeMaterial(name + L" Material", FirstTexture(textures), kUnlit, tbRenderSet::CutOut);
    }
    // The suffix is " Plane" for any mesh file, because the Hide and UnHide actions find the mesh
    // by that name.
    mesh = tbIMeshManager::GetInstance()->CreateStaticMesh(name + L" Plane", fileName, name + L" Material",
                                                           nullptr, 0, nullptr);
    instance =
        Instantiate(mesh, name + L" Instance", {positionX, positionY, positionZ}, {scaleX, scaleY, scaleZ});
    Place(instance, visible, events, outInstance, outInstances);
    return 1;
}

// A plane is two meshes at the same position and scale, a front and a back, each with its own
// instance. Both are hidden, shown and registered together.
int tbMenuProcess::tbMenuPlane::Attach(tbMenuProcess*, tbIEventManager* events, tbINode** outInstance,
                                       tbIControl*, std::vector<tbINode*>* outInstances) {
    MakeMaterial(name + L" Material", FirstTexture(textures), kUnlit, tbRenderSet::CutOut);
    // With one texture the back shares the front's material. With two, the back gets a material of
    // its own, blended but without the front's cut-out.
    std::wstring backMaterial = name + L" Material";
    if (textures.size() >= 2) {
        backMaterial = name + L" MaterialB";
        MakeMaterial(backMaterial, textures[1], kUnlit, tbRenderSet::Blended);
    }
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    mesh = meshes->CreateStaticMesh(name + L" Plane", L"Models\\plane.x", name + L" Material", nullptr, 0,
                                    nullptr);
    backMesh =
        meshes->CreateStaticMesh(name + L" PlaneB", L"Models\\planeB.x", backMaterial, nullptr, 0, nullptr);
    const pm::Vec3 position{positionX, positionY, positionZ};
    const pm::Vec3 scale{scaleX, scaleY, 1.0f};
    instance = Instantiate(mesh, name + L" Instance", position, scale);
    backInstance = Instantiate(backMesh, name + L" InstanceB", position, scale);
    // The front is placed first, so it is the instance returned through outInstance.
    Place(instance, visible, events, outInstance, outInstances);
    Place(backInstance, visible, events, outInstance, outInstances);
    return 1;
}

// Makes a number that shows either the entity's float or its integer, and subscribes the owner's
// OnNumber to run on each update.
int tbMenuProcess::tbMenuNumber::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance,
                                        tbIControl*, std::vector<tbINode*>* outInstances) {
    MakeMaterial(name + L" Material", FirstTexture(textures), usePlane != 0 ? kUnlit : kScreenSpace,
                 tbRenderSet::Blended);
    tbIGUIManager* gui = tbIGUIManager::GetInstance();
    // Must agree with the shader choice above: on a plane the number is not a picture and is
    // unlit, otherwise it is a picture in screen space.
    const int picture = usePlane != 0 ? 0 : 1;
    // The number is registered under the bare name, which is what an AddValue or Scroll action
    // names as its target. It receives the address of the value inside this entity, so the entity
    // should not be moved or copied after attaching.
    number = isFloat != 0
                 ? gui->CreateFloatNumber(name, name + L" Material", &floatValue, picture, 0, nullptr)
                 : gui->CreateIntNumber(name, name + L" Material", &intValue, picture, 0, nullptr);
    instance =
        Instantiate(number, name + L" Instance", {positionX, positionY, positionZ}, {scaleX, scaleY, 1.0f});
    Place(instance, visible, events, outInstance, outInstances);
    // The entity's address travels as the event argument, as it does for actions, so the entity
    // must outlive the subscription.
    if (events != nullptr) {
        events->Subscribe(Events::kUpdate, MakeDelegate(owner, &tbMenuProcess::OnNumber),
                          &owner->GetOwnerProcess(), reinterpret_cast<std::uintptr_t>(this));
    }
    return 1;
}

// A text uses a simple material with a single texture, and does not write depth, so that the
// transparent parts of its letters do not hide what is drawn behind them later.
int tbMenuProcess::tbMenuFont::Attach(tbMenuProcess*, tbIEventManager* events, tbINode** outInstance,
                                      tbIControl*, std::vector<tbINode*>* outInstances) {
    const tbShaderPair shaders = usePlane != 0 ? kUnlit : kScreenSpace;
    ApplyRenderSet(
        Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
            name + L" Material", FirstTexture(textures), shaders.vertex, shaders.pixel, 0, 1, 0, nullptr),
        tbRenderSet::Text);
    // Created under the bare name, so that actions can resolve the text as their target.
    font = tbIGUIManager::GetInstance()->CreateFont(name, text, name + L" Material", fontData,
                                                    usePlane != 0 ? 0 : 1, center, maxPerLine, maxLines, 0,
                                                    nullptr);
    // Read as angles about the axes, half turns about y and z together equal a half turn about x:
    // the point (1, 1, 0) goes to (-1, 1, 0) and then to (1, -1, 0).
    const pm::Vec3 turn =
        reverse != 0 ? pm::Vec3{0.0f, std::numbers::pi_v<float>, std::numbers::pi_v<float>} : pm::Vec3{};
    instance = Instantiate(font, name + L" Instance", {positionX, positionY, positionZ},
                           {scaleX, scaleY, 1.0f}, turn);
    Place(instance, visible, events, outInstance, outInstances);
    return 1;
}

// Makes the sound and one instance of it, and has the owner's OnSound run on each update. The
// sound and the instance are named after the file, not the entity.
int tbMenuProcess::tbMenuSound::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance,
                                       tbIControl* control, std::vector<tbINode*>* outInstances) {
    // Without an audio manager the menu is silent.
    Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance();
    Audio::tbISound* sound =
        audio != nullptr ? audio->CreateSound(fileName + L" Sound", fileName, nullptr, 0, nullptr) : nullptr;
    instance = Instantiate(sound, fileName + L" Instance", {}, {1.0f, 1.0f, 1.0f});
    // Without an audio manager there is no instance, and only the settings and registration are
    // skipped; the subscription and the control check below still happen.
    if (instance != nullptr) {
        if (auto* element = dynamic_cast<Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0))) {
            const std::array<float, 3> origin{};
            element->SetMinDistance(100000.0f);
            element->SetMaxDistance(100000.0f);
            element->SetSoundOffset(origin.data());
            element->SetLooping(0);
            element->SetAmbient(0);
            element->SetFollowNode(nullptr);
            element->SetVolume(1.0f);
        }
        // Registered on the root's event manager, not on the menu's, so the sound instance does
        // not depend on this menu or page firing its events.
        Tamber::GetInstance()->GetEventManager()->QueueRegisterEvents(instance);
    }
    if (events != nullptr) {
        events->Subscribe(Events::kUpdate, MakeDelegate(owner, &tbMenuProcess::OnSound),
                          &owner->GetOwnerProcess(), reinterpret_cast<std::uintptr_t>(this));
    }
    // Given no event manager, because the instance is already queued on the root's and would
    // otherwise be registered twice.
    Place(instance, 1, nullptr, outInstance, outInstances);
    ownerControl = control;
    // A sound needs an owning control. Containers attach their children without one, so a sound
    // entity placed directly in a collection ends in this error.
    if (ownerControl == nullptr) {
        Fail("Play Sound Control Not Found");
    }
    return 1;
}

namespace {

// A container node made at `position`: ticking on `events`, its children
// attached on its own event manager and added to it, itself handed on.
template <class Container>
void AttachContainer(Container* container, const pm::Vec3& position, tbMenuProcess* owner,
                     const tbMenuProcess::tbEntityList& entities, tbIEventManager* events,
                     std::vector<tbINode*>* outInstances) {
    if (container == nullptr) {
        return;
    }
    // The container registers with the manager it was attached on, while its children register
    // with the container's own. Their events therefore reach them through the container.
    if (auto* process = dynamic_cast<tbIProcess*>(container); events != nullptr && process != nullptr) {
        events->QueueRegisterEvents(process);
    }
    std::vector<tbINode*> children;
    auto* own = dynamic_cast<tbIEventManager*>(container);
    for (const std::unique_ptr<tbMenuProcess::tbMenuEntity>& child : entities) {
        // The owner stays the same page or menu, so callbacks of nested actions still run on it.
        // No control is passed on, so an AddValue in a container counts as not selected.
        child->Attach(owner, own, nullptr, nullptr, &children);
    }
    container->SetPosition(position);
    for (tbINode* child : children) {
        container->AddChild(child);
    }
    // Only the container is handed to the caller. Its children already belong to it, and listing
    // them as well would give them a second parent.
    if (outInstances != nullptr) {
        outInstances->push_back(container);
    }
}

}  // namespace

// A collection takes its scale from the file; its children are attached through AttachContainer.
int tbMenuProcess::tbMenuCollection::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode**,
                                            tbIControl*, std::vector<tbINode*>* outInstances) {
    const pm::Vec3 position{positionX, positionY, positionZ};
    AttachContainer(
        Tamber::GetInstance()->CreateCollection(name, position, {scaleX, scaleY, scaleZ}, {}, 0, nullptr),
        position, owner, entities, events, outInstances);
    return 1;
}

// Differs from a collection in its scale, which is fixed at 1, so scale values in the file have no
// effect here.
int tbMenuProcess::tbMenuCollectionArray::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode**,
                                                 tbIControl*, std::vector<tbINode*>* outInstances) {
    const pm::Vec3 position{positionX, positionY, positionZ};
    AttachContainer(
        Tamber::GetInstance()->CreateCollectionArray(name, position, {1.0f, 1.0f, 1.0f}, {}, 0, nullptr),
        position, owner, entities, events, outInstances);
    return 1;
}

}  // namespace Tamber::GUI
