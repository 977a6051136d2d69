/*
 * Checks GUI pictures by drawing them through a GuiSession and comparing pixels, queues and render
 * statistics with what is expected. A picture joins a material to its instances, and an instance
 * holds elements that are drawn as one quad each. Firing kRender on an instance puts it in its
 * picture's queue; the pass run by DrawFrame then draws that queue and empties it. The
 * parameterised test covers the scaling from design units to pixels at two screen sizes, while the
 * fixture gives the other tests a small screen and one ready picture.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/gui/Picture/Picture.h"
#include "engine/gui/tests/GuiTestSupport.h"
#include "platform/os/Fatal.h"

namespace gui_test {
namespace {

using Tamber::tbInstance;
using Tamber::GUI::tbIPicture;
namespace pm = platform::math;

// Position and size are in design units, a space of 1280 by 1024 whatever the screen; covered is
// the pixel rectangle (x, y, width, height) they should fill.
struct PlacedRect {
    int screenWidth;
    int screenHeight;
    pm::Vec3 position;
    pm::Vec3 size;
    tbRect covered;
};

// GoogleTest finds this by argument-dependent lookup when it reports a case; without it the report
// would show the raw bytes of the struct.
void PrintTo(const PlacedRect& c, std::ostream* out) {
    *out << c.screenWidth << " x " << c.screenHeight;
}

class PicturePlacementGlTest : public ::testing::TestWithParam<PlacedRect> {};

// Design units become pixels of the back buffer, and the quad covers exactly
// the pixels of its rectangle.
TEST_P(PicturePlacementGlTest, ASolidPictureCoversExactlyItsPixelRectangle) {
    const PlacedRect& c = GetParam();
    // Declared before the session, so it is built first and destroyed last; only that lifetime
    // matters here.
    ScratchData data;
    GuiSession session(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(session.Ready());
    session.CreateScreenMaterial(L"White", L"Textures\\White.tga");
    tbIPicture* picture = session.Gui()->CreatePicture(L"Panel", L"White", 0, nullptr);
    ASSERT_NE(picture, nullptr);
    tbInstance* instance = picture->CreateInstance(L"Panel Instance", c.position, c.size, {}, 0);
    session.DrawFrame({instance});
    ExpectPixels(session.Context(), c.screenWidth, c.screenHeight, {c.covered});
}

// At 1280 x 1024 a design unit is one pixel, so both sides match. At 640 x 512 it is half a pixel:
// position (200, 100) lands at (100, 50) and size 128 x 64 shrinks to 64 x 32, the same rectangle
// as in the first case.
INSTANTIATE_TEST_SUITE_P(
    DesignSpace, PicturePlacementGlTest,
    ::testing::Values(PlacedRect{1280, 1024, {100.0f, 50.0f, 0.0f}, {64.0f, 32.0f, 0.0f}, {100, 50, 64, 32}},
                      PlacedRect{640, 512, {200.0f, 100.0f, 0.0f}, {128.0f, 64.0f, 0.0f}, {100, 50, 64, 32}}),
    [](const ::testing::TestParamInfo<PlacedRect>& info) {
        // GoogleTest wants unique names of letters, digits and underscores, hence an x between the
        // two numbers.
        return std::to_string(info.param.screenWidth) + "x" + std::to_string(info.param.screenHeight);
    });

// A small screen for the drawing rules: one design unit is 0.1 pixel across
// and 0.0625 down, so tests place elements by their pixel offsets.
class PictureGlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;

    // A failed ASSERT here keeps the test body from running, so the tests can use m_Picture
    // without a null check.
    void SetUp() override {
        ASSERT_TRUE(m_Session.Ready());
        m_Session.CreateScreenMaterial(L"White", L"Textures\\White.tga");
        m_Picture = m_Session.Gui()->CreatePicture(L"Blocks", L"White", 0, nullptr);
        ASSERT_NE(m_Picture, nullptr);
    }

    // An instance at pixel (x, y) whose elements are `size` pixels square.
    tbInstance* CreateAt(const std::wstring& name, float x, float y, float size, int elements) {
        // Undoes the screen scaling: x is multiplied by 10 and y by 16. A size of 8 becomes 80 by
        // 128 units, which is drawn as 8 by 8 pixels.
        return m_Picture->CreateInstance(name, {x * 1280.0f / kWidth, y * 1024.0f / kHeight, 0.0f},
                                         {size * 1280.0f / kWidth, size * 1024.0f / kHeight, 0.0f}, {},
                                         elements);
    }
    static Tamber::tbElement* ElementOf(tbInstance* instance, int index) {
        return instance->GetGroup(0)->GetElement(index);
    }

    // Member order matters: m_Data is constructed before m_Session and destroyed after it.
    ScratchData m_Data;
    GuiSession m_Session{kWidth, kHeight};
    tbIPicture* m_Picture = nullptr;
};

TEST_F(PictureGlTest, AParkedElementIsSkippedAndTheNextOneDrawn) {
    tbInstance* row = CreateAt(L"Row", 0.0f, 0.0f, 10.0f, 3);
    // The element is parked by position alone; it is not disabled, and its far-off y is what makes
    // the pass skip it.
    ElementOf(row, 0)->SetWorldPosition({0.0f, -100000.0f, 1.0f});
    // Element offsets count in pixels, unlike an instance's position: 20 lands at pixel 20, where
    // 20 design units would land at pixel 2.
    ElementOf(row, 1)->SetOffset({20.0f, 0.0f, 0.0f});
    ElementOf(row, 2)->SetOffset({40.0f, 0.0f, 0.0f});
    m_Session.DrawFrame({row});
    ExpectPixels(m_Session.Context(), kWidth, kHeight, {{20, 0, 10, 10}, {40, 0, 10, 10}});
    // A drawn quad costs one call and two triangles, so two visible elements give 2 and 4, and the
    // parked one adds nothing.
    EXPECT_EQ(m_Session.Statistics().pictureRenderCalls, 2);
    EXPECT_EQ(m_Session.Statistics().pictureTrianglesRendered, 4);
}

TEST_F(PictureGlTest, ADisabledInstanceIsNeitherDrawnNorCounted) {
    tbInstance* shown = CreateAt(L"Shown", 4.0f, 4.0f, 8.0f, 1);
    tbInstance* hidden = CreateAt(L"Hidden", 40.0f, 4.0f, 8.0f, 1);
    hidden->SetEnabled(0);
    // The disabled instance is handed over as well, so it is its own state that keeps it off the
    // screen and out of the counts.
    m_Session.DrawFrame({shown, hidden});
    ExpectPixels(m_Session.Context(), kWidth, kHeight, {{4, 4, 8, 8}});
    EXPECT_EQ(m_Session.Statistics().picturesRendered, 1);
    EXPECT_EQ(m_Session.Statistics().pictureInstancesRendered, 1);
}

TEST_F(PictureGlTest, WithoutStereoOnlyTheFirstEyesPassDraws) {
    tbInstance* block = CreateAt(L"Block", 4.0f, 4.0f, 8.0f, 1);
    m_Session.DrawFrame({block});
    EXPECT_EQ(m_Session.Statistics().picturesRendered, 1);
    EXPECT_EQ(m_Session.Statistics().pictureRenderCalls, 1);

    // A second eye's pass of its own draws nothing: nothing queued for it.
    platform::gfx::Device& device = m_Session.Context().GetDevice();
    device.Clear(platform::gfx::kClearTarget, kBlack, 1.0f, 0);
    device.BeginScene();
    // Eye 2 is set by hand for this one pass and put back to 1 afterwards, because the eye is
    // state of the shared root.
    m_Session.Root()->SetStereoEye(2);
    m_Session.Gui()->PostRender(0);
    m_Session.Root()->SetStereoEye(1);
    device.EndScene();
    ExpectPixels(m_Session.Context(), kWidth, kHeight, {});
    EXPECT_EQ(m_Session.Statistics().pictureRenderCalls, 1);
}

TEST_F(PictureGlTest, AQueuedInstanceDeletedBeforeThePassIsNotDrawn) {
    tbInstance* kept = CreateAt(L"Kept", 4.0f, 4.0f, 8.0f, 1);
    tbInstance* gone = CreateAt(L"Gone", 40.0f, 4.0f, 8.0f, 1);
    // Fired directly rather than through DrawFrame, to leave a gap between queueing and drawing in
    // which an instance can be deleted.
    kept->Fire(Tamber::Events::kRender);
    gone->Fire(Tamber::Events::kRender);
    EXPECT_EQ(m_Picture->DeleteInstance(gone), 1);
    // Deleting must also take the instance out of the queue, or the pass would reach a dead
    // pointer.
    EXPECT_EQ(dynamic_cast<Tamber::GUI::tbPicture*>(m_Picture)->GetQueue(1).size(), 1u);
    // The empty list queues nothing new, so whatever appears comes from the queue filled above.
    m_Session.DrawFrame({});
    ExpectPixels(m_Session.Context(), kWidth, kHeight, {{4, 4, 8, 8}});
    EXPECT_EQ(m_Session.Statistics().pictureInstancesRendered, 1);
    EXPECT_EQ(m_Session.Statistics().pictureInstances, 1);
}

TEST_F(PictureGlTest, AQueueIsDrawnOnceAndEmptiedByItsPass) {
    tbInstance* block = CreateAt(L"Block", 4.0f, 4.0f, 8.0f, 1);
    m_Session.DrawFrame({block});
    m_Session.DrawFrame({});
    ExpectPixels(m_Session.Context(), kWidth, kHeight, {});
    // The count runs on across frames: the first adds 1, the second adds 0.
    EXPECT_EQ(m_Session.Statistics().pictureInstancesRendered, 1);
}

TEST_F(PictureGlTest, TheDrawDistanceLeavesFarInstancesUnqueuedAndNeedsACameraToApply) {
    auto* picture = dynamic_cast<Tamber::GUI::tbPicture*>(m_Picture);
    // The limit of 30 lies between pixel positions 10 and 40. In design units the two instances
    // are at 100 and 400, which would both be beyond it.
    m_Picture->SetDrawDistance(30.0f);
    tbInstance* near = CreateAt(L"Near", 10.0f, 0.0f, 8.0f, 1);
    tbInstance* far = CreateAt(L"Far", 40.0f, 0.0f, 8.0f, 1);

    // No active camera: nothing to measure from, so both queue.
    near->Fire(Tamber::Events::kRender);
    far->Fire(Tamber::Events::kRender);
    EXPECT_EQ(picture->GetQueue(1).size(), 2u);
    // Empties the queue, so that the size checked further down counts only what is fired after the
    // camera is active.
    m_Session.DrawFrame({});

    Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
    Tamber::tbICamera* camera = cameras->CreateCamera(L"Eye", {}, {}, 1.0f, 10.0f, 1.0f, 1.0f, 0, nullptr);
    cameras->SetActiveCamera(camera);
    near->Fire(Tamber::Events::kRender);
    far->Fire(Tamber::Events::kRender);
    ASSERT_EQ(picture->GetQueue(1).size(), 1u);
    EXPECT_EQ(picture->GetQueue(1).front(), near);
    // The far plane is widened for the pass only.
    m_Session.PostRenderBothEyes();
    EXPECT_EQ(camera->GetFarPlane(), 10.0f);
}

TEST_F(PictureGlTest, APictureOfAMissingMaterialMakesInstancesWithoutGroupsAndQueuesNothing) {
    tbIPicture* lost = m_Session.Gui()->CreatePicture(L"Lost", L"No Such Material", 0, nullptr);
    EXPECT_EQ(lost->GetMeshGroupCount(), 0);
    tbInstance* instance = lost->CreateInstance(L"Lost Instance", {}, {10.0f, 10.0f, 0.0f}, {}, 2);
    // Two elements were asked for, but without a material there is no mesh group to hold them; the
    // instance itself still exists.
    EXPECT_EQ(instance->GetGroupCount(), 0);
    m_Session.DrawFrame({instance});
    EXPECT_TRUE(dynamic_cast<Tamber::GUI::tbPicture*>(lost)->GetQueue(1).empty());
    ExpectPixels(m_Session.Context(), kWidth, kHeight, {});
}

TEST_F(PictureGlTest, DeletingAnotherPicturesInstanceIsFatal) {
    tbIPicture* other = m_Session.Gui()->CreatePicture(L"Other", L"White", 0, nullptr);
    tbInstance* foreign = other->CreateInstance(L"Foreign", {}, {1.0f, 1.0f, 0.0f}, {}, 1);
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { m_Picture->DeleteInstance(foreign); }),
              "Unable to find instance to delete");
}

// Each element shows the cell its texture offsets and scale pick: c56 holds
// (offset u, offset v, transparency, scale).
TEST_F(PictureGlTest, AnElementsTextureOffsetsAndScalePickItsCell) {
    // Two cells side by side, red then green.
    std::vector<std::uint32_t> texels(16);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Texels are stored row by row, and each row holds the same two halves, so only the
            // horizontal offset decides the colour.
            texels[std::size_t{4} * y + x] = x < 2 ? 0xFFFF0000u : 0xFF00FF00u;
        }
    }
    m_Data.WriteTexture("Textures/Halves.tga", 4, 4, texels);
    m_Session.CreateScreenMaterial(L"Halves", L"Textures\\Halves.tga");
    tbIPicture* halves = m_Session.Gui()->CreatePicture(L"Halves", L"Halves", 0, nullptr);
    tbInstance* cells = halves->CreateInstance(L"Cells", {}, {8.0f * 10.0f, 8.0f * 16.0f, 0.0f}, {}, 2);
    Tamber::tbElement* green = cells->GetGroup(0)->GetElement(1);
    green->SetOffset({20.0f, 0.0f, 0.0f});
    // With a scale of 0.5 a quad spans half the texture: u from 0 to 0.5 for element 0, and from
    // 0.5 to 1 once this offset is added.
    green->SetParam1(0.5f);
    for (Tamber::tbElement* element : {cells->GetGroup(0)->GetElement(0), green}) {
        element->SetParam3(0.5f);
    }
    m_Session.DrawFrame({cells});
    EXPECT_EQ(m_Session.Context().PixelAt(3, 3), 0xFFFF0000u);
    // Pixel 23 is 3 pixels into the second quad, the same spot that pixel 3 is in the first.
    EXPECT_EQ(m_Session.Context().PixelAt(23, 3), 0xFF00FF00u);
}

}  // namespace
}  // namespace gui_test
