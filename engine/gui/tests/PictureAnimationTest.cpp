/*
 * Checks that picture animations share a single picture, which holds the instances of them all. An
 * instance created through one animation is therefore visible from every other and from the
 * picture, and updates fired on it travel back to the animation. The tests also pin down that the
 * picture outlives an animation that is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Picture/IPicture.h"
#include "engine/gui/PictureAnimation/IPictureAnimation.h"
#include "engine/gui/PictureAnimation/PictureAnimation.h"
#include "engine/gui/tests/GuiTestSupport.h"
#include "platform/os/Fatal.h"

namespace gui_test {
namespace {

using Tamber::tbInstance;
using Tamber::GUI::tbIPictureAnimation;

class PictureAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Session.Ready());
        // Create passes no material, so the material is set up here, before a test makes its first
        // picture animation.
        m_Session.CreateScreenMaterial(L"PictureAnimations Material", L"Textures\\White.tga");
    }
    tbIPictureAnimation* Create(const std::wstring& name, const std::vector<std::wstring>& frames = {}) {
        return m_Session.Gui()->CreatePictureAnimation(name, frames, 0, nullptr);
    }

    // Declared before the session so that it is built first and destroyed last.
    ScratchData m_Data;
    GuiSession m_Session{64, 64};
};

TEST_F(PictureAnimationTest, EveryPictureAnimationPlacesItsInstancesOnOneSharedPicture) {
    tbIPictureAnimation* spin = Create(L"Spin", {L"Textures\\A.tga", L"Textures\\B.tga"});
    tbIPictureAnimation* glow = Create(L"Glow");
    EXPECT_EQ(dynamic_cast<Tamber::GUI::tbPictureAnimation*>(spin)->GetFrameFiles(),
              (std::vector<std::wstring>{L"Textures\\A.tga", L"Textures\\B.tga"}));
    Tamber::GUI::tbIPicture* shared = m_Session.Gui()->GetPicture(L"PictureAnimations");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(m_Session.Gui()->GetPictureList().Size(), 1u);

    tbInstance* instance = spin->CreateInstance(L"Spin Instance", {}, {64.0f, 64.0f, 0.0f}, {}, 1);
    // The instance was made through spin, yet glow counts and finds it too, because both look at
    // the same picture. Code that walks the instances of one animation will meet those of the
    // others.
    EXPECT_EQ(glow->GetInstanceCount(), 1);
    EXPECT_EQ(glow->FindInstance(L"Spin Instance"), instance);
    EXPECT_EQ(shared->GetInstance(0), instance);
    EXPECT_EQ(spin->GetMeshGroupCount(), 1);
    m_Session.DrawFrame({instance});
    // Two animations see the instance, but it is drawn once.
    EXPECT_EQ(m_Session.Statistics().pictureInstancesRendered, 1);
}

TEST_F(PictureAnimationTest, AnInstanceUpdateReachesThePictureAnimation) {
    tbIPictureAnimation* spin = Create(L"Spin");
    tbInstance* instance = spin->CreateInstance(L"Spin Instance", {}, {1.0f, 1.0f, 0.0f}, {}, 1);
    int updates = 0;
    // The subscription wants a process as its owner, so the counter derives from tbProcess. It
    // counts through a pointer, which must be set before the event is fired.
    struct Counter : Tamber::tbProcess {
        int* count = nullptr;
        int Count(std::uintptr_t) {
            ++*count;
            return 1;
        }
    } counter;
    counter.count = &updates;
    // The animation interface is cast across to the event manager side of the same object, which
    // works only because the concrete class has both as bases.
    auto* events = dynamic_cast<Tamber::tbEventManager*>(spin);
    events->Subscribe(Tamber::Events::kUpdate, Tamber::MakeDelegate(&counter, &Counter::Count), &counter);
    // Fired on the instance, while the handler is subscribed on the animation, so a count of 1
    // shows that the event was passed on exactly once.
    instance->Fire(Tamber::Events::kUpdate);
    EXPECT_EQ(updates, 1);
}

TEST_F(PictureAnimationTest, DeletingAPictureAnimationLeavesTheSharedPicture) {
    tbIPictureAnimation* spin = Create(L"Spin");
    spin->CreateInstance(L"Spin Instance", {}, {1.0f, 1.0f, 0.0f}, {}, 1);
    // After this call spin must not be used. Its name is gone from the lookup, but the shared
    // picture and the instance placed through spin both remain.
    EXPECT_EQ(m_Session.Gui()->DestroyPictureAnimation(spin, 0), 1);
    EXPECT_EQ(m_Session.Gui()->GetPictureAnimation(L"Spin"), nullptr);
    Tamber::GUI::tbIPicture* shared = m_Session.Gui()->GetPicture(L"PictureAnimations");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetInstanceCount(), 1);
}

TEST_F(PictureAnimationTest, AConstructionWithoutItsRecordIsFatal) {
    // The constructor refuses a null record with a fatal message, which the capture returns as
    // text for the comparison.
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::GUI::tbPictureAnimation broken(nullptr); }),
              "PictureAnimation constructor error");
}

}  // namespace
}  // namespace gui_test
