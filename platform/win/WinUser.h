// The window system's calls: classes, windows, messages, timers, hooks, input, focus, geometry,
// painting, monitors and metrics. Semantics, return values and constants are those of the desktop API;
// strings are UTF-8.
#pragma once

#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"

#include <string>

// ---- Classes (registration failures set the last error, LastError.h)
ATOM RegisterClassEx(const WNDCLASSEX* wc);
ATOM RegisterClass(const WNDCLASS* wc);
// Fails while windows of the class exist, so destroy them first. The instance takes no part in
// finding the class.
BOOL UnregisterClass(const char* className, HINSTANCE instance);
// Returns the class's atom on success. The name pointers written to the record belong to the class
// and end with it, so copy the strings to keep them longer.
BOOL GetClassInfoEx(HINSTANCE instance, const char* className, WNDCLASSEX* wc);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* wc);
int GetClassName(HWND hwnd, char* buffer, int maxCount);
DWORD GetClassLong(HWND hwnd, int index);
LONG_PTR GetClassLongPtr(HWND hwnd, int index);
// Changes the class itself, so the new value applies to all its windows and not just to hwnd,
// which merely identifies the class.
LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);

// ---- Windows
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// The same call with no extended styles; the other arguments pass through unchanged.
inline HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance,
                          param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetDesktopWindow();
// Answers the parent for a child window but the owner for a popup; GetAncestor with GA_PARENT
// looks at the parent alone.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT relation);
HWND GetAncestor(HWND hwnd, UINT flags);
BOOL IsChild(HWND parent, HWND hwnd);
// The callback returns TRUE to go on and FALSE to stop the enumeration.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam);
HWND FindWindow(const char* className, const char* windowName);
// The search starts after childAfter, so passing the last match back in walks through all matching
// children; null starts at the first.
HWND FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName);
// The owned popup of a window that was active last (the window itself when none).
HWND GetLastActivePopup(HWND owner);
BOOL IsWindowUnicode(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
DWORD GetCurrentThreadId();
LONG GetWindowLong(HWND hwnd, int index);
// Returns the earlier value, which may itself be 0. To tell that from failure, clear the last
// error before the call and read it afterwards.
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
// A subclassing procedure passes messages on to the procedure it replaced through this call, using
// the value SetWindowLongPtr returned for GWLP_WNDPROC.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
int GetWindowText(HWND hwnd, char* buffer, int maxCount);
// Does not count the terminating zero, so a buffer for GetWindowText needs one more than this.
int GetWindowTextLength(HWND hwnd);
BOOL SetWindowText(HWND hwnd, const char* text);
BOOL SetProp(HWND hwnd, const char* name, HANDLE data);
HANDLE GetProp(HWND hwnd, const char* name);
HANDLE RemoveProp(HWND hwnd, const char* name);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);

// ---- Messages
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so whatever lParam points to must outlive the call; a
// local variable of the sender will not do.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Returns 0 for WM_QUIT and -1 for an error, so a loop should test for > 0; a plain truth test
// would run on after an error.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Belongs before DispatchMessage in the loop: it posts the character messages that come from
// key-down messages, and without it WM_CHAR does not arrive.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL WaitMessage();
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
DWORD GetQueueStatus(UINT flags);
BOOL InSendMessage();
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
// The return value tells whether the message was handled in time; the window procedure's own
// answer goes to *result.
LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result);
DWORD GetMessagePos();
LONG GetMessageTime();
UINT RegisterWindowMessage(const char* name);

// ---- Timers and time
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// Wraps to 0 after about 49.7 days. Subtract tick values as unsigned numbers: from 0xFFFFFFF0 to
// 0x00000010 gives 0x20, or 32 ms, across the wrap.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
UINT GetDoubleClickTime();

// ---- Hooks
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// A hook procedure calls this to let the other hooks see the event; for a negative code it should
// do so without handling the event itself.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// ---- Mouse
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND parent, POINT pt);
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);
BOOL DragDetect(HWND hwnd, POINT pt);
BOOL SwapMouseButton(BOOL swap);
BOOL SetDoubleClickTime(UINT ms);
// Keeps the pointer inside a screen rectangle (null frees it).
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);

// ---- Keyboard
SHORT GetKeyState(int vk);
// Reads the key as it is now, while GetKeyState follows the messages the thread has taken from its
// queue. In both, a negative result means the key is down.
SHORT GetAsyncKeyState(int vk);
BOOL GetKeyboardState(BYTE* state);
BOOL SetKeyboardState(const BYTE* state);
// The result is the number of characters written, 0 for no translation, or negative for a dead
// key, so test for > 0 before using chars.
int ToAscii(UINT vk, UINT scanCode, const BYTE* keyState, WORD* chars, UINT flags);
int ToAsciiEx(UINT vk, UINT scanCode, const BYTE* keyState, WORD* chars, UINT flags, void* layout);
UINT MapVirtualKey(UINT code, UINT mapType);
// The low byte is the key and the high byte the shift state: 'A' gives 0x0141 on a US layout, key
// 0x41 with Shift.
SHORT VkKeyScan(char ch);
int GetKeyNameText(LONG keyData, char* buffer, int size);
using HKL = void*;
HKL GetKeyboardLayout(DWORD threadId); // en-US
int GetKeyboardType(int what);

// ---- Focus and activation
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
// Returns whether the window was disabled before the call, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
// There is no task bar to flash: answers whether the caption was drawn active.
BOOL FlashWindow(HWND hwnd, BOOL invert);

// ---- Geometry and showing
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Returns whether the window was visible before, so 0 is the normal answer when a hidden window is
// first shown.
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// In client coordinates: left and top are 0, and right and bottom are the width and height.
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
// A RECT can be passed as two points with a count of 2.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Works outward: rect goes in as the wanted client area and comes back as the window rectangle
// that holds it, so left and top often turn negative.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// ---- Rectangles
BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL IsRectEmpty(const RECT* r);
// The left and top edges count as inside, the right and bottom edges do not: in 0,0,10,10 the
// point 9,9 is inside and 10,10 is not.
BOOL PtInRect(const RECT* r, POINT pt);
BOOL OffsetRect(RECT* r, int dx, int dy);
BOOL InflateRect(RECT* r, int dx, int dy);
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// ---- Screen, monitors, metrics, colours
int GetSystemMetrics(int index);
DWORD GetSysColor(int index);
// The brush belongs to the system and must not be deleted by the caller.
HBRUSH GetSysColorBrush(int index);
// Sets `count` system colours at once (indexes outside the table are skipped); every top-level window
// hears WM_SYSCOLORCHANGE once and is repainted with its children and frame.
BOOL SetSysColors(int count, const INT* elements, const COLORREF* values);
HMONITOR MonitorFromPoint(POINT pt, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data);
void MessageBeep(UINT type);

// ---- Window scroll bars (SB_HORZ, SB_VERT; SB_BOTH where a call names both)
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
// Set cbSize and fMask before the call, as they say what is to be filled in.
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

namespace olva::win {
// A window's text whole, however long (GetWindowText with a buffer of its length).
std::string WindowText(HWND hwnd);
} // namespace olva::win
