// SPDX-License-Identifier: MIT
#include "app/desktop_area.h"

#include <wx/eventfilter.h>
#include <algorithm>
#include "app/core/background.h"
#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/covered_paint.h"
#include "widgets/zwxbutton.h"
#include <wx/checkbox.h>
#include <wx/tglbtn.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {
const wxColour kDesktopColour(58, 68, 84);
const wxColour kActiveCaption(20, 20, 20);
const wxColour kActiveCaptionEnd(190, 190, 190);
const wxColour kInactiveCaption(110, 110, 110);
const wxColour kInactiveCaptionEnd(200, 200, 200);
constexpr int kCascadeStep = 28;
constexpr int kCascadeSteps = 8;
constexpr int kKeepVisible = 40;
constexpr int kSmallestCaptionPoints = 7;   // pixels of caption that stay inside the area while dragging
}  // namespace

// ---------------------------------------------------------------- area

// A mouse button pressed anywhere inside a child activates it: the press goes to the control
// under the mouse and never travels up to the child window itself.
// It also tells whether a press is still held as far as the program has handled its events: the
// pointer's own state says released as soon as the server has the release, while the release may
// still wait in our queue for the window that the press went to.
class DesktopArea::ClickFilter : public wxEventFilter {
public:
    explicit ClickFilter(DesktopArea* area) : m_area(area) { wxEvtHandler::AddFilter(this); }
    ~ClickFilter() override { wxEvtHandler::RemoveFilter(this); }
    bool Held() const { return m_held; }
    int FilterEvent(wxEvent& event) override {
        const wxEventType t = event.GetEventType();
        if (auto* mouse = dynamic_cast<wxMouseEvent*>(&event)) {
            if (mouse->ButtonDown() || mouse->ButtonDClick()) m_held = true;
            // A release the program never saw (taken by a menu's own grab) ends with the next
            // event that shows no button down.
            else if (mouse->ButtonUp() || !mouse->ButtonIsDown(wxMOUSE_BTN_ANY)) m_held = false;
        }
        if (t != wxEVT_LEFT_DOWN && t != wxEVT_RIGHT_DOWN && t != wxEVT_MIDDLE_DOWN && t != wxEVT_LEFT_DCLICK)
            return Event_Skip;
        for (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject()); w && !w->IsTopLevel(); w = w->GetParent())
            if (auto* child = dynamic_cast<DesktopChild*>(w); child && child->GetArea() == m_area) {
                child->MakeActive();
                break;
            }
        return Event_Skip;
    }

private:
    DesktopArea* m_area;
    bool m_held = false;
};

DesktopArea::DesktopArea(wxWindow* parent, wxWindowID id)
    : OwnLook<wxWindow>(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN,
               "desktop") {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_colour = kDesktopColour;
    Bind(wxEVT_PAINT, &DesktopArea::OnPaint, this);
    Bind(wxEVT_SIZE, &DesktopArea::OnSize, this);
    m_clickFilter = std::make_unique<ClickFilter>(this);
    m_restackTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RestackWhenFree(); });
    // GTK's Tab stops at a container that takes the focus itself and never enters it: the
    // desktop and its windows hand it on to their controls.
    SetCanFocus(false);
}

DesktopArea::~DesktopArea() {
    m_restackTimer.Stop();
    m_clickFilter.reset();
    // Children unregister themselves from their destructors; run those while this object is whole.
    DestroyChildren();
    m_children.clear();
    m_active = nullptr;
}

void DesktopArea::SetUserPicture(const wxImage& picture) {
    m_custom = picture.IsOk();
    m_userPicture = picture;
    m_composed = wxBitmap();
    Refresh();
}

void DesktopArea::SetTiledPicture(const wxBitmap& picture) {
    m_custom = false;
    m_userPicture = wxImage();
    m_composed = wxBitmap();
    m_tiled = picture;
    Refresh();
}

void DesktopArea::SetDesktopColour(const wxColour& colour) {
    if (colour.IsOk()) m_colour = colour;
    m_composed = wxBitmap();
    Refresh();
}

