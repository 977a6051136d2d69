// The readers of the entity elements of menu and page files, and the four
// lists they may stand in.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <tinyxml.h>

#include "engine/gui/MenuProcess/MenuAttributes.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/MenuProcess/MenuProcess.h"

namespace Tamber::GUI {

namespace {

using tbEntityList = tbMenuProcess::tbEntityList;
using tbEntityGrammar = tbMenuProcess::tbEntityGrammar;

// The common start of the readers. It stamps the file and row on the new record, so that Fail can
// name the place long after the XML document is gone.
template <class Kind>
std::unique_ptr<Kind> NewEntity(const TiXmlElement& element, const std::wstring& fileName) {
    auto entity = std::make_unique<Kind>();
    entity->sourceFile = fileName;
    entity->sourceLine = element.Row();
    return entity;
}

// The comparison is exact and case-sensitive, so "picture" does not match "Picture".
bool Named(const TiXmlElement& element, std::string_view name) {
    return element.ValueStr() == name;
}

// Position and scale attributes: the positions are read first, then the
// scales into the same working values, so that a missing scale takes the
// position's value on its axis. Absent positions are 0.
struct tbPlacementNames {
    // Index 0 is X, 1 is Y and 2 is Z; ReadPlacement relies on both arrays using the same order.
    std::array<const char*, 3> position;
    std::array<const char*, 3> scale;
};
// XML attribute names are case-sensitive, so the two spellings are separate vocabularies: visuals
// use positionX and containers use PositionX. A Collection written with positionX would be read as
// having no position.
constexpr tbPlacementNames kVisualPlacement{{"positionX", "positionY", "positionZ"},
                                            {"scaleX", "scaleY", "scaleZ"}};
constexpr tbPlacementNames kContainerPlacement{{"PositionX", "PositionY", "PositionZ"},
                                               {"ScaleX", "ScaleY", "ScaleZ"}};

// Holds three axes whatever the kind uses; callers pick only those they asked for.
struct tbPlacement {
    std::array<float, 3> position{};
    std::array<float, 3> scale{};
};

// Both counts must be at most 3, the size of the arrays. For example, positionX="10",
// positionY="20" and scaleX="2" with no scaleY give the position (10, 20) and the scale (2, 20),
// because the second working value still holds 20 when the scales are read.
tbPlacement ReadPlacement(const tbMenuAttributes& attributes, const tbPlacementNames& names,
                          std::size_t positionAxes, std::size_t scaleAxes) {
    // Must start at zero, since an absent attribute leaves its target as it was.
    std::array<float, 3> working{};
    for (std::size_t axis = 0; axis < positionAxes; ++axis) {
        attributes.Float(names.position[axis], working[axis]);
    }
    tbPlacement placement;
    // The positions have to be saved here, before the next loop writes scales over the same
    // values.
    placement.position = working;
    for (std::size_t axis = 0; axis < scaleAxes; ++axis) {
        attributes.Float(names.scale[axis], working[axis]);
    }
    // Axes beyond scaleAxes still hold positions. With 3 and 2 axes, scale[2] is really positionZ,
    // so a caller must not use it.
    placement.scale = working;
    return placement;
}

// The Texture and Hide children of a visual element.
struct tbVisualChildren {
    std::vector<std::wstring> textures;
    bool hidden = false;
};

// Goes through the direct children once. Texture order is kept, repeated names are kept too, and
// Hide may stand anywhere among them. Children of other names are skipped without a message.
tbVisualChildren ReadVisualChildren(const TiXmlElement& element, const std::wstring& fileName) {
    tbVisualChildren children;
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (Named(*child, "Texture")) {
            // Each Texture child adds exactly one entry, so the index in the list follows the
            // order in the file.
            children.textures.push_back(tbMenuAttributes(*child, fileName).String("filename"));
        } else if (Named(*child, "Hide")) {
            children.hidden = true;
        }
    }
    return children;
}

// Shared by Pause and PlayAnimation. Note that the keyword "Exit" gives the code of the B button.
constexpr std::array<tbMenuKeyword, 3> kActionInputs{{{"LeftShoulder", MenuInput::kLeftShoulder},
                                                      {"RightShoulder", MenuInput::kRightShoulder},
                                                      {"Exit", MenuInput::kB}}};
// The table that knows the two thumb inputs; it has no "Exit" or "X".
constexpr std::array<tbMenuKeyword, 5> kAddValueInputs{{{"enter", MenuInput::kA},
                                                        {"LeftShoulder", MenuInput::kLeftShoulder},
                                                        {"RightShoulder", MenuInput::kRightShoulder},
                                                        {"LeftThumb", MenuInput::kLeftThumb},
                                                        {"RightThumb", MenuInput::kRightThumb}}};
// Wider than the button-state table below: the shoulder names and "Exit" work only here.
constexpr std::array<tbMenuKeyword, 6> kTopLevelPageInputs{{{"pause", MenuInput::kPause},
                                                            {"enter", MenuInput::kA},
                                                            {"LeftShoulder", MenuInput::kLeftShoulder},
                                                            {"RightShoulder", MenuInput::kRightShoulder},
                                                            {"Exit", MenuInput::kB},
                                                            {"X", MenuInput::kX}}};
// In a button state "pause" gives 9, as the files were made for.
constexpr std::array<tbMenuKeyword, 3> kButtonStatePageInputs{
    {{"pause", MenuInput::kLeftShoulder}, {"enter", MenuInput::kA}, {"X", MenuInput::kX}}};
// A table with one word is enough, because every other direction is meant to give the caller's
// fallback of 0.
constexpr std::array<tbMenuKeyword, 1> kForwards{{{"Forwards", 1}}};

// True for all four states of a button, as Default and Highlighted use one of these grammars and
// Selected and Disabled the other. Slider states do not count.
bool InButtonState(tbEntityGrammar grammar) {
    return grammar == tbEntityGrammar::ButtonState || grammar == tbEntityGrammar::ButtonActionState;
}

using tbReader = void (*)(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                          tbEntityGrammar grammar);

// Reads only X and Y, so a positionZ on a Picture is never looked at.
void ReadPicture(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto picture = NewEntity<tbMenuProcess::tbMenuPicture>(element, file);
    picture->name = attributes.String("name");
    const tbPlacement placement = ReadPlacement(attributes, kVisualPlacement, 2, 2);
    picture->positionX = placement.position[0];
    picture->positionY = placement.position[1];
    picture->scaleX = placement.scale[0];
    picture->scaleY = placement.scale[1];
    // The hidden flag is dropped here, because pictures have no visible member to store it in.
    picture->textures = ReadVisualChildren(element, file).textures;
    // The list takes ownership, and the local pointer is null from here on.
    list.push_back(std::move(picture));
}

// Billboards read a Hide child and ignore it; planes turn invisible.
template <class Kind>
void ReadFlat(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto flat = NewEntity<Kind>(element, file);
    flat->name = attributes.String("name");
    // The third scale is not asked for, since flat kinds have no scaleZ.
    const tbPlacement placement = ReadPlacement(attributes, kVisualPlacement, 3, 2);
    flat->positionX = placement.position[0];
    flat->positionY = placement.position[1];
    flat->positionZ = placement.position[2];
    flat->scaleX = placement.scale[0];
    flat->scaleY = placement.scale[1];
    tbVisualChildren children = ReadVisualChildren(element, file);
    flat->textures = std::move(children.textures);
    // Tests at compile time whether the kind has a visible member. For billboards the test is
    // false and the assignment is not compiled at all, which lets one template serve both kinds.
    if constexpr (requires { flat->visible; }) {
        flat->visible = children.hidden ? 0 : 1;
    }
    list.push_back(std::move(flat));
}

// A wrapper is needed because the rule table stores tbReader pointers, whose signature has a
// grammar parameter that ReadFlat lacks.
void ReadBillboard(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    ReadFlat<tbMenuProcess::tbMenuBillboard>(owner, element, list);
}

// Gives the table a plain function for planes; the kind is chosen by the template argument alone.
void ReadPlane(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    ReadFlat<tbMenuProcess::tbMenuPlane>(owner, element, list);
}

// Close to ReadFlat, but a mesh also has a file name and a third scale, so it does not share that
// template.
void ReadMesh(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto mesh = NewEntity<tbMenuProcess::tbMenuMesh>(element, file);
    mesh->name = attributes.String("name");
    mesh->fileName = attributes.String("filename");
    const tbPlacement placement = ReadPlacement(attributes, kVisualPlacement, 3, 3);
    mesh->positionX = placement.position[0];
    mesh->positionY = placement.position[1];
    mesh->positionZ = placement.position[2];
    mesh->scaleX = placement.scale[0];
    mesh->scaleY = placement.scale[1];
    mesh->scaleZ = placement.scale[2];
    tbVisualChildren children = ReadVisualChildren(element, file);
    mesh->textures = std::move(children.textures);
    // Moving the textures out of children above does not touch its hidden flag, so the flag can
    // still be read.
    mesh->visible = children.hidden ? 0 : 1;
    list.push_back(std::move(mesh));
}

// The grammar is dropped, as a font reads the same in every list that takes it.
void ReadFont(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseFont(element, list);
}

// Hands the work to a member of the owner, as ReadFont does.
void ReadNumber(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseNumber(element, list);
}

// Sounds and music are named after their file.
template <class Kind>
void ReadFileNamed(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list) {
    const std::wstring& file = owner.GetDocumentName();
    auto entity = NewEntity<Kind>(element, file);
    entity->fileName = tbMenuAttributes(element, file).String("filename");
    // The name is a copy, so lookups by name find the entity under its file name; a name attribute
    // on the element is not read.
    entity->name = entity->fileName;
    list.push_back(std::move(entity));
}

void ReadSound(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    ReadFileNamed<tbMenuProcess::tbMenuSound>(owner, element, list);
}

// Reached only from the top-level list, because the rule for Music names no other.
void ReadMusic(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    ReadFileNamed<tbMenuProcess::tbMenuMusic>(owner, element, list);
}

// In a button state the input is never read: the value is added on every
// frame the state runs.
void ReadAddValue(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                  tbEntityGrammar grammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto add = NewEntity<tbMenuProcess::tbMenuAddValue>(element, file);
    add->name = attributes.String("name");
    add->targetName = attributes.String("targetname");
    // Stays 0 when the attribute is missing.
    attributes.Float("value", add->value);
    if (!InButtonState(grammar)) {
        // The fallback equals the field's initial value, so a top-level element without param ends
        // up with the same code as one in a button state.
        add->inputCode = static_cast<float>(attributes.Keyword("param", kAddValueInputs, MenuInput::kNone));
    }
    list.push_back(std::move(add));
}

// How param is read depends on the event. With event="time", param="2.5" stores 2.5 seconds; with
// event="input", param="enter" stores the code of the A button. Any other event leaves it at 0.
void ReadChangePage(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                    tbEntityGrammar grammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto change = NewEntity<tbMenuProcess::tbMenuChangePage>(element, file);
    change->event = attributes.String("event");
    // Page changes with the same event share one name, so the name does not tell them apart.
    change->name = change->event;
    change->pageName = attributes.String("pagename");
    if (change->event == L"time") {
        attributes.Float("param", change->param);
    } else if (change->event == L"input") {
        // The two tables have different lengths and so different types; a span gives the
        // conditional one common type. It stays valid because the tables are constants with static
        // storage.
        const std::span<const tbMenuKeyword> inputs =
            InButtonState(grammar) ? std::span<const tbMenuKeyword>(kButtonStatePageInputs)
                                   : kTopLevelPageInputs;
        // The fallback is the A button, not kNone as in the other readers. "Exit", for one, is
        // missing from the button-state table, although the top-level table has it.
        change->param =
            static_cast<float>(attributes.Keyword("param", inputs, MenuInput::kA, tbPresence::Required));
    }
    list.push_back(std::move(change));
}

// The three process actions, named after the process.
template <class Kind>
std::unique_ptr<Kind> ReadProcessAction(tbMenuProcess& owner, const TiXmlElement& element) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto action = NewEntity<Kind>(element, file);
    action->processName = attributes.String("processname");
    action->name = action->processName;
    action->param = attributes.String("param");
    action->param2 = attributes.String("param2");
    // Returned instead of being added to a list, so that a caller can fill the fields of its own
    // kind first.
    return action;
}

