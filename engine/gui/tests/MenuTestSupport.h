/*
 * Turns the XML text of an entity list into menu entities, and turns entities back into one line
 * of text that a test can compare with a literal. The owner class parses a string through the real
 * menu parser and keeps what it read. The two Dump overloads then call each other: the list
 * version writes out its entities one by one, and the entity version goes back to the list version
 * for kinds that hold further entities. Wide strings pass through Narrow on the way, so the result
 * is a plain UTF-8 std::string.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <tinyxml.h>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/MenuProcess/MenuProcess.h"
#include "platform/os/Text.h"

namespace menu_test {

using Tamber::GUI::tbMenuProcess;
using tbEntityList = tbMenuProcess::tbEntityList;

// An owner of entities that is nothing else: what a page is without its page.
class tbTestOwner : public Tamber::tbProcess, public Tamber::tbEventManager, public tbMenuProcess {
public:
    // The object hands itself to tbMenuProcess as both process and event manager. Bases are built
    // in the order the class lists them, so those two are complete by the time tbMenuProcess
    // receives the references. Keep tbMenuProcess last in that list.
    tbTestOwner() : tbMenuProcess(static_cast<Tamber::tbProcess&>(*this), *this) {}

    // Reads the EntityList of `xml`, a document named `fileName`.
    void Read(const std::string& xml, const std::wstring& fileName = L"Test/Page.xml") {
        // The document is local and owns the whole node tree, so the root pointer given to
        // SetXmlRoot is good only until Read returns. That is why the root is set just before
        // parsing and set back to null right after it.
        TiXmlDocument document;
        document.Parse(xml.c_str());
        // A failed ASSERT leaves Read alone, not the calling test, and it does so before a root is
        // set, so the caller carries on with whatever entities it had. The macro needs a function
        // returning void, so Read cannot hand back a result.
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        SetXmlRoot(document.RootElement(), fileName);
        // Works on the root set in the line above, so the two calls cannot change places.
        ParseEntityList();
        SetXmlRoot(nullptr, fileName);
    }
};

// The format strings below are narrow, and fmt does not mix wide arguments into them, so each wide
// field goes through here first.
inline std::string Narrow(const std::wstring& text) {
    return platform::os::ToUtf8(text);
}

// Joins with a bare comma and keeps the order of the vector: the names a and b give "[a,b]", and
// an empty vector gives "[]".
inline std::string Names(const std::vector<std::wstring>& names) {
    std::vector<std::string> narrow;
    narrow.reserve(names.size());
    for (const std::wstring& name : names) {
        narrow.push_back(Narrow(name));
    }
    return fmt::format("[{}]", fmt::join(narrow, ","));
}

// Declared ahead of its definition because the entity version below calls it for nested lists,
// while its own body calls the entity version. Without this line the nested calls would find no
// overload that takes a list.
std::string Dump(const tbEntityList& entities);

// One entity as a line of its kind and fields, nested lists in brackets.
inline std::string Dump(const tbMenuProcess::tbMenuEntity& entity) {
    using P = tbMenuProcess;
    const std::string name = Narrow(entity.name);
    // The first cast that succeeds decides the line. A dynamic_cast to a base class also succeeds
    // for a derived object, so a kind that derives from another has to be tested before its base,
    // or it would be written out as the base. Mind this when adding or moving a branch.
    if (const auto* e = dynamic_cast<const P::tbMenuPicture*>(&entity)) {
        return fmt::format("Picture({} p={},{} s={},{} t={})", name, e->positionX, e->positionY, e->scaleX,
                           e->scaleY, Names(e->textures));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuBillboard*>(&entity)) {
        return fmt::format("Billboard({} p={},{},{} s={},{} t={})", name, e->positionX, e->positionY,
                           e->positionZ, e->scaleX, e->scaleY, Names(e->textures));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuPlane*>(&entity)) {
        return fmt::format("Plane({} p={},{},{} s={},{} t={} v={})", name, e->positionX, e->positionY,
                           e->positionZ, e->scaleX, e->scaleY, Names(e->textures), e->visible);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuMesh*>(&entity)) {
        return fmt::format("Mesh({} f={} p={},{},{} s={},{},{} t={} v={})", name, Narrow(e->fileName),
                           e->positionX, e->positionY, e->positionZ, e->scaleX, e->scaleY, e->scaleZ,
                           Names(e->textures), e->visible);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuNumber*>(&entity)) {
        return fmt::format(
            "Number({} p={},{},{} s={},{} t={} v={} float={} inverse={} min={} max={} plane={} src={})", name,
            e->positionX, e->positionY, e->positionZ, e->scaleX, e->scaleY, Names(e->textures), e->visible,
            e->isFloat, e->inverse, e->min, e->max, e->usePlane, Narrow(e->sourceValue));
    }
    // The text stands in quotes because it may hold spaces or be empty, and either would be hard
    // to tell from the fields around it. The pair after "lines=" is maxPerLine first, then
    // maxLines.
    if (const auto* e = dynamic_cast<const P::tbMenuFont*>(&entity)) {
        return fmt::format(
            "Font({} \"{}\" data={} center={} reverse={} lines={}x{} p={},{},{} s={},{} t={} v={} plane={})",
            name, Narrow(e->text), Narrow(e->fontData), e->center, e->reverse, e->maxPerLine, e->maxLines,
            e->positionX, e->positionY, e->positionZ, e->scaleX, e->scaleY, Names(e->textures), e->visible,
            e->usePlane);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuSound*>(&entity)) {
        return fmt::format("Sound({} f={})", name, Narrow(e->fileName));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuMusic*>(&entity)) {
        return fmt::format("Music({} f={})", name, Narrow(e->fileName));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuAddValue*>(&entity)) {
        return fmt::format("AddValue({} target={} value={} input={})", name, Narrow(e->targetName), e->value,
                           e->inputCode);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuChangePage*>(&entity)) {
        return fmt::format("ChangePage({} {} {} {})", name, Narrow(e->event), e->param, Narrow(e->pageName));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuChangeProcess*>(&entity)) {
        return fmt::format("ChangeProcess({} {} {} {} full={})", name, Narrow(e->processName),
                           Narrow(e->param), Narrow(e->param2), e->fullScreen);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuCreateApplicationProcess*>(&entity)) {
        return fmt::format("CreateApplicationProcess({} {} {} {})", name, Narrow(e->processName),
                           Narrow(e->param), Narrow(e->param2));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuCreateProcess*>(&entity)) {
        return fmt::format("CreateProcess({} {} {} {})", name, Narrow(e->processName), Narrow(e->param),
                           Narrow(e->param2));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuPause*>(&entity)) {
        return fmt::format("Pause({} {} value={} input={})", name, Narrow(e->label), e->value, e->inputCode);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuPauseMenu*>(&entity)) {
        return fmt::format("PauseMenu({} {} value={})", name, Narrow(e->menuName), e->value);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuExit*>(&entity)) {
        return fmt::format("Exit({} {} {})", name, Narrow(e->event), e->param);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuPlayAnimation*>(&entity)) {
        return fmt::format("PlayAnimation({} forwards={} exclusive={} input={} lock={})", name, e->forwards,
                           e->exclusive, e->inputCode, e->lock);
    }
    if (const auto* e = dynamic_cast<const P::tbMenuScroll*>(&entity)) {
        return fmt::format("Scroll({} target={})", name, Narrow(e->targetName));
    }
    // The line shows nothing but the name, so the cast serves as a plain test of the kind and its
    // pointer is not kept.
    if (dynamic_cast<const P::tbMenuHide*>(&entity) != nullptr) {
        return fmt::format("Hide({})", name);
    }
    if (dynamic_cast<const P::tbMenuUnHide*>(&entity) != nullptr) {
        return fmt::format("UnHide({})", name);
    }
    // Each state is a nested list behind a letter: D for default, H for highlighted, S for
    // selected and X for disabled. A state without entities still shows its brackets, so a button
    // with four empty states ends in "D[] H[] S[] X[]".
    if (const auto* e = dynamic_cast<const P::tbMenuButton*>(&entity)) {
        return fmt::format("Button({} push={} max={} D{} H{} S{} X{})", name, e->pushButton, e->maxCount,
                           Dump(e->defaultEntities), Dump(e->highlightedEntities), Dump(e->selectedEntities),
                           Dump(e->disabledEntities));
    }
    // Two states are written here, not four as for a button. The dials appear by name, through
    // Names, and not as nested entities.
    if (const auto* e = dynamic_cast<const P::tbMenuSlider*>(&entity)) {
        return fmt::format("Slider({} {}x{} bar={} D{} H{} dials={})", name, e->width, e->height,
                           e->barCollision, Dump(e->defaultEntities), Dump(e->highlightedEntities),
                           Names(e->dialNames));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuCollection*>(&entity)) {
        return fmt::format("Collection({} p={},{},{} s={},{},{} {})", name, e->positionX, e->positionY,
                           e->positionZ, e->scaleX, e->scaleY, e->scaleZ, Dump(e->entities));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuRadioButton*>(&entity)) {
        return fmt::format("RadioButton({} p={},{},{} {})", name, e->positionX, e->positionY, e->positionZ,
                           Dump(e->entities));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuList*>(&entity)) {
        return fmt::format("List({} fonts={},{},{} reverse={} p={},{},{} s={},{},{} {})", name,
                           Narrow(e->fontDefault), Narrow(e->fontHighlighted), Narrow(e->fontData),
                           e->reverse, e->positionX, e->positionY, e->positionZ, e->scaleX, e->scaleY,
                           e->scaleZ, Dump(e->entities));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuCollectionArray*>(&entity)) {
        return fmt::format("CollectionArray({} p={},{},{} {})", name, e->positionX, e->positionY,
                           e->positionZ, Dump(e->entities));
    }
    // A key becomes four triples split by semicolons, in the order position, yawPitchRoll, scale,
    // extra. Commas split the numbers inside a triple and spaces split the keys, so two keys read
    // "x,y,z;x,y,z;x,y,z;x,y,z x,y,z;...".
    if (const auto* e = dynamic_cast<const P::tbMenuAnimation*>(&entity)) {
        std::vector<std::string> keys;
        keys.reserve(e->keys.size());
        for (const Tamber::tbAnimationKey& key : e->keys) {
            keys.push_back(fmt::format("{},{},{};{},{},{};{},{},{};{},{},{}", key.position.x, key.position.y,
                                       key.position.z, key.yawPitchRoll.x, key.yawPitchRoll.y,
                                       key.yawPitchRoll.z, key.scale.x, key.scale.y, key.scale.z, key.extra.x,
                                       key.extra.y, key.extra.z));
        }
        // fmt::join refers to the vector without copying it, so keys has to live until the format
        // call is done.
        return fmt::format("Animation({} fpk={} keys=[{}])", name, e->framesPerKeyframe,
                           fmt::join(keys, " "));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuRotator*>(&entity)) {
        return fmt::format("Rotator({} src={})", name, Narrow(e->sourceValue));
    }
    if (const auto* e = dynamic_cast<const P::tbMenuChangeControl*>(&entity)) {
        return fmt::format("ChangeControl({} prev={} next={} select={})", name, e->prevInput, e->nextInput,
                           e->selectInput);
    }
    if (dynamic_cast<const P::tbMenuMouseInput*>(&entity) != nullptr) {
        return fmt::format("MouseInput({})", name);
    }
    // Reached when no cast matched. A new entity kind shows up in a failed comparison as this
    // text, without its name, until it gets a branch above.
    return "unknown kind";
}

// Entities keep their list order, split by single spaces, and an empty list gives "[]". Each
// pointer is dereferenced without a test, so the list must not hold a null entry. Tests compare
// the complete string, so a change to this layout or to a branch above changes what their literals
// have to say.
inline std::string Dump(const tbEntityList& entities) {
    std::vector<std::string> lines;
    lines.reserve(entities.size());
    for (const std::unique_ptr<tbMenuProcess::tbMenuEntity>& entity : entities) {
        lines.push_back(Dump(*entity));
    }
    return fmt::format("[{}]", fmt::join(lines, " "));
}

}  // namespace menu_test
