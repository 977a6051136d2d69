#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;

namespace Tamber {
class tbEventManager;
class tbIProcess;
}  // namespace Tamber

namespace Tamber::GUI {

class tbIControl;
class tbIFont;
class tbIList;
class tbINumber;
class tbISlider;

// The part of a page, a menu or a control that owns menu entities: the
// records read from its file's EntityList (and a page's navigation
// entities), the controls those entities made, the control highlighted
// first and the highlight. The entity kinds are nested here and defined in
// MenuEntities.h. Main thread only.
class tbMenuProcess {
public:
    class tbMenuEntity;
    class tbMenuAction;
    using tbEntityList = std::vector<std::unique_ptr<tbMenuEntity>>;

    class tbMenuPicture;
    class tbMenuBillboard;
    class tbMenuPlane;
    class tbMenuMesh;
    class tbMenuNumber;
    class tbMenuFont;
    class tbMenuRotator;
    class tbMenuAnimation;
    class tbMenuCollection;
    class tbMenuCollectionArray;
    class tbMenuSound;
    class tbMenuMusic;
    class tbMenuButton;
    class tbMenuRadioButton;
    class tbMenuList;
    class tbMenuSlider;
    class tbMenuChangePage;
    class tbMenuChangeProcess;
    class tbMenuCreateApplicationProcess;
    class tbMenuCreateProcess;
    class tbMenuPlayAnimation;
    class tbMenuAddValue;
    class tbMenuScroll;
    class tbMenuHide;
    class tbMenuUnHide;
    class tbMenuPause;
    class tbMenuPauseMenu;
    class tbMenuExit;
    class tbMenuChangeControl;
    class tbMenuMouseInput;

    // What an AddValue or Scroll acts on, found by name: the first of a
    // slider, a number, a list and a text element of that name.
    struct tbMenuTargets {
        // False when nothing has the name.
        bool Resolve(const std::wstring& name);

        tbISlider* slider = nullptr;
        tbINumber* number = nullptr;
        tbIList* list = nullptr;
        tbIFont* font = nullptr;
    };

    // One control made by a control entity; owns neither.
    struct tbMenuControl {
        tbIControl* control = nullptr;
        tbMenuEntity* entity = nullptr;
    };

    // The lists an element may stand in; each accepts its own set of kinds.
    enum class tbEntityGrammar {
        TopLevel,
        // Default and Highlighted of a button.
        ButtonState,
        // Selected and Disabled of a button, which also take Hide and UnHide.
        ButtonActionState,
        SliderState,
        Container,
    };

    // `process` and `events` are the owner object's own process part and
    // event manager, which its entities attach to and subscribe for.
    tbMenuProcess(tbIProcess& process, tbEventManager& events);
    virtual ~tbMenuProcess();
    tbMenuProcess(const tbMenuProcess&) = delete;
    tbMenuProcess& operator=(const tbMenuProcess&) = delete;

    // The colour multiplier (r, g, b, a) on every texture of every entity,
    // nested ones included. Returns 1.
    int SetColour(float r, float g, float b, float a);
    // The highlight moves to control `index`, which takes state 1; every
    // other control goes to state 0, except push buttons in state 2. Returns 1.
    int HighlightControl(int index);
    // The same with state 2 for control `index`.
    int SelectControl(int index);

    // Points the readers at `root`, the root element of the document read
    // from `fileName` (named in warnings); null ends the reading.
    void SetXmlRoot(const TiXmlElement* root, std::wstring_view fileName);
    // Appends the entities of the EntityList of the root set by SetXmlRoot,
    // in file order; nothing without a root or a list. Returns 1.
    int ParseEntityList();
    // Attaches every entity once, in file order, on the owner's own event
    // manager; highlights the control of the entity named like the start
    // control and remembers the navigation entity. Returns 1.
    int AttachEntities();
    // Records a control an entity's Attach made. Returns 1.
    int AddControl(tbIControl* control, tbMenuEntity* entity);

    // The per-frame step of a ChangePage action (`entity` is the
    // tbMenuChangePage) on the page whose file holds it: while the page is
    // the current menu's current page, after `param` seconds or while input
    // `param` is held, the menu switches to the named page (to none when the
    // menu has no such page, with a warning). Returns 1.
    int OnChangePage(std::uintptr_t entity);
    // The per-frame steps of the other actions and of the entities that keep
    // working after attachment; `entity` is the entity. Each returns 1.
    // Leaving the menus: a change request and the next application process.
    int OnChangeProcess(std::uintptr_t entity);
    int OnCreateApplicationProcess(std::uintptr_t entity);
    int OnCreateProcess(std::uintptr_t entity);
    int OnPlayAnimation(std::uintptr_t entity);
    int OnAddValue(std::uintptr_t entity);
    int OnScroll(std::uintptr_t entity);
    int OnHide(std::uintptr_t entity);
    int OnUnHide(std::uintptr_t entity);
    int OnPause(std::uintptr_t entity);
    int OnPauseMenu(std::uintptr_t entity);
    // Quits through an Escape in the program's own input queue.
    int OnExit(std::uintptr_t entity);
    int OnNumber(std::uintptr_t entity);
    int OnRotator(std::uintptr_t entity);
    int OnSound(std::uintptr_t entity);
    // One navigation step: the highlight from the pointer, the stick and the
    // keys, the selection through the select latch.
    int OnChangeControl(std::uintptr_t entity);
    // One step of picking the page's 3D buttons and slider bars.
    int OnMouseInput(std::uintptr_t entity);