void DesktopArea::PaintBackground(wxDC& dc, const wxSize& size) {
    if (size.x <= 0 || size.y <= 0) return;
    if (m_custom) {
        // Composed once per size: a resize repaints everything anyway.
        if (!m_composed.IsOk() || m_composed.GetSize() != size) {
            const zbg::Placement p =
                zbg::UserPicturePlacement(size.x, size.y, m_userPicture.GetWidth(), m_userPicture.GetHeight());
            wxImage working = m_userPicture.Copy();
            working.Resize(size, wxPoint(p.x, p.y), m_colour.Red(), m_colour.Green(), m_colour.Blue());
            m_composed = wxBitmap(working);
        }
        // Transparent parts of the picture show the desktop colour.
        dc.SetBackground(wxBrush(m_colour));
        dc.Clear();
        dc.DrawBitmap(m_composed, 0, 0, true);
        return;
    }
    dc.SetBackground(wxBrush(m_colour));
    dc.Clear();
    if (!m_tiled.IsOk()) return;
    for (int y = 0; y < size.y; y += m_tiled.GetHeight())
        for (int x = 0; x < size.x; x += m_tiled.GetWidth()) dc.DrawBitmap(m_tiled, x, y, true);
}

void DesktopArea::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    PaintBackground(dc, GetClientSize());
}

void DesktopArea::OnSize(wxSizeEvent& event) {
    // GTK also sends one of the same size when a control inside a window here changes its look:
    // nothing of the desktop changed then.
    if (GetSize() != m_sizedTo) Refresh();
    m_sizedTo = GetSize();
    event.Skip();
}

void DesktopArea::Register(DesktopChild* child) {
    m_children.push_back(child);
    m_drawnOnTop = child;   // GTK draws the newest child last
}

void DesktopArea::Unregister(DesktopChild* child, bool hadFocus) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_drawnOnTop == child) m_drawnOnTop = nullptr;
    DesktopChild* next = nullptr;
    if (m_active == child || hadFocus) {
        // The most recently opened window that is still shown takes over.
        for (auto it = m_children.rbegin(); it != m_children.rend() && !next; ++it)
            if (!(*it)->IsClosing()) next = *it;
    }
    if (m_active == child) {
        m_active = nullptr;
        if (next) ActivateChild(next);
    }
    // A keyboard user goes on where the closed window was, not from nowhere.
    if (hadFocus) {
        if (next) next->MakeActiveAndFocus();
        else if (m_focusWhenEmpty && m_focusWhenEmpty->IsShownOnScreen()) m_focusWhenEmpty->SetFocus();
    }
}