void ReadChangeProcess(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                       tbEntityGrammar) {
    auto change = ReadProcessAction<tbMenuProcess::tbMenuChangeProcess>(owner, element);
    // Builds the attribute reader a second time, since the one inside ReadProcessAction is gone by
    // now.
    change->fullScreen = tbMenuAttributes(element, owner.GetDocumentName()).Is("fullscreen", "true") ? 1 : 0;
    list.push_back(std::move(change));
}

void ReadCreateApplicationProcess(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                                  tbEntityGrammar) {
    // Nothing is left to fill in, so the result goes straight into the list; the unique_ptr
    // converts to one of the base type.
    list.push_back(ReadProcessAction<tbMenuProcess::tbMenuCreateApplicationProcess>(owner, element));
}

void ReadCreateProcess(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                       tbEntityGrammar) {
    // Only the template argument differs from ReadCreateApplicationProcess, and through it the
    // step that will run.
    list.push_back(ReadProcessAction<tbMenuProcess::tbMenuCreateProcess>(owner, element));
}

void ReadPause(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto pause = NewEntity<tbMenuProcess::tbMenuPause>(element, file);
    // All Pause entities get this same name; a name attribute is not read.
    pause->name = L"Pause";
    // Requiring the attribute makes the file say which way it means. Anything but "true" gives 0.
    pause->value = attributes.Is("value", "true", tbPresence::Required) ? 1 : 0;
    // Optional: without it the code is kNone.
    pause->inputCode = attributes.Keyword("input", kActionInputs, MenuInput::kNone);
    list.push_back(std::move(pause));
}

