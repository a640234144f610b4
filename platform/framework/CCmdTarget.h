// Objects that handle messages through static message tables. A table lists its entries in
// the order they are searched and names the table of the base class, searched next.
#pragma once

#include "platform/framework/CObject.h"
#include "platform/win/WindowTypes.h"

class CCmdTarget;

// Calls one handler member on the target with the message's parameters decoded.
using AFX_HANDLER = LRESULT (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // the message; WM_COMMAND and WM_NOTIFY entries also match code and id
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_HANDLER handler;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
  protected:                                      \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr }                                                                       \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

class CCmdTarget : public CObject {
  public:
    static const CRuntimeClass classCCmdTarget;
    CRuntimeClass* GetRuntimeClass() const override;
    ~CCmdTarget() override = default;

    // The first entry, in table order from this class's table to the root's, that matches.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, WPARAM wParam, LPARAM lParam) const;

  protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();
};
