#pragma once

#include <cstdint>

// The custom window messages and timers of the hidden main window, in one place so no two owners pick the same
// value. Values are fixed: WM_APP_OPEN crosses processes (a second instance posts it).
namespace prm::app {

constexpr unsigned kWmAppBase = 0x8000;  // WM_APP
constexpr unsigned WM_APP_TRAY = kWmAppBase + 1;
constexpr unsigned WM_APP_OPEN = kWmAppBase + 2;
constexpr unsigned WM_APP_EXPANDER_NOTICE = kWmAppBase + 3;
constexpr unsigned WM_APP_COLOR_PICKED = kWmAppBase + 4;
constexpr unsigned WM_APP_UNLOCK_REQUEST = kWmAppBase + 5;
constexpr unsigned WM_APP_CAPTURE_KEY = kWmAppBase + 6;
constexpr unsigned WM_APP_CAPTURE_IDLE = kWmAppBase + 7;
constexpr unsigned WM_APP_CLOCK_RESCAN = kWmAppBase + 8;
constexpr unsigned WM_APP_REDELIVER = kWmAppBase + 9;

constexpr uintptr_t TIMER_CAPTURE_END = 20816;
constexpr uintptr_t TIMER_TRAY_RETRY = 20817;

}  // namespace prm::app
