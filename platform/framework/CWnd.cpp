#include "platform/framework/CWnd.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/controls/ControlClasses.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"
#include "platform/win/WindowHooks.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Objects attached to windows, for every thread.
struct Permanent {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> map;
};

Permanent& Attached() {
    static Permanent* p = new Permanent;  // outlives static window objects
    return *p;
}

// Wrappers for windows no object is attached to, per thread; dropped once their window is
// gone and the table has grown.
struct Wrappers {
    std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    ~Wrappers() {
        for (auto& [h, w] : map) {
            w->m_hWnd = nullptr;
        }
    }
};

thread_local Wrappers t_wrappers;
thread_local std::vector<MSG> t_messages;  // the messages being handled, innermost last

constexpr std::size_t kWrapperSweep = 256;

}  // namespace

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::~CWnd() {
    // A main window that ends before the application (a dialog on InitInstance's stack) must
    // not be reached through the application afterwards.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        if (m_ownsWindow && ::IsWindow(m_hWnd)) {
            ::DestroyWindow(m_hWnd);
        }
        // A window that outlives its object gets its own procedure back.
        if (m_hWnd) {
            UnsubclassWindow();
        }
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    if (!window) {
        return nullptr;
    }
    std::lock_guard lock(Attached().mutex);
    auto it = Attached().map.find(window);
    return it == Attached().map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window) {
        return nullptr;
    }
    if (CWnd* w = FromHandlePermanent(window)) {
        return w;
    }
    auto& map = t_wrappers.map;
    if (auto it = map.find(window); it != map.end()) {
        return it->second.get();
    }
    if (map.size() >= kWrapperSweep) {
        for (auto it = map.begin(); it != map.end();) {
            if (!::IsWindow(it->first)) {
                it->second->m_hWnd = nullptr;
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = window;
    CWnd* raw = wrapper.get();
    map[window] = std::move(wrapper);
    return raw;
}

BOOL CWnd::Attach(HWND window) {
    if (m_hWnd || !window) {
        return FALSE;
    }
    std::lock_guard lock(Attached().mutex);
    if (Attached().map.count(window)) {
        return FALSE;
    }
    Attached().map[window] = this;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND window = std::exchange(m_hWnd, nullptr);
    if (window) {
        std::lock_guard lock(Attached().mutex);
        auto it = Attached().map.find(window);
        if (it != Attached().map.end() && it->second == this) {
            Attached().map.erase(it);
        }
    }
    m_ownsWindow = false;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!::IsWindow(window) || !Attach(window)) {
        return FALSE;
    }
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper) {
        ::SetWindowLongPtr(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

void AfxHookAttach(HWND window, void* context) {
    auto* w = static_cast<CWnd*>(context);
    if (w->Attach(window)) {
        w->m_pfnSuper = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    }
}

void AfxHookWindowCreate(CWnd* window) {
    SetWindowCreationHook(&AfxHookAttach, window);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    if (m_hWnd) {
        return FALSE;
    }
    RegisterControlClasses();
    AfxHookWindowCreate(this);
    HWND window = ::CreateWindowEx(exStyle, className, windowName, style, x, y, width, height,
                                   parent, idOrMenu, nullptr, param);
    SetWindowCreationHook(nullptr, nullptr);
    if (!window) {
        return FALSE;
    }
    m_ownsWindow = true;
    return TRUE;
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)));
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

const MSG* CWnd::GetCurrentMessage() {
    return t_messages.empty() ? nullptr : &t_messages.back();
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* w = CWnd::FromHandlePermanent(window);
    if (!w) {
        return ::DefWindowProc(window, message, wParam, lParam);
    }
    t_messages.push_back(MSG{window, message, wParam, lParam, 0, {}});
    const LRESULT result = w->WindowProc(message, wParam, lParam);
    t_messages.pop_back();
    if (message == WM_NCDESTROY) {
        // The window is gone: the object lets go of it.
        w->m_pfnSuper = nullptr;
        w->Detach();
        w->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const AFX_MSGMAP_ENTRY* entry = FindEntry(message, wParam, lParam);
    if (!entry) {
        return FALSE;
    }
    *result = entry->handler(this, message, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) {
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const MSG* msg = GetCurrentMessage();
    if (!msg) {
        return 0;
    }
    const MSG copy = *msg;
    return DefWindowProc(copy.message, copy.wParam, copy.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL AfxWalkPreTranslateTree(MSG* msg) {
    for (HWND h = msg->hwnd; h;
         h = (::GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr) {
        if (CWnd* w = CWnd::FromHandlePermanent(h); w && w->PreTranslateMessage(msg)) {
            return TRUE;
        }
    }
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

// Default handlers.
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
