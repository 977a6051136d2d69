/*
 * Attaches small menu pages with the real managers and checks what comes of them: materials,
 * pictures, planes, collections, list texts and sounds. Most results are looked up by the names
 * that attachment builds from the element's name and a suffix, so these tests also fix those
 * names. Others are reached through the owner's entity records and its list of controls. Elements
 * whose target or control cannot be found must end in a fatal message that gives the file and
 * line.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/List/IList.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/gui/tests/MenuSessionSupport.h"
#include "engine/gui/tests/MenuTestSupport.h"
#include "engine/material/Material/Material.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "platform/audio/WaveFile.h"
#include "platform/os/Fatal.h"

namespace menu_test {
namespace {

using Tamber::Material::tbIMaterial;

// Attachment with the real managers: what each kind makes and where it ticks.
class MenuAttachTest : public ::testing::Test {
protected:
    // If the session is not ready the assertion fails here, and the test body does not run against
    // missing managers. The textures must exist before a page that names them is attached.
    void SetUp() override {
        ASSERT_TRUE(m_Menus.Ready());
        for (const wchar_t* texture : {L"a.tga", L"b.tga", L"c.tga", L"w.tga", L"o.tga"}) {
            m_Menus.AddTexture(texture);
        }
    }

    // An owner of the entities of `list` (the inside of an EntityList),
    // attached.
    void Attach(const std::string& list) {
        m_Owner.Read("<Page><EntityList>" + list + "</EntityList></Page>");
        m_Owner.AttachEntities();
    }
    // Takes the full name with its suffix, such as "Two MaterialB", and gives null when there is
    // no such material, which the plane test relies on.
    static tbIMaterial* Material(const std::wstring& name) {
        return Tamber::Material::tbIMaterialManager::GetInstance()->FindMaterial(name);
    }
    // 2205 zero samples at a rate of 22050 make a tenth of a second of silence, enough for a sound
    // file that can be loaded.
    void WriteSound(const std::string& name) {
        const std::vector<std::int16_t> samples(2205, 0);
        m_Menus.Data().WriteBytes(name, platform::audio::EncodeWave(1, 22050, samples));
    }

    MenuSession m_Menus;
    tbTestOwner m_Owner;
};

// A material of one description is a plain one, without frames.
TEST_F(MenuAttachTest, APictureOfSeveralTexturesMakesOneMaterialWithAFrameEach) {
    Attach(R"(<Picture name="Three" positionX="10" positionY="20" scaleX="30" scaleY="40">
                <Texture filename="a.tga"/><Texture filename="b.tga"/><Texture filename="c.tga"/></Picture>
              <Picture name="One"><Texture filename="a.tga"/></Picture>)");
    // The second value is the expected number of frames: three textures give 3, while a single
    // texture gives 0 and not 1.
    for (const auto& [name, frames] : {std::pair{L"Three", 3u}, std::pair{L"One", 0u}}) {
        const std::wstring material = std::wstring(name) + L" Material";
        // The cast reaches the concrete class, which is where the frames are read from; it also
        // fails the test if the name finds nothing.
        auto* made = dynamic_cast<Tamber::Material::tbMaterial*>(Material(material));
        ASSERT_NE(made, nullptr) << Narrow(material);
        EXPECT_EQ(made->GetFrames().size(), frames);
        EXPECT_EQ(made->GetAlphaBlendEnable(), 1);
        EXPECT_EQ(made->GetAlphaTestEnable(), 0);
        Tamber::GUI::tbIPicture* picture = m_Menus.Gui().Gui()->GetPicture(std::wstring(name) + L" Picture");
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->FindInstance(std::wstring(name) + L" Instance"), nullptr);
    }
}

TEST_F(MenuAttachTest, APlaneBacksItselfWithItsFrontMaterialOrWithABlendedSecondTexture) {
    Attach(R"(<Plane name="One"><Texture filename="a.tga"/></Plane>
              <Plane name="Two"><Texture filename="a.tga"/><Texture filename="b.tga"/><Hide/></Plane>)");
    for (const wchar_t* name : {L"One", L"Two"}) {
        const tbIMaterial* front = Material(std::wstring(name) + L" Material");
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->GetAlphaTestEnable(), 1);
        EXPECT_EQ(front->GetAlphaFunc(), 7);
        EXPECT_EQ(front->GetAlphaRef(), 1);
    }
    // A plane with one texture reuses its front material for the back, so no second material may
    // appear under the "B" name.
    EXPECT_EQ(Material(L"One MaterialB"), nullptr);
    const tbIMaterial* back = Material(L"Two MaterialB");
    ASSERT_NE(back, nullptr);
    // The back differs from the front on purpose: it is blended without an alpha test, while the
    // front above is alpha tested.
    EXPECT_EQ(back->GetAlphaTestEnable(), 0);
    EXPECT_EQ(back->GetAlphaBlendEnable(), 1);
    const auto& entities = m_Owner.GetEntities();
    const auto* hidden = dynamic_cast<const tbMenuProcess::tbMenuPlane*>(entities[1].get());
    ASSERT_NE(hidden->instance, nullptr);
    ASSERT_NE(hidden->backInstance, nullptr);
    // One Hide in the page has to switch off both sides; otherwise the back would still be drawn
    // for a hidden plane.
    EXPECT_EQ(hidden->instance->GetEnabled(), 0);
    EXPECT_EQ(hidden->backInstance->GetEnabled(), 0);
    EXPECT_NE(Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(L"Two PlaneB"), nullptr);
}

TEST_F(MenuAttachTest, ANestedCollectionIsAChildOfItsOuterOne) {
    Attach(R"(<Collection name="Outer" PositionX="1"><Collection name="Inner">
                <Picture name="p"><Texture filename="a.tga"/></Picture></Collection></Collection>)");
    Tamber::tbICollection* outer = m_Menus.Gui().Root()->FindCollection(L"Outer");
    Tamber::tbICollection* inner = m_Menus.Gui().Root()->FindCollection(L"Inner");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    // The picture belongs to the inner collection alone, so the outer one counts a single child,
    // the inner collection itself.
    ASSERT_EQ(outer->GetChildCount(), 1);
    EXPECT_EQ(outer->GetChild(0), inner);
    EXPECT_EQ(inner->GetChildCount(), 1);
}

TEST_F(MenuAttachTest, AttachmentFatalsNameTheElementsFileAndLine) {
    // The file exists, so the Sound case fails for want of a control around it and not for want of
    // its file.
    WriteSound("click.wav");
    struct tbCase {
        const char* list;
        const char* message;
    };
    for (const tbCase& c :
         {tbCase{"\n<Sound filename=\"click.wav\"/>", "Play Sound Control Not Found"},
          tbCase{"\n<Button name=\"b\"><Highlighted><Scroll targetname=\"none\"/></Highlighted></Button>",
                 "Scroll Error"},
          tbCase{"\n<Button name=\"b\"><Selected><AddValue targetname=\"none\"/></Selected></Button>",
                 "AddValue Error"}}) {
        // A new owner for each case, so that entities read for one case are not attached again in
        // the next.
        tbTestOwner owner;
        owner.Read(std::string("<Page><EntityList>") + c.list + "</EntityList></Page>");
        EXPECT_EQ(platform::os::CaptureFatalMessage([&owner] { owner.AttachEntities(); }),
                  std::string(c.message) + "\nTest/Page.xml line 2");
    }
}

TEST_F(MenuAttachTest, ControlsAreRecordedInAttachOrderAndListRowsGetTwoTextsEach) {
    Attach(R"(<Button name="A"><Default/></Button>
              <List name="L" fontdefault="w.tga" fonthighlighted="o.tga" fontdata="Common/Textures/TrebuchetData.dat"
                    PositionX="1" PositionY="10" ScaleX="2" ScaleY="3" reverse="true">
                <Button name="Row1"><Default/></Button><Button name="Row2"><Default/></Button></List>)");
    // The list is recorded before its rows, and the rows follow in page order. Code that indexes
    // controls depends on this.
    std::vector<std::wstring> names;
    for (const tbMenuProcess::tbMenuControl& record : m_Owner.GetControls()) {
        names.push_back(record.control->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"L", L"Row1", L"Row2"}));
    Tamber::GUI::tbIList* list = m_Menus.Gui().Gui()->GetList(L"L");
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetRow(1)->GetName(), L"Row2");
    for (int row = 0; row < 2; ++row) {
        // The text names carry the list's name, the kind and the row number from 0, such as "L
        // Item 0" and "L Item2 1".
        for (const wchar_t* kind : {L" Item ", L" Item2 "}) {
            Tamber::GUI::tbIFont* text =
                m_Menus.Gui().Gui()->GetFont(std::wstring(L"L") + kind + std::to_wstring(row));
            ASSERT_NE(text, nullptr);
            const Tamber::tbInstance* instance = text->GetInstance(0);
            // Rows go down from the list's position by its ScaleY: row 0 is at 10 and row 1 at 10
            // - 3 = 7. Both texts of a row share that height.
            EXPECT_FLOAT_EQ(instance->GetPosition().y, 10.0f - 3.0f * static_cast<float>(row));
            // `reverse="true"` shows up as half a turn about the y axis.
            EXPECT_FLOAT_EQ(instance->GetYawPitchRoll().y, std::numbers::pi_v<float>);
        }
    }
    EXPECT_EQ(Material(L"L Font Material2")->GetZWriteEnable(), 0);
}

TEST_F(MenuAttachTest, ASoundInAButtonsHighlightedListPlaysOnceEachTimeTheButtonIsLit) {
    WriteSound("click.wav");
    Attach(R"(<Button name="A"><Default/><Highlighted><Sound filename="click.wav"/></Highlighted></Button>)");
    const auto* button = dynamic_cast<const tbMenuProcess::tbMenuButton*>(m_Owner.GetEntities()[0].get());
    const auto* sound = dynamic_cast<const tbMenuProcess::tbMenuSound*>(button->highlightedEntities[0].get());
    ASSERT_NE(sound->instance, nullptr);
    auto* element =
        dynamic_cast<Tamber::Audio::tbISoundElement*>(sound->instance->GetGroup(0)->GetElement(0));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetMinDistance(), 100000.0f);
    std::vector<int> plays;
    // The state is set once per frame, so the first frame in state 1 still has another previous
    // state and is seen as a change. The sound is asked for in frames 1 and 5, when the button
    // becomes lit, and not while it stays lit or goes dark.
    for (const int state : {1, 1, 1, 0, 1, 1}) {
        m_Owner.GetControls()[0].control->SetState(state);
        m_Owner.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        plays.push_back(element->GetPlayRequest());
        // The request is cleared by hand, so the next frame's value can only come from a new
        // request and not from one still standing.
        element->SetPlayRequest(0);
    }
    EXPECT_EQ(plays, (std::vector<int>{1, 0, 0, 0, 1, 0}));
}

}  // namespace
}  // namespace menu_test
