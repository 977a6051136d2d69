/*
 * Creates, finds and destroys GUI objects, keeping one process list per kind. A Create function
 * packs its arguments into a desc and hands it to the root with a creator's name, so Init must
 * have registered the creators first; the Get and Destroy functions pass the root the same list.
 * The manager is an event manager too: its frame and life-cycle calls fire an event on itself, and
 * those that unload, reset or shut down then clear objects out through DestroyObjects.
 */
#include "engine/gui/GUIManager/GUIManager.h"

#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/gui/Button/Button.h"
#include "engine/gui/Control/ControlDesc.h"
#include "engine/gui/Font/Font.h"
#include "engine/gui/Font/FontDesc.h"
#include "engine/gui/GUIManager/GUIStatistics.h"
#include "engine/gui/List/List.h"
#include "engine/gui/Menu/Menu.h"
#include "engine/gui/Menu/MenuDesc.h"
#include "engine/gui/Number/Number.h"
#include "engine/gui/Number/NumberDesc.h"
#include "engine/gui/Page/Page.h"
#include "engine/gui/Picture/PictureDesc.h"
#include "engine/gui/Picture/PicturePlatform.h"
#include "engine/gui/PictureAnimation/PictureAnimation.h"
#include "engine/gui/PictureAnimation/PictureAnimationDesc.h"
#include "engine/gui/Radar/Radar.h"
#include "engine/gui/Radar/RadarDesc.h"
#include "engine/gui/RadioButton/RadioButton.h"
#include "engine/gui/Slider/Slider.h"

namespace Tamber::GUI {

namespace {

Tamber* Root() {
    return Tamber::GetInstance();
}

// The objects' GUI interface and their process base are siblings (see tbStateControl), so crossing
// from one to the other needs dynamic_cast. A null process, or one of another kind, comes out as
// null.
template <class Interface>
Interface* As(tbIProcess* process) {
    return dynamic_cast<Interface*>(process);
}

// The way back from interface to process. The list must be the one the object was created in, and
// a null object reaches the root as a null process.
template <class Interface>
int DestroyIn(Interface* object, int deferred, tbProcessList& list) {
    return Root()->DeleteProcess(dynamic_cast<tbIProcess*>(object), deferred, &list);
}

}  // namespace

// m_Statistics is a plain pointer to the object that m_OwnedStatistics holds. Members initialise
// in declaration order, so m_OwnedStatistics has to be declared first.
tbGUIManager::tbGUIManager()
    : m_OwnedStatistics(std::make_unique<tbGUIStatistics>()), m_Statistics(m_OwnedStatistics.get()) {}

// Fires no event of its own; subscribers are told by Shutdown or Reset, if one of them ran before.
tbGUIManager::~tbGUIManager() {
    DestroyObjects({}, 0);
}

int tbGUIManager::Init() {
    // Ownership moves to the statistics manager while m_Statistics keeps pointing at the same
    // object, so counting goes on. The test keeps a second Init from adding a null.
    if (m_OwnedStatistics != nullptr) {
        Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::move(m_OwnedStatistics));
    }
    Tamber* root = Root();
    // These names are the keys the Create functions pass to CreateProcess, so a name changed here
    // must change there too.
    root->RegisterCreator(L"tbPicture", std::make_unique<tbProcessCreator<tbPicturePlatform>>());
    root->RegisterCreator(L"tbPictureAnimation", std::make_unique<tbProcessCreator<tbPictureAnimation>>());
    root->RegisterCreator(L"tbNumber", std::make_unique<tbProcessCreator<tbNumber>>());
    root->RegisterCreator(L"tbFont", std::make_unique<tbProcessCreator<tbFont>>());
    root->RegisterCreator(L"tbRadar", std::make_unique<tbProcessCreator<tbRadar>>());
    root->RegisterCreator(L"tbMenu", std::make_unique<tbProcessCreator<tbMenu>>());
    // Pages get a creator but no list and no Create function in this manager.
    root->RegisterCreator(L"tbPage", std::make_unique<tbProcessCreator<tbPage>>());
    root->RegisterCreator(L"tbButton", std::make_unique<tbProcessCreator<tbButton>>());
    root->RegisterCreator(L"tbRadioButton", std::make_unique<tbProcessCreator<tbRadioButton>>());
    root->RegisterCreator(L"tbList", std::make_unique<tbProcessCreator<tbList>>());
    root->RegisterCreator(L"tbSlider", std::make_unique<tbProcessCreator<tbSlider>>());
    m_CurrentMenu = nullptr;
    return 1;
}

int tbGUIManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbGUIManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbGUIManager::PostRender(int) {
    // Any eye value other than 2 counts as the ordinary case and fires kAfterRender.
    Fire(Root()->GetStereoEye() == 2 ? Events::kAfterRenderSecondEye : Events::kAfterRender);
    return 1;
}

int tbGUIManager::UnloadContext() {
    // Fired before the deletion is requested, so handlers still find the context's objects in the
    // lists.
    Fire(Events::kUnloadContext);
    // Picks the objects whose context equals the root's current one and leaves their deletion to
    // the root, as deferred.
    DestroyObjects(Root()->GetContext(), 1);
    return 1;
}

int tbGUIManager::Reset() {
    // Handlers hear of the reset while the objects are still listed. The manager's own events are
    // cleared after the objects have gone, and the current menu is forgotten with them.
    Fire(Events::kReset);
    DestroyObjects({}, 0);
    Clear();
    ReleaseEvents();
    m_CurrentMenu = nullptr;
    return 1;
}

int tbGUIManager::Shutdown() {
    Fire(Events::kShutdown);
    // m_CurrentMenu keeps its value here; GetCurrentMenu checks it against the menu list before
    // answering.
    DestroyObjects({}, 0);
    return 1;
}

// A new kind of object must be added here, or unloading, reset and shutdown will pass it over. The
// order is also the order of destruction: the picture behind a plane-mode font is handled before
// the font, so a font's destructor must not use its backing.
std::vector<tbProcessList*> tbGUIManager::Lists() {
    return {&m_Pictures, &m_PictureAnimations, &m_Numbers,      &m_Fonts, &m_Radars,
            &m_Menus,    &m_Buttons,           &m_RadioButtons, &m_Lists, &m_Sliders};
}

// An empty context selects every object. Deferred 0 takes them out of their lists at once, any
// other value asks the root to delete them later.
void tbGUIManager::DestroyObjects(std::wstring_view context, int deferred) {
    for (tbProcessList* list : Lists()) {
        // Works on a snapshot because removal changes the list during the loop.
        for (tbIProcess* process : list->Snapshot()) {
            if (!context.empty() && process->GetContext() != context) {
                continue;
            }
            if (deferred == 0) {
                list->Remove(process);
            } else {
                Root()->DeleteProcess(process, 1, list);
            }
        }
    }
}

// Like the other Get functions, searches with the list of its own kind and answers null when the
// result is not of that interface.
tbIPicture* tbGUIManager::GetPicture(std::wstring_view name) {
    return As<tbIPicture>(Root()->FindProcess(name, &m_Pictures));
}

tbIPicture* tbGUIManager::CreatePicture(std::wstring_view name, std::wstring_view material, int deferred,
                                        tbIEventManager* eventManager) {
    // Plane-mode fonts create their backing through this function, so those pictures are counted
    // as well.
    ++m_Statistics->pictures;
    const tbDescPicture desc{std::wstring(name), std::wstring(material)};
    return As<tbIPicture>(Root()->CreateProcess(L"tbPicture", desc, deferred, eventManager, &m_Pictures));
}

int tbGUIManager::DestroyPicture(tbIPicture* picture, int deferred) {
    // Lowered at the request, so with a deferred deletion the count drops before the picture is
    // gone.
    --m_Statistics->pictures;
    return DestroyIn(picture, deferred, m_Pictures);
}

tbIPictureAnimation* tbGUIManager::GetPictureAnimation(std::wstring_view name) {
    return As<tbIPictureAnimation>(Root()->FindProcess(name, &m_PictureAnimations));
}

tbIPictureAnimation* tbGUIManager::CreatePictureAnimation(std::wstring_view name,
                                                          const std::vector<std::wstring>& frameFiles,
                                                          int deferred, tbIEventManager* eventManager) {
    // No counter is touched here: in this manager pictures alone are counted.
    const tbDescPictureAnimation desc{std::wstring(name), frameFiles};
    return As<tbIPictureAnimation>(
        Root()->CreateProcess(L"tbPictureAnimation", desc, deferred, eventManager, &m_PictureAnimations));
}