// Like ReadPause, but the entity is named after the menu, and no input is read.
void ReadPauseMenu(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto pause = NewEntity<tbMenuProcess::tbMenuPauseMenu>(element, file);
    pause->menuName = attributes.String("menuname");
    pause->name = pause->menuName;
    pause->value = attributes.Is("value", "true", tbPresence::Required) ? 1 : 0;
    list.push_back(std::move(pause));
}

void ReadExit(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto exit = NewEntity<tbMenuProcess::tbMenuExit>(element, file);
    exit->event = attributes.String("event");
    exit->name = exit->event;
    // No keyword table is used here, whatever the event; ReadChangePage turns the word of an input
    // event into a code, this reader does not.
    attributes.Float("param", exit->param);
    list.push_back(std::move(exit));
}

// Combines the two ways of reading flags: direction is required and goes through a keyword table,
// while exclusive and lock are optional and become 1 only for "true".
void ReadPlayAnimation(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                       tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto play = NewEntity<tbMenuProcess::tbMenuPlayAnimation>(element, file);
    play->name = attributes.String("name");
    play->forwards =
        static_cast<std::uint8_t>(attributes.Keyword("direction", kForwards, 0, tbPresence::Required));
    play->exclusive = attributes.Is("exclusive", "true") ? 1 : 0;
    play->inputCode = attributes.Keyword("input", kActionInputs, MenuInput::kNone);
    play->lock = attributes.Is("lock", "true") ? 1 : 0;
    list.push_back(std::move(play));
}

