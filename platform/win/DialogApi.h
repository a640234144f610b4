// Dialogs from templates, modal and modeless, and the calls on their items.
#pragma once

#include "platform/win/DialogTemplate.h"
#include "platform/win/WindowApi.h"

// The platform's dialog class.
inline constexpr const char16_t* kDialogClassName = u"#32770";

HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND parent, DLGPROC proc,
                               LPARAM param);
// The dialog made and initialised but not shown, for RunModalLoop.
HWND CreateModalDialog(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc,
                       LPARAM param);
// Runs the dialog modally (its owner disabled meanwhile); answers the EndDialog result, or -1
// when the dialog could not be created.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();

BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks the button `check` and clears every other button with an id from first to last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// For modal loops of the layers above: whether EndDialog was called, and its result.
bool IsDialogEnded(HWND dialog, INT_PTR* result);
// The modal loop: runs until EndDialog (or WM_QUIT, which it puts back for the outer loop).
// The filter, when given, sees each message first and may consume it.
using ModalFilter = bool (*)(MSG* msg, void* context);
INT_PTR RunModalLoop(HWND dialog, HWND owner, ModalFilter filter, void* context);
// The dialog whose modal loop runs innermost; null when none runs or when EndDialog has ended
// it and its loop is about to return. Any thread may ask.
HWND InnermostModalDialog();
