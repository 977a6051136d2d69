/*
 * Holds the controls of a page's entities and moves the highlight among them. AttachEntities walks
 * the entities in order, and AddControl appends to m_Controls, so a control's index is the order
 * in which it was recorded. HighlightControl and SelectControl share MoveHighlight, differing just
 * in the state given to the chosen control.
 */
#include "engine/gui/MenuProcess/MenuProcess.h"

#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/Control/IControl.h"
#include "engine/gui/MenuProcess/MenuEntities.h"

namespace Tamber::GUI {

// Stores addresses without ownership, so both objects must outlive this one.
tbMenuProcess::tbMenuProcess(tbIProcess& process, tbEventManager& events)
    : m_Process(&process), m_Events(&events) {}

tbMenuProcess::~tbMenuProcess() = default;

int tbMenuProcess::SetColour(float r, float g, float b, float a) {
    for (const std::unique_ptr<tbMenuEntity>& entity : m_Entities) {
        entity->SetColour(r, g, b, a);
    }
    return 1;
}

int tbMenuProcess::HighlightControl(int index) {
    return MoveHighlight(index, tbIControl::kHighlighted);
}

int tbMenuProcess::SelectControl(int index) {
    return MoveHighlight(index, tbIControl::kSelected);
}

// The index is stored unchecked; one outside the list, such as -1, matches no control, so all but
// the pressed push buttons return to the default state.
int tbMenuProcess::MoveHighlight(int index, int state) {
    m_HighlightIndex = index;
    for (std::size_t i = 0; i < m_Controls.size(); ++i) {
        const tbMenuControl& record = m_Controls[i];
        if (static_cast<int>(i) == index) {
            record.control->SetState(state);
            continue;
        }
        // A push button stays pressed until it is pressed again.
        const auto* button = dynamic_cast<const tbMenuButton*>(record.entity);
        if (button != nullptr && button->pushButton != 0 &&
            record.control->GetState() == tbIControl::kSelected) {
            continue;
        }
        record.control->SetState(tbIControl::kDefault);
    }
    return 1;
}

// The name is copied but the element is not, so its document must stay alive while it is being
// read.
void tbMenuProcess::SetXmlRoot(const TiXmlElement* root, std::wstring_view fileName) {
    m_XmlRoot = root;
    m_DocumentName = fileName;
}

int tbMenuProcess::AttachEntities() {
    for (const std::unique_ptr<tbMenuEntity>& entity : m_Entities) {
        std::vector<tbINode*> made;
        entity->Attach(this, m_Events, nullptr, nullptr, &made);
        // A file without a start control names none, not a nameless entity.
        if (!m_StartControl.empty() && entity->GetName() == m_StartControl) {
            // The control recorded last is taken as this entity's own, so the call must directly
            // follow its Attach. With no controls yet the index is -1. If several entities share
            // the start name, the last one wins.
            HighlightControl(static_cast<int>(m_Controls.size()) - 1);
        }
        if (entity->GetName() == L"ChangeControl") {
            m_ChangeControl = dynamic_cast<tbMenuChangeControl*>(entity.get());
        }
    }
    return 1;
}

int tbMenuProcess::AddControl(tbIControl* control, tbMenuEntity* entity) {
    m_Controls.push_back({control, entity});
    return 1;
}

}  // namespace Tamber::GUI