void DesktopArea::ActivateChild(DesktopChild* child) {
    if (child && std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return;
    DesktopChild* old = m_active;
    m_active = child;
    if (child) {
        // Last in the list is drawn on top.
        m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
        m_children.push_back(child);
        child->Refresh();
        // Never inside the event that activated it: a press on a control would be lost.
        if (!m_restackTimer.IsRunning()) m_restackTimer.StartOnce(50);
    }
    if (old && old != child) old->Refresh();
}

void DesktopArea::ActivateNext(bool forward) {
    std::vector<DesktopChild*> open;
    for (DesktopChild* child : m_children)
        if (!child->IsClosing() && child->IsShown()) open.push_back(child);
    if (open.empty()) return;
    // The list runs from the bottom window to the active one on top. Forward takes the bottom one
    // up; backward takes the one under the active and sends the active to the bottom.
    DesktopChild* next = open.front();
    if (!forward && open.size() > 1) {
        DesktopChild* top = open.back();
        next = open[open.size() - 2];
        m_children.erase(std::remove(m_children.begin(), m_children.end(), top), m_children.end());
        m_children.insert(m_children.begin(), top);
    }
    next->MakeActiveAndFocus();
}

void DesktopArea::RestackWhenFree() {
    DesktopChild* top = m_children.empty() ? nullptr : m_children.back();
    if (!top || top == m_drawnOnTop || top->IsClosing()) return;
    const wxMouseState mouse = wxGetMouseState();
    if (mouse.LeftIsDown() || mouse.RightIsDown() || mouse.MiddleIsDown() || wxWindow::GetCapture() ||
        (m_clickFilter && m_clickFilter->Held())) {
        if (!m_restackTimer.IsRunning()) m_restackTimer.StartOnce(50);
        return;
    }
    top->DrawOnTop();
    m_drawnOnTop = top;
}

wxPoint DesktopArea::NextCascadePosition() {
    const int step = m_cascade++ % kCascadeSteps;
    return wxPoint(10 + step * kCascadeStep, 10 + step * kCascadeStep);
}

// ---------------------------------------------------------------- child

DesktopChild::DesktopChild(DesktopArea* area, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& contentSize) {
    Create(area, id, title, pos, contentSize);
}

bool DesktopChild::Create(DesktopArea* area, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& contentSize) {
    m_area = area;
    m_title = title;
    wxPoint where = pos;
    if (where == wxDefaultPosition) where = area->NextCascadePosition();
    if (!wxWindow::Create(area, id, where, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN | wxTAB_TRAVERSAL,
                          "desktopChild"))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCanFocus(false);
    m_content = new wxPanel(this, wxID_ANY);
    // An opaque face: the frame's own painting must not show through an empty content panel.
    m_content->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetContentSize(contentSize == wxDefaultSize ? wxSize(320, 200) : contentSize);
    // SetPosition after the size: a window created at -1,-1 would be placed by wx.
    Move(where);

    Bind(wxEVT_PAINT, &DesktopChild::OnPaint, this);
    Bind(wxEVT_SIZE, &DesktopChild::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &DesktopChild::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &DesktopChild::OnLeftUp, this);
    Bind(wxEVT_MOTION, &DesktopChild::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &DesktopChild::OnCaptureLost, this);
    Bind(wxEVT_CHILD_FOCUS, &DesktopChild::OnChildFocus, this);
    Bind(wxEVT_CLOSE_WINDOW, &DesktopChild::OnCloseWindow, this);
    m_content->Bind(wxEVT_LEFT_DOWN, &DesktopChild::OnContentClick, this);
    area->Register(this);
    // Read as a frame by its title.
    native::RoleForAccess(this, native::AccessRole::Frame);
    zwxaccess::Name(this, m_title);
    return true;
}

DesktopChild::~DesktopChild() {
    if (HasCapture()) ReleaseMouse();
    if (m_area) m_area->Unregister(this);
}

void DesktopChild::SetContentSize(const wxSize& size) {
    SetSize(size.x + 2 * kBorder, size.y + kCaptionHeight + 2 * kBorder);
    Layout2();
}

void DesktopChild::SetTitle(const wxString& title) {
    m_title = title;
    zwxaccess::Name(this, m_title);
    Refresh();
}

bool DesktopChild::IsActiveChild() const { return m_area && m_area->GetActiveChild() == this; }

void DesktopChild::MakeActive() {
    if (m_area && !m_closing) m_area->ActivateChild(this);
}

namespace {

// Space or Return on it switches something on the unit (a MUTE).
bool Switches(const wxWindow* w) {
    return dynamic_cast<const zwxCheckButton*>(w) || dynamic_cast<const wxCheckBox*>(w) ||
           dynamic_cast<const wxToggleButton*>(w);
}

bool Usable(const wxWindow* w) { return !w->IsTopLevel() && w->IsShown() && w->IsEnabled(); }

// Whether a window below `w` takes the keys: then `w` is a container whose focus goes on to one
// of them, perhaps a MUTE.
bool HoldsFocusable(const wxWindow* w) {
    for (const wxWindow* child : w->GetChildren())
        if (Usable(child) && (child->AcceptsFocusFromKeyboard() || HoldsFocusable(child))) return true;
    return false;
}

// The first control below `in`, in Tab order, that takes the keys and switches nothing.
wxWindow* FirstCalmControl(wxWindow* in) {
    for (wxWindow* child : in->GetChildren()) {
        if (!Usable(child)) continue;
        if (wxWindow* inner = FirstCalmControl(child)) return inner;
        if (child->AcceptsFocusFromKeyboard() && !Switches(child) && !HoldsFocusable(child)) return child;
    }
    return nullptr;
}

}  // namespace

void DesktopChild::MakeActiveAndFocus() {
    MakeActive();
    if (!m_content || m_closing) return;
    // Never where the keys were last, nor on the first control: that may be a MUTE, which the
    // next Space would switch at a show.
    if (wxWindow* calm = FirstCalmControl(m_content)) calm->SetFocus();
    else m_content->SetFocus();
}

// GTK draws a container's children in the order they were put in, whatever the stacking of
// their windows: Raise alone moves the input to the window but leaves it drawn below the others.
// Taking it out and putting it back makes it the last one drawn. The container forgets the
// window's place and the focus inside it on the way: both are given back.
void DesktopChild::DrawOnTop() {
    wxWindow* focus = FindFocus();
    if (focus && focus != this && !IsDescendant(focus)) focus = nullptr;
    if (native::DrawLast(this)) {
        const wxRect r = GetRect();
        DoMoveWindow(r.x, r.y, r.width, r.height);
        if (focus) focus->SetFocus();
    }
    Raise();
    Refresh();
}

void DesktopChild::SetIcon(const wxBitmap& icon) {
    m_icon = icon;
    m_caption.picture = wxBitmap();
    Refresh();
}

wxRect DesktopChild::CloseBoxRect() const {
    const wxSize sz = GetSize();
    const int box = kCaptionHeight - 6;
    return wxRect(sz.x - kBorder - box - 3, kBorder + 3, box, box);
}

void DesktopChild::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxPoint before = GetPosition();
    wxWindow::DoSetSize(x, y, width, height, sizeFlags);
    if (GetPosition() != before) OnMoved();
}

