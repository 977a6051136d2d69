#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"

namespace Tamber {
class tbEventManager;
class tbIEventManager;
}  // namespace Tamber

namespace Tamber::GUI {

class tbIFont;
class tbINumber;
class tbIPicture;
class tbIRadar;
class tbIPictureAnimation;
class tbIButton;
class tbIRadioButton;
class tbIList;
class tbISlider;

// The owner of every GUI object: pictures, picture animations, numbers,
// text elements, radars, menus and their controls, one process list per
// type. Get answers the object of that name in its type's list, or null;
// Create asks the root for a process of the type with the type's Desc, the
// deferred flag (1: made at the root's next update, null returned) and the
// event manager it registers on, and returns the existing object when the
// name is taken; Destroy asks the root to delete the object from its type's
// list, at once or at its next update (an object not in the list is the
// root's fatal error). Operations that return an int return 1. Main thread
// only.
class tbIGUIManager {
public:
    virtual ~tbIGUIManager() = default;
    // The registered manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbIGUIManager* GetInstance();
    // The registered manager, or null when none is.
    static tbIGUIManager* PeekInstance();
    // "GUIManager".
    virtual const std::wstring& GetName() const = 0;
    // Makes the statistics page, registers the GUI creators and clears the
    // current menu.
    virtual int Init() = 0;
    // Fires Events::kApplyQueuedAndUpdate on the manager's own event manager.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on the manager's own event manager.
    virtual int Render(std::uintptr_t argument) = 0;
    // The pictures' pass after the scene: Events::kAfterRender on the
    // manager's own event manager, Events::kAfterRenderSecondEye when the
    // root's current stereo eye is 2. The argument is not read.
    virtual int PostRender(int argument) = 0;
    // Fires Events::kUnloadContext, then queues the deletion of every GUI
    // object of the root's current context.
    virtual int UnloadContext() = 0;
    // Fires Events::kReset, deletes every GUI object at once, clears its own
    // event manager and handlers and the current menu; the creators and the
    // statistics page stay.
    virtual int Reset() = 0;
    // Fires Events::kShutdown and deletes every GUI object at once; the
    // manager's owner destroys the manager.
    virtual int Shutdown() = 0;

    virtual tbIPicture* GetPicture(std::wstring_view name) = 0;
    // A picture drawn with the named material. Counted on the statistics
    // page whether or not a new one is made.
    virtual tbIPicture* CreatePicture(std::wstring_view name, std::wstring_view material, int deferred,
                                      tbIEventManager* eventManager) = 0;
    // Uncounted on the statistics page.
    virtual int DestroyPicture(tbIPicture* picture, int deferred) = 0;

    virtual tbIPictureAnimation* GetPictureAnimation(std::wstring_view name) = 0;
    virtual tbIPictureAnimation* CreatePictureAnimation(std::wstring_view name,
                                                        const std::vector<std::wstring>& frameFiles,
                                                        int deferred, tbIEventManager* eventManager) = 0;
    virtual int DestroyPictureAnimation(tbIPictureAnimation* animation, int deferred) = 0;

    virtual tbINumber* GetNumber(std::wstring_view name) = 0;
    // A number showing `*source`, which must outlive it; `usePlane` non-zero
    // draws it as a picture, 0 as a static mesh.
    virtual tbINumber* CreateIntNumber(std::wstring_view name, std::wstring_view material, int* source,
                                       int usePlane, int deferred, tbIEventManager* eventManager) = 0;
    virtual tbINumber* CreateFloatNumber(std::wstring_view name, std::wstring_view material, float* source,
                                         int usePlane, int deferred, tbIEventManager* eventManager) = 0;
    virtual int DestroyNumber(tbINumber* number, int deferred) = 0;

    virtual tbIFont* GetFont(std::wstring_view name) = 0;
    // A text element of `text` in the font whose widths `fontDataFile` holds.
    virtual tbIFont* CreateFont(std::wstring_view name, std::wstring_view text, std::wstring_view material,
                                std::wstring_view fontDataFile, int usePlane, int centre, int maxPerLine,
                                int maxLines, int deferred, tbIEventManager* eventManager) = 0;
    virtual int DestroyFont(tbIFont* font, int deferred) = 0;

    virtual tbIRadar* GetRadar(std::wstring_view name) = 0;
    // `friendlyBlipMaterial` may be empty: then every blip is an enemy's.
    virtual tbIRadar* CreateRadar(std::wstring_view name, std::wstring_view radarMaterial,
                                  std::wstring_view blipMaterial, std::wstring_view friendlyBlipMaterial,
                                  int deferred, tbIEventManager* eventManager) = 0;
    virtual int DestroyRadar(tbIRadar* radar, int deferred) = 0;

    // A menu reads its menu file and its pages' files when it is made, and
    // subscribes its update and render to `eventManager`.
    virtual tbIMenu* GetMenu(std::wstring_view name) = 0;
    virtual tbIMenu* CreateMenu(std::wstring_view name, std::wstring_view file, std::wstring_view startPage,
                                int deferred, tbEventManager* eventManager) = 0;
    virtual int DestroyMenu(tbIMenu* menu, int deferred) = 0;
    // The menu whose update ran last, or null.
    virtual tbIMenu* GetCurrentMenu() = 0;
    // Controls: "tbButton", "tbRadioButton", "tbList" and "tbSlider".
    virtual tbIButton* GetButton(std::wstring_view name) = 0;
    virtual tbIButton* CreateButton(std::wstring_view name, int deferred, tbIEventManager* eventManager) = 0;
    virtual int DestroyButton(tbIButton* button, int deferred) = 0;
    virtual tbIRadioButton* GetRadioButton(std::wstring_view name) = 0;
    virtual tbIRadioButton* CreateRadioButton(std::wstring_view name, int deferred,
                                              tbIEventManager* eventManager) = 0;
    virtual int DestroyRadioButton(tbIRadioButton* button, int deferred) = 0;
    virtual tbIList* GetList(std::wstring_view name) = 0;
    virtual tbIList* CreateList(std::wstring_view name, int deferred, tbIEventManager* eventManager) = 0;
    virtual int DestroyList(tbIList* list, int deferred) = 0;
    virtual tbISlider* GetSlider(std::wstring_view name) = 0;
    virtual tbISlider* CreateSlider(std::wstring_view name, float width, float height, int deferred,
                                    tbIEventManager* eventManager) = 0;
    virtual int DestroySlider(tbISlider* slider, int deferred) = 0;
};

}  // namespace Tamber::GUI
