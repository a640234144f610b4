// Pens, brushes and fonts. Handles are pointers to these objects, checked against the table of
// live objects before use, so a stale or foreign handle is refused instead of followed.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/RenderBackend.h"

enum class GdiKind { Pen, Brush, Font };

class GdiObject {
  public:
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    GdiKind Kind() const { return kind_; }
    bool IsStock() const { return stock_; }

  protected:
    GdiObject(GdiKind kind, bool stock) : kind_(kind), stock_(stock) {}

  private:
    friend class GdiObjectTable;
    GdiKind kind_;
    bool stock_;
    std::atomic<int> selections_{0};  // device contexts holding it
    std::atomic<bool> deletePending_{false};
};

class GdiPen : public GdiObject {
  public:
    GdiPen(int penStyle, int penWidth, COLORREF penColor, bool stock = false)
        : GdiObject(GdiKind::Pen, stock), style(penStyle), width(penWidth), color(penColor) {}
    const int style;
    const int width;
    const COLORREF color;
};

class GdiBrush : public GdiObject {
  public:
    GdiBrush(COLORREF brushColor, bool isHollow, bool stock = false)
        : GdiObject(GdiKind::Brush, stock), color(brushColor), hollow(isHollow) {}
    const COLORREF color;
    const bool hollow;
};

class GdiFont : public GdiObject {
  public:
    explicit GdiFont(const LOGFONTW& font, bool stock = false);
    const LOGFONTW logFont;
    const FontSpec resolved;
    const TEXTMETRICW metrics;  // without widths: those are measured
};

// The process's live drawing objects. Thread-safe.
class GdiObjectTable {
  public:
    static GdiObjectTable& Instance();

    HGDIOBJ Add(GdiObject* object);
    // The object when the handle is live and of the kind asked (any kind when null).
    GdiObject* Find(HGDIOBJ handle) const;
    template <typename T>
    T* FindAs(HGDIOBJ handle, GdiKind kind) const {
        GdiObject* o = Find(handle);
        return o && o->Kind() == kind ? static_cast<T*>(o) : nullptr;
    }
    // Frees the object, or, while a device context holds it, frees it when released.
    BOOL Delete(HGDIOBJ handle);
    void Selected(GdiObject* object);
    void Released(GdiObject* object);
    HGDIOBJ Stock(int index) const;
    std::size_t LiveCount() const;

  private:
    GdiObjectTable();
    ~GdiObjectTable();
    void FreeLocked(GdiObject* object);

    mutable std::mutex mutex_;
    std::unordered_set<const GdiObject*> live_;
    std::vector<std::unique_ptr<GdiObject>> stock_;
};