void DesktopChild::Layout2() {
    if (!m_content) return;
    const wxSize sz = GetSize();
    m_content->SetSize(kBorder, kBorder + kCaptionHeight, std::max(0, sz.x - 2 * kBorder),
                       std::max(0, sz.y - kCaptionHeight - 2 * kBorder));
}

void DesktopChild::OnSize(wxSizeEvent& event) {
    Layout2();
    // Not for one of the same size, sent when a control inside changes its look.
    if (GetSize() != m_sizedTo) Refresh();
    m_sizedTo = GetSize();
    event.Skip();
}

void DesktopChild::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // GTK paints a container under each change of its children: the content panel covers
    // all but the frame and the caption, so a change inside it leaves nothing here to draw.
    if (UnderChildren(*this, GetUpdateRegion())) return;
    const wxSize sz = GetSize();
    const bool active = IsActiveChild();
    dc.SetBrush(wxBrush(active ? kActiveCaption : kInactiveCaption));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(0, 0, sz.x, sz.y);
    // The caption's text and pictures are drawn once per title, width and state, then copied: a
    // window over a moving meter of another one is painted at each of its steps.
    const wxSize strip(sz.x, kBorder + kCaptionHeight);
    if (!m_caption.picture.IsOk() || m_caption.picture.GetLogicalSize() != strip || m_caption.active != active ||
        m_caption.title != m_title) {
        m_caption.picture.CreateWithDIPSize(strip, GetDPIScaleFactor(), 24);
        wxMemoryDC mdc(m_caption.picture);
        mdc.SetBrush(wxBrush(active ? kActiveCaption : kInactiveCaption));
        mdc.SetPen(*wxBLACK_PEN);
        mdc.DrawRectangle(0, 0, sz.x, sz.y);
        DrawCaption(mdc, active);
        mdc.SelectObject(wxNullBitmap);
        m_caption.active = active;
        m_caption.title = m_title;
    }
    dc.DrawBitmap(m_caption.picture, 0, 0, false);
}

