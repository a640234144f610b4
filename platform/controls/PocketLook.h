// The pocket-PC look: every frame, mark and arrow the controls draw comes from here, so the
// look lives in one place. All rectangles are in the client coordinates of the context.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WindowTypes.h"

namespace PocketLook {

// Sizes in pixels at 96 dots per inch; the look draws them scaled to the context's dots per
// inch (Scaled), so that a screen of twice the dots per inch shows the same picture at twice
// the pixels. Lines are one pixel at 96 dots per inch and as much thicker.
inline constexpr int kMarkSize = 13;        // check box and radio button marks
inline constexpr int kMarkGap = 4;          // between the mark and its text
inline constexpr int kArrowWidth = 15;      // the combo box's drop-down button
inline constexpr int kScrollBarWidth = 11;  // the dropped list's scroll bar
inline constexpr int kTabPadding = 6;       // either side of a tab's text

// pixels at 96 dots per inch, at the dots per inch of the context (null: the screen's).
int Scaled(HDC dc, int pixels);

enum class State { Normal, Pushed, Disabled };

void FrameRect(HDC dc, const RECT& r, COLORREF colour);
void PushButton(HDC dc, const RECT& r, State state, bool isDefault);
void CheckMark(HDC dc, const RECT& box, UINT check, bool enabled);
void RadioMark(HDC dc, const RECT& box, bool checked, bool enabled);
// The frame of a group box whose caption is textHeight high.
void GroupFrame(HDC dc, const RECT& r, int textHeight);
void ComboField(HDC dc, const RECT& r, bool enabled, bool dropped);
void ListFrame(HDC dc, const RECT& r);
void ListItem(HDC dc, const RECT& r, bool selected);
// track: the whole bar; thumb: the part showing the visible items.
void ScrollBar(HDC dc, const RECT& track, const RECT& thumb);
inline constexpr int kTabRaise = 2;  // how much further the selected tab reaches (scaled)

// The band of tabs along the display area: the display area's edge runs along it, open under
// the selected item (selected: its rectangle, or null) so that the tab joins its page.
void TabBand(HDC dc, const RECT& client, const RECT& band, bool bottom, const RECT* selected);
// One tab in its item rectangle (the band's height): the selected tab raised and outlined in
// ink, the others shorter by kTabRaise and outlined in grey. Answers the tab's inside, where its
// label or the owner's drawing goes.
RECT Tab(HDC dc, const RECT& item, bool selected, bool bottom);
void MessageIcon(HDC dc, const RECT& r, UINT iconType);
void Caption(HDC dc, const RECT& r, LPCWSTR text);

}  // namespace PocketLook
