/*
 * Implements run-time class checks and message-map lookup. IsDerivedFrom walks the chain of
 * base-class records, MessageMap::Find searches a class's table and then its base's, and
 * DispatchToMap runs the handler it finds.
 */
#include "platform/core/cmd_target.h"

// The root record has no factory and no base, so a walk up the chain stops after it.
const CRuntimeClass CObject::classCObject{"CObject", nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* rc = this; rc != nullptr; rc = rc->m_pBaseClass) {
        if (rc == base) return true;
    }
    return false;
}

namespace platform {

const MessageMapEntry* MessageMap::Find(UINT message, UINT id) const
{
    for (const MessageMapEntry& entry : m_entries) {
        if (entry.message == message && entry.id == id) return &entry;
    }
    // Recursion goes through the base getters; CCmdTarget's map has a null getter, which ends the
    // search.
    return m_base != nullptr ? m_base().Find(message, id) : nullptr;
}

}  // namespace platform

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const platform::MessageMap& CCmdTarget::GetThisMessageMap()
{
    static const platform::MessageMap map{nullptr, {}};
    return map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID)
{
    return DispatchToMap(WM_COMMAND, nID, 0, 0, nullptr) ? TRUE : FALSE;
}

bool CCmdTarget::DispatchToMap(UINT message, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const platform::MessageMapEntry* entry = GetMessageMap().Find(message, id);
    if (entry == nullptr) return false;
    LRESULT r = entry->handler(*this, wParam, lParam);
    if (result != nullptr) *result = r;
    return true;
}
