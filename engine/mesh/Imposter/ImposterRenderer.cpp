/*
 * Draws a tree from evenly spaced directions and stores the pictures as the slices of a volume
 * texture, which then becomes the device texture of the given texture. RenderImposters makes a
 * temporary instance, measures it with Sweep to size an orthographic view, draws and reads back
 * one view at a time, and uploads them together. Meanwhile it changes the shared device targets,
 * active camera and light direction, so its last early return comes before the first of those
 * changes and the saved values are put back at the end.
 */
#include "engine/mesh/Imposter/ImposterRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/image/TextureFiles.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kCameraDistance = 100.0f;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 1400.0f;
constexpr float kFieldOfView = 60.0f * std::numbers::pi_v<float> / 180.0f;
constexpr float kAspect = 4.0f / 3.0f;
// The frames are a little narrower than the tree's widest extent.
constexpr float kWidthFactor = 0.75f;

struct tbTreeScale {
    std::wstring_view name;
    pm::Vec3 scale;
};
// Names must match exactly; a tree not listed is measured and drawn at scale 1.
constexpr tbTreeScale kTreeScales[] = {
    {L"SmallTree", {2.0f, 2.0f, 2.0f}},     {L"MediumTree", {2.0f, 2.0f, 2.0f}},
    {L"PurpleTree", {2.0f, 2.0f, 2.0f}},    {L"MediumTree2", {1.5f, 1.5f, 1.5f}},
    {L"PerimeterTree", {1.5f, 1.8f, 1.5f}},
};

// The largest horizontal extent and height of the instance seen from `views`
// directions around the vertical axis.
pm::Vec2 Sweep(tbInstance& instance, int views) {
    pm::Vec2 extent;
    for (int i = 0; i < views; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(views);
        // The box is asked for again after each turn because its width and depth depend on the
        // direction. With 4 views the instance faces +z, +x, -z and -x.
        instance.SetDirection({std::sin(angle), 0.0f, std::cos(angle)});
        const pm::Box& box = instance.GetBoundingBox();
        extent.x = std::max(extent.x, std::max(box.max.x - box.min.x, box.max.z - box.min.z));
        extent.y = std::max(extent.y, box.max.y - box.min.y);
    }
    // Leaves the instance facing +z, the pose in which it is later drawn; from then on the camera
    // moves, not the tree.
    instance.SetDirection({0.0f, 0.0f, 1.0f});
    return extent;
}

// WHIRLCREST_DEBUG_DUMPS=1 (or "on", "true", "yes"), as the light module's
// dumps read it.
bool DebugDumpsEnabled() {
    const char* value = std::getenv("WHIRLCREST_DEBUG_DUMPS");
    if (value == nullptr) {
        return false;
    }
    const std::wstring text = platform::os::AsciiLower(platform::os::FromUtf8(value));
    return text == L"1" || text == L"on" || text == L"true" || text == L"yes";
}

void DumpVolume(gfx::Texture& volume, int count) {
    const std::filesystem::path folder = platform::os::SaveFolder() / "debug";
    // With an error code the call reports failure instead of throwing. A folder that could not be
    // made skips the save, and either failure is only logged.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::string error;
    if (made || !platform::image::SaveTextureToDds(volume, folder / fmt::format("ImposterTest_{}.dds", count),
                                                   error)) {
        platform::os::DebugOutput("imposter dump failed: " + (made ? made.message() : error));
    }
}

// Deletes the imposter instance from its tree however the rendering ends.
class tbInstanceRelease {
public:
    // Accepts a null instance, for which the destructor does nothing. The tree must outlive this
    // object, as only a reference is kept.
    tbInstanceRelease(tbIEntity& tree, tbInstance* instance) : m_Tree(tree), m_Instance(instance) {}
    ~tbInstanceRelease() {
        if (m_Instance != nullptr) {
            m_Tree.DeleteInstance(m_Instance);
        }
    }
    tbInstanceRelease(const tbInstanceRelease&) = delete;
    tbInstanceRelease& operator=(const tbInstanceRelease&) = delete;

private:
    tbIEntity& m_Tree;
    tbInstance* m_Instance;
};

