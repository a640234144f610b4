#include "platform/gdi/GdiObject.h"

#include "platform/gdi/FontMapper.h"

GdiFont::GdiFont(const LOGFONTW& font, bool stock)
    : GdiObject(GdiKind::Font, stock),
      logFont(font),
      resolved(FontMapper::Resolve(font)),
      metrics(FontMapper::NominalMetrics(font)) {}

GdiObjectTable& GdiObjectTable::Instance() {
    // Never destroyed: brushes with static lifetime are deleted while the process ends.
    static GdiObjectTable* table = new GdiObjectTable;
    return *table;
}

GdiObjectTable::GdiObjectTable() {
    auto addStock = [this](GdiObject* o) {
        stock_.emplace_back(o);
        live_.insert(o);
    };
    // Indexed by the platform's stock numbers; the gaps hold nothing.
    stock_.resize(0);
    addStock(new GdiBrush(RGB(255, 255, 255), false, true));      // 0 WHITE_BRUSH
    addStock(new GdiBrush(RGB(192, 192, 192), false, true));      // 1 LTGRAY_BRUSH
    addStock(new GdiBrush(RGB(128, 128, 128), false, true));      // 2 GRAY_BRUSH
    addStock(new GdiBrush(RGB(64, 64, 64), false, true));         // 3 DKGRAY_BRUSH
    addStock(new GdiBrush(RGB(0, 0, 0), false, true));            // 4 BLACK_BRUSH
    addStock(new GdiBrush(RGB(0, 0, 0), true, true));             // 5 NULL_BRUSH
    addStock(new GdiPen(PS_SOLID, 1, RGB(255, 255, 255), true));  // 6 WHITE_PEN
    addStock(new GdiPen(PS_SOLID, 1, RGB(0, 0, 0), true));        // 7 BLACK_PEN
    addStock(new GdiPen(PS_NULL, 1, RGB(0, 0, 0), true));         // 8 NULL_PEN
    LOGFONTW system;
    system.lfHeight = -12;
    system.lfWeight = FW_BOLD;
    std::u16string_view face = u"System";
    face.copy(system.lfFaceName, face.size());
    LOGFONTW gui;
    gui.lfHeight = -11;
    face = u"Tahoma";
    face.copy(gui.lfFaceName, face.size());
    for (int i = 9; i <= DEFAULT_GUI_FONT; ++i) {
        if (i == SYSTEM_FONT) {
            addStock(new GdiFont(system, true));
        } else if (i == DEFAULT_GUI_FONT) {
            addStock(new GdiFont(gui, true));
        } else {
            stock_.emplace_back(nullptr);
        }
    }
}

GdiObjectTable::~GdiObjectTable() {
    // Objects the program never deleted die with the process's table.
    for (const GdiObject* o : live_) {
        if (!o->IsStock()) {
            delete o;
        }
    }
}

HGDIOBJ GdiObjectTable::Add(GdiObject* object) {
    std::lock_guard lock(mutex_);
    live_.insert(object);
    return object;
}

GdiObject* GdiObjectTable::Find(HGDIOBJ handle) const {
    if (!handle) {
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    return live_.count(handle) && !handle->deletePending_ ? handle : nullptr;
}

void GdiObjectTable::FreeLocked(GdiObject* object) {
    live_.erase(object);
    delete object;
}

BOOL GdiObjectTable::Delete(HGDIOBJ handle) {
    std::lock_guard lock(mutex_);
    if (!handle || !live_.count(handle) || handle->deletePending_) {
        return FALSE;
    }
    if (handle->IsStock()) {
        return TRUE;
    }
    if (handle->selections_ > 0) {
        handle->deletePending_ = true;
        return TRUE;
    }
    FreeLocked(handle);
    return TRUE;
}

void GdiObjectTable::Selected(GdiObject* object) {
    if (object) {
        std::lock_guard lock(mutex_);
        ++object->selections_;
    }
}

void GdiObjectTable::Released(GdiObject* object) {
    if (!object) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (--object->selections_ == 0 && object->deletePending_) {
        FreeLocked(object);
    }
}

HGDIOBJ GdiObjectTable::Stock(int index) const {
    if (index < 0 || index >= static_cast<int>(stock_.size())) {
        return nullptr;
    }
    return stock_[static_cast<std::size_t>(index)].get();
}

std::size_t GdiObjectTable::LiveCount() const {
    std::lock_guard lock(mutex_);
    return live_.size();
}
