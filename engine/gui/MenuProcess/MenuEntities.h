/*
 * Declares the records that menu and page files are read into, and which are later attached to
 * live objects. The readers in MenuGrammar.cpp fill the plain fields, and the raw pointers start
 * null at that stage. Containers and controls own their children through entity lists, so one
 * top-level list owns a whole tree. The action kinds differ mainly in the member function of
 * tbMenuProcess that their constructor hands to tbMenuAction, plus the data that step needs.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Animation/AnimationKey.h"
#include "engine/gui/MenuProcess/MenuInput.h"
#include "engine/gui/MenuProcess/MenuProcess.h"

namespace Tamber {
class tbEventManager;
class tbICollection;
class tbIEntity;
class tbIEventManager;
class tbINode;
class tbInstance;
}  // namespace Tamber

namespace Tamber::GUI {

// The base of every menu entity: a record read from a menu or page file,
// remembering where, so that later messages can name the file and line.
class tbMenuProcess::tbMenuEntity {
public:
    // Has to be virtual, because the entity lists hold unique_ptr to this base and destroy the
    // derived kinds through it.
    virtual ~tbMenuEntity() = default;
    // Returns a reference into the entity, valid only while the entity lives.
    virtual const std::wstring& GetName() const { return name; }
    // Makes the entity's live objects: `owner` is the page or menu whose file
    // holds it, `events` the event manager they tick on (may be null),
    // `outInstance` and `outInstances` receive what was made (may be null),
    // `ownerControl` is the control holding the entity or null. Kinds that
    // make nothing keep this one. Returns 1.
    virtual int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance,
                       tbIControl* ownerControl, std::vector<tbINode*>* outInstances);
    // The colour multiplier on the entity's textures; kinds without any keep
    // this one. Returns 1.
    virtual int SetColour(float r, float g, float b, float a);
    // The fatal `message`, naming the entity's file and line.
    [[noreturn]] void Fail(std::string_view message) const;

    // Which attribute fills this depends on the kind: the readers take it from name, event,
    // filename, processname or menuname, or use a fixed text. Two entities may therefore carry the
    // same name.
    std::wstring name;
    std::wstring sourceFile;
    // Stays 0 until NewEntity stores TinyXML's row, which counts from 1.
    int sourceLine = 0;
};

// An entity whose Attach subscribes one of the owner's per-frame steps for
// Events::kUpdate on the event manager it is given (nothing without one).
class tbMenuProcess::tbMenuAction : public tbMenuEntity {
public:
    using tbCallback = int (tbMenuProcess::*)(std::uintptr_t);
    // The step is chosen here once and for all: the member is private and has no setter, so each
    // derived constructor fixes the behaviour of its kind.
    explicit tbMenuAction(tbCallback callback) : m_Callback(callback) {}
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;

private:
    tbCallback m_Callback;
};

// A flat visual with two position axes and no depth. It has no visible flag either, so a Hide
// child in the file has no effect on it.
class tbMenuProcess::tbMenuPicture : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    // Names in file order, not texture pointers; SetColour resolves them again on each call.
    std::vector<std::wstring> textures;
    float positionX = 0.0f;
    float positionY = 0.0f;
    // A missing scale attribute does not leave this 0: the reader then stores the position of the
    // same axis.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
};

// Has three position axes but only two scales. The absence of a visible member matters, because
// ReadFlat tests for it at compile time to decide whether Hide counts.
class tbMenuProcess::tbMenuBillboard : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    std::vector<std::wstring> textures;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
};

// Same placement as a billboard, and read by the same template, but able to start hidden.
class tbMenuProcess::tbMenuPlane : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    std::vector<std::wstring> textures;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    // ReadFlat finds this member by its name. Under another name the code would still compile, but
    // planes would silently stop obeying Hide.
    std::uint8_t visible = 1;
    // These four start null and are plain pointers; destroying the entity does not release what
    // they point to.
    tbIEntity* mesh = nullptr;
    tbInstance* instance = nullptr;
    tbIEntity* backMesh = nullptr;
    tbInstance* backInstance = nullptr;
};

// The visual kind with a scale on all three axes, which is why it has a reader of its own.
class tbMenuProcess::tbMenuMesh : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    std::wstring fileName;
    std::vector<std::wstring> textures;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float scaleZ = 0.0f;
    // The reader writes 0 when the element has a Hide child and 1 otherwise.
    std::uint8_t visible = 1;
    tbIEntity* mesh = nullptr;
    tbInstance* instance = nullptr;
};

// Shows a value rather than a fixed text; the range and the format flags come from the file.
class tbMenuProcess::tbMenuNumber : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    std::vector<std::wstring> textures;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    std::uint8_t visible = 1;
    std::uint8_t isFloat = 0;
    std::uint8_t inverse = 0;
    // The range 1 to 100 stands when the file gives neither bound, and each bound can be replaced
    // alone: max="10" by itself gives 1 to 10.
    float min = 1.0f;
    float max = 100.0f;
    std::uint8_t usePlane = 0;
    std::wstring sourceValue;
    tbINumber* number = nullptr;
    tbInstance* instance = nullptr;
    // The values the number display is bound to.
    int intValue = 50;
    // The entity is held by unique_ptr, so the address of this value and of intValue does not
    // change when the list that owns the entity grows.
    float floatValue = 0.5f;
};

// A text visual whose layout limits and alignment come from the file, with defaults that suit an
// element giving only text, font data and placement.
class tbMenuProcess::tbMenuFont : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    // Read with its own length limit, kMenuTextLimit, unlike the other strings here.
    std::wstring text;
    std::wstring fontData;
    // On by default, and only center="false" clears it; reverse works the other way and needs
    // reverse="true".
    std::uint8_t center = 1;
    std::uint8_t reverse = 0;
    // Both limits stay at 1000 unless the file gives maxperline or maxlines.
    int maxPerLine = 1000;
    int maxLines = 1000;
    std::vector<std::wstring> textures;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    std::uint8_t visible = 1;
    std::uint8_t usePlane = 0;
    tbIFont* font = nullptr;
    tbInstance* instance = nullptr;
};

// Accepted only as a child of a Collection, RadioButton or List; in the other lists the element is
// skipped.
class tbMenuProcess::tbMenuRotator : public tbMenuAction {
public:
    tbMenuRotator() : tbMenuAction(&tbMenuProcess::OnRotator) {}
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    // The button whose selection counter sets the rotation.
    std::wstring sourceValue;
    // Radians.
    float lastValue = 0.0f;
    // Null after reading, since the file holds nothing that names the node.
    tbINode* parentNode = nullptr;
};

// Like the rotator, it is read only inside containers. It is no tbMenuAction, so it names no
// per-frame step in its constructor.
class tbMenuProcess::tbMenuAnimation : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    // Position, yaw/pitch/roll (radians, as written), scale and the three
    // increments (in `extra`) of each key frame.
    std::vector<tbAnimationKey> keys;
    // Five frames stand when the FramesPerKeyframe attribute is missing.
    float framesPerKeyframe = 5.0f;
};

// Groups entities under a common position and scale. Collections may hold further collections, so
// the tree can be as deep as the file nests them.
class tbMenuProcess::tbMenuCollection : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    // Owns the children, so destroying the collection destroys everything below it.
    tbEntityList entities;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float scaleZ = 0.0f;
};

// Has a position but no scale. Its reader takes only Collection children, although the list type
// could hold other kinds.
class tbMenuProcess::tbMenuCollectionArray : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    // Its collections.
    tbEntityList entities;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
};

// Read in the top-level list, in button states and in slider states, but not directly inside a
// container.
class tbMenuProcess::tbMenuSound : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    std::wstring fileName;
    tbInstance* instance = nullptr;
    tbIControl* ownerControl = nullptr;
};

// Carries a music file name the menus never play.
class tbMenuProcess::tbMenuMusic : public tbMenuEntity {
public:
    std::wstring fileName;
};

// Holds four separate sets of entities, one for each state. A picture that should appear in two
// states is written in both and becomes two entities, though they may name the same texture.
class tbMenuProcess::tbMenuButton : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    tbEntityList defaultEntities;
    tbEntityList highlightedEntities;
    tbEntityList selectedEntities;
    tbEntityList disabledEntities;
    // 1 only when the type attribute is "PushButton".
    std::uint8_t pushButton = 0;
    // Stays 0 when the file gives no maxcount.
    int maxCount = 0;
    // The selection counter, which mouse clicks advance modulo maxCount.
    int count = 0;
    tbIControl* ownerControl = nullptr;
};

// Has a position but no scale: ParseContainer reads scale attributes for it too and then drops
// them.
class tbMenuProcess::tbMenuRadioButton : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    // The member controls and their visuals.
    tbEntityList entities;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
};

// A container like the collection, with added font names for its rows.
class tbMenuProcess::tbMenuList : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    std::wstring fontDefault;
    std::wstring fontHighlighted;
    std::wstring fontData;
    tbEntityList entities;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float scaleZ = 0.0f;
    std::uint8_t reverse = 0;
};

// Has entity sets for two states only, and unlike the button it expects both of them in the file.
class tbMenuProcess::tbMenuSlider : public tbMenuEntity {
public:
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    int SetColour(float r, float g, float b, float a) override;

    float width = 0.0f;
    float height = 0.0f;
    tbEntityList defaultEntities;
    tbEntityList highlightedEntities;
    // Only the names are kept, in file order; the slider does not own the dials through this list.
    std::vector<std::wstring> dialNames;
    // On unless the file says barcollision="false".
    std::uint8_t barCollision = 1;
    tbICollection* parentCollection = nullptr;
};

// Named after its event.
class tbMenuProcess::tbMenuChangePage : public tbMenuAction {
public:
    // The member pointer is given to the base, so this class needs no Attach of its own.
    tbMenuChangePage() : tbMenuAction(&tbMenuProcess::OnChangePage) {}
    // "time" or "input".
    std::wstring event;
    // Seconds, or an input code.
    float param = 0.0f;
    // Read for both kinds of event, while param changes its meaning with the event.
    std::wstring pageName;
};

// Named after the process.
class tbMenuProcess::tbMenuChangeProcess : public tbMenuAction {
public:
    tbMenuChangeProcess() : tbMenuAction(&tbMenuProcess::OnChangeProcess) {}
    // These three strings must keep the same names in the three process actions, because one
    // template fills them all.
    std::wstring processName;
    std::wstring param;
    std::wstring param2;
    // The field that sets this kind apart from the other two process actions; it is 1 only for
    // fullscreen="true".
    std::uint8_t fullScreen = 0;
};

class tbMenuProcess::tbMenuCreateApplicationProcess : public tbMenuAction {
public:
    // Differs from tbMenuCreateProcess only in the step it names; the data is the same.
    tbMenuCreateApplicationProcess() : tbMenuAction(&tbMenuProcess::OnCreateApplicationProcess) {}
    std::wstring processName;
    std::wstring param;
    std::wstring param2;
};

class tbMenuProcess::tbMenuCreateProcess : public tbMenuAction {
public:
    // Keeps the base's Attach, so everything particular to this kind lies in OnCreateProcess and
    // the three strings.
    tbMenuCreateProcess() : tbMenuAction(&tbMenuProcess::OnCreateProcess) {}
    std::wstring processName;
    std::wstring param;
    std::wstring param2;
};

// Named after the animation it plays.
class tbMenuProcess::tbMenuPlayAnimation : public tbMenuAction {
public:
    tbMenuPlayAnimation() : tbMenuAction(&tbMenuProcess::OnPlayAnimation) {}
    // 1 for direction="Forwards", with 0 as the fallback for the rest.
    std::uint8_t forwards = 0;
    std::uint8_t exclusive = 0;
    // kNone stands for an element without an input attribute.
    int inputCode = MenuInput::kNone;
    std::uint8_t lock = 0;
};

class tbMenuProcess::tbMenuAddValue : public tbMenuAction {
public:
    tbMenuAddValue() : tbMenuAction(&tbMenuProcess::OnAddValue) {}
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    std::wstring targetName;
    float value = 0.0f;
    // Held as a float, unlike the input codes of the other actions, so the reader casts the code
    // when it stores it.
    float inputCode = static_cast<float>(MenuInput::kNone);
    // Not filled by the reader, which stores only targetName.
    tbMenuTargets targets;
    tbIControl* ownerControl = nullptr;
    // Seconds toward the next repeated step.
    float repeatTimer = 0.0f;
};

// Accepted only in button states; a Scroll in the top-level list is skipped.
class tbMenuProcess::tbMenuScroll : public tbMenuAction {
public:
    tbMenuScroll() : tbMenuAction(&tbMenuProcess::OnScroll) {}
    int Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance, tbIControl* ownerControl,
               std::vector<tbINode*>* outInstances) override;
    std::wstring targetName;
    tbMenuTargets targets;
    tbIControl* ownerControl = nullptr;
};

// Named after what it hides.
class tbMenuProcess::tbMenuHide : public tbMenuAction {
public:
    // Carries no data beyond the base's name. The element is read only in a button's Selected and
    // Disabled states.
    tbMenuHide() : tbMenuAction(&tbMenuProcess::OnHide) {}
};

class tbMenuProcess::tbMenuUnHide : public tbMenuAction {
public:
    // The counterpart of tbMenuHide, with the same data and the same places in the file but a
    // different step.
    tbMenuUnHide() : tbMenuAction(&tbMenuProcess::OnUnHide) {}
};

// Named "Pause".
class tbMenuProcess::tbMenuPause : public tbMenuAction {
public:
    tbMenuPause() : tbMenuAction(&tbMenuProcess::OnPause) {}
    std::wstring label = L"Pause";
    // The reader writes 1 for value="true" and 0 for anything else.
    std::uint8_t value = 0;
    int inputCode = MenuInput::kNone;
};

// Named after the menu.
class tbMenuProcess::tbMenuPauseMenu : public tbMenuAction {
public:
    tbMenuPauseMenu() : tbMenuAction(&tbMenuProcess::OnPauseMenu) {}
    std::wstring menuName;
    // Read by the same rule as the value of tbMenuPause, but this kind has no input code.
    std::uint8_t value = 0;
};

// Named after its event.
class tbMenuProcess::tbMenuExit : public tbMenuAction {
public:
    tbMenuExit() : tbMenuAction(&tbMenuProcess::OnExit) {}
    std::wstring event;
    // Read as a number whatever the event is, whereas tbMenuChangePage may store an input code in
    // its param.
    float param = 0.0f;
};

// A page's navigation, named "ChangeControl".
class tbMenuProcess::tbMenuChangeControl : public tbMenuAction {
public:
    // No element name in the grammar's table leads to this kind or to tbMenuMouseInput, so an
    // EntityList cannot declare them.
    tbMenuChangeControl() : tbMenuAction(&tbMenuProcess::OnChangeControl) {}
    int prevInput = MenuInput::kNone;
    int nextInput = MenuInput::kNone;
    int selectInput = MenuInput::kNone;
    // Repeat timer of stick navigation.
    float stickTimer = 0.0f;
};

// A page's mouse picking, named "MouseInput".
class tbMenuProcess::tbMenuMouseInput : public tbMenuAction {
public:
    tbMenuMouseInput() : tbMenuAction(&tbMenuProcess::OnMouseInput) {}
};

}  // namespace Tamber::GUI