void ReadScroll(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto scroll = NewEntity<tbMenuProcess::tbMenuScroll>(element, file);
    scroll->name = attributes.String("name");
    // Only the name of the target is stored; the targets list is left as it is.
    scroll->targetName = attributes.String("targetname");
    list.push_back(std::move(scroll));
}

template <class Kind>
void ReadNamedOnly(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list) {
    const std::wstring& file = owner.GetDocumentName();
    auto entity = NewEntity<Kind>(element, file);
    // For kinds that hold nothing but a name; what they do with it is settled by their
    // constructor.
    entity->name = tbMenuAttributes(element, file).String("name");
    list.push_back(std::move(entity));
}

// Handles Hide as an action in a button state. A Hide inside a visual element is a different thing
// and is handled by ReadVisualChildren.
void ReadHide(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    ReadNamedOnly<tbMenuProcess::tbMenuHide>(owner, element, list);
}

// Has no counterpart among the visual children, where only Hide is known.
void ReadUnHide(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    ReadNamedOnly<tbMenuProcess::tbMenuUnHide>(owner, element, list);
}

// The grammar of the surrounding list is not passed on, because ParseButton picks one for each
// state itself.
void ReadButton(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseButton(element, list);
}

// Sliders, too, settle the grammar of their states themselves.
void ReadSlider(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseSlider(element, list);
}

// With both flags false, ParseContainer makes the plain collection.
void ReadCollection(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseContainer(element, list, false, false);
}

// The first flag asks for a radio group.
void ReadRadioButton(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseContainer(element, list, true, false);
}

// The second flag asks for a list.
void ReadList(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseContainer(element, list, false, true);
}

