#include "platform/framework/CWinApp.h"

#include <filesystem>
#include <system_error>

#include "platform/controls/MessageBox.h"
#include "platform/framework/MessageMap.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;
AfxInstanceCheck g_instanceCheck = nullptr;

CString ProgramName() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || path.stem().empty()) {
        return CString(u"Application");
    }
    return CString(path.stem().string().c_str());
}

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) {
    m_appName = appName ? CString(appName) : ProgramName();
    m_pszAppName = m_appName;
    g_app = this;
    SetApplicationName(m_pszAppName);
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    MSG msg;
    while (::GetMessage(&msg, nullptr, 0, 0)) {
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return m_exitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    return AfxWalkPreTranslateTree(msg);
}

void CWinApp::SetRegistryKey(LPCWSTR key) {
    m_registryKey = key ? key : u"";
    m_pszRegistryKey = m_registryKey;
}

CWinApp* AfxGetApp() {
    return g_app;
}
CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}
LPCWSTR AfxGetAppName() {
    return g_app ? g_app->m_pszAppName : u"";
}
HINSTANCE AfxGetInstanceHandle() {
    return g_app ? g_app->m_hInstance : nullptr;
}
HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
    CWnd* main = AfxGetMainWnd();
    HWND owner = main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : ::GetActiveWindow();
    return ::MessageBox(owner, text, AfxGetAppName(), type);
}

void AfxSetInstanceCheck(AfxInstanceCheck check) {
    g_instanceCheck = check;
}

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
    if (!g_app) {
        return FALSE;
    }
    g_app->m_hInstance = instance;
    g_app->m_lpCmdLine = commandLine;
    g_app->m_nCmdShow = showCommand;
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand) {
    if (!AfxWinInit(instance, previous, commandLine, showCommand)) {
        return -1;
    }
    CWinApp* app = g_app;
    if (g_instanceCheck && !g_instanceCheck(app)) {
        return 0;
    }
    if (!app->InitInstance()) {
        if (app->m_pMainWnd && !::IsWindow(app->m_pMainWnd->m_hWnd)) {
            app->m_pMainWnd = nullptr;
        }
        return app->ExitInstance();
    }
    return app->Run();
}
