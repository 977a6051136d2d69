/*
 * Keeps a radar disc and its blips at a fixed place in the viewer's sight. An update of a disc
 * instance runs OnInstanceUpdate, where PlaceRadar poses the disc against the active camera and
 * the blips against the disc; a render of the instance draws the blips in m_Blips. Each radar
 * mesh's own render is bracketed by UseRadarCamera and RestoreCamera, which share m_SavedCamera.
 * AddBlip does not position anything, so a new blip gets its place at the next update.
 */
#include "engine/gui/Radar/Radar.h"

#include <cmath>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/Radar/RadarDesc.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "platform/math/Math.h"

namespace Tamber::GUI {

namespace pm = platform::math;

namespace {

constexpr wchar_t kRadarMeshFile[] = L"Common\\Models\\hud_radar_enemy.stm";
// These names also record which mesh a blip belongs to: DeleteBlip compares against them, so the
// two must differ and a blip must keep its name.
constexpr wchar_t kEnemyBlipName[] = L"Blip Instance";
constexpr wchar_t kFriendlyBlipName[] = L"Blip 2 Instance";
// World feet in one radar unit, and the farthest unit shown.
constexpr float kFeetPerUnit = 500.0f;
constexpr float kRange = 2.4f;
constexpr float kOutOfSight = -100000.0f;

tbICameraManager* Cameras() {
    return tbICameraManager::GetInstance();
}

// The first of `names` that names a texture: its colour constant becomes
// `tint`.
void Tint(const std::vector<const wchar_t*>& names, const pm::Vec4& tint) {
    const Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (const wchar_t* name : names) {
        if (Material::tbITexture* texture = materials->FindTexture(name)) {
            texture->SetConstant(tint);
            return;
        }
    }
}

tbElement* FirstElement(const tbInstance& instance) {
    const tbGroup* group = instance.GetGroup(0);
    return group != nullptr ? group->GetElement(0) : nullptr;
}

}  // namespace

tbRadar::tbRadar(const tbIParameters* desc)
    : tbRadar(RequireDesc<tbDescRadar>(desc, L"Radar constructor error")) {}

tbRadar::tbRadar(const tbDescRadar& desc)
    : tbBackedMesh(desc),
      m_RadarMaterial(desc.radarMaterial),
      m_BlipMaterial(desc.blipMaterial),
      m_FriendlyBlipMaterial(desc.friendlyBlipMaterial) {
    SetBacking(CreateRadarMesh(GetName() + L" Mesh", m_RadarMaterial));
    m_BlipMesh = CreateRadarMesh(GetName() + L" Blip Mesh", m_BlipMaterial);
    Tint({L"Common\\Textures\\hud_radar_enemy_1.tga", L"Textures\\hud_radar_enemy_1.TGA",
          L"Textures\\hud_radar_enemy_1.tga"},
         {1.0f, 0.0f, 0.0f, 1.0f});
    if (!m_FriendlyBlipMaterial.empty()) {
        m_FriendlyBlipMesh = CreateRadarMesh(GetName() + L" Blip 2 Mesh", m_FriendlyBlipMaterial);
        Tint({L"Common\\Textures\\hud_radar_friendly_1.tga", L"Textures\\hud_friendly_enemy_1.TGA",
              L"Textures\\hud_friendly_enemy_1.tga"},
             {0.0f, 1.0f, 0.0f, 1.0f});
    }
    m_RadarCamera =
        Cameras()->CreateCamera(L"Radar Camera", {}, {}, 1.0f, 1400.0f, 1.0471976f, 1.3333334f, 0, nullptr);
    // Replaces the perspective given on creation. The view is about 32.86 wide and 21.43 high, so
    // its edges lie 16.43 and 10.71 from the middle, and the disc's centre, 13.3 left and 7.8
    // down, falls inside the lower left corner.
    m_RadarCamera->SetOrthographic(32.857143f, 21.428572f, 1.0f, 1400.0f);
}

tbRadar::~tbRadar() {
    m_Blips.clear();
}

tbIStaticMesh* tbRadar::CreateRadarMesh(const std::wstring& name, const std::wstring& material) {
    tbIStaticMesh* mesh = tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(
        name, {kRadarMeshFile}, material, nullptr, 0, nullptr);
    auto* events = dynamic_cast<tbIEventManager*>(mesh);
    // Both handlers are needed on each mesh: without RestoreCamera, whatever is drawn next would
    // still use the radar camera.
    events->AddEvent(Events::kRender, MakeDelegate(this, &tbRadar::UseRadarCamera), this, 0, kForever, 0.0f,
                     0, 1);
    events->Subscribe(Events::kRender, MakeDelegate(this, &tbRadar::RestoreCamera), this);
    events->Fire(Events::kApplyQueued);
    return mesh;
}

tbInstance* tbRadar::CreateInstance(std::wstring_view name, const pm::Vec3& position, const pm::Vec3& scale,
                                    const pm::Vec3& rotation, int elementCount) {
    tbInstance* instance = GetBacking()->CreateInstance(name, position, scale * 0.5f, rotation, elementCount);
    const auto argument = reinterpret_cast<std::uintptr_t>(instance);
    instance->Subscribe(Events::kUpdate, MakeDelegate(this, &tbRadar::OnInstanceUpdate), this, argument);
    instance->Subscribe(Events::kRender, MakeDelegate(this, &tbRadar::RenderBlips), this, argument);
    instance->Fire(Events::kApplyQueued);
    return instance;
}

int tbRadar::AddBlip(tbINode* node, int friendly) {
    const bool asFriend = friendly != 0 && m_FriendlyBlipMesh != nullptr;
    tbIStaticMesh* mesh = asFriend ? m_FriendlyBlipMesh : m_BlipMesh;
    tbInstance* blip =
        mesh->CreateInstance(asFriend ? kFriendlyBlipName : kEnemyBlipName, {}, {0.5f, 0.5f, 0.5f}, {}, 0);
    // A node not seen before gets a null entry from operator[]. An earlier blip may belong to the
    // other mesh, as when an enemy is added again as a friend; DeleteBlip picks the right one by
    // name.
    tbInstance*& entry = m_Blips[node];
    if (entry != nullptr) {
        DeleteBlip(entry);
    }
    entry = blip;
    return 1;
}

int tbRadar::RemoveBlip(tbINode* node) {
    const auto found = m_Blips.find(node);
    if (found == m_Blips.end()) {
        return 1;
    }
    DeleteBlip(found->second);
    m_Blips.erase(found);
    return 1;
}

void tbRadar::DeleteBlip(tbInstance* blip) {
    (blip->GetName() == kEnemyBlipName ? m_BlipMesh : m_FriendlyBlipMesh)->DeleteInstance(blip);
}

tbInstance* tbRadar::FindBlip(const tbINode* node) const {
    const auto found = m_Blips.find(const_cast<tbINode*>(node));
    return found != m_Blips.end() ? found->second : nullptr;
}

int tbRadar::OnInstanceUpdate(std::uintptr_t instance) {
    Fire(Events::kApplyQueuedAndUpdate);
    PlaceRadar(*reinterpret_cast<tbInstance*>(instance));
    return 1;
}

int tbRadar::RenderBlips(std::uintptr_t) {
    for (const auto& [node, blip] : m_Blips) {
        blip->Fire(Events::kRender);
    }
    return 1;
}

int tbRadar::UseRadarCamera(std::uintptr_t) {
    m_SavedCamera = Cameras()->GetActiveCamera();
    if (m_SavedCamera != nullptr) {
        // The disc is placed in world space around the viewer's camera, so the radar camera has to
        // copy that pose at each render to see it. With no active camera it keeps its last pose.
        m_RadarCamera->SetPosition(m_SavedCamera->GetPosition());
        m_RadarCamera->SetDirection(m_SavedCamera->GetDirection());
        m_RadarCamera->SetUp(m_SavedCamera->GetUp());
    }
    Cameras()->SetActiveCamera(m_RadarCamera);
    return 1;
}

int tbRadar::RestoreCamera(std::uintptr_t) {
    Cameras()->SetActiveCamera(m_SavedCamera);
    return 1;
}

void tbRadar::PlaceRadar(tbInstance& instance) {
    const tbICamera* camera = Cameras()->GetActiveCamera();
    tbElement* disc = FirstElement(instance);
    if (camera == nullptr || disc == nullptr) {
        return;
    }
    const pm::Vec3 p = camera->GetPosition();
    const pm::Vec3 f = camera->GetDirection();
    const pm::Vec3 u = camera->GetUp();
    // Up cross forward gives right: (0, 1, 0) and (0, 0, 1) give (1, 0, 0). A camera at the origin
    // with these axes puts the disc's centre c at (-13.3, -7.8, 25).
    const pm::Vec3 r = pm::Normalize(pm::Cross(u, f));
    const pm::Vec3 c = p + 25.0f * f - 13.3f * r - 7.8f * u;
    pm::Matrix toWorld = pm::Identity();
    pm::Inverse(pm::LookAtLH({}, f, u), toWorld);
    // Rolling about the view direction by the heading puts whatever lies ahead of the viewer at
    // the top of the disc. Facing +x, the angle is 90 degrees: a node 500 feet ahead has offset
    // (1, 0, 0), which toWorld turns to the viewer's right, (0, 0, -1), and the roll then turns to
    // up, (0, 1, 0).
    const pm::Matrix roll = pm::RotationAxis(f, std::atan2(f.x, f.z));
    auto onDisc = [&](const pm::Vec3& v) {
        return pm::TransformNormal(pm::TransformNormal(v, toWorld), roll);
    };

    disc->SetDirection(f);
    disc->SetUp(u);
    disc->SetPosition(c);
    disc->SetUp(pm::TransformNormal(u, roll));
    instance.UpdateElements();

    for (const auto& [node, blip] : m_Blips) {
        tbElement* element = FirstElement(*blip);
        if (element == nullptr) {
            continue;
        }
        if (instance.GetEnabled() == 0) {
            element->SetEnabled(0);
            continue;
        }
        element->SetEnabled(1);
        const pm::Vec3 q = node->GetPosition();
        // World x and z become the disc's x and y; height is dropped, so a node straight above the
        // viewer sits at the centre. A node 900 feet off along both axes gives length 2.55 and is
        // hidden; 600 and 800 feet give length 2 and it shows.
        pm::Vec3 offset{(q.x - p.x) / kFeetPerUnit, (q.z - p.z) / kFeetPerUnit, 0.0f};
        if (pm::Length(offset) > kRange) {
            offset.y = kOutOfSight;
        }
        const pm::Vec3& d = node->GetDirection();
        // onDisc only rotates, so the disc's centre is added for the position but not for the two
        // directions below.
        element->SetPosition(onDisc(offset) + c);
        element->SetDirection(onDisc({0.0f, 0.0f, 1.0f}));
        element->SetUp(onDisc(pm::Normalize(pm::Vec3{d.x, d.z, 0.0f})));
        blip->UpdateElements();
    }
}

}  // namespace Tamber::GUI
