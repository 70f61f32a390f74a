#include "widgets/zwxlist.h"

#include <algorithm>
#include <map>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/renderer.h>
#include "platform/native.h"
#include "widgets/access.h"

namespace {

// Keeps the model lists; never shown, and no reason to keep the program running.
class ModelHolder : public wxFrame {
public:
    ModelHolder() : wxFrame(nullptr, wxID_ANY, wxString()) {}
    bool ShouldPreventAppExit() const override { return false; }
};

struct Models {
    ModelHolder* holder = nullptr;
    std::map<wxString, wxWindow*> lists;
    std::map<wxString, wxSize> bestSizes;
};

Models& TheModels() {
    static Models models;
    if (!models.holder) {
        models.holder = new ModelHolder;
        models.holder->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() != models.holder) return;
            models.holder = nullptr;
            models.lists.clear();
        });
    }
    return models;
}

wxString ColourKey(bool set, const wxColour& c) { return set ? c.GetAsString(wxC2S_HTML_SYNTAX) : wxString("-"); }

}  // namespace

wxWindow* NativeList(wxWindow* list) {
    if (auto* drawn = dynamic_cast<DrawnList*>(list)) return drawn->MakeNative();
    return dynamic_cast<wxChoice*>(list) ? list : nullptr;
}

bool TurnList(wxChoice* list, int rotation) {
    const int count = int(list->GetCount());
    const int at = list->GetSelection();
    if (count == 0 || rotation == 0) return false;
    const int to = std::clamp(at == wxNOT_FOUND ? 0 : at + (rotation > 0 ? -1 : 1), 0, count - 1);
    if (to == at) return false;
    list->SetSelection(to);
    wxCommandEvent ev(dynamic_cast<wxComboBox*>(list) ? wxEVT_COMBOBOX : wxEVT_CHOICE, list->GetId());
    ev.SetEventObject(list);
    ev.SetInt(to);
    ev.SetString(list->GetString(unsigned(to)));
    list->ProcessWindowEvent(ev);
    return true;
}

template <class Base>
DrawnUntilReached<Base>::~DrawnUntilReached() {
    // The entries' objects are this list's, also when the toolkit's list holds them.
    if (!m_drawn) return;
    if (this->HasClientObjectData())
        for (unsigned n = 0; n < GetCount(); ++n) delete static_cast<wxClientData*>(DoGetItemClientData(n));
    this->SetClientDataType(wxClientData_None);
    m_native = nullptr;
    m_items.clear();
    m_data.clear();
    this->SendDestroyEvent();
    native::EndDrawnList(this);
}

template <class Base>
bool DrawnUntilReached<Base>::CreateDrawn(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                          const wxArrayString& items, long style, const wxValidator& validator,
                                          const wxString& name) {
    m_drawn = true;
    m_items.assign(items.begin(), items.end());
    m_data.assign(m_items.size(), nullptr);
    this->SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, style, validator, name)) return false;
    this->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) this->Bind(type, &DrawnUntilReached::OnPress, this);
    for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_MOTION, wxEVT_LEAVE_WINDOW})
        this->Bind(type, &DrawnUntilReached::OnPointer, this);
    this->Bind(wxEVT_MOUSEWHEEL, &DrawnUntilReached::OnWheel, this);
    // Tab (or the program) gives the focus to the list: the toolkit's list takes it there.
    this->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        if (m_drawn && this->IsEnabled()) FocusNative();
    });
    this->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        if (m_native) m_native->SetSize(this->GetClientSize());
        this->Refresh();
    });
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        // Once made, the toolkit's list inside is the one list assistive technology reads.
        if (m_native) {
            s.role = native::AccessRole::Filler;
            return s;
        }
        s.role = native::AccessRole::List;
        s.name = zwxaccess::CaptionNear(*this);
        s.valueText = ShownText();
        return s;
    });
    return true;
}

