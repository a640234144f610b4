#include "platform/framework/CDialog.h"

#include <cstdio>

#include "platform/controls/ControlClasses.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"
#include "platform/shell/ShellApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WindowHooks.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

HWND TopLevelOf(HWND window) {
    while (window && (::GetWindowLong(window, GWL_STYLE) & WS_CHILD)) {
        window = ::GetParent(window);
    }
    return window;
}

bool PreTranslateFilter(MSG* msg, void*) {
    return AfxWalkPreTranslateTree(msg) != FALSE;
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (!dx || !dx->m_pDlgWnd || control.m_hWnd) {
        return;
    }
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (!item || !control.SubclassWindow(item)) {
        std::fprintf(stderr, "framework: dialog item %d cannot be bound to its control object\n",
                     id);
    }
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
    }
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* t = FindDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate);
    if (!t) {
        std::fprintf(stderr, "framework: no dialog template %u\n", m_nIDTemplate);
        return -1;
    }
    HWND owner = nullptr;
    if (m_pParentWnd) {
        owner = TopLevelOf(m_pParentWnd->m_hWnd);
    } else if (CWnd* main = AfxGetMainWnd(); main && main != this) {
        owner = TopLevelOf(main->m_hWnd);
    }
    RegisterControlClasses();
    AfxHookWindowCreate(this);
    HWND dialog = CreateModalDialog(AfxGetResourceHandle(), t, owner, nullptr, 0);
    SetWindowCreationHook(nullptr, nullptr);
    if (!dialog) {
        return -1;
    }
    return RunModalLoop(dialog, owner, &PreTranslateFilter, nullptr);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    if (parent) {
        m_pParentWnd = parent;
    }
    const DialogTemplate* t = FindDialogTemplate(AfxGetResourceHandle(), templateId);
    if (!t) {
        std::fprintf(stderr, "framework: no dialog template %u\n", templateId);
        return FALSE;
    }
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    RegisterControlClasses();
    AfxHookWindowCreate(this);
    HWND dialog = ::CreateDialogIndirectParam(AfxGetResourceHandle(), t,
                                              owner ? owner->m_hWnd : nullptr, nullptr, 0);
    SetWindowCreationHook(nullptr, nullptr);
    return dialog != nullptr;
}

BOOL CDialog::OnInitDialog() {
    // The controls are bound first, so that the size message of the full-screen step finds them.
    // Child dialogs (the pages of a tabbed dialog) take the step too, as on the device: they lay
    // themselves out from the full-screen size it gives them.
    UpdateData(FALSE);
    if (m_bFullScreen) {
        SHINITDLGINFO info{
            SHIDIM_FLAGS, m_hWnd,
            SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_EMPTYMENU};
        SHInitDialog(&info);
    }
    return TRUE;
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    return CWnd::PreTranslateMessage(msg);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}