void ReadCollectionArray(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list,
                         tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto array = NewEntity<tbMenuProcess::tbMenuCollectionArray>(element, file);
    array->name = attributes.String("name");
    // Asks for no scale axes at all, so scale attributes on the array are never read.
    const tbPlacement placement = ReadPlacement(attributes, kContainerPlacement, 3, 0);
    array->positionX = placement.position[0];
    array->positionY = placement.position[1];
    array->positionZ = placement.position[2];
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // Other elements are skipped here, even those a Collection would accept.
        if (Named(*child, "Collection")) {
            // The target is the array's own list, not the list the array itself will join, which
            // keeps the collections one level down.
            owner.ParseContainer(*child, array->entities, false, false);
        }
    }
    list.push_back(std::move(array));
}

void ReadAnimation(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    owner.ParseAnimation(element, list);
}

// Stores only the two names; lastValue and parentNode keep their initial values.
void ReadRotator(tbMenuProcess& owner, const TiXmlElement& element, tbEntityList& list, tbEntityGrammar) {
    const std::wstring& file = owner.GetDocumentName();
    const tbMenuAttributes attributes(element, file);
    auto rotator = NewEntity<tbMenuProcess::tbMenuRotator>(element, file);
    rotator->name = attributes.String("name");
    rotator->sourceValue = attributes.String("sourcevalue");
    list.push_back(std::move(rotator));
}

// Which lists take an element, as bits of the grammars.
constexpr unsigned Bit(tbEntityGrammar grammar) {
    // Gives each grammar a bit of its own, for example 4 for an enumerator of value 2. The values
    // must stay below the number of bits in an unsigned.
    return 1u << static_cast<unsigned>(grammar);
}
constexpr unsigned kTop = Bit(tbEntityGrammar::TopLevel);
// The two button grammars as a pair, for elements that do not care which state they are in.
constexpr unsigned kStates = Bit(tbEntityGrammar::ButtonState) | Bit(tbEntityGrammar::ButtonActionState);
constexpr unsigned kSlider = Bit(tbEntityGrammar::SliderState);
constexpr unsigned kContainer = Bit(tbEntityGrammar::Container);
// Used for the plain visuals, which are welcome wherever entities may stand.
constexpr unsigned kEveryList = kTop | kStates | kSlider | kContainer;
// Leaves out containers, so an action inside a Collection is not read.
constexpr unsigned kActionLists = kTop | kStates;
// Leaves out the button and slider states, so a control cannot be nested in a state of another
// control.
constexpr unsigned kControlLists = kTop | kContainer;

// One row of the grammar: the element name, the lists that accept it and the function that reads
// it.
struct tbElementRule {
    const char* element;
    unsigned lists;
    tbReader read;
};

// The single place that ties element names to readers. A new element needs a function of type
// tbReader and a row here; to_array works out the size. Each name appears once, so the order of
// the rows does not change the result.
constexpr auto kElementRules = std::to_array<tbElementRule>({
    {"Picture", kEveryList, ReadPicture},
    {"Billboard", kEveryList, ReadBillboard},
    {"Plane", kEveryList, ReadPlane},
    {"Mesh", kEveryList, ReadMesh},
    {"Font", kEveryList, ReadFont},
    {"Number", kEveryList, ReadNumber},
    {"Sound", kActionLists | kSlider, ReadSound},
    {"Music", kTop, ReadMusic},
    {"ChangePage", kActionLists, ReadChangePage},
    {"ChangeProcess", kActionLists, ReadChangeProcess},
    {"CreateApplicationProcess", kActionLists, ReadCreateApplicationProcess},
    {"CreateProcess", kActionLists, ReadCreateProcess},
    {"Pause", kActionLists, ReadPause},
    {"PauseMenu", kActionLists, ReadPauseMenu},
    {"Exit", kActionLists, ReadExit},
    {"PlayAnimation", kActionLists, ReadPlayAnimation},
    {"AddValue", kActionLists, ReadAddValue},
    {"Scroll", kStates, ReadScroll},
    {"Hide", Bit(tbEntityGrammar::ButtonActionState), ReadHide},
    {"UnHide", Bit(tbEntityGrammar::ButtonActionState), ReadUnHide},
    {"Button", kControlLists, ReadButton},
    {"Slider", kControlLists, ReadSlider},
    {"Collection", kControlLists, ReadCollection},
    {"RadioButton", kControlLists, ReadRadioButton},
    {"List", kControlLists, ReadList},
    {"CollectionArray", kControlLists, ReadCollectionArray},
    {"Animation", kContainer, ReadAnimation},
    {"Rotator", kContainer, ReadRotator},
});