template <class Base>
wxString DrawnUntilReached<Base>::ShownText() const {
    if (kField) return m_text;
    return m_selection == wxNOT_FOUND ? wxString() : m_items[size_t(m_selection)];
}

template <class Base>
Base* DrawnUntilReached<Base>::Model(Use use) const {
    const wxFont font = this->GetFont();
    const wxString key = wxString::Format("%s %ld %d ", typeid(Base).name(), this->GetWindowStyleFlag(), int(use)) +
                         font.GetNativeFontInfoDesc() + " " + ColourKey(this->m_hasFgCol, this->GetForegroundColour()) +
                         " " + ColourKey(this->m_hasBgCol, this->GetBackgroundColour());
    Models& models = TheModels();
    wxWindow*& model = models.lists[key];
    if (!model) {
        auto* self = const_cast<DrawnUntilReached*>(this);
        model = self->NewNative(models.holder, wxID_ANY, wxDefaultSize, wxArrayString());
    }
    return static_cast<Base*>(model);
}

template <class Base>
typename DrawnUntilReached<Base>::Use DrawnUntilReached<Base>::DrawUse() const {
    return native::IsBackdrop(wxGetTopLevelParent(const_cast<DrawnUntilReached*>(this))) ? Use::DrawInactive : Use::Draw;
}

template <class Base>
wxWindow* DrawnUntilReached<Base>::MakeNative() {
    if (!m_drawn) return this;
    if (m_native) return m_native;
    wxArrayString items;
    items.reserve(m_items.size());
    for (const wxString& item : m_items) items.push_back(item);
    // Made at its best size first: a combo box made at a given size keeps a wider best size.
    m_native = NewNative(this, this->GetId(), wxDefaultSize, items);
    m_native->SetSize(this->GetClientSize());
    for (size_t n = 0; n < m_data.size(); ++n)
        if (m_data[n]) m_native->SetClientData(unsigned(n), m_data[n]);
    if (m_selection != wxNOT_FOUND) m_native->SetSelection(m_selection);
    if constexpr (kField)
        if (m_selection == wxNOT_FOUND && !m_text.empty()) m_native->ChangeValue(m_text);
    if (this->GetToolTip()) m_native->SetToolTip(this->GetToolTipText());
    m_items.clear();
    m_data.clear();
    // The user's choices are told by this list, as its own.
    for (const auto& type : {wxEVT_CHOICE, wxEVT_COMBOBOX, wxEVT_TEXT, wxEVT_TEXT_ENTER, wxEVT_COMBOBOX_DROPDOWN,
                             wxEVT_COMBOBOX_CLOSEUP})
        m_native->Bind(type, [this](wxCommandEvent& e) {
            wxCommandEvent own(e);
            own.SetEventObject(this);
            own.SetId(this->GetId());
            this->ProcessWindowEvent(own);
        });
    // From now on Tab goes through this window into the toolkit's list.
    this->SetCanFocus(false);
    native::AccessChanged(this);
    native::FollowInnerFocus(m_native);
    native::GiveRoom(m_native, wxRect(this->GetClientSize()));
    return m_native;
}

template <class Base>
void DrawnUntilReached<Base>::Changed() {
    this->InvalidateBestSize();
    this->Refresh();
    native::AccessChanged(this);
}