int tbGUIManager::DestroyPictureAnimation(tbIPictureAnimation* animation, int deferred) {
    return DestroyIn(animation, deferred, m_PictureAnimations);
}

tbINumber* tbGUIManager::GetNumber(std::wstring_view name) {
    return As<tbINumber>(Root()->FindProcess(name, &m_Numbers));
}

// Both number functions use the same creator and list, so one GetNumber serves int and float. The
// desc has a pointer for each type, and the one left null tells them apart. The number receives
// the variable's address, not its value.
tbINumber* tbGUIManager::CreateIntNumber(std::wstring_view name, std::wstring_view material, int* source,
                                         int usePlane, int deferred, tbIEventManager* eventManager) {
    const tbDescNumber desc{std::wstring(name), std::wstring(material), source, nullptr, usePlane};
    return As<tbINumber>(Root()->CreateProcess(L"tbNumber", desc, deferred, eventManager, &m_Numbers));
}

tbINumber* tbGUIManager::CreateFloatNumber(std::wstring_view name, std::wstring_view material, float* source,
                                           int usePlane, int deferred, tbIEventManager* eventManager) {
    const tbDescNumber desc{std::wstring(name), std::wstring(material), nullptr, source, usePlane};
    return As<tbINumber>(Root()->CreateProcess(L"tbNumber", desc, deferred, eventManager, &m_Numbers));
}

int tbGUIManager::DestroyNumber(tbINumber* number, int deferred) {
    return DestroyIn(number, deferred, m_Numbers);
}

tbIFont* tbGUIManager::GetFont(std::wstring_view name) {
    return As<tbIFont>(Root()->FindProcess(name, &m_Fonts));
}

// The tbFont constructor calls back into this manager for a plane-mode picture, so a creation can
// run inside this one. That picture bears the font's name but sits in m_Pictures.
tbIFont* tbGUIManager::CreateFont(std::wstring_view name, std::wstring_view text, std::wstring_view material,
                                  std::wstring_view fontDataFile, int usePlane, int centre, int maxPerLine,
                                  int maxLines, int deferred, tbIEventManager* eventManager) {
    const tbDescFont desc{std::wstring(name),
                          std::wstring(text),
                          std::wstring(material),
                          std::wstring(fontDataFile),
                          usePlane,
                          centre,
                          maxPerLine,
                          maxLines};
    return As<tbIFont>(Root()->CreateProcess(L"tbFont", desc, deferred, eventManager, &m_Fonts));
}

int tbGUIManager::DestroyFont(tbIFont* font, int deferred) {
    // Removes the font alone. Its backing picture or mesh stays with its manager and has to be
    // destroyed separately.
    return DestroyIn(font, deferred, m_Fonts);
}

tbIRadar* tbGUIManager::GetRadar(std::wstring_view name) {
    return As<tbIRadar>(Root()->FindProcess(name, &m_Radars));
}

tbIRadar* tbGUIManager::CreateRadar(std::wstring_view name, std::wstring_view radarMaterial,
                                    std::wstring_view blipMaterial, std::wstring_view friendlyBlipMaterial,
                                    int deferred, tbIEventManager* eventManager) {
    // The materials are all strings, so a swapped order would compile: radar, then blip, then
    // friendly blip.
    const tbDescRadar desc{std::wstring(name), std::wstring(radarMaterial), std::wstring(blipMaterial),
                           std::wstring(friendlyBlipMaterial)};
    return As<tbIRadar>(Root()->CreateProcess(L"tbRadar", desc, deferred, eventManager, &m_Radars));
}

int tbGUIManager::DestroyRadar(tbIRadar* radar, int deferred) {
    return DestroyIn(radar, deferred, m_Radars);
}

tbIMenu* tbGUIManager::GetMenu(std::wstring_view name) {
    return As<tbIMenu>(Root()->FindProcess(name, &m_Menus));
}

tbIMenu* tbGUIManager::CreateMenu(std::wstring_view name, std::wstring_view file, std::wstring_view startPage,
                                  int deferred, tbEventManager* eventManager) {
    // Leaves m_CurrentMenu alone; a menu becomes current through SetCurrentMenu.
    const tbDescMenu desc{std::wstring(name), std::wstring(file), std::wstring(startPage)};
    return As<tbIMenu>(Root()->CreateProcess(L"tbMenu", desc, deferred, eventManager, &m_Menus));
}

