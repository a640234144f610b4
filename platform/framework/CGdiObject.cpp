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

// Owners of handles, and wrappers for handles nobody owns.
struct HandleMaps {
    std::recursive_mutex mutex;  // wrappers are destroyed under it
    std::unordered_map<HGDIOBJ, CGdiObject*> owners;
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> wrappers;
};

HandleMaps& Maps() {
    static HandleMaps* maps = new HandleMaps;  // outlives every static drawing object
    return *maps;
}

// Wrappers are made per handle and kept; the table is emptied when it grows large, which
// only handles made and deleted by the thousand can cause.
constexpr std::size_t kMaxWrappers = 4096;

template <typename T>
T* Wrap(HGDIOBJ object) {
    if (!object) {
        return nullptr;
    }
    HandleMaps& m = Maps();
    std::lock_guard lock(m.mutex);
    if (auto it = m.owners.find(object); it != m.owners.end()) {
        return dynamic_cast<T*>(it->second);
    }
    auto& slot = m.wrappers[object];
    if (!slot || !dynamic_cast<T*>(slot.get())) {
        if (m.wrappers.size() > kMaxWrappers) {
            m.wrappers.clear();
        }
        auto wrapper = std::make_unique<T>();
        wrapper->m_hObject = object;
        auto& fresh = m.wrappers[object];
        fresh = std::move(wrapper);
        return static_cast<T*>(fresh.get());
    }
    return static_cast<T*>(slot.get());
}

}  // namespace

CGdiObject::~CGdiObject() {
    bool owned;
    {
        std::lock_guard lock(Maps().mutex);
        auto it = Maps().owners.find(m_hObject);
        owned = m_hObject && it != Maps().owners.end() && it->second == this;
    }
    if (owned) {
        DeleteObject();
    }
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (m_hObject || !object) {
        return FALSE;
    }
    m_hObject = object;
    std::lock_guard lock(Maps().mutex);
    Maps().owners[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = std::exchange(m_hObject, nullptr);
    if (object) {
        std::lock_guard lock(Maps().mutex);
        Maps().owners.erase(object);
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