template <class Base>
void DrawnUntilReached<Base>::OnPaint() {
    wxPaintDC dc(this);
    if (!Drawn()) return;  // the toolkit's list covers it
    const Use use = DrawUse();
    Base* model = Model(use);
    const wxString text = ShownText();
    const bool shows = m_selection != wxNOT_FOUND || !text.empty();
    // The model keeps the texts it has shown as its rows: a row put in or taken out costs the
    // toolkit far more than a row chosen. Never without a row: the toolkit greys the button of
    // a list without any.
    constexpr unsigned kKeptTexts = 8;
    if constexpr (kField)
        if (!shows && !model->GetValue().empty()) model->Clear();  // its field keeps the last text
    int row = model->FindString(text, true);
    if (row == wxNOT_FOUND) {
        if (model->GetCount() >= kKeptTexts) model->Clear();
        row = model->Append(text);
    }
    model->SetSelection(shows ? row : wxNOT_FOUND);
    if (model->IsEnabled() != this->IsEnabled()) model->Enable(this->IsEnabled());
    auto* cr = dc.GetImpl() ? static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext()) : nullptr;
    if (native::DrawModel(model, cr, this->GetClientSize(), use == Use::DrawInactive, m_pointer))
        return;
    wxRendererNative::Get().DrawChoice(this, dc, wxRect(this->GetClientSize()), this->IsEnabled() ? 0 : int(wxCONTROL_DISABLED));
    dc.SetFont(this->GetFont());
    dc.DrawLabel(text, wxRect(this->GetClientSize()).Deflate(6, 0), wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
}

template <class Base>
void DrawnUntilReached<Base>::OnPress(wxMouseEvent& e) {
    if (!Drawn() || !this->IsEnabled()) {
        e.Skip();
        return;
    }
    // The toolkit's list is made where this one is and takes the press as its own.
    wxWindow* list = MakeNative();
    list->SetFocus();
    native::PressList(list, e.GetPosition());
}

template <class Base>
void DrawnUntilReached<Base>::OnPointer(wxMouseEvent& e) {
    e.Skip();
    if (!Drawn()) return;
    m_pointer = e.Leaving() ? wxPoint(-1, -1) : e.GetPosition();
    const int part = native::ModelPartAt(Model(DrawUse()), this->GetClientSize(), m_pointer);
    if (part == m_part) return;
    m_part = part;
    this->Refresh();
}

template <class Base>
void DrawnUntilReached<Base>::OnWheel(wxMouseEvent& e) {
    if (!Drawn() || !this->IsEnabled()) {
        e.Skip();
        return;
    }
    TurnList(this, e.GetWheelRotation());
}

template <class Base>
unsigned int DrawnUntilReached<Base>::GetCount() const {
    if (!m_drawn) return Base::GetCount();
    return m_native ? m_native->GetCount() : unsigned(m_items.size());
}

template <class Base>
wxString DrawnUntilReached<Base>::GetString(unsigned int n) const {
    if (!m_drawn) return Base::GetString(n);
    if (m_native) return m_native->GetString(n);
    wxCHECK_MSG(n < m_items.size(), wxString(), "invalid index in GetString");
    return m_items[n];
}

template <class Base>
void DrawnUntilReached<Base>::SetString(unsigned int n, const wxString& text) {
    if (!m_drawn) return Base::SetString(n, text);
    if (m_native) return m_native->SetString(n, text);
    wxCHECK_RET(n < m_items.size(), "invalid index in SetString");
    m_items[n] = text;
    Changed();
}

template <class Base>
int DrawnUntilReached<Base>::FindString(const wxString& text, bool caseSensitive) const {
    if (!m_drawn) return Base::FindString(text, caseSensitive);
    if (m_native) return m_native->FindString(text, caseSensitive);
    for (size_t n = 0; n < m_items.size(); ++n)
        if (m_items[n].IsSameAs(text, caseSensitive)) return int(n);
    return wxNOT_FOUND;
}

template <class Base>
int DrawnUntilReached<Base>::GetSelection() const {
    if (!m_drawn) return Base::GetSelection();
    return m_native ? m_native->GetSelection() : m_selection;
}

template <class Base>
void DrawnUntilReached<Base>::SetSelection(int n) {
    if (!m_drawn) return Base::SetSelection(n);
    if (m_native) return m_native->SetSelection(n);
    wxCHECK_RET(n == wxNOT_FOUND || (n >= 0 && size_t(n) < m_items.size()), "invalid index in SetSelection");
    if (n == m_selection) return;
    m_selection = n;
    // A combo box's field shows the entry chosen, and keeps its text when none is.
    if (n != wxNOT_FOUND) m_text = m_items[size_t(n)];
    this->Refresh();
    native::AccessChanged(this);
}

