// The entries of message tables, each naming a handler member with its usual signature:
//   BEGIN_MESSAGE_MAP(MyDlg, CDialog)
//       ON_WM_SIZE()
//       ON_BN_CLICKED(1167, &MyDlg::OnBnClickedOk)
//       ON_MESSAGE(0x68, &MyDlg::OnTimeZone)
//   END_MESSAGE_MAP()
// The entries are searched in their order, then the base class's table.
#pragma once

#include "platform/framework/CDC.h"
#include "platform/framework/CWnd.h"
#include "platform/win/Messages.h"

namespace afx {

template <typename F>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};
template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::type;

template <auto F>
ClassOf<F>* Target(CCmdTarget* t) {
    return static_cast<ClassOf<F>*>(t);
}

// A context handed to a handler for the duration of the call.
class BorrowedDC : public CDC {
  public:
    explicit BorrowedDC(WPARAM dc) { m_hDC = reinterpret_cast<HDC>(dc); }
    ~BorrowedDC() override { m_hDC = nullptr; }
};

template <auto F>
LRESULT Void(CCmdTarget* t, UINT, WPARAM, LPARAM) {
    (Target<F>(t)->*F)();
    return 0;
}
template <auto F>
LRESULT EraseBkgnd(CCmdTarget* t, UINT, WPARAM w, LPARAM) {
    BorrowedDC dc(w);
    return (Target<F>(t)->*F)(&dc);
}
template <auto F>
LRESULT CtlColor(CCmdTarget* t, UINT message, WPARAM w, LPARAM l) {
    BorrowedDC dc(w);
    return reinterpret_cast<LRESULT>((Target<F>(t)->*F)(
        &dc, CWnd::FromHandle(reinterpret_cast<HWND>(l)), message - WM_CTLCOLORMSGBOX));
}
template <auto F>
LRESULT Mouse(CCmdTarget* t, UINT, WPARAM w, LPARAM l) {
    (Target<F>(t)->*F)(static_cast<UINT>(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
    return 0;
}
template <auto F>
LRESULT Size(CCmdTarget* t, UINT, WPARAM w, LPARAM l) {
    (Target<F>(t)->*F)(static_cast<UINT>(w), LOWORD(static_cast<std::uintptr_t>(l)),
                       HIWORD(static_cast<std::uintptr_t>(l)));
    return 0;
}
template <auto F>
LRESULT Move(CCmdTarget* t, UINT, WPARAM, LPARAM l) {
    (Target<F>(t)->*F)(GET_X_LPARAM(l), GET_Y_LPARAM(l));
    return 0;
}
template <auto F>
LRESULT DrawItem(CCmdTarget* t, UINT, WPARAM w, LPARAM l) {
    (Target<F>(t)->*F)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
    return TRUE;
}
template <auto F>
LRESULT Create(CCmdTarget* t, UINT, WPARAM, LPARAM l) {
    return (Target<F>(t)->*F)(reinterpret_cast<LPCREATESTRUCT>(l));
}
template <auto F>
LRESULT Activate(CCmdTarget* t, UINT, WPARAM w, LPARAM l) {
    (Target<F>(t)->*F)(LOWORD(w), CWnd::FromHandle(reinterpret_cast<HWND>(l)),
                       static_cast<BOOL>(HIWORD(w)));
    return 0;
}
template <auto F>
LRESULT ShowWindow(CCmdTarget* t, UINT, WPARAM w, LPARAM l) {
    (Target<F>(t)->*F)(static_cast<BOOL>(w), static_cast<UINT>(l));
    return 0;
}
template <auto F>
LRESULT Timer(CCmdTarget* t, UINT, WPARAM w, LPARAM) {
    (Target<F>(t)->*F)(static_cast<UINT_PTR>(w));
    return 0;
}
template <auto F>
LRESULT Message(CCmdTarget* t, UINT, WPARAM w, LPARAM l) {
    return (Target<F>(t)->*F)(w, l);
}
template <auto F>
LRESULT Notify(CCmdTarget* t, UINT, WPARAM, LPARAM l) {
    LRESULT result = 0;
    (Target<F>(t)->*F)(reinterpret_cast<NMHDR*>(l), &result);
    return result;
}

}  // namespace afx

#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, &afx::Void<&ThisClass::OnPaint>},
#define ON_WM_ERASEBKGND() {WM_ERASEBKGND, 0, 0, 0, &afx::EraseBkgnd<&ThisClass::OnEraseBkgnd>},
#define ON_WM_CTLCOLOR() {WM_CTLCOLOR, 0, 0, 0, &afx::CtlColor<&ThisClass::OnCtlColor>},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, &afx::Mouse<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, &afx::Mouse<&ThisClass::OnLButtonUp>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, 0, &afx::Mouse<&ThisClass::OnMouseMove>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, &afx::Size<&ThisClass::OnSize>},
#define ON_WM_MOVE() {WM_MOVE, 0, 0, 0, &afx::Move<&ThisClass::OnMove>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, &afx::Void<&ThisClass::OnDestroy>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, &afx::Void<&ThisClass::OnClose>},
#define ON_WM_DRAWITEM() {WM_DRAWITEM, 0, 0, 0, &afx::DrawItem<&ThisClass::OnDrawItem>},
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, &afx::Create<&ThisClass::OnCreate>},
#define ON_WM_ACTIVATE() {WM_ACTIVATE, 0, 0, 0, &afx::Activate<&ThisClass::OnActivate>},
#define ON_WM_SHOWWINDOW() {WM_SHOWWINDOW, 0, 0, 0, &afx::ShowWindow<&ThisClass::OnShowWindow>},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, &afx::Timer<&ThisClass::OnTimer>},
// A private message: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, &afx::Message<memberFxn>},
// Control notifications through WM_COMMAND: void handler().
#define ON_CONTROL(code, id, memberFxn)                                                 \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     &afx::Void<memberFxn>},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// Notifications through WM_NOTIFY: void handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                 \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     &afx::Notify<memberFxn>},
