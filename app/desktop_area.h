// SPDX-License-Identifier: MIT
// The main frame's desktop: device windows float over a background picture as captioned,
// movable, closable child windows at their stored positions, and the active one is tracked.
// wxGTK's MDI would put them in tabs and lose positions and background.
#pragma once
#include <memory>
#include <vector>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/window.h>
#include "widgets/own_look.h"

class DesktopChild;

class DesktopArea : public OwnLook<wxWindow> {
public:
    DesktopArea(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~DesktopArea() override;

    // The user's picture, placed on the desktop colour (centred when narrower than the area,
    // else from the top left corner).
    void SetUserPicture(const wxImage& picture);
    // A picture tiled over the desktop colour; an invalid one leaves the colour alone.
    void SetTiledPicture(const wxBitmap& picture);
    void SetDesktopColour(const wxColour& colour);
    bool HasUserPicture() const { return m_custom; }
    const wxBitmap& GetTiledPicture() const { return m_tiled; }
    // Paints the background of an area of `size` (also into a memory DC for tests).
    void PaintBackground(wxDC& dc, const wxSize& size);

    // The child last activated (clicked, focused or raised); null when none is open.
    DesktopChild* GetActiveChild() const { return m_active; }
    void ActivateChild(DesktopChild* child);
    // Ctrl+F6 and Ctrl+Shift+F6, as MDI programs have them: the next (or the previous) window
    // becomes the active one and takes the focus; over and over, each open window in turn.
    void ActivateNext(bool forward);
    // Draws the last activated child above the others, once no mouse button is held: taking a
    // window out from under a press would lose the press.
    void RestackWhenFree();
    // Where the focus goes when a window that held it closes and no other is left open.
    void SetFocusWhenEmpty(wxWindow* window) { m_focusWhenEmpty = window; }
    // Open children, oldest first.
    const std::vector<DesktopChild*>& GetChildren() const { return m_children; }
    // Where a new child without a stored position goes: a cascade from the top left.
    wxPoint NextCascadePosition();

private:
    friend class DesktopChild;
    class ClickFilter;
    void Register(DesktopChild* child);
    // `hadFocus`: the keys went to the child, and go on to the window that takes over.
    void Unregister(DesktopChild* child, bool hadFocus = false);
    void OnPaint(wxPaintEvent& event);
    void DrawCaption(wxDC& dc, bool active);
    void OnSize(wxSizeEvent& event);

    bool m_custom = false;
    wxImage m_userPicture;
    wxBitmap m_tiled;
    wxColour m_colour;
    wxBitmap m_composed;   // the user picture at the last painted size
    wxSize m_sizedTo;      // the size of the last size event
    std::vector<DesktopChild*> m_children;
    DesktopChild* m_active = nullptr;
    wxWindow* m_focusWhenEmpty = nullptr;
    DesktopChild* m_drawnOnTop = nullptr;   // the child GTK draws last
    wxTimer m_restackTimer;
    int m_cascade = 0;
    std::unique_ptr<ClickFilter> m_clickFilter;
};

// One window on the desktop: a caption with the title and a close box, and a content panel
// below it on which the owner builds its controls. Closing sends the usual close event; a
// close that is not vetoed destroys the window once the current event has been handled.
class DesktopChild : public OwnLook<wxWindow> {
public:
    static constexpr int kCaptionHeight = 22;
    static constexpr int kBorder = 2;

    DesktopChild() = default;
    DesktopChild(DesktopArea* area, wxWindowID id, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& contentSize = wxDefaultSize);
    ~DesktopChild() override;
    // A position of -1, -1 (wx's default) is replaced by the area's cascade position.
    bool Create(DesktopArea* area, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& contentSize = wxDefaultSize);

    wxPanel* GetContent() const { return m_content; }
    DesktopArea* GetArea() const { return m_area; }
    // Sizes the window so that its content panel gets this size.
    void SetContentSize(const wxSize& size);
    void SetTitle(const wxString& title);
    wxString GetTitle() const { return m_title; }
    // A small picture drawn at the left of the caption; an invalid one leaves room for none.
    void SetIcon(const wxBitmap& icon);
    const wxBitmap& GetIcon() const { return m_icon; }
    bool IsActiveChild() const;
    // Puts the window above its siblings for both input and drawing.
    void DrawOnTop();
    void MakeActive();
    // The active window with the focus on its first control that switches nothing.
    void MakeActiveAndFocus();
    // True once a close was accepted and the destruction is pending.
    bool IsClosing() const { return m_closing; }
    // The close box's rectangle in window coordinates (tests click it).
    wxRect CloseBoxRect() const;
    // The nearest place to `p` (in the area) where the caption stays reachable, as a drag keeps
    // it; `p` itself while the area has no size yet.
    wxPoint Reachable(wxPoint p) const;

protected:
    // Default close handling: a vetoable close that nobody vetoed destroys the window later.
    virtual void OnCloseWindow(wxCloseEvent& event);
    // Runs after every change of the window's place, by a drag or a Move; GTK's own move event
    // does not come for every one.
    virtual void OnMoved() {}
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void Layout2();
    void OnPaint(wxPaintEvent& event);
    void DrawCaption(wxDC& dc, bool active);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnContentClick(wxMouseEvent& event);

    DesktopArea* m_area = nullptr;
    wxPanel* m_content = nullptr;
    wxString m_title;
    // The caption's font as fitted to its title and room, measured once for both.
    struct CaptionFit {
        wxString title;
        int room = -1;
        wxFont font;
        int textHeight = 0;
    } m_fit;
    // The caption strip as last drawn (see OnPaint).
    struct CaptionPicture {
        wxBitmap picture;
        wxString title;
        bool active = false;
    } m_caption;
    wxBitmap m_icon;
    wxSize m_sizedTo;   // the size of the last size event
    bool m_dragging = false;
    wxPoint m_dragOffset;
    bool m_closing = false;
};