template <class Base>
bool DrawnUntilReached<Base>::SetFont(const wxFont& font) {
    if (!Base::SetFont(font)) return false;
    if (m_native) m_native->SetFont(font);
    if (m_drawn) Changed();
    return true;
}

template <class Base>
bool DrawnUntilReached<Base>::SetForegroundColour(const wxColour& colour) {
    if (!Base::SetForegroundColour(colour)) return false;
    if (m_native) m_native->SetForegroundColour(colour);
    if (m_drawn) this->Refresh();
    return true;
}

template <class Base>
bool DrawnUntilReached<Base>::SetBackgroundColour(const wxColour& colour) {
    if (!Base::SetBackgroundColour(colour)) return false;
    if (m_native) m_native->SetBackgroundColour(colour);
    if (m_drawn) this->Refresh();
    return true;
}

template <class Base>
void DrawnUntilReached<Base>::SetFocus() {
    // While drawn the window takes the focus itself first, as Tab gives it: then the list made.
    if (Drawn()) return Base::SetFocus();
    if (m_native) return m_native->SetFocus();
    Base::SetFocus();
}

template <class Base>
void DrawnUntilReached<Base>::FocusNative() {
    wxWindow* list = MakeNative();
    list->SetFocus();
    if (wxWindow::FindFocus() == list) return;
    // A list just made may not take the focus before the toolkit has placed it.
    this->CallAfter([this] {
        const wxWindow* now = wxWindow::FindFocus();
        if (m_native && (now == this || !now)) m_native->SetFocus();
    });
}

template <class Base>
bool DrawnUntilReached<Base>::AcceptsFocus() const {
    return !m_native && Base::AcceptsFocus();
}

template <class Base>
bool DrawnUntilReached<Base>::AcceptsFocusFromKeyboard() const {
    return m_native ? m_native->AcceptsFocusFromKeyboard() : Base::AcceptsFocusFromKeyboard();
}

template <class Base>
int DrawnUntilReached<Base>::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                                           wxClientDataType type) {
    if (!m_drawn) return Base::DoInsertItems(items, pos, clientData, type);
    const unsigned int count = unsigned(items.GetCount());
    if (m_native) {
        wxArrayString texts;
        for (unsigned int i = 0; i < count; ++i) texts.push_back(items[i]);
        m_native->Insert(texts, pos);
    } else {
        wxCHECK_MSG(pos <= m_items.size(), wxNOT_FOUND, "invalid index in Insert");
        for (unsigned int i = 0; i < count; ++i) {
            m_items.insert(m_items.begin() + pos + i, items[i]);
            m_data.insert(m_data.begin() + pos + i, nullptr);
        }
        // The shown entry stays the one shown, as the toolkit's own selection follows its row.
        if (m_selection != wxNOT_FOUND && unsigned(m_selection) >= pos) m_selection += int(count);
    }
    for (unsigned int i = 0; i < count; ++i) this->AssignNewItemClientData(pos + i, clientData, i, type);
    Changed();
    return count ? int(pos + count - 1) : wxNOT_FOUND;
}

template <class Base>
void DrawnUntilReached<Base>::DoSetItemClientData(unsigned int n, void* clientData) {
    if (!m_drawn) return Base::DoSetItemClientData(n, clientData);
    if (m_native) return m_native->SetClientData(n, clientData);
    wxCHECK_RET(n < m_data.size(), "invalid index in SetClientData");
    m_data[n] = clientData;
}