// Lasts for the whole run and is counted with dumps off too, so a dump's number tells which
// successful rendering it came from.
int& ImposterCount() {
    static int count = 0;
    return count;
}

}  // namespace

int RenderImposters(Material::tbTexturePlatform& texture, tbIEntity& tree, int views, pm::Vec2& size) {
    // No views counts as success and leaves `texture` and `size` as they were; it also keeps the
    // divisions by `views` away from zero.
    if (views <= 0) {
        return 1;
    }
    // Only the loaded picture's width and height count: the frames go into
    // a volume of their own.
    const int width = texture.GetWidth();
    const int height = texture.GetHeight();
    if (width <= 0 || height <= 0) {
        return 0;
    }
    gfx::Device& device = RequireDevice();

    pm::Vec3 scale{1.0f, 1.0f, 1.0f};
    bool named = false;
    for (const tbTreeScale& entry : kTreeScales) {
        if (tree.GetName() == entry.name) {
            scale = entry.scale;
            named = true;
        }
    }
    tbInstance* instance = tree.CreateInstance(L"Imposter Instance", {}, scale, {}, 0);
    if (instance == nullptr) {
        return 0;
    }
    const tbInstanceRelease release(tree, instance);
    const pm::Vec2 seen = Sweep(*instance, views);
    // A larger `size` coming in wins over the measured one. Starting from 0 by 0, a tree 8 wide
    // and 10 high gives 8 by 10, and the width factor below makes it 6 by 10.
    size.x = std::max(size.x, seen.x);
    size.y = std::max(size.y, seen.y);
    if (named) {
        instance->SetScale(scale);
    }
    // The frame is measured apart from `size`, since it must fit this instance alone while `size`
    // may have come in larger.
    pm::Vec2 frame = Sweep(*instance, views);
    frame.x *= kWidthFactor;
    size.x *= kWidthFactor;
    // Written as a negation so that a NaN extent is refused too. `size` has already been changed
    // when this check or a later one returns 0.
    if (!(frame.x > 0.0f && frame.y > 0.0f)) {
        return 0;
    }

    // One target of a single frame's size serves all views in turn; the volume gets a slice for
    // each.
    std::unique_ptr<gfx::Texture> target =
        device.CreateTexture(width, height, 1, gfx::Format::A8R8G8B8, gfx::Usage::RenderTarget);
    std::unique_ptr<gfx::Surface> depth = device.CreateDepthStencil(width, height, gfx::Format::D16, 0);
    std::unique_ptr<gfx::Texture> volume =
        device.CreateVolumeTexture(width, height, views, 1, gfx::Format::A8R8G8B8);
    gfx::Surface* targetSurface = target != nullptr ? target->Level(0) : nullptr;
    if (targetSurface == nullptr || depth == nullptr || volume == nullptr) {
        return 0;
    }

    const pm::Box& box = instance->GetBoundingBox();
    // Half the height of the box, so that the level camera has the tree centred: a box from 0 to
    // 10 gives 5.
    const float middle = (box.min.y + box.max.y) * 0.5f;
    tbICameraManager* cameras = tbICameraManager::GetInstance();
    tbICamera* remembered = cameras->GetActiveCamera();
    tbICamera* camera =
        cameras->CreateCamera(L"Imposter Camera", {0.0f, middle, -kCameraDistance}, {0.0f, 0.0001f, 0.0f},
                              kNearPlane, kFarPlane, kFieldOfView, kAspect, 0, nullptr);
    if (camera == nullptr) {
        return 0;
    }
    // Replaces the perspective given at creation, so the picture's scale comes from the frame and
    // not from the distance. At distance 100 the near plane of 1 leaves 99 units in front of the
    // tree's axis.
    camera->SetOrthographic(frame.x, frame.y, kNearPlane, kFarPlane);
    cameras->SetActiveCamera(camera);

    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    const pm::Vec4 light = states->GetLightDirection();
    // Turns the light a quarter round the vertical axis: (1, 0, 0) becomes (0, 0, 1), and (0, 0,
    // 1) becomes (-1, 0, 0). `light` keeps the old direction for the end.
    states->SetLightDirection(-light.z, light.y, light.x);
    gfx::Surface* previousTarget = device.GetRenderTarget(0);
    gfx::Surface* previousDepth = device.GetDepthStencil();
    const gfx::Viewport previousViewport = device.GetViewport();
    const pm::Matrix previousView = remembered != nullptr ? remembered->GetViewMatrix() : pm::Identity();
    const pm::Matrix previousProjection =
        remembered != nullptr ? remembered->GetProjectionMatrix() : pm::Identity();
    device.SetRenderTarget(0, targetSurface);
    device.SetDepthStencil(depth.get());
    device.SetViewport({0, 0, width, height, 0.0f, 1.0f});
    states->SetFogEnable(0);
    states->ApplyStates(0);

    Tamber* root = Tamber::GetInstance();
    root->SetImposterPass(1);
    const std::size_t sliceTexels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Starts as zeros, so a view whose scene cannot begin or whose pixels cannot be read leaves a
    // fully transparent slice, and the rendering still returns 1.
    std::vector<gfx::Color32> texels(sliceTexels * static_cast<std::size_t>(views), 0u);
    std::vector<gfx::Color32> pixels;
    for (int j = 0; j < views; ++j) {
        if (!device.BeginScene()) {
            continue;
        }
        // The angle runs down from a full turn, and position and rotation share it so that the
        // camera keeps facing the axis. With 4 views, view 0 stands at z = -100 and view 1, at
        // three quarters of a turn, at x = 100.
        const float angle = kTwoPi - kTwoPi * static_cast<float>(j) / static_cast<float>(views);
        camera->SetPosition({-kCameraDistance * std::sin(angle), middle, -kCameraDistance * std::cos(angle)});
        camera->SetRotation({angle, 0.0f, 0.0f});
        // Colour 0 has alpha 0 as well, so what the tree does not cover stays transparent.
        device.Clear(gfx::kClearTarget | gfx::kClearDepth, 0u, 1.0f, 0);
        instance->Fire(Events::kRender);
        states->Render(0);
        tbMeshManager::GetInstance()->Render(0);
        if (auto* vegetation = ProceduralGardens::tbIProceduralGardensManager::PeekInstance()) {
            vegetation->Render();
        }
        device.EndScene();
        // Read back before the next view clears the same target. The size test keeps the copy
        // within its slice: at 64 by 128 a slice has 8192 texels, and view 3 starts at 24576.
        if (device.ReadPixels(targetSurface, {0, 0, width, height}, pixels) && pixels.size() == sliceTexels) {
            std::copy(pixels.begin(), pixels.end(),
                      texels.begin() + static_cast<std::ptrdiff_t>(sliceTexels * j));
        }
    }
    root->SetImposterPass(0);

    // There may have been no active camera before; then there are no matrices to give back.
    if (remembered != nullptr) {
        remembered->SetViewMatrix(previousView);
        remembered->SetProjectionMatrix(previousProjection);
    }
    if (previousTarget != nullptr) {
        device.SetRenderTarget(0, previousTarget);
    }
    device.SetDepthStencil(previousDepth);
    device.SetViewport(previousViewport);
    states->SetLightDirection(light.x, light.y, light.z);
    // The former camera is made active first, so the one deleted next is no longer in use.
    cameras->SetActiveCamera(remembered);
    cameras->DeleteCamera(camera, 0);

    // The slices lie packed without padding, so a row is `width` texels and a slice `height` rows.
    const int rowPitch = width * static_cast<int>(sizeof(gfx::Color32));
    volume->Upload(0, gfx::CubeFace::PositiveX, texels.data(), rowPitch, rowPitch * height);
    const int count = ++ImposterCount();
    // The dump has to come before the move below, which leaves `volume` null.
    if (DebugDumpsEnabled()) {
        DumpVolume(*volume, count);
    }
    texture.SetDeviceTexture(std::move(volume));
    return 1;
}

}  // namespace Tamber::Mesh
