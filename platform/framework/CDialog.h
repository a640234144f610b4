// Dialogs of the framework, on dialog templates by number: modal (DoModal) or modeless child
// dialogs (Create). OnInitDialog binds the controls through DoDataExchange.
#pragma once

#include "platform/framework/CWnd.h"

class CDataExchange {
  public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Binds a control object to the dialog's item once (later exchanges leave it bound).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
  public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally, owned by the parent's (or the main window's) top-level window;
    // answers the EndDialog result, or -1 when the template is missing or cannot be made.
    virtual INT_PTR DoModal();
    // A modeless dialog; with no parent, the application's main window is the parent.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL OnInitDialog();
    void EndDialog(int result);
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The framework's own full-screen initialisation of a dialog: OnInitDialog sizes it to the
    // screen (less the shell bars shown) with an OK button in its caption; a child dialog takes
    // the same size within its parent. A dialog switches it off before it calls OnInitDialog.
    BOOL m_bFullScreen = TRUE;
    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

  protected:
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()
};