template <class Base>
void* DrawnUntilReached<Base>::DoGetItemClientData(unsigned int n) const {
    if (!m_drawn) return Base::DoGetItemClientData(n);
    if (m_native) return m_native->HasClientUntypedData() ? m_native->GetClientData(n) : nullptr;
    wxCHECK_MSG(n < m_data.size(), nullptr, "invalid index in GetClientData");
    return m_data[n];
}

template <class Base>
void DrawnUntilReached<Base>::DoClear() {
    if (!m_drawn) return Base::DoClear();
    if (m_native) {
        m_native->wxItemContainer::Clear();
    } else {
        m_items.clear();
        m_data.clear();
        m_selection = wxNOT_FOUND;
    }
    Changed();
}

template <class Base>
void DrawnUntilReached<Base>::DoDeleteOneItem(unsigned int n) {
    if (!m_drawn) return Base::DoDeleteOneItem(n);
    if (m_native) return m_native->Delete(n);
    wxCHECK_RET(n < m_items.size(), "invalid index in Delete");
    m_items.erase(m_items.begin() + n);
    m_data.erase(m_data.begin() + n);
    if (int(n) == m_selection)
        m_selection = wxNOT_FOUND;
    else if (int(n) < m_selection)
        --m_selection;
    Changed();
}

template <class Base>
wxSize DrawnUntilReached<Base>::DoGetBestSize() const {
    if (!m_drawn) return Base::DoGetBestSize();
    // The toolkit's list is as wide as its widest entry needs: measured once for that width and
    // look on the model (a list made inside another one asks for more than it needs).
    int widest = 0;
    wxString widestText;
    bool any = false;
    for (unsigned n = 0; n < GetCount(); ++n) {
        const wxString text = GetString(n);
        if (const int w = this->GetTextExtent(text).x; !any || w > widest) {
            widest = w;
            widestText = text;
            any = true;
        }
    }
    const wxString key = wxString::Format("%s %ld %d ", typeid(Base).name(), this->GetWindowStyleFlag(), any ? widest : -1) +
                         this->GetFont().GetNativeFontInfoDesc();
    Models& models = TheModels();
    if (auto known = models.bestSizes.find(key); known != models.bestSizes.end()) return known->second;
    Base* model = Model(Use::Measure);
    model->Clear();
    if (any) model->Append(widestText);
    model->InvalidateBestSize();
    return models.bestSizes[key] = model->GetBestSize();
}

template <class Base>
wxSize DrawnUntilReached<Base>::DoGetSizeFromTextSize(int xlen, int ylen) const {
    if (!m_drawn) return Base::DoGetSizeFromTextSize(xlen, ylen);
    return Model(Use::Measure)->GetSizeFromTextSize(xlen, ylen);
}

template <class Base>
void DrawnUntilReached<Base>::DoEnable(bool enable) {
    Base::DoEnable(enable);
    if (m_drawn) this->Refresh();
}

template <class Base>
wxBorder DrawnUntilReached<Base>::GetDefaultBorder() const {
    // The toolkit's list draws its own frame.
    return m_drawn ? wxBORDER_NONE : Base::GetDefaultBorder();
}

#ifdef __WXGTK__
// While drawn this is a plain window to the toolkit, also with the toolkit's list inside it.
template <class Base>
bool DrawnUntilReached<Base>::GTKHandleFocusOut() {
    return m_drawn ? wxControl::GTKHandleFocusOut() : Base::GTKHandleFocusOut();
}

template <class Base>
GdkWindow* DrawnUntilReached<Base>::GTKGetWindow(wxArrayGdkWindows& windows) const {
    return m_drawn ? wxControl::GTKGetWindow(windows) : Base::GTKGetWindow(windows);
}

template <class Base>
void DrawnUntilReached<Base>::DoApplyWidgetStyle(GtkRcStyle* style) {
    // The drawn window takes its look from its model; the toolkit's list is given its own.
    if (!m_drawn) Base::DoApplyWidgetStyle(style);
}
#endif

