#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/gui/BackedMesh/BackedMesh.h"
#include "engine/gui/Radar/IRadar.h"

namespace Tamber {
class tbICamera;
class tbIStaticMesh;
}  // namespace Tamber

namespace Tamber::GUI {

struct tbDescRadar;

class tbRadar : public tbBackedMesh<tbIRadar> {
public:
    // Makes the disc, blip and (with its material) friendly-blip meshes of
    // "Common\\Models\\hud_radar_enemy.stm" ("<name> Mesh", "<name> Blip
    // Mesh", "<name> Blip 2 Mesh"), each drawn through the radar camera,
    // tints the blip textures and makes the orthographic "Radar Camera". A
    // null Desc, or one of another kind, is the fatal "Radar constructor
    // error".
    explicit tbRadar(const tbIParameters* desc);
    // Leaves the meshes, their instances and the camera with their managers.
    ~tbRadar() override;
    tbRadar(const tbRadar&) = delete;
    tbRadar& operator=(const tbRadar&) = delete;

    // An instance of the disc at half the given scale; its update places
    // the disc and the blips, its render draws the blips.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int elementCount) override;
    int AddBlip(tbINode* node, int friendly) override;
    int RemoveBlip(tbINode* node) override;

    // Event handlers; each returns 1. OnInstanceUpdate fires
    // Events::kApplyQueuedAndUpdate on the radar, then PlaceRadar.
    int OnInstanceUpdate(std::uintptr_t instance);
    int RenderBlips(std::uintptr_t instance);
    // Around each radar mesh's render: the radar camera, at the active
    // camera's pose, becomes the active camera, and the saved one again.
    int UseRadarCamera(std::uintptr_t argument);
    int RestoreCamera(std::uintptr_t argument);
    // The disc 25 feet ahead of the active camera, 13.3 to its left and 7.8
    // below, rolled with the viewer's heading; each blip on it at its node's
    // horizontal offset from the viewer in radar units (out of sight beyond
    // 2.4), pointing the node's heading. With the instance disabled every
    // blip is disabled. Without an active camera nothing moves.
    void PlaceRadar(tbInstance& instance);

    // The blip of `node`, or null.
    tbInstance* FindBlip(const tbINode* node) const;
    tbIStaticMesh* GetBlipMesh() const { return m_BlipMesh; }
    tbIStaticMesh* GetFriendlyBlipMesh() const { return m_FriendlyBlipMesh; }

private:
    explicit tbRadar(const tbDescRadar& desc);
    tbIStaticMesh* CreateRadarMesh(const std::wstring& name, const std::wstring& material);
    void DeleteBlip(tbInstance* blip);

    std::wstring m_RadarMaterial;
    std::wstring m_BlipMaterial;
    std::wstring m_FriendlyBlipMaterial;
    tbIStaticMesh* m_BlipMesh = nullptr;
    tbIStaticMesh* m_FriendlyBlipMesh = nullptr;
    tbICamera* m_RadarCamera = nullptr;
    tbICamera* m_SavedCamera = nullptr;
    std::map<tbINode*, tbInstance*> m_Blips;
};

}  // namespace Tamber::GUI
