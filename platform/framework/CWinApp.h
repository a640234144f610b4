// The application object and the framework's start-up. One CWinApp exists per program, made
// by its static initialisation; AfxWinMain starts it.
#pragma once

#include "platform/framework/CWnd.h"
#include "platform/win/WinHandles.h"

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
  public:
    // With no name the program's own file name (without its extension) is the name.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Called once by the start-up; FALSE ends the program without a message loop.
    virtual BOOL InitInstance();
    // The message loop, until WM_QUIT; answers ExitInstance's result.
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Names the settings key; the device keeps no registry, so only the name is kept.
    void SetRegistryKey(LPCWSTR key);

    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 0;
    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    CWnd* m_pMainWnd = nullptr;
    int m_exitCode = 0;

    DECLARE_MESSAGE_MAP()

  private:
    CString m_appName;
    CString m_registryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCWSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// A message box owned by the main window, with the application's name as caption.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);

// Whether this start may go on. The device layer installs the single-instance rule here
// (it needs the device's shared state); without a check every start goes on.
using AfxInstanceCheck = BOOL (*)(CWinApp* app);
void AfxSetInstanceCheck(AfxInstanceCheck check);

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
// The start-up: initialises the framework, asks the instance check, calls InitInstance and,
// when it answers TRUE, runs the message loop; then ExitInstance. Answers the exit code.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
