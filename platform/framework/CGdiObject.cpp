#include "platform/framework/CGdiObject.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/framework/CDC.h"
#include "platform/win/WindowApi.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)

namespace {

// Owners of handles, for every thread.
struct Owners {
    std::mutex mutex;
    std::unordered_map<HGDIOBJ, CGdiObject*> map;
};

Owners& OwnersOf() {
    static Owners* owners = new Owners;  // outlives every static drawing object
    return *owners;
}

// Wrappers for handles nobody owns, per thread, one per handle. The table is emptied when it
// grows large, which only handles made and deleted by the thousand can cause.
constexpr std::size_t kMaxWrappers = 4096;
thread_local std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> t_wrappers;

CGdiObject* OwnerOf(HGDIOBJ object) {
    std::lock_guard lock(OwnersOf().mutex);
    auto it = OwnersOf().map.find(object);
    return it == OwnersOf().map.end() ? nullptr : it->second;
}

template <typename T>
T* Wrap(HGDIOBJ object) {
    if (!object) {
        return nullptr;
    }
    if (CGdiObject* owner = OwnerOf(object)) {
        return dynamic_cast<T*>(owner);
    }
    auto it = t_wrappers.find(object);
    if (it != t_wrappers.end()) {
        if (auto* typed = dynamic_cast<T*>(it->second.get())) {
            return typed;
        }
    }
    if (t_wrappers.size() > kMaxWrappers) {
        t_wrappers.clear();
    }
    auto wrapper = std::make_unique<T>();
    wrapper->m_hObject = object;
    T* raw = wrapper.get();
    t_wrappers[object] = std::move(wrapper);
    return raw;
}

}  // namespace

CGdiObject::~CGdiObject() {
    // Wrappers own nothing; an owner deletes its handle.
    if (m_hObject && OwnerOf(m_hObject) == this) {
        DeleteObject();
    }
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (m_hObject || !object) {
        return FALSE;
    }
    m_hObject = object;
    std::lock_guard lock(OwnersOf().mutex);
    OwnersOf().map[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = std::exchange(m_hObject, nullptr);
    if (object) {
        std::lock_guard lock(OwnersOf().mutex);
        auto it = OwnersOf().map.find(object);
        if (it != OwnersOf().map.end() && it->second == this) {
            OwnersOf().map.erase(it);
        }
    }
    return object;
}

BOOL CGdiObject::DeleteObject() {
    HGDIOBJ object = Detach();
    return object ? ::DeleteObject(object) : FALSE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    return Wrap<CGdiObject>(object);
}

CPen::CPen(int style, int width, COLORREF color) {
    CreatePen(style, width, color);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
}

CPen* CPen::FromHandle(HPEN pen) {
    return Wrap<CPen>(pen);
}

CBrush::CBrush(COLORREF color) {
    CreateSolidBrush(color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return Wrap<CBrush>(brush);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline,
                               strikeOut, charSet, outPrecision, clipPrecision, quality,
                               pitchAndFamily, faceName));
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) {
    return Attach(::CreateFontIndirect(font));
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc) {
    HDC hdc = dc ? dc->m_hDC : ::GetDC(nullptr);
    const int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
    if (!dc) {
        ::ReleaseDC(nullptr, hdc);
    }
    LOGFONTW lf;
    const long long tenths = static_cast<long long>(pointSize) * dpi;
    lf.lfHeight = -static_cast<LONG>((tenths + 360) / 720);
    if (faceName) {
        std::u16string_view face(faceName);
        face.substr(0, LF_FACESIZE - 1).copy(lf.lfFaceName, LF_FACESIZE - 1);
    }
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* font) const {
    return GetObject(m_hObject, sizeof(LOGFONTW), font);
}

CFont* CFont::FromHandle(HFONT font) {
    return Wrap<CFont>(font);
}
