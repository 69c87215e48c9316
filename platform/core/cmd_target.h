// The root object with its run-time class record, and the command target:
// an object that answers messages and commands through a message map.
//
// A message map is a static table, built once per class, from a message (or
// a command id) to a member handler, chained to the base class's table. The
// first entry found from the most derived class down wins, so a derived
// class overrides a handler simply by listing the message again. Declare it
// in the class with DECLARE_MESSAGE_MAP() and define GetThisMessageMap:
//
//     const MessageMap& CConsoleView::GetThisMessageMap()
//     {
//         static const MessageMap map{&CView::GetThisMessageMap, {
//             OnWmChar(&CConsoleView::OnChar),
//             OnCommandId(ID_EDIT_COPY, &CConsoleView::OnInterrupt),
//         }};
//         return map;
//     }
//
// The entry makers (OnWmChar, OnWmSize, ... in wnd.h, OnCommandId here) fix
// how each message's parameters are unpacked, so a handler with the wrong
// signature does not compile.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/win_constants.h"
#include "platform/core/win_types.h"

class CObject;
class CCmdTarget;

// Run-time class record: the class's name, its factory (null for classes
// that cannot be created by name) and its base class.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                  \
public:                                              \
    static const CRuntimeClass class##class_name;    \
    const CRuntimeClass* GetRuntimeClass() const override;

// Dynamic creation needs the default constructor, which may be protected:
// CreateObject is a member and so may call it.
#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(class_name, base_name)                                      \
    const CRuntimeClass class_name::class##class_name{#class_name, nullptr,            \
                                                      RUNTIME_CLASS(base_name)};       \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                          \
    CObject* class_name::CreateObject() { return new class_name; }                           \
    const CRuntimeClass class_name::class##class_name{#class_name, &class_name::CreateObject, \
                                                      RUNTIME_CLASS(base_name)};             \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

class CObject {
public:
    virtual ~CObject() = default;
    static const CRuntimeClass classCObject;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* rc) const { return GetRuntimeClass()->IsDerivedFrom(rc); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

namespace platform {

// A handler receives the target and the message's raw parameters.
using MessageHandler = std::function<LRESULT(CCmdTarget&, WPARAM, LPARAM)>;

struct MessageMapEntry {
    UINT message;  // WM_COMMAND for command entries
    UINT id;       // the command id; 0 for other messages
    MessageHandler handler;
};

class MessageMap {
public:
    using BaseGetter = const MessageMap& (*)();
    MessageMap(BaseGetter base, std::initializer_list<MessageMapEntry> entries)
        : m_base(base), m_entries(entries)
    {
    }
    // The entry for message (and command id), searching this class's table
    // and then each base's; null when nobody lists it.
    const MessageMapEntry* Find(UINT message, UINT id) const;

private:
    BaseGetter m_base;
    std::vector<MessageMapEntry> m_entries;
};

template <class T>
MessageMapEntry OnCommandId(UINT id, void (T::*handler)())
{
    return {WM_COMMAND, id, [handler](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T&>(t).*handler)();
                return 0;
            }};
}

}  // namespace platform

#define DECLARE_MESSAGE_MAP()                                       \
public:                                                             \
    static const platform::MessageMap& GetThisMessageMap();         \
                                                                    \
protected:                                                          \
    const platform::MessageMap& GetMessageMap() const override { return GetThisMessageMap(); }

class CCmdTarget : public CObject {
public:
    DECLARE_DYNAMIC(CCmdTarget)

    // Handles command nID if this target's map lists it. Targets that pass
    // commands on (view to document, frame to view and application)
    // override this and call the others in their order.
    virtual BOOL OnCmdMsg(UINT nID);

    static const platform::MessageMap& GetThisMessageMap();

protected:
    CCmdTarget() = default;
    virtual const platform::MessageMap& GetMessageMap() const { return GetThisMessageMap(); }
    // Runs the handler that the map lists for message; false when none does.
    bool DispatchToMap(UINT message, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result);
};
