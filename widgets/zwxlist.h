// Native lists whose toolkit menu is made when the user first reaches them.
#pragma once
#include <vector>
#include <wx/choice.h>
#include <wx/combobox.h>

// The toolkit makes a menu item for every entry of a list as the entry is added, and takes each
// apart again with the list: most of what a page's lists cost to build and to close, though few
// are ever opened. Until the pointer, the focus or a popup reaches it, such a list holds in the
// toolkit only the entry it shows; its entries are kept here and every item call answers from
// them, so callers see a native list throughout.
// The toolkit's own wxOwnerDrawnComboBox, measured beside it (200 lists of 32 entries, 3 rounds):
// 1.0 – 2.9 times the making and 1.6 – 1.7 times the first show (its close is faster), and it does
// not look like the native list the other fields of a page sit beside.
class DeferredList {
public:
    virtual ~DeferredList() = default;
    // Hands every entry to the toolkit (once; later calls do nothing).
    virtual void FillNow() = 0;
    virtual bool Filled() const = 0;
};

// Makes `list`'s toolkit menu whole if it is a deferred list; does nothing otherwise.
void FillList(wxWindow* list);

template <class Base>
class DeferredItems : public Base, public DeferredList {
public:
    ~DeferredItems() override;

    using Base::GetSelection;
    using Base::SetSelection;
    unsigned int GetCount() const override;
    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& text) override;
    int FindString(const wxString& text, bool caseSensitive = false) const override;
    int GetSelection() const override;
    void SetSelection(int n) override;

    void FillNow() override;
    bool Filled() const override { return m_filled; }

protected:
    // Before the toolkit's list is made: whether its entries wait (a sorted list's do not, the
    // toolkit orders them); then, once made, Defer() starts watching for the user.
    void SetDeferred(bool deferred);
    void Defer();

    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoSetItemClientData(unsigned int n, void* clientData) override;
    void* DoGetItemClientData(unsigned int n) const override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int n) override;

private:
    int Shown() const;
    void Sync();
    void ShowSelected();
    bool Watch(bool on);

    bool m_filled = true;
    std::vector<wxString> m_items;
    std::vector<void*> m_data;
    int m_selection = wxNOT_FOUND;
};

class zwxChoice : public DeferredItems<wxChoice> {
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
};

class zwxComboBox : public DeferredItems<wxComboBox> {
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
};
