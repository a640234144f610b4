// Maps the platform's logical fonts onto installed faces, and gives the metrics the platform
// reports for them. A font asked for by cell height gets the device face's proportions, so that
// its letters have the size the pages' boxes were made for; one asked for by character height
// keeps the platform's usual proportions, so that dialog units come out as the programs expect.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/RenderBackend.h"

class FontMapper {
  public:
    // Height used when a font asks for 0: the platform's default text size.
    static constexpr int kDefaultCellHeight = 16;

    // The families for a face name: the mapped face first, then the fallback that covers
    // Arabic script (Persian), Thai and symbols.
    static std::string FamiliesFor(std::u16string_view faceName);
    static FontSpec Resolve(const LOGFONTW& font);
    // Ascent, descent, height and internal leading of the font (widths are measured).
    static TEXTMETRICW NominalMetrics(const LOGFONTW& font);
};
