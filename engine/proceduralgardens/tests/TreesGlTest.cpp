/*
 * Draws the shipped trees with a real GL device into a 256 by 256 target and judges the pixels. A
 * test grows a tree with its materials, places instances, aims the camera and draws a frame; world
 * boxes projected through the same camera tell where the tree, its trunk or its crown should
 * appear. Pixels that still have the clear colour count as sky, so that colour must differ from
 * anything a tree draws. The wind moves only through BlowWind, and the fixed seed keeps the growth
 * the same from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/proceduralgardens/Branch/Branch.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeaf.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/Device.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/image/ImageFiles.h"
#include "platform/math/Math.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace gfx = platform::gfx;
namespace pm = platform::math;

// Blue is the largest channel (0x20, 0x30, 0x40), so the sky is neither leaf green nor bark by its
// colour.
constexpr gfx::Color32 kSky = 0xFF203040u;
// Together with the comparison below, this drops leaf texels whose alpha is under 128, which opens
// the holes in the crown that the small tree's test counts.
constexpr int kAlphaReference = 128;
constexpr int kAlphaGreaterEqual = 7;

// Each shipped tree and the leaf set it wears.
struct tbShippedTree {
    const wchar_t* name;
    const wchar_t* leaves;
};
// Tests pick entries 0 and 6 by index, so the small tree must stay first and LargeTree2 last.
constexpr tbShippedTree kShippedTrees[] = {
    {L"SmallTree", L"tree01"},  {L"MediumTree", L"tree04"}, {L"MediumTree2", L"tree05"},
    {L"LargeTree", L"tree06"},  {L"PurpleTree", L"Tree11"}, {L"PerimeterTree", L"tree04"},
    {L"LargeTree2", L"tree06"},
};

// Colours are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
int Red(gfx::Color32 c) {
    return static_cast<int>((c >> 16) & 0xFFu);
}
int Green(gfx::Color32 c) {
    return static_cast<int>((c >> 8) & 0xFFu);
}
int Blue(gfx::Color32 c) {
    return static_cast<int>(c & 0xFFu);
}
// Green must beat both other channels, so greys do not count.
bool IsLeafGreen(gfx::Color32 c) {
    return c != kSky && Green(c) > Red(c) && Green(c) > Blue(c);
}
// Red may equal green here, while IsLeafGreen needs green to be larger, so no pixel can be both.
bool IsBark(gfx::Color32 c) {
    return c != kSky && Red(c) > Blue(c) && Red(c) >= Green(c);
}

// A pixel rectangle, both ends included.
struct tbPixelBox {
    // Starts inside out, with left far beyond right, so that the first point passed through min
    // and max sets all four sides. A box that never got a point holds no pixel of the frame.
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -(1 << 20);
    int bottom = -(1 << 20);
    // The margin widens the box on all sides, to allow for rounding at the edges of what was
    // drawn.
    bool Holds(int x, int y, int margin) const {
        return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
    }
};

// The trees on the real GL device: the render-state, camera, material, mesh
// and vegetation managers on one root, the generator seeded 1, a light
// travelling the way the camera looks (so lit surfaces face the camera), no
// fog.
class TreesGlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 256;

    // The order matters: the context supplies the device that the engine is initialized with, and
    // the materials and meshes are set up before the vegetation manager.
    void SetUp() override {
        m_Context = gfx::testing::GLTestContext::Create(kWidth, kHeight);
        ASSERT_NE(m_Context, nullptr);
        m_Managers.WithRenderingCore();
        TamberInitDirectX(&m_Context->GetDevice(), nullptr, kWidth, kHeight, 0);
        m_Managers.Create<Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Mesh::tbMeshManager>()->Initialize();
        m_Manager = m_Managers.Create<tbIProceduralGardensManager, tbProceduralGardensManager>();
        // Must come before Initialize, which does the seeding; a later call would leave the winds
        // and trees to another seed.
        m_Manager->SetSeedSource([] { return 1u; });
        m_Manager->Initialize();
        auto* states = RenderState::tbRenderStateManager::GetInstance();
        states->SetLightDirection(0.0f, -0.3f, 1.0f);
        states->SetLightColor({0.8f, 0.8f, 0.8f, 1.0f});
        states->SetAmbientColor({0.3f, 0.3f, 0.3f, 1.0f});
        // The range ends far beyond the largest distance used here, 1700, so fog hardly tints
        // anything.
        states->SetFogRange(0.0f, 1e6f);
        m_Camera = Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {}, {}, 1.0f, 5000.0f, 0.9f,
                                                                        1.0f, 0, nullptr);
        m_Model.windFlag = 1;
        // Winds step only after an event from a host they are registered with. All three share one
        // host, so a single Fire in BlowWind reaches them all.
        for (tbIWind* wind : {m_Manager->FindWind(L"Wind Tree Bend"), m_Manager->FindWind(L"Wind Grass"),
                              m_Manager->FindWind(L"Wind Tree Turbulence")}) {
            dynamic_cast<tbIProcess*>(wind)->RegisterEvents(&m_WindHost);
        }
    }

    void TearDown() override {
        // A context that could not be made ends SetUp before the managers exist, so there is
        // nothing to shut down and m_Manager is still null.
        if (m_Context == nullptr) {
            return;
        }
        // Read while the device still exists. It covers all draws of the test, so a shader that
        // fell back fails a test whose pixels looked right.
        EXPECT_EQ(m_Context->GetDevice().FallbackDrawCount(), 0) << "a vegetation shader fell back";
        // Shuts down in the reverse of the order in SetUp: vegetation, meshes, materials, then the
        // root.
        m_Manager->Shutdown();
        Mesh::tbMeshManager::GetInstance()->Shutdown();
        Material::tbMaterialManager::GetInstance()->Shutdown();
        ::Tamber::Tamber::GetInstance()->Shutdown();
    }

    // A shipped tree in the bark material and its own leaves, swaying.
    tbBranch* GrowShipped(const tbShippedTree& shipped) {
        const tbTreeRecord* record =
            m_Manager->LoadTreeFile(std::wstring(L"Trees/") + shipped.name + L".tree");
        // EXPECT with an explicit return, because a fatal ASSERT returns without a value and does
        // not compile in a function that returns a pointer.
        EXPECT_NE(record, nullptr) << m_Manager->GetLastLoadError();
        if (record == nullptr) {
            return nullptr;
        }
        Material::tbMaterialManager* materials = Material::tbMaterialManager::GetInstance();
        // Material names come from the tree, not the leaf set, so MediumTree and PerimeterTree,
        // which both wear tree04, get materials of their own.
        const std::wstring wood = std::wstring(shipped.name) + L" Material";
        const std::wstring leaves = std::wstring(shipped.name) + L" Leaf Material";
        materials->CreateMaterial(wood,
                                  {L"Level1\\Textures\\tree01_tex.dds", L"Level1\\Textures\\tree01_nor.dds"},
                                  L"Vegetation Vertex Shader", L"Vegetation Pixel Shader", 0, 0, 0, nullptr);
        const std::wstring set = std::wstring(L"Level1\\Textures\\") + shipped.leaves;
        Material::tbIMaterial* leafMaterial = materials->CreateMaterial(
            leaves, {set + L"_leaf_tex.dds", set + L"_leaf_spc.dds"}, L"Vegetation Billboard Vertex Shader",
            L"Vegetation Billboard Pixel Shader", 0, 0, 0, nullptr);
        // Set before the branch is made from the material names. Without the alpha test the leaf
        // cards would be drawn as full rectangles.
        leafMaterial->SetAlphaTestEnable(1);
        leafMaterial->SetAlphaRef(kAlphaReference);
        leafMaterial->SetAlphaFunc(kAlphaGreaterEqual);
        // The branch is given the address of m_Model, a fixture member, so the model lives as long
        // as the test does. The cast gives null if no branch was made.
        return dynamic_cast<tbBranch*>(
            m_Manager->CreateBranch(shipped.name, record, wood, leaves, &m_Model, 0, nullptr));
    }

    void Look(const pm::Vec3& eye, float fieldOfView = 0.9f) {
        m_Camera->SetPosition(eye);
        // Without rotation the camera looks along +z, so callers put the eye at a negative z to
        // see a tree near the origin.
        m_Camera->SetRotation({});
        m_Camera->SetFieldOfView(fieldOfView);
    }

    // One frame as the game draws it: the quad tree's visit of each instance,
    // the scene constants, the vegetation, then the meshes (imposters).
    std::vector<gfx::Color32> DrawFrame(const std::vector<tbInstance*>& instances) {
        gfx::Device& device = m_Context->GetDevice();
        // Clears depth as well as colour, so a frame does not depend on the one before it and two
        // frames can be compared pixel by pixel.
        device.Clear(gfx::kClearTarget | gfx::kClearDepth, kSky, 1.0f, 0);
        device.BeginScene();
        RenderState::tbRenderStateManager::GetInstance()->Render(0);
        for (tbInstance* instance : instances) {
            instance->Fire(Events::kRender);
        }
        m_Manager->Render();
        Mesh::tbMeshManager::GetInstance()->Render(0);
        device.EndScene();
        return m_Context->ReadTarget();
    }

    // Steps the default winds as the level's world would, `frames` times.
    void BlowWind(int frames) {
        for (int k = 0; k < frames; ++k) {
            // One event carries the three flags, then the manager's Update makes the step that the
            // event allowed. Without the Fire the winds would stand still however often Update
            // ran.
            m_WindHost.Fire(Events::kApplyQueued | Events::kUpdate | Events::kRender);
            m_Manager->Update();
            m_Manager->Render();
        }
    }

    // The pixels a world box covers through the active camera.
    tbPixelBox Project(const pm::Box& box) const {
        // View first, then projection, for points multiplied from the left.
        const pm::Matrix viewProjection =
            pm::Multiply(m_Camera->GetViewMatrix(), m_Camera->GetProjectionMatrix());
        tbPixelBox pixels;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the counter choose max or min per axis: corner 5, binary 101, is
            // max.x, min.y, max.z.
            const pm::Vec3 point{(corner & 1) != 0 ? box.max.x : box.min.x,
                                 (corner & 2) != 0 ? box.max.y : box.min.y,
                                 (corner & 4) != 0 ? box.max.z : box.min.z};
            const pm::Vec3 ndc = pm::TransformCoord(point, viewProjection);
            // Maps -1 to 1 onto the pixels, with y turned over because rows count from the top:
            // ndc (0, 0) lands on (128, 128) and ndc.y = 1 on row 0. The result is not clamped and
            // can lie outside the frame, so loops that read pixels clamp it themselves.
            const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
            const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
            pixels.left = std::min(pixels.left, x);
            pixels.right = std::max(pixels.right, x);
            pixels.top = std::min(pixels.top, y);
            pixels.bottom = std::max(pixels.bottom, y);
        }
        return pixels;
    }

    static gfx::Color32 At(const std::vector<gfx::Color32>& frame, int x, int y) {
        // Rows follow one another from the top, so pixel (3, 2) is entry 2 * 256 + 3 = 515. There
        // is no range check.
        return frame[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
    }

    // Declared first and so destroyed last: the device outlives the managers and the wind host
    // below it.
    std::unique_ptr<gfx::testing::GLTestContext> m_Context;
    ::Tamber::Testing::tbTestManagers m_Managers;
    tbProceduralGardensManager* m_Manager = nullptr;
    tbICamera* m_Camera = nullptr;
    tbProjectModel m_Model;
    tbEventManager m_WindHost;
};

// A shader that fails to compile is replaced by a fallback instead of being absent, so finding it
// is not enough and IsFallback is asked as well.
TEST_F(TreesGlTest, EveryVegetationShaderCompiles) {
    for (const wchar_t* name :
         {L"Vegetation Vertex Shader", L"Vegetation Pixel Shader", L"Vegetation Shadow Vertex Shader",
          L"Vegetation Billboard Vertex Shader", L"Vegetation Billboard Pixel Shader",
          L"Vegetation Billboard Shadow Vertex Shader"}) {
        const auto* shader = dynamic_cast<const Material::tbShaderPlatform*>(
            Material::tbMaterialManager::GetInstance()->FindShader(name));
        ASSERT_NE(shader, nullptr);
        EXPECT_FALSE(shader->IsFallback()) << platform::os::ToUtf8(name);
    }
}

TEST_F(TreesGlTest, TheSmallTreeShowsBarkOutsideAndACutOutGreenCrownWithinItsBox) {
    tbBranch* tree = GrowShipped(kShippedTrees[0]);
    ASSERT_NE(tree, nullptr);
    tbInstance* instance = tree->CreateInstance(L"Small", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 1);
    const pm::Box& box = instance->GetBoundingBox();
    const float middle = (box.min.y + box.max.y) * 0.5f;
    // Looks at mid-height from 2.2 tree heights away. With a field of view of 0.9 the frame spans
    // about 2 * 2.2 * tan(0.45), or 2.1 heights, so the whole tree fits with sky around it.
    Look({0.0f, middle, -2.2f * (box.max.y - box.min.y)});
    const std::vector<gfx::Color32> frame = DrawFrame({instance});

    const tbPixelBox inside = Project(box);
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (At(frame, x, y) != kSky) {
                ++drawn;
                // The margin of 1 allows for the truncation in Project.
                ASSERT_TRUE(inside.Holds(x, y, 1)) << x << ", " << y << " lies outside the tree's box";
            }
        }
    }
    EXPECT_GT(drawn, 500);

    // The trunk's foot: bark, lit as an outside facing the light is.
    const tbPixelBox foot = Project({{-0.2f, 0.5f, 0.0f}, {0.2f, 1.5f, 0.0f}});
    // The centre of the projected patch, which is the pixel that shows the point (0, 1, 0) on the
    // trunk's axis.
    const gfx::Color32 bark = At(frame, (foot.left + foot.right) / 2, (foot.top + foot.bottom) / 2);
    EXPECT_TRUE(IsBark(bark)) << std::hex << bark;
    // In integers the bound is 59 * 3 / 10 = 17, plus 16, so red must be above 33. The 3 / 10
    // matches the ambient light of 0.3 set in SetUp.
    EXPECT_GT(Red(bark), 0x3B * 3 / 10 + 16) << "brighter than ambient alone: the outside faces the light";

    // Mesh group 1 carries the leaves, and its box is tighter than the instance's, which includes
    // the trunk.
    const auto* leaves = dynamic_cast<const tbMeshDataLeaf*>(tree->GetMeshGroup(1)->GetMeshData());
    const tbPixelBox crown = Project(leaves->GetBoundingBox());
    int green = 0;
    int holes = 0;
    // Clamped to the frame, since At would otherwise read beyond the pixels.
    for (int y = std::max(0, crown.top); y <= std::min(kHeight - 1, crown.bottom); ++y) {
        for (int x = std::max(0, crown.left); x <= std::min(kWidth - 1, crown.right); ++x) {
            green += IsLeafGreen(At(frame, x, y)) ? 1 : 0;
            holes += At(frame, x, y) == kSky ? 1 : 0;
        }
    }
    EXPECT_GT(green, 300) << "a green crown";
    EXPECT_GT(holes, 30) << "with the sky showing through the cut-outs";
}

TEST_F(TreesGlTest, TheWindMovesOnlyTheCrownAndNothingWhileBuildingIsOff) {
    tbBranch* tree = GrowShipped(kShippedTrees[0]);
    ASSERT_NE(tree, nullptr);
    tbInstance* instance = tree->CreateInstance(L"Swaying", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    const pm::Box& box = instance->GetBoundingBox();
    Look({0.0f, (box.min.y + box.max.y) * 0.5f, -2.2f * (box.max.y - box.min.y)});
    // A few steps first, so that the reference frame already shows leaves moved by the wind.
    BlowWind(5);
    const std::vector<gfx::Color32> before = DrawFrame({instance});
    BlowWind(60);
    const std::vector<gfx::Color32> after = DrawFrame({instance});

    const auto* leaves = dynamic_cast<const tbMeshDataLeaf*>(tree->GetMeshGroup(1)->GetMeshData());
    const tbPixelBox crown = Project(leaves->GetBoundingBox());
    int changed = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (At(before, x, y) != At(after, x, y)) {
                ++changed;
                // Looks at the whole frame: a changed pixel outside the crown's rectangle would
                // mean that something other than the leaves had moved. The margin is 2 pixels
                // here.
                ASSERT_TRUE(crown.Holds(x, y, 2)) << x << ", " << y << " changed outside the crown";
            }
        }
    }
    EXPECT_GT(changed, 20) << "the crown sways";

    // With building off the winds still get their events and steps, but the leaf positions are not
    // rewritten, so the frame must equal the last one exactly.
    m_Manager->SetBuildEnabled(0);
    BlowWind(60);
    EXPECT_EQ(DrawFrame({instance}), after) << "with building off the tree stands still";
}

TEST_F(TreesGlTest, LargeTreeTwoShowsItsImposterFarAwayAndItsMeshNear) {
    tbBranch* tree = GrowShipped(kShippedTrees[6]);
    ASSERT_NE(tree, nullptr);
    // The far case below needs an imposter to stand in for the mesh, so its presence is checked
    // first.
    ASSERT_NE(tree->GetImposter(), nullptr);
    tbInstance* instance = tree->CreateInstance(L"Large", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    const pm::Box& box = instance->GetBoundingBox();
    const float middle = (box.min.y + box.max.y) * 0.5f;
    struct Case {
        float distance;
        float fieldOfView;
        bool mesh;
    };
    // The narrower field of view makes up for the distance, so the tree is of similar size in both
    // frames: the view is about 2 * 1700 * tan(0.025) = 85 units high far away and 2 * 300 *
    // tan(0.125) = 75 near. Distance, not size on screen, then separates the cases.
    for (const Case& c : {Case{1700.0f, 0.05f, false}, Case{300.0f, 0.25f, true}}) {
        Look({0.0f, middle, -c.distance}, c.fieldOfView);
        // Taken before the frame because the check is for a rise. The mesh path adds to the count
        // of rendered branch instances, and the imposter must not.
        const int before = m_Manager->GetStatistics().branchInstancesRendered;
        const std::vector<gfx::Color32> frame = DrawFrame({instance});
        EXPECT_EQ(m_Manager->GetStatistics().branchInstancesRendered > before, c.mesh) << c.distance;
        const long shown =
            std::count_if(frame.begin(), frame.end(), [](gfx::Color32 p) { return p != kSky; });
        // Guards the far case: a tree that drew nothing at all would also leave the count
        // unchanged.
        EXPECT_GT(shown, 200) << c.distance << ": the tree shows either way";
    }
}

TEST_F(TreesGlTest, TheSevenShippedTreesStandInARow) {
    std::vector<tbInstance*> row;
    float x = 0.0f;
    for (const tbShippedTree& shipped : kShippedTrees) {
        tbBranch* tree = GrowShipped(shipped);
        ASSERT_NE(tree, nullptr);
        row.push_back(tree->CreateInstance(std::wstring(shipped.name) + L" In Row", {x, 0.0f, 0.0f},
                                           {1.0f, 1.0f, 1.0f}, {}, 1));
        // Seven trees 35 apart stand at x = 0 to 210, so the camera below is centred at 105.
        x += 35.0f;
    }
    Look({105.0f, 30.0f, -250.0f}, 0.9f);
    const std::vector<gfx::Color32> frame = DrawFrame(row);
    const std::filesystem::path saved = platform::os::SaveFolder() / "vegetation" / "shipped-trees.png";
    // The folder must exist before the picture is written. The frame is kept for a person to look
    // at; the checks below use the pixels in memory.
    std::filesystem::create_directories(saved.parent_path());
    std::string error;
    ASSERT_TRUE(platform::image::WritePng(saved, kWidth, kHeight, frame, error)) << error;
    std::printf("The shipped trees' frame: %s\n", saved.string().c_str());
    for (std::size_t k = 0; k < row.size(); ++k) {
        // Checks tree by tree, so one missing tree fails with its index even when the others fill
        // the frame.
        const tbPixelBox tree = Project(row[k]->GetBoundingBox());
        int drawn = 0;
        for (int y = std::max(0, tree.top); y <= std::min(kHeight - 1, tree.bottom); ++y) {
            for (int px = std::max(0, tree.left); px <= std::min(kWidth - 1, tree.right); ++px) {
                drawn += At(frame, px, y) != kSky ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 30) << k;
    }
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