    // The owner is the current page of the current menu.
    bool IsCurrentPage() const;

    // The readers of the elements with lists of their own; each appends one
    // entity to `list` and returns 1.
    int ParseButton(const TiXmlElement& element, tbEntityList& list);
    int ParseSlider(const TiXmlElement& element, tbEntityList& list);
    int ParseNumber(const TiXmlElement& element, tbEntityList& list);
    int ParseFont(const TiXmlElement& element, tbEntityList& list);
    // A RadioButton when `radio`, else a List when `list`, else a Collection.
    int ParseContainer(const TiXmlElement& element, tbEntityList& target, bool radio, bool isList);
    // The children of a container into `list`. Returns 1.
    int ParseContainerEntities(const TiXmlElement& element, tbEntityList& list);
    int ParseAnimation(const TiXmlElement& element, tbEntityList& list);
    // The children of `parent` read with `grammar` into `list`; names the
    // grammar does not take are skipped.
    void ParseEntities(const TiXmlElement& parent, tbEntityList& list, tbEntityGrammar grammar);

    const tbEntityList& GetEntities() const { return m_Entities; }
    tbEntityList& GetEntities() { return m_Entities; }
    const std::vector<tbMenuControl>& GetControls() const { return m_Controls; }
    const std::wstring& GetStartControl() const { return m_StartControl; }
    void SetStartControl(std::wstring name) { m_StartControl = std::move(name); }
    int GetHighlightIndex() const { return m_HighlightIndex; }
    void SetHighlightIndex(int index) { m_HighlightIndex = index; }
    tbMenuChangeControl* GetChangeControl() const { return m_ChangeControl; }
    // The file the owner was read from, as warnings name it.
    const std::wstring& GetDocumentName() const { return m_DocumentName; }
    tbIProcess& GetOwnerProcess() const { return *m_Process; }
    tbEventManager& GetOwnerEvents() const { return *m_Events; }

    bool IsNavigationArmed() const { return m_NavigationArmed != 0; }
    bool IsSelectArmed() const { return m_SelectArmed != 0; }
    // The select latch on a frame with the select input up.
    void ArmSelect() {
        if (m_SelectSettling != 0) {
            --m_SelectSettling;
        } else {
            m_SelectArmed = 1;
        }
    }
    // Navigation re-armed, selection disarmed: a held select input must be
    // released before it selects, and the latch arms only on the third frame
    // with it up since the page became current. The click the application
    // posts into its own queue as it rebuilds the menu is polled after that
    // frame's input and reaches the pages a frame after its poll: it must not
    // choose the button under the pointer.
    void ReArmLatches() {
        m_NavigationArmed = 1;
        m_SelectArmed = 0;
        m_SelectSettling = kSelectSettlingFrames;
    }
    // The list the pointer touched last and where.
    tbIList* GetScrollList() const { return m_ScrollList; }
    float GetLastMouseY() const { return m_LastMouseY; }

private:
    int MoveHighlight(int index, int state);
    static bool AnyAnimationPlaying();
    static bool IsPushButton(const tbMenuControl& record);
    // The highlight on `index`; with none, every control to state 0.
    void PointAt(int index);
    // Every control to state 0 but those in `keep`.
    void ResetStates(std::span<const int> keep);
    void StepWithKeys(const tbMenuChangeControl& navigation, int n);
    // A control's state once the pointer has left it or the select input is
    // up: list rows lit when not 0, pressed push buttons kept, the rest 0.
    static void ReleaseState(const tbMenuControl& record);
    // True when the scan of the controls ends here (a list row was hit).
    bool PickButton(int index, tbMenuButton& entity, bool click, float pointerY);
    void PickSlider(int index, tbMenuSlider& entity, bool click);

    tbIProcess* m_Process;
    tbEventManager* m_Events;
    tbEntityList m_Entities;
    std::vector<tbMenuControl> m_Controls;
    std::wstring m_StartControl;
    int m_HighlightIndex = 0;
    const TiXmlElement* m_XmlRoot = nullptr;
    std::wstring m_DocumentName;
    std::uint8_t m_NavigationArmed = 1;
    std::uint8_t m_SelectArmed = 0;
    // Frames with the select input up that a page just made current lets
    // pass before its latch arms.
    static constexpr std::uint8_t kSelectSettlingFrames = 2;
    // Frames with the select input up still to pass before the latch arms.
    std::uint8_t m_SelectSettling = 0;
    tbMenuChangeControl* m_ChangeControl = nullptr;
    float m_LastMouseY = 0.0f;
    float m_ScrollSpeed = 0.0f;
    tbIList* m_ScrollList = nullptr;
};

}  // namespace Tamber::GUI