int tbGUIManager::DestroyMenu(tbIMenu* menu, int deferred) {
    return DestroyIn(menu, deferred, m_Menus);
}

tbIMenu* tbGUIManager::GetCurrentMenu() {
    // Compared by address only: a menu deleted since its update must not be
    // answered, nor touched.
    for (tbIProcess* process : m_Menus.Snapshot()) {
        // With no current menu the answer is null on either path, even if an entry fails the cast
        // and compares equal.
        if (As<tbIMenu>(process) == m_CurrentMenu) {
            return m_CurrentMenu;
        }
    }
    return nullptr;
}

tbIButton* tbGUIManager::GetButton(std::wstring_view name) {
    return As<tbIButton>(Root()->FindProcess(name, &m_Buttons));
}

tbIButton* tbGUIManager::CreateButton(std::wstring_view name, int deferred, tbIEventManager* eventManager) {
    // The desc holds nothing but the name; state, count and enabling start at the button's
    // defaults and are changed through its interface.
    const tbDescButton desc{std::wstring(name)};
    return As<tbIButton>(Root()->CreateProcess(L"tbButton", desc, deferred, eventManager, &m_Buttons));
}

int tbGUIManager::DestroyButton(tbIButton* button, int deferred) {
    return DestroyIn(button, deferred, m_Buttons);
}

tbIRadioButton* tbGUIManager::GetRadioButton(std::wstring_view name) {
    return As<tbIRadioButton>(Root()->FindProcess(name, &m_RadioButtons));
}

tbIRadioButton* tbGUIManager::CreateRadioButton(std::wstring_view name, int deferred,
                                                tbIEventManager* eventManager) {
    // Needs its own desc type although it has the same content as a button's, since a constructor
    // such as tbButton's asks RequireDesc for one particular type.
    const tbDescRadioButton desc{std::wstring(name)};
    return As<tbIRadioButton>(
        Root()->CreateProcess(L"tbRadioButton", desc, deferred, eventManager, &m_RadioButtons));
}

int tbGUIManager::DestroyRadioButton(tbIRadioButton* button, int deferred) {
    return DestroyIn(button, deferred, m_RadioButtons);
}

tbIList* tbGUIManager::GetList(std::wstring_view name) {
    return As<tbIList>(Root()->FindProcess(name, &m_Lists));
}

// m_Lists holds the list controls of the GUI, whereas Lists() gathers the process lists of all
// kinds, m_Lists among them.
tbIList* tbGUIManager::CreateList(std::wstring_view name, int deferred, tbIEventManager* eventManager) {
    const tbDescList desc{std::wstring(name)};
    return As<tbIList>(Root()->CreateProcess(L"tbList", desc, deferred, eventManager, &m_Lists));
}

int tbGUIManager::DestroyList(tbIList* list, int deferred) {
    return DestroyIn(list, deferred, m_Lists);
}

tbISlider* tbGUIManager::GetSlider(std::wstring_view name) {
    return As<tbISlider>(Root()->FindProcess(name, &m_Sliders));
}

tbISlider* tbGUIManager::CreateSlider(std::wstring_view name, float width, float height, int deferred,
                                      tbIEventManager* eventManager) {
    // Width and height are how far the dials travel over the value range, not the size of a
    // picture.
    const tbDescSlider desc{std::wstring(name), width, height};
    return As<tbISlider>(Root()->CreateProcess(L"tbSlider", desc, deferred, eventManager, &m_Sliders));
}

int tbGUIManager::DestroySlider(tbISlider* slider, int deferred) {
    return DestroyIn(slider, deferred, m_Sliders);
}

// Stores the pointer without looking it up or taking ownership. The check is made on reading, in
// GetCurrentMenu, so a menu may be destroyed without being unset here.
int tbGUIManager::SetCurrentMenu(tbIMenu* menu) {
    m_CurrentMenu = menu;
    return 1;
}

// Lets callers that know only the interface reach the concrete manager.
tbIGUIManager* tbIGUIManager::GetInstance() {
    return tbGUIManager::GetInstance();
}

tbIGUIManager* tbIGUIManager::PeekInstance() {
    return tbGUIManager::PeekInstance();
}

}  // namespace Tamber::GUI
