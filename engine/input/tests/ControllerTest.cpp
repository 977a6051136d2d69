#include <gtest/gtest.h>

#include <string>

#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/Controller.h"
#include "engine/input/tests/InputFixture.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "platform/os/Fatal.h"

namespace input_test {
namespace {

using Tamber::Input::tbController;
using Tamber::Input::tbDescController;

// The base alone, its ground query opened up.
class BareController : public tbController {
public:
    explicit BareController(const Tamber::tbIParameters* desc) : tbController(desc) {}
    using tbController::GroundHeight;
};

// Keeps the last position it was given. It starts at -1 so that a 0 set by the controller can be
// told from no call at all.
class CursorProbe : public Tamber::Input::tbIControllerElement {
public:
    int SetPosition(float x, float y, float z) override {
        position = {x, y, z};
        return 1;
    }
    int SetColor(float, float, float, float) override { return 1; }
    platform::math::Vec3 position{-1.0f, -1.0f, -1.0f};
};

// Answers a pick with a hit at height 12.
class PickAnswer : public Tamber::tbProcess {
public:
    // Writes its answer to the shared pick result, where the ground query looks for it after the
    // event.
    int Answer(std::uintptr_t) {
        Tamber::tbPickResult& result = Tamber::Tamber::GetInstance()->GetPickResult();
        result.hit = 1;
        result.point = {0.0f, 12.0f, 0.0f};
        return 1;
    }
};

TEST_F(InputTest, ControllerDefaultsAndTheCursorElementCentredOnTheCursor) {
    CursorProbe cursor;
    tbDescController desc(L"Bare");
    desc.inputRecord = 3;
    desc.cursorElement = &cursor;
    BareController controller(&desc);
    EXPECT_EQ(controller.GetName(), L"Bare");
    EXPECT_TRUE(controller.IsEnabled());
    EXPECT_EQ(controller.GetSpeedScale(), 1.0f);
    EXPECT_EQ(controller.GetBoost(), 1.0f);
    EXPECT_EQ(controller.GetForward()->z, 1.0f);
    EXPECT_EQ(controller.GetUp()->y, 1.0f);
    float x = 0.0f;
    float y = 0.0f;
    controller.GetCursor(x, y);
    EXPECT_EQ(x, 400.0f);
    EXPECT_EQ(y, 300.0f);

    // The fraction is dropped and 128 taken off to centre the element: 300.7 gives 300 - 128 =
    // 172, and 200.2 gives 72.
    controller.SetCursor(300.7f, 200.2f);
    EXPECT_EQ(cursor.position.x, 172.0f);
    EXPECT_EQ(cursor.position.y, 72.0f);
    EXPECT_EQ(cursor.position.z, 0.0f);
}

TEST_F(InputTest, GroundHeightAsksTheTerrainThenAPickThroughTheAttachedEvents) {
    tbDescController desc(L"Bare");
    BareController nothing(&desc);
    // With neither a terrain nor attached events there is nothing to ask, and the query gives -1.
    EXPECT_EQ(nothing.GroundHeight(0.0f, 50.0f, 0.0f), -1.0f);

    Tamber::Terrain::tbFlatTerrain flat;
    desc.terrain = &flat;
    BareController onTerrain(&desc);
    EXPECT_EQ(onTerrain.GroundHeight(3.0f, 50.0f, 4.0f), 5.0f);

    desc.terrain = nullptr;
    BareController picking(&desc);
    Tamber::tbEventManager scene;
    PickAnswer answer;
    scene.Subscribe(Tamber::Events::kPick, Tamber::MakeDelegate(&answer, &PickAnswer::Answer), &answer);
    scene.Fire(Tamber::Events::kApplyQueued);
    picking.SetAttachedEventManager(&scene);
    // The hit at 12 comes back as 17, five higher.
    EXPECT_EQ(picking.GroundHeight(0.0f, 50.0f, 0.0f), 17.0f);
    // The ray runs 1000 up and 1000 down from the height asked about: 50 gives 1050 and -950.
    EXPECT_EQ(Tamber::Tamber::GetInstance()->GetPickRay().start.y, 1050.0f);
    EXPECT_EQ(Tamber::Tamber::GetInstance()->GetPickRay().end.y, -950.0f);
}

TEST_F(InputTest, AControllerWithoutItsRecordIsFatal) {
    // The lambda builds the controller with a null description, and the text of the fatal error is
    // compared.
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { BareController controller(nullptr); }),
              "Controller constructor error");
}

}  // namespace
}  // namespace input_test