void DesktopChild::DrawCaption(wxDC& dc, bool active) {
    const wxSize sz = GetSize();
    const wxRect caption(kBorder, kBorder, sz.x - 2 * kBorder, kCaptionHeight);
    dc.GradientFillLinear(caption, active ? kActiveCaption : kInactiveCaption,
                          active ? kActiveCaptionEnd : kInactiveCaptionEnd, wxEAST);
    const wxRect box = CloseBoxRect();
    int textX = caption.x + 6;
    if (m_icon.IsOk()) {
        dc.DrawBitmap(m_icon, caption.x + 3, caption.y + (caption.height - m_icon.GetHeight()) / 2, true);
        textX = caption.x + 3 + m_icon.GetWidth() + 4;
    }
    const int room = box.x - textX - 4;
    if (m_fit.room != room || m_fit.title != m_title || !m_fit.font.IsOk()) {
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        font.MakeBold();
        dc.SetFont(font);
        // A long title in a narrow window takes a smaller font before it is cut.
        while (dc.GetTextExtent(m_title).x > room && font.GetPointSize() > kSmallestCaptionPoints) {
            font.SetPointSize(font.GetPointSize() - 1);
            dc.SetFont(font);
        }
        m_fit = CaptionFit{m_title, room, font, dc.GetCharHeight()};
    }
    dc.SetFont(m_fit.font);
    dc.SetTextForeground(*wxWHITE);
    dc.SetClippingRegion(textX - 2, caption.y, box.x - textX - 2, caption.height);
    dc.DrawText(m_title, textX, caption.y + (caption.height - m_fit.textHeight) / 2);
    dc.DestroyClippingRegion();
    dc.SetBrush(wxBrush(wxColour(200, 60, 50)));
    dc.SetPen(wxPen(*wxWHITE, 1));
    dc.DrawRoundedRectangle(box, 2);
    dc.SetPen(wxPen(*wxWHITE, 2));
    dc.DrawLine(box.x + 4, box.y + 4, box.GetRight() - 3, box.GetBottom() - 3);
    dc.DrawLine(box.GetRight() - 3, box.y + 4, box.x + 4, box.GetBottom() - 3);
}

void DesktopChild::OnLeftDown(wxMouseEvent& event) {
    MakeActive();
    // A press on the frame itself comes on top at once, before a drag takes the mouse.
    if (m_area && IsActiveChild()) {
        DrawOnTop();
        m_area->m_drawnOnTop = this;
    }
    if (CloseBoxRect().Contains(event.GetPosition())) {
        Close(false);
        return;
    }
    if (event.GetY() < kBorder + kCaptionHeight) {
        m_dragging = true;
        m_dragOffset = event.GetPosition();
        if (!HasCapture()) CaptureMouse();
    }
}

void DesktopChild::OnLeftUp(wxMouseEvent&) {
    m_dragging = false;
    if (HasCapture()) ReleaseMouse();
}

void DesktopChild::OnMotion(wxMouseEvent& event) {
    if (!m_dragging || !event.LeftIsDown() || !m_area) return;
    const wxPoint inArea = m_area->ScreenToClient(ClientToScreen(event.GetPosition()));
    Move(Reachable(inArea - m_dragOffset));
}

wxPoint DesktopChild::Reachable(wxPoint p) const {
    const wxSize area = m_area ? m_area->GetClientSize() : wxSize();
    if (area.x <= kKeepVisible || area.y <= kCaptionHeight) return p;
    const wxSize me = GetSize();
    p.x = std::max(kKeepVisible - me.x, std::min(p.x, area.x - kKeepVisible));
    p.y = std::max(0, std::min(p.y, area.y - kCaptionHeight));
    return p;
}

void DesktopChild::OnCaptureLost(wxMouseCaptureLostEvent&) { m_dragging = false; }

void DesktopChild::OnChildFocus(wxChildFocusEvent& event) {
    MakeActive();
    event.Skip();
}

void DesktopChild::OnContentClick(wxMouseEvent& event) {
    MakeActive();
    event.Skip();
}

void DesktopChild::OnCloseWindow(wxCloseEvent& event) {
    if (event.CanVeto() && event.GetVeto()) return;
    if (m_closing) return;
    m_closing = true;
    if (HasCapture()) ReleaseMouse();
    wxWindow* focus = FindFocus();
    const bool hadFocus = focus && (focus == this || IsDescendant(focus));
    Hide();
    if (m_area) m_area->Unregister(this, hadFocus);
    // The close may come from a click on this very window: destroy after the event is handled.
    CallAfter([this] { Destroy(); });
}