// The first child element of that exact name, or null.
const TiXmlElement* FirstNamed(const TiXmlElement& element, const char* name) {
    // Later elements of the same name are ignored by callers that use this, so a second Default or
    // EntityList has no effect.
    return element.FirstChildElement(name);
}

}  // namespace

// Appends an entity for each child element the grammar accepts, in file order. Containers and
// controls lead back here through their own parse methods, so the recursion is as deep as the
// nesting in the file. An element that is unknown, or known but not allowed in this list, is
// skipped without a message: a Scroll at the top level fails the mask test, as its row names only
// button states.
void tbMenuProcess::ParseEntities(const TiXmlElement& parent, tbEntityList& list, tbEntityGrammar grammar) {
    // Steps over elements only, so comments and text between them do no harm.
    for (const TiXmlElement* child = parent.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        for (const tbElementRule& rule : kElementRules) {
            // Both tests must hold: the mask keeps an element out of lists it has no place in,
            // even when its name matches.
            if ((rule.lists & Bit(grammar)) != 0 && Named(*child, rule.element)) {
                rule.read(*this, *child, list, grammar);
                // One element is read by at most one rule.
                break;
            }
        }
    }
}

// The entry to the whole grammar. It adds to m_Entities without clearing it, so a second call on
// the same root would add the entities again.
int tbMenuProcess::ParseEntityList() {
    // Without a root there is nothing to read; the result is 1 just as after a full read.
    if (m_XmlRoot == nullptr) {
        return 1;
    }
    // A document without an EntityList is accepted and adds no entities.
    if (const TiXmlElement* entityList = FirstNamed(*m_XmlRoot, "EntityList")) {
        ParseEntities(*entityList, m_Entities, tbEntityGrammar::TopLevel);
    }
    return 1;
}

// Builds the button first and adds it to the list last, after its states have been read into the
// button's own lists.
int tbMenuProcess::ParseButton(const TiXmlElement& element, tbEntityList& list) {
    const tbMenuAttributes attributes(element, m_DocumentName);
    auto button = NewEntity<tbMenuButton>(element, m_DocumentName);
    button->name = attributes.String("name");
    button->pushButton = attributes.Is("type", "PushButton") ? 1 : 0;
    // Keeps the default of 0 when the attribute is missing.
    attributes.Int("maxcount", button->maxCount);
    // Ties a state's element name to its list, its grammar and whether it must be there, so that
    // one loop can treat all four alike.
    struct tbState {
        const char* element;
        tbEntityList* entities;
        tbEntityGrammar grammar;
        tbPresence presence;
    };
    // The pointers lead into the button on the heap and stay valid while the loop fills the lists.
    // Selected and Disabled use the wider grammar, which also admits Hide and UnHide; only
    // Disabled may be left out.
    const std::array<tbState, 4> states{{
        {"Default", &button->defaultEntities, tbEntityGrammar::ButtonState, tbPresence::Required},
        {"Highlighted", &button->highlightedEntities, tbEntityGrammar::ButtonState, tbPresence::Required},
        {"Selected", &button->selectedEntities, tbEntityGrammar::ButtonActionState, tbPresence::Required},
        {"Disabled", &button->disabledEntities, tbEntityGrammar::ButtonActionState, tbPresence::Optional},
    }};
    for (const tbState& state : states) {
        if (const TiXmlElement* stateElement = FirstNamed(element, state.element)) {
            ParseEntities(*stateElement, *state.entities, state.grammar);
        } else if (state.presence == tbPresence::Required) {
            attributes.WarnMissingChild(state.element);
        }
    }
    list.push_back(std::move(button));
    return 1;
}

// Works like ParseButton with two states, and then collects the names of the dials.
int tbMenuProcess::ParseSlider(const TiXmlElement& element, tbEntityList& list) {
    const tbMenuAttributes attributes(element, m_DocumentName);
    auto slider = NewEntity<tbMenuSlider>(element, m_DocumentName);
    slider->name = attributes.String("name");
    attributes.Float("width", slider->width);
    attributes.Float("height", slider->height);
    // The test is for "false", so a missing attribute or any other text leaves the bar collision
    // on.
    slider->barCollision = attributes.Is("barcollision", "false") ? 0 : 1;
    // Needs no presence column, as both states are expected.
    const std::array<std::pair<const char*, tbEntityList*>, 2> states{
        {{"Default", &slider->defaultEntities}, {"Highlighted", &slider->highlightedEntities}}};
    for (const auto& [stateName, entities] : states) {
        if (const TiXmlElement* stateElement = FirstNamed(element, stateName)) {
            // This grammar admits the visuals and Sound; actions and controls in a slider state
            // are skipped.
            ParseEntities(*stateElement, *entities, tbEntityGrammar::SliderState);
        } else {
            attributes.WarnMissingChild(stateName);
        }
    }
    // The first Dial and every element after it, whatever its name, name the dials.
    for (const TiXmlElement* dial = FirstNamed(element, "Dial"); dial != nullptr;
         dial = dial->NextSiblingElement()) {
        // A slider without a Dial element simply ends up with no names.
        slider->dialNames.push_back(tbMenuAttributes(*dial, m_DocumentName).String("name"));
    }
    list.push_back(std::move(slider));
    return 1;
}

