// SPDX-License-Identifier: MIT
// What every block panel shares: colours and fonts of the edit panels, value fields with their
// spin buttons, toggle buttons, the access rule per parameter and the change event.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <wx/panel.h>
#include "panels/core/valuecore.h"
#include "widgets/drawn_captions.h"
#include "widgets/zwxvaluefield.h"
#include "widgets/own_look.h"

class CBaseData;
class CDeviceNode;
class CGlobalInfo;
class wxSpinEvent;
class zwxCheckButton;
class zwxFader;

class BlockPanel : public OwnLook<wxPanel> {
public:
    BlockPanel() = default;

    CDeviceNode* GetNode() const { return m_node; }
    int32_t GetAccessLevel() const { return m_access; }
    // Its controls read after `title`, the caption the page shows it under ("Compressor A
    // Thresh"): a page's like blocks read apart. Called again (a page showing another channel),
    // the new title takes the old one's place.
    virtual void ReadAfter(const wxString& title);
    // What its controls' names start with: the title and a space; empty without one.
    wxString ReadPrefix() const { return m_readTitle.empty() ? wxString() : m_readTitle + " "; }
    // Its keys show which of their parameters have a write on its way to the unit.
    virtual void ShowPendingWrites() {}

protected:
    // A value field with its up/down arrows inside it. The field draws itself and makes a native
    // one only while the user types in it.
    struct Field {
        zwxValueField* text = nullptr;
        panelcore::ValueField state;
    };
    struct FieldHandlers {
        std::function<void(bool fromEnter)> commit;  // Enter, or focus loss after an edit
        std::function<void()> restore;               // focus loss without an edit
        std::function<void(int direction)> step;     // arrows and spin clicks
        bool spinToParent = false;                   // spin clicks go on to the parent too
    };

    bool CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void Keep(CDeviceNode* node, int32_t access) {
        m_node = node;
        m_access = access;
    }
    // Background and foreground from the "Edit Panel" colours.
    void ApplyPanelColours();
    wxColour Fore() const;
    wxColour Back() const;

    // A field with its up/down arrows (`spinWidth` pixels wide, `spinGap` after the text, sending
    // spin events with `spinId`), styled and wired to the handlers. Drawn arrows: wx's
    // spin button is wider than the field and, on GTK 3, reports the opposite step when put back
    // to its middle.
    Field* AddField(wxWindowID textId, wxWindowID spinId, const wxSize& size, long textStyle, int spinHeight,
                    FieldHandlers handlers, int spinWidth = 15, int spinGap = 0);
    // The field reads as `caption`, its value and range in the units it shows: the range's ends
    // as `text` shows them (asked when read: a block's ranges may change).
    static void ReadAs(Field* f, const wxString& caption, std::function<panelcore::Range()> range,
                       std::function<wxString(int32_t step)> text);
    // Shows a text the panel set (not the user's edit).
    static void ShowText(Field& f, const wxString& text);
    zwxCheckButton* AddToggle(wxWindowID id, const wxString& label);
    // A channel's MUTE and its polarity key ("0°"/"180°"), read as Mute and Polarity.
    zwxCheckButton* AddMuteToggle(wxWindowID id);
    zwxCheckButton* AddPolarityToggle(wxWindowID id);
    zwxFader* AddLevelFader(wxWindowID id, const wxSize& size, bool throttled, float max, float value,
                            const std::vector<wxString>& scale);
    // The toggle's look and, for polarity, its label ("180°" on, "0°" off).
    static void ShowToggle(zwxCheckButton* b, bool on, bool polarity);
    // The key unconfirmed while its parameter's register has a write on its way.
    void ShowPending(zwxCheckButton* key, const CBaseData& param) const;
    void ShowPending(Field* field, const CBaseData& param) const;
    bool IsPending(const CBaseData& param) const;

    // The access rule of one parameter over its controls (faders lock, toggles disable); a shown
    // control is enabled only when editable and `allowed`.
    void ApplyAccess(const CGlobalInfo& info, std::initializer_list<wxWindow*> controls, bool allowed = true);
    // The rule's outcome on the controls: shown or hidden; a shown one enabled or not.
    static void ShowAccess(bool shown, bool enabled, std::initializer_list<wxWindow*> controls);
    // Focus entering and, with `left`, leaving each control (null ones passed over) reaches the
    // row; the focus events go on to wx.
    static void FollowFocus(std::initializer_list<wxWindow*> controls, const std::function<void()>& gained,
                            const std::function<void()>& left = {});
    // A whole row (a band editor, a filter row) under its record's rule: shown or hidden; a shown
    // one enabled when editable.
    static void ShowRowByAccess(wxWindow* row, const CGlobalInfo& info, const COptions& options, int32_t access);

    // The panel's change event with the channel (band, filter) index and a keyword, processed at
    // once up the parent chain.
    void SendChange(wxEventType type, int channel, const wxString& keyword = wxString());
    // The panel's captions, drawn by the panel (made on first use).
    DrawnCaptions& Captions();

    CDeviceNode* m_node = nullptr;
    int32_t m_access = 0;
    std::vector<std::unique_ptr<Field>> m_fields;

private:
    std::unique_ptr<DrawnCaptions> m_captions;
    wxString m_readTitle;
    std::vector<std::pair<wxWindow*, wxString>> m_ownNames;  // the controls' names without the title
    bool m_ownNamesKept = false;
};

// The fonts and colours of the panels' value fields and toggles.
wxFont PanelFieldFont();
