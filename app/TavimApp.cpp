#include "app/TavimApp.h"

#include "platform/shell/ShellApi.h"
#include "app/TavimDlg.h"

BEGIN_MESSAGE_MAP(TavimApp, CWinApp)
END_MESSAGE_MAP()

TavimApp::TavimApp() : CWinApp(nullptr) {}

TavimApp::~TavimApp() = default;

BOOL TavimApp::InitInstance() {
    ::SHInitExtraControls();
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    {
        TavimDlg dialog(nullptr);
        m_pMainWnd = &dialog;
        dialog.DoModal();
        // The dialog object ends with this scope: nothing may reach it afterwards.
        m_pMainWnd = nullptr;
    }
    return FALSE;
}