template class DrawnUntilReached<wxChoice>;
template class DrawnUntilReached<wxComboBox>;

namespace {

// Font and colours before the toolkit's list exists, then the items with it: given to a live
// list, each one makes it measure every item again.
template <class List>
List* LookOf(const wxWindow& from, List* list, bool font, bool fore, bool back) {
    if (font) list->SetFont(from.GetFont());
    if (fore) list->SetForegroundColour(from.GetForegroundColour());
    if (back) list->SetBackgroundColour(from.GetBackgroundColour());
    return list;
}

}  // namespace

bool zwxChoice::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       const wxArrayString& items, long style) {
    if (style & wxCB_SORT) return wxChoice::Create(parent, id, pos, size, items, style);
    return CreateDrawn(parent, id, pos, size, items, style, wxDefaultValidator, wxASCII_STR(wxChoiceNameStr));
}

wxChoice* zwxChoice::NewNative(wxWindow* parent, wxWindowID id, const wxSize& size, const wxArrayString& items) {
    auto* list = LookOf(*this, new wxChoice, m_hasFont, m_hasFgCol, m_hasBgCol);
    list->Create(parent, id, wxPoint(0, 0), size, items, GetWindowStyleFlag() & ~long(wxCB_SORT));
    return list;
}

bool zwxComboBox::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, const wxArrayString& items, long style,
                         const wxValidator& validator, const wxString& name) {
    // An editable list's text is the user's, not one of its entries.
    if (!(style & wxCB_READONLY) || (style & wxCB_SORT))
        return wxComboBox::Create(parent, id, value, pos, size, items, style, validator, name);
    if (!CreateDrawn(parent, id, pos, size, items, style, validator, name)) return false;
    if (!value.empty()) SetValue(value);
    return true;
}

wxComboBox* zwxComboBox::NewNative(wxWindow* parent, wxWindowID id, const wxSize& size, const wxArrayString& items) {
    auto* list = LookOf(*this, new wxComboBox, m_hasFont, m_hasFgCol, m_hasBgCol);
    list->Create(parent, id, wxString(), wxPoint(0, 0), size, items, GetWindowStyleFlag());
    return list;
}

void zwxComboBox::Popup() {
    if (!DrawnFirst()) return wxComboBox::Popup();
    static_cast<wxComboBox*>(MakeNative())->Popup();
}

void zwxComboBox::Dismiss() {
    if (!DrawnFirst()) return wxComboBox::Dismiss();
    if (Made()) Made()->Dismiss();
}

void zwxComboBox::SetValue(const wxString& value) {
    if (!DrawnFirst()) return wxComboBox::SetValue(value);
    if (Made()) return Made()->SetValue(value);
    // A read-only list shows one of its entries only.
    SetSelection(FindString(value, true));
}

void zwxComboBox::Clear() {
    if (!DrawnFirst()) return wxComboBox::Clear();
    wxItemContainer::Clear();
    if (Made())
        Made()->Clear();  // its field's text
    else
        ClearText();
}

wxString zwxComboBox::DoGetValue() const {
    if (!DrawnFirst()) return wxComboBox::DoGetValue();
    return Made() ? Made()->GetValue() : ShownText();
}

#ifdef __WXGTK__
void zwxComboBox::GTKDisableEvents() {
    if (!DrawnFirst()) wxComboBox::GTKDisableEvents();
}

void zwxComboBox::GTKEnableEvents() {
    if (!DrawnFirst()) wxComboBox::GTKEnableEvents();
}

GtkWidget* zwxComboBox::GetConnectWidget() {
    return DrawnFirst() ? wxControl::GetConnectWidget() : wxComboBox::GetConnectWidget();
}

int zwxComboBox::GTKIMFilterKeypress(GdkEventKey* event) const {
    return DrawnFirst() ? wxControl::GTKIMFilterKeypress(event) : wxComboBox::GTKIMFilterKeypress(event);
}
#endif
