/*
 * Declares the one object that owns the GUI's pictures, texts, numbers, radars, menus and
 * controls, with a separate process list for each kind. Get, Create and Destroy calls come in
 * sets, one per kind, and work on the matching list. The class is also a process and an event
 * manager itself, so frame calls such as Update and Render can reach GUI objects through events
 * instead of walking the lists. Pointers handed out stay owned by the manager, and the current
 * menu is a plain pointer that has to be kept in step with the menu list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/gui/GUIManager/IGUIManager.h"

namespace Tamber::GUI {

// The GUI manager singleton, "GUIManager". Pictures keep their post-render
// entries on its event manager, menus their updates.
class tbGUIManager : public tbIGUIManager,
                     public tbProcess,
                     public tbEventManager,
                     public tbSingleton<tbGUIManager> {
public:
    // Not the same string as m_Name, which lacks the "tb" prefix and is what GetName returns, so
    // the two can't be swapped in a lookup. The using-declarations that follow settle which
    // GetInstance and PeekInstance are meant, since tbIGUIManager declares its own static pair and
    // an unqualified call would otherwise be ambiguous.
    static constexpr std::wstring_view kManagerName = L"tbGUIManager";
    using tbSingleton<tbGUIManager>::GetInstance;
    using tbSingleton<tbGUIManager>::PeekInstance;
    // Only declared here. The definition sits in GUIStatistics.h, which includes this header, so
    // code that reads a counter must include that file as well.
    class tbGUIStatistics;

    // Constructor and destructor are defined out of line because m_OwnedStatistics points to a
    // type that is still incomplete here, and its deleter needs the full definition.
    tbGUIManager();
    // Deletes the GUI objects still listed.
    ~tbGUIManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Init() override;
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int PostRender(int argument) override;
    int UnloadContext() override;
    int Reset() override;
    int Shutdown() override;

    tbIPicture* GetPicture(std::wstring_view name) override;
    tbIPicture* CreatePicture(std::wstring_view name, std::wstring_view material, int deferred,
                              tbIEventManager* eventManager) override;
    // After a call with `deferred` 0 the pointer is dead on return; with a deferred call it lasts
    // only until the root carries out the deletion.
    int DestroyPicture(tbIPicture* picture, int deferred) override;
    tbIPictureAnimation* GetPictureAnimation(std::wstring_view name) override;
    tbIPictureAnimation* CreatePictureAnimation(std::wstring_view name,
                                                const std::vector<std::wstring>& frameFiles, int deferred,
                                                tbIEventManager* eventManager) override;
    int DestroyPictureAnimation(tbIPictureAnimation* animation, int deferred) override;

    tbINumber* GetNumber(std::wstring_view name) override;
    // Takes the address of the value rather than the value, so a local variable of the caller is
    // not a fit source.
    tbINumber* CreateIntNumber(std::wstring_view name, std::wstring_view material, int* source, int usePlane,
                               int deferred, tbIEventManager* eventManager) override;
    tbINumber* CreateFloatNumber(std::wstring_view name, std::wstring_view material, float* source,
                                 int usePlane, int deferred, tbIEventManager* eventManager) override;
    int DestroyNumber(tbINumber* number, int deferred) override;

    tbIFont* GetFont(std::wstring_view name) override;
    tbIFont* CreateFont(std::wstring_view name, std::wstring_view text, std::wstring_view material,
                        std::wstring_view fontDataFile, int usePlane, int centre, int maxPerLine,
                        int maxLines, int deferred, tbIEventManager* eventManager) override;
    int DestroyFont(tbIFont* font, int deferred) override;

    tbIRadar* GetRadar(std::wstring_view name) override;
    tbIRadar* CreateRadar(std::wstring_view name, std::wstring_view radarMaterial,
                          std::wstring_view blipMaterial, std::wstring_view friendlyBlipMaterial,
                          int deferred, tbIEventManager* eventManager) override;
    int DestroyRadar(tbIRadar* radar, int deferred) override;

    tbIMenu* GetMenu(std::wstring_view name) override;
    // Unlike the other Create calls, this one wants the concrete tbEventManager, so a caller
    // holding only a tbIEventManager pointer can't pass it.
    tbIMenu* CreateMenu(std::wstring_view name, std::wstring_view file, std::wstring_view startPage,
                        int deferred, tbEventManager* eventManager) override;
    int DestroyMenu(tbIMenu* menu, int deferred) override;
    // Null once that menu has been deleted.
    tbIMenu* GetCurrentMenu() override;
    tbIButton* GetButton(std::wstring_view name) override;
    tbIButton* CreateButton(std::wstring_view name, int deferred, tbIEventManager* eventManager) override;
    int DestroyButton(tbIButton* button, int deferred) override;
    tbIRadioButton* GetRadioButton(std::wstring_view name) override;
    tbIRadioButton* CreateRadioButton(std::wstring_view name, int deferred,
                                      tbIEventManager* eventManager) override;
    int DestroyRadioButton(tbIRadioButton* button, int deferred) override;
    tbIList* GetList(std::wstring_view name) override;
    tbIList* CreateList(std::wstring_view name, int deferred, tbIEventManager* eventManager) override;
    int DestroyList(tbIList* list, int deferred) override;
    tbISlider* GetSlider(std::wstring_view name) override;
    tbISlider* CreateSlider(std::wstring_view name, float width, float height, int deferred,
                            tbIEventManager* eventManager) override;
    int DestroySlider(tbISlider* slider, int deferred) override;

    // Called by every menu at the start of its update; returns 1.
    int SetCurrentMenu(tbIMenu* menu);

    // The statistics page, which Init hands to the statistics manager.
    tbGUIStatistics* GetStatistics() const { return m_Statistics; }
    // The lists, for observers.
    const tbProcessList& GetPictureList() const { return m_Pictures; }
    // Handed out as a const reference to the live list, so an observer sees later additions and
    // removals without being able to make them.
    const tbProcessList& GetNumberList() const { return m_Numbers; }

private:
    // Deletes the processes of every list whose context is `context` (empty:
    // all), at once, or through the root's delete queue when `deferred`.
    void DestroyObjects(std::wstring_view context, int deferred);
    // Every list in deletion order.
    std::vector<tbProcessList*> Lists();

    std::wstring m_Name = L"GUIManager";
    // One list per kind of object. A new kind needs its own list here and a place in Lists(),
    // whose order is the order of deletion.
    tbProcessList m_Pictures;
    tbProcessList m_PictureAnimations;
    tbProcessList m_Numbers;
    tbProcessList m_Fonts;
    tbProcessList m_Radars;
    tbProcessList m_Menus;
    // Does not own the menu, which belongs to m_Menus. It must be nulled when that menu goes, or
    // GetCurrentMenu would return a dangling pointer.
    tbIMenu* m_CurrentMenu = nullptr;
    tbProcessList m_Buttons;
    tbProcessList m_RadioButtons;
    tbProcessList m_Lists;
    tbProcessList m_Sliders;
    // Until Init hands it over.
    std::unique_ptr<tbGUIStatistics> m_OwnedStatistics;
    // Stays usable after ownership has left m_OwnedStatistics. It has no default value, so the
    // constructor must set it; being declared after the owner, it can be initialised from it.
    tbGUIStatistics* m_Statistics;
};

}  // namespace Tamber::GUI