// Reads the format flags and the range besides the usual placement and visual children.
int tbMenuProcess::ParseNumber(const TiXmlElement& element, tbEntityList& list) {
    const tbMenuAttributes attributes(element, m_DocumentName);
    auto number = NewEntity<tbMenuNumber>(element, m_DocumentName);
    number->name = attributes.String("name");
    number->inverse = attributes.Is("inverse", "true") ? 1 : 0;
    number->isFloat = attributes.Is("float", "true") ? 1 : 0;
    // The attribute calls overwrite the field only when the value is present, which is how the
    // defaults 1 and 100 survive.
    attributes.Float("min", number->min);
    attributes.Float("max", number->max);
    // Required here, whereas ParseFont takes a missing useplane as a plain no.
    number->usePlane = attributes.Is("useplane", "true", tbPresence::Required) ? 1 : 0;
    number->sourceValue = attributes.String("sourcevalue");
    const tbPlacement placement = ReadPlacement(attributes, kVisualPlacement, 3, 2);
    number->positionX = placement.position[0];
    number->positionY = placement.position[1];
    number->positionZ = placement.position[2];
    number->scaleX = placement.scale[0];
    number->scaleY = placement.scale[1];
    tbVisualChildren children = ReadVisualChildren(element, m_DocumentName);
    number->textures = std::move(children.textures);
    // A Hide child makes the number start invisible, by the same rule as for planes and meshes.
    number->visible = children.hidden ? 0 : 1;
    list.push_back(std::move(number));
    return 1;
}

// Follows the same order as ParseNumber, with text and layout limits in place of a range.
int tbMenuProcess::ParseFont(const TiXmlElement& element, tbEntityList& list) {
    const tbMenuAttributes attributes(element, m_DocumentName);
    auto font = NewEntity<tbMenuFont>(element, m_DocumentName);
    font->name = attributes.String("name");
    // The one string read with an explicit limit; the others use the default of String.
    font->text = attributes.String("text", tbPresence::Required, kMenuTextLimit);
    font->fontData = attributes.String("data");
    font->usePlane = attributes.Is("useplane", "true") ? 1 : 0;
    // Tested the other way round from usePlane and reverse, because centring is on unless the file
    // turns it off.
    font->center = attributes.Is("center", "false") ? 0 : 1;
    font->reverse = attributes.Is("reverse", "true") ? 1 : 0;
    // Without these attributes the limits stay at 1000 characters a line and 1000 lines.
    attributes.Int("maxperline", font->maxPerLine);
    attributes.Int("maxlines", font->maxLines);
    const tbPlacement placement = ReadPlacement(attributes, kVisualPlacement, 3, 2);
    font->positionX = placement.position[0];
    font->positionY = placement.position[1];
    font->positionZ = placement.position[2];
    font->scaleX = placement.scale[0];
    font->scaleY = placement.scale[1];
    tbVisualChildren children = ReadVisualChildren(element, m_DocumentName);
    font->textures = std::move(children.textures);
    font->visible = children.hidden ? 0 : 1;
    list.push_back(std::move(font));
    return 1;
}

