// SPDX-License-Identifier: MIT
// What a drawn control that acts on a click released over it keeps of the pointer: whether it
// is over the control and whether a press is held (the control holds the mouse meanwhile).
#pragma once
#include <functional>

class wxWindow;

class ClickFollow {
public:
    // Follows the pointer's events of `window`: `press` runs at a press on it (it takes the
    // keyboard there), `act` at a release over it; each change is drawn again.
    void Attach(wxWindow* window, std::function<void()> press, std::function<void()> act);
    bool Hover() const { return m_hover; }
    bool Pressed() const { return m_pressed; }
    // A press held is let go without acting (the control was disabled).
    void Drop() { m_pressed = false; }

private:
    bool m_hover = false;
    bool m_pressed = false;
};
