// Native lists that cost a drawn window until the user first reaches them.
#pragma once
#include <type_traits>
#include <vector>
#include <wx/choice.h>
#include <wx/combobox.h>

// A toolkit list is several toolkit windows with their handlers and menus, 30 – 50 KB each, and
// few of a page's lists are ever opened. Until it is pressed, focused, turned or opened, such a
// list is one window that draws itself as the toolkit's list shows (the toolkit draws a model list
// out of sight) and keeps its entries here; then the toolkit's list is made inside it, in the same
// press or key, with every entry, and stays. Callers see a native list throughout: the same item
// calls, events (from the list itself, with its id), best size, focus and accessible role.
// Sorted lists and editable combo boxes are the toolkit's list from the start.
class DrawnList {
public:
    virtual ~DrawnList() = default;
    // Makes the toolkit's list now (once; later calls give the same one).
    virtual wxWindow* MakeNative() = 0;
    // Null while the list is drawn.
    virtual wxWindow* Native() const = 0;
};

// The toolkit's own list behind `list`, made now when `list` is drawn until reached; `list`
// itself when it is a toolkit list; null when it is no list.
wxWindow* NativeList(wxWindow* list);

// A wheel turn over `list` as the toolkit's list takes it: the entry before or after the chosen
// one, told as the user's choice. False when it does not move.
bool TurnList(wxChoice* list, int rotation);

template <class Base>
class DrawnUntilReached : public Base, public DrawnList {
public:
    ~DrawnUntilReached() override;

    using Base::GetSelection;
    using Base::SetSelection;
    unsigned int GetCount() const override;
    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& text) override;
    int FindString(const wxString& text, bool caseSensitive = false) const override;
    int GetSelection() const override;
    void SetSelection(int n) override;

    bool SetFont(const wxFont& font) override;
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    void SetFocus() override;
    bool AcceptsFocus() const override;
    bool AcceptsFocusFromKeyboard() const override;

    wxWindow* MakeNative() override;
    wxWindow* Native() const override { return m_native; }

protected:
    // `drawn`: made as the drawn window; otherwise Base's own Create has made the toolkit list.
    bool CreateDrawn(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     const wxArrayString& items, long style, const wxValidator& validator, const wxString& name);
    bool Drawn() const { return m_drawn && !m_native; }
    // Made as the drawn window (drawn still, or with the toolkit's list inside it now).
    bool DrawnFirst() const { return m_drawn; }
    Base* Made() const { return m_native; }
    // The text shown in the drawn list.
    wxString ShownText() const;
    void ClearText() {
        m_text.clear();
        this->Refresh();
    }
    // The toolkit's list of this kind, made as a child of `parent` with `items`.
    virtual Base* NewNative(wxWindow* parent, wxWindowID id, const wxSize& size, const wxArrayString& items) = 0;

    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoSetItemClientData(unsigned int n, void* clientData) override;
    void* DoGetItemClientData(unsigned int n) const override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int n) override;
    wxSize DoGetBestSize() const override;
    wxSize DoGetSizeFromTextSize(int xlen, int ylen = -1) const override;
    void DoEnable(bool enable) override;
    wxBorder GetDefaultBorder() const override;
#ifdef __WXGTK__
    bool GTKHandleFocusOut() override;
    GdkWindow* GTKGetWindow(wxArrayGdkWindows& windows) const override;
    void DoApplyWidgetStyle(GtkRcStyle* style) override;
#endif

private:
    // The model lists of this one's kind and look: one that measures, and one that draws for
    // each window state (a model moved between states, or out of sight to draw, shows or
    // measures some of its looks as it did there).
    enum class Use { Measure, Draw, DrawInactive };
    Base* Model(Use use) const;
    Use DrawUse() const;
    void FocusNative();
    void OnPaint();
    void OnPress(wxMouseEvent& e);
    void OnPointer(wxMouseEvent& e);
    void OnWheel(wxMouseEvent& e);
    void Changed();

    bool m_drawn = false;
    Base* m_native = nullptr;
    std::vector<wxString> m_items;
    std::vector<void*> m_data;
    int m_selection = wxNOT_FOUND;
    // A combo box's field: its text stays when its entry goes.
    static constexpr bool kField = std::is_same_v<Base, wxComboBox>;
    wxString m_text;
    int m_part = -1;  // the model's part under the pointer
    wxPoint m_pointer{-1, -1};
};

class zwxChoice : public DrawnUntilReached<wxChoice> {
public:
    zwxChoice() = default;
    zwxChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
              const wxArrayString& items, long style = 0) {
        Create(parent, id, pos, size, items, style);
    }
    zwxChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
              const wxString items[], long style = 0) {
        Create(parent, id, pos, size, wxArrayString(size_t(n), items), style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const wxArrayString& items, long style = 0);

protected:
    wxChoice* NewNative(wxWindow* parent, wxWindowID id, const wxSize& size, const wxArrayString& items) override;
};

class zwxComboBox : public DrawnUntilReached<wxComboBox> {
public:
    zwxComboBox() = default;
    zwxComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                const wxSize& size, const wxArrayString& items, long style = 0,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxComboBoxNameStr)) {
        Create(parent, id, value, pos, size, items, style, validator, name);
    }
    zwxComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                const wxSize& size, int n, const wxString items[], long style = 0,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxComboBoxNameStr)) {
        Create(parent, id, value, pos, size, wxArrayString(size_t(n), items), style, validator, name);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                const wxSize& size, const wxArrayString& items, long style = 0,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxComboBoxNameStr));
    void Popup() override;
    void Dismiss() override;
    void SetValue(const wxString& value) override;
    void Clear() override;

protected:
    wxComboBox* NewNative(wxWindow* parent, wxWindowID id, const wxSize& size, const wxArrayString& items) override;
    wxString DoGetValue() const override;
#ifdef __WXGTK__
    void GTKDisableEvents() override;
    void GTKEnableEvents() override;
    GtkWidget* GetConnectWidget() override;
    int GTKIMFilterKeypress(GdkEventKey* event) const override;
#endif
};