// Makes one of three kinds from elements that share a name and a placement. The radio flag is
// tested first and would win if both were set; with neither, a collection is made. Each kind is
// completed, children included, before it joins the target list.
int tbMenuProcess::ParseContainer(const TiXmlElement& element, tbEntityList& target, bool radio,
                                  bool isList) {
    const tbMenuAttributes attributes(element, m_DocumentName);
    const std::wstring name = attributes.String("name");
    // A container without ScaleX takes its PositionX as the scale: PositionX="5" alone gives
    // positionX 5 and scaleX 5. An axis with neither attribute has scale 0.
    const tbPlacement placement = ReadPlacement(attributes, kContainerPlacement, 3, 3);
    // Handled apart from the other two, because a radio group has no scale fields and the shared
    // lambda would not compile for it.
    if (radio) {
        auto group = NewEntity<tbMenuRadioButton>(element, m_DocumentName);
        group->name = name;
        group->positionX = placement.position[0];
        group->positionY = placement.position[1];
        group->positionZ = placement.position[2];
        ParseContainerEntities(element, group->entities);
        target.push_back(std::move(group));
        return 1;
    }
    // Generic because the list and the collection share no base that declares these fields. It
    // captures by reference, which is fine as it is called only within this method.
    auto fill = [&](auto& container) {
        container.name = name;
        container.positionX = placement.position[0];
        container.positionY = placement.position[1];
        container.positionZ = placement.position[2];
        container.scaleX = placement.scale[0];
        container.scaleY = placement.scale[1];
        container.scaleZ = placement.scale[2];
        ParseContainerEntities(element, container.entities);
    };
    if (isList) {
        auto rows = NewEntity<tbMenuList>(element, m_DocumentName);
        rows->fontDefault = attributes.String("fontdefault");
        rows->fontHighlighted = attributes.String("fonthighlighted");
        rows->fontData = attributes.String("fontdata");
        rows->reverse = attributes.Is("reverse", "true") ? 1 : 0;
        // Also reads the children, so it must come before the move below, which leaves rows null.
        fill(*rows);
        target.push_back(std::move(rows));
        return 1;
    }
    auto collection = NewEntity<tbMenuCollection>(element, m_DocumentName);
    fill(*collection);
    target.push_back(std::move(collection));
    return 1;
}

// The step that closes the recursion: a container's children go through the same table as the top
// level, under the Container grammar. That grammar is the one that admits Animation and Rotator.
int tbMenuProcess::ParseContainerEntities(const TiXmlElement& element, tbEntityList& list) {
    ParseEntities(element, list, tbEntityGrammar::Container);
    return 1;
}

// Reads the key frames into one list in file order. An animation without KeyFrame elements is
// still added, with no keys.
int tbMenuProcess::ParseAnimation(const TiXmlElement& element, tbEntityList& list) {
    const tbMenuAttributes attributes(element, m_DocumentName);
    auto animation = NewEntity<tbMenuAnimation>(element, m_DocumentName);
    animation->name = attributes.String("name");
    attributes.Float("FramesPerKeyframe", animation->framesPerKeyframe);
    // Asks for the name at both steps, so elements of other names between the key frames are
    // skipped.
    for (const TiXmlElement* frame = element.FirstChildElement("KeyFrame"); frame != nullptr;
         frame = frame->NextSiblingElement("KeyFrame")) {
        const tbMenuAttributes key(*frame, m_DocumentName);
        tbAnimationKey read;
        // Scale and extra are cleared by hand, so that their missing attributes count as 0
        // whatever defaults a tbAnimationKey starts with.
        read.scale = {0.0f, 0.0f, 0.0f};
        read.extra = {0.0f, 0.0f, 0.0f};
        key.Float("PositionX", read.position.x);
        key.Float("PositionY", read.position.y);
        key.Float("PositionZ", read.position.z);
        // The three Euler attributes go to yawPitchRoll in the order X, Y, Z with no conversion of
        // units.
        key.Float("EulerX", read.yawPitchRoll.x);
        key.Float("EulerY", read.yawPitchRoll.y);
        key.Float("EulerZ", read.yawPitchRoll.z);
        // A missing scale does not fall back to the position here as it does in ReadPlacement: a
        // key frame with PositionX="3" and no ScaleX has scale.x 0.
        key.Float("ScaleX", read.scale.x);
        key.Float("ScaleY", read.scale.y);
        key.Float("ScaleZ", read.scale.z);
        // The three increments share one vector: x is for the position, y for the angles and z for
        // the scale.
        key.Float("PositionInc", read.extra.x);
        key.Float("EulerInc", read.extra.y);
        key.Float("ScaleInc", read.extra.z);
        // The key is copied into the list, and the next round starts from a fresh one, so no value
        // carries over from one key frame to the next.
        animation->keys.push_back(read);
    }
    list.push_back(std::move(animation));
    return 1;
}

}  // namespace Tamber::GUI
