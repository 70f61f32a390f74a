// SPDX-License-Identifier: MIT
#include "app/settings_dialog.h"
#include <algorithm>
#include <utility>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include "app/access_dialogs.h"
#include "app/dialog_parts.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "model/files/options.h"
#include "model/labels.h"
#include "model/services.h"
#include "widgets/access.h"

namespace {

// Margin in pixels that the sizers in this file put around nearly all controls and group boxes.
// Changing it shifts the layout of all four pages together.
constexpr int kBorder = 5;
// The settings hold up to ten colour elements, but the list shows the first three at most.
// "Default Colors" still resets the elements beyond them, so this number limits what can be edited
// and not what can be reset.
constexpr int kOfferedElements = 3;   // the elements the colour list offers

const char* const kShapeText =
    "Filter's Shape parameter for parametric filters and bandpass filters can be set as:\n"
    "- Q  (Quality factor).\n"
    "- Bw (Bandwidth) in octave fractions with steps of 1/20-octave.\n"
    "Note 1:----------------------------------------------------------\n"
    "For 1st-order allpass filters the shape parameter set the phase (degree) at the reference frequency.\n"
    "For 2nd-order allpass filters and Res. LP and HP filters the shape parameter can set only Q (quality "
    "factor)  as in analog filters.\n"
    "Note 2:----------------------------------------------------------\n"
    "For shelf filters the reference frequency is referred on \"GaindB/2\" point, to obtain a slope-variable "
    "shelving filter from 6dB/oct to 12dB/oct. with a \"pivot\" point at the reference frequency.\n";

// The order must match the check box ids counted up from ID_GRAPH_INPUT and the graph array in
// UpdateControls. Index 1, for example, has to mean the output equalisers in all three places.
const char* const kGraphFlagLabels[3] = {"Input EQs.", "Output EQs.", "Output Gains"};

// Ties a colour picker's id and caption to the slot it edits in the settings' plotColours. A row's
// index is also the index into m_graphColours and m_graphColourValues, so the three stay parallel.
struct GraphColourRow {
    int id;
    const char* label;
    int plotColour;
};
// Only these three of the ten plotColours slots can be edited or reset here. BindEvents listens to
// the id range from the first row to the last, so a new row needs an id inside that range.
const GraphColourRow kGraphColourRows[3] = {
    {SettingsDialog::ID_GRID_COLOUR, "Grid Colors:", SettingsDialog::kGridColour},
    {SettingsDialog::ID_MAGNITUDE_COLOUR, "Magnitude Plot Color:", SettingsDialog::kMagnitudeColour},
    {SettingsDialog::ID_PHASE_COLOUR, "Phase Plot Color:", SettingsDialog::kPhaseColour},
};

// Adds a titled box to the page's vertical sizer, at its natural height and the full width.
// Callers create their controls as children of the returned sizer's static box, not of the page,
// so that box and controls belong together.
wxStaticBoxSizer* Group(wxWindow* page, wxSizer* into, const wxString& title) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, title);
    into->Add(box, 0, wxEXPAND | wxALL, kBorder);
    return box;
}

// Forces a stored number into 0..count-1 before it is used as a selection, since a value read from
// a file may be out of range. Clamp(7, 4) gives 3 and Clamp(-1, 4) gives 0. The count must be at
// least 1, as a count of 0 would give -1.
int Clamp(int value, int count) { return std::min(std::max(value, 0), count - 1); }

// Gives the "#RRGGBB" form that HTML attributes take: the grey 100, 100, 100 becomes "#646464".
wxString HexColour(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX); }

}  // namespace

// Builds the whole dialog in a fixed order. The frame's state must already hold settings and
// options, as both pointers are dereferenced before anything else. The styles are set before
// Create because the window and its book control are made there, and the pages need that book
// control.
SettingsDialog::SettingsDialog(MainFrame& frame, int firstPage, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_frame(frame), m_settings(*frame.State().settings), m_options(*frame.State().options) {
    // The shadow starts from the stored lock level. It carries a level the user has picked but not
    // yet confirmed by password, so the stored one stays untouched until then.
    m_level = zaccess::LevelShadow(m_options.lockLevel);
    m_lockBefore = m_lockClicked = m_options.lock != 0;
    m_advancedAccepted = m_advancedClicked = m_options.advanced != 0;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxWS_EX_CONTEXTHELP);
    SetSheetStyle(wxPROPSHEET_DEFAULT);
    Create(&frame, id, title, pos, size, style);
    CreateButtons(wxOK | wxCANCEL);
    CreateControls();
    LayoutDialog(wxBOTH);
    // The requested size is in resolution-independent units, so it is scaled first and then raised
    // to the best size in each direction. A scaled 400 by 500 with a best size of 450 by 480 ends
    // as 450 by 500, and no page is cut off.
    wxSize shown = FromDIP(size);
    shown.IncTo(GetBestSize());
    SetSize(shown);
    Centre(wxBOTH);
    // The page can only be chosen once all four have been added. An out-of-range request opens the
    // nearest page, so 9 opens "Drawing Graphs". Clamp's 4 has to follow the number of pages.
    GetBookCtrl()->SetSelection(size_t(Clamp(firstPage, 4)));
}

// Adds the pages in the order that firstPage counts them, from 0 for "General" to 3 for "Drawing
// Graphs". UpdateControls must come after all four, because it uses controls from each of them.
void SettingsDialog::CreateControls() {
    wxBookCtrlBase* book = GetBookCtrl();
    zwxaccess::Name(book, "Pages");  // its tab row, as the properties dialogs' reads
    book->AddPage(CreateGeneralPage(book), "General");
    book->AddPage(CreateSecurePage(book), "Secure Lock");
    book->AddPage(CreateColoursPage(book), "Colours");
    book->AddPage(CreateGraphsPage(book), "Drawing Graphs");
    BindEvents();
    UpdateControls();
    // The notebook keys turn the pages from wherever the focus is, also from a list, where GTK
    // would move the rows by them.
    Bind(wxEVT_CHAR_HOOK, [book](wxKeyEvent& e) {
        // A step of 0 means the key does not turn pages, and Skip passes it on to the focused
        // control. Without that, typing in the dialog's text fields would stop working. A page key
        // is used up here, so the control never sees it.
        if (const int step = PageStep(e)) book->AdvanceSelection(step > 0);
        else e.Skip();
    });
}

// ---------------------------------------------------------------- pages

wxWindow* SettingsDialog::CreateGeneralPage(wxWindow* book) {
    auto* page = new wxPanel(book, ID_GENERAL);
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* start = Group(page, top, "Start application settings");
    m_startOffline = new wxCheckBox(start->GetStaticBox(), ID_START_OFFLINE, "Start application Offline");
    start->Add(m_startOffline, 0, wxALL, kBorder);

    wxStaticBoxSizer* link = Group(page, top, "Link options");
    m_groupLink = new wxCheckBox(link->GetStaticBox(), ID_GROUP_LINK, "Enable Group Link");
    link->Add(m_groupLink, 0, wxALL, kBorder);

    wxStaticBoxSizer* shape = Group(page, top, "EQ Filter \"Shape\" parameter");
    // The row number is stored directly as filterShapeMode, so the labels must keep Q at 0 and
    // bandwidth at 1.
    const wxString shapes[] = {EqShapeLabels[0], EqShapeLabels[1]};
    m_shape = new wxComboBox(shape->GetStaticBox(), ID_SHAPE, shapes[0], wxDefaultPosition, wxSize(300, -1), 2,
                             shapes, wxCB_READONLY);
    shape->Add(m_shape, 0, wxALL, kBorder);
    auto* text = new wxTextCtrl(shape->GetStaticBox(), ID_SHAPE_TEXT, kShapeText, wxDefaultPosition,
                                wxSize(320, 230), wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    // The list and the words on it have no caption but their box's title; a reader tells the
    // words from the list they explain.
    zwxaccess::Name(m_shape, shape->GetStaticBox()->GetLabel());
    zwxaccess::Name(text, "About the " + shape->GetStaticBox()->GetLabel());
    shape->Add(text, 1, wxEXPAND | wxALL, kBorder);

    wxStaticBoxSizer* tools = Group(page, top, "Toolbar");
    m_bigIcons = new wxCheckBox(tools->GetStaticBox(), ID_BIG_ICONS, "Toolbox size \"Big\"");
    tools->Add(m_bigIcons, 0, wxALL, kBorder);
    // wxRB_GROUP starts a new group, and the next radio button joins it because it lacks the flag.
    // The two must stay in this order with no other radio button between them, or they stop
    // excluding each other.
    m_icons = new wxRadioButton(tools->GetStaticBox(), ID_ICONS, "Show icons", wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
    m_icons->SetToolTip("Show Toolbar Icons");
    tools->Add(m_icons, 0, wxALL, kBorder);
    m_iconsText = new wxRadioButton(tools->GetStaticBox(), ID_ICONS_TEXT, "Show icons and text");
    m_iconsText->SetToolTip("Show icons and text");
    tools->Add(m_iconsText, 0, wxALL, kBorder);

    wxStaticBoxSizer* warn = Group(page, top, "Warning on device connected");
    m_countWarning = new wxCheckBox(warn->GetStaticBox(), ID_COUNT_WARNING,
                                    "Open a warning when detecting more than one device connected.");
    warn->Add(m_countWarning, 0, wxALL, kBorder);

    page->SetSizer(top);
    return page;
}

wxWindow* SettingsDialog::CreateSecurePage(wxWindow* book) {
    auto* page = new wxPanel(book, ID_SECURE);
    // Kept so that later changes of lock state can lay out and redraw this page alone.
    m_securePage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(5, 5);
    top->Add(new wxStaticText(page, wxID_STATIC, "Warning:\nWith Lock Mode disabled devices are in Full Edit Mode."),
             0, wxALL, kBorder);
    m_lock = new wxCheckBox(page, ID_LOCK, "Enable Lock Mode  (User Password Required) ");
    top->Add(m_lock, 0, wxALL, kBorder);
    wxString items[3];
    // Levels 0 to 2 must each have an entry, as the result is dereferenced without a test. The row
    // number also serves as the level number in OnLockLevelSelected.
    for (int i = 0; i < 3; ++i) items[i] = zaccess::LockLevel(i)->radioItem;
    m_lockLevel = new wxRadioBox(page, ID_LOCK_LEVEL, "User Lock level", wxDefaultPosition, wxDefaultSize, 3, items, 1,
                                 wxRA_SPECIFY_COLS);
    top->Add(m_lockLevel, 0, wxEXPAND | wxALL, kBorder);
    m_levelText = new wxHtmlWindow(page, ID_LEVEL_TEXT, wxDefaultPosition, wxSize(250, 100), wxHW_SCROLLBAR_AUTO);
    // What the chosen level allows, read by the list it explains.
    zwxaccess::Name(m_levelText, "About the " + m_lockLevel->GetLabel());
    top->Add(m_levelText, 0, wxEXPAND | wxALL, kBorder);
    top->Add(5, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_changePassword = new wxButton(page, ID_CHANGE_PASSWORD, "Change Password");
    row->Add(m_changePassword, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_advanced = new wxCheckBox(page, ID_ADVANCED, "Enable Advanced Edit Mode Functions ");
    // Hidden until UpdateSecureControls decides from the options whether it may be seen. When the
    // view says to leave the box as built, it stays hidden.
    m_advanced->Hide();
    row->Add(m_advanced, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(row, 0, wxALL, kBorder);
    top->Add(5, 5);
    auto* banners = new wxBoxSizer(wxHORIZONTAL);
    // The order matters: UpdateSecureControls numbers the banners from 1, so banner 1 is
    // m_banners[0] and banner 3 is m_banners[2]. All start hidden.
    m_banners[0] = new AdvancedPanel(page);
    m_banners[1] = new FactoryPanel(page);
    m_banners[2] = new RDpanel(page);
    for (wxWindow* b : m_banners) {
        b->Hide();
        banners->Add(b, 0, wxALL, kBorder);
    }
    top->Add(banners, 0, wxALL, kBorder);
    page->SetSizer(top);
    return page;
}

wxWindow* SettingsDialog::CreateColoursPage(wxWindow* book) {
    auto* page = new wxPanel(book, ID_COLOURS);
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* colours = Group(page, top, "Colour settings");
    wxWindow* box = colours->GetStaticBox();
    // All offered names in view, without a scroll bar; made at that size with its names, as a
    // list sized later is first shown too small for its scroll bars.
    const wxSize listSize(-1, kOfferedElements * (box->GetCharHeight() + 12) + 8);
    wxArrayString names;
    // Stops at the smaller of the offered number and colourCount, so two valid elements give two
    // rows. Row i is always colours[i], which lets SelectedElement use the selection as an index.
    for (int i = 0; i < kOfferedElements && i < m_settings.colourCount; ++i) names.Add(m_settings.colours[i].name);
    // The height comes from the font: with a character height of 16 it is 3 * (16 + 12) + 8 = 92
    // pixels, enough for three rows.
    m_elements = new wxListBox(box, ID_ELEMENTS, wxDefaultPosition, listSize, names, wxLB_SINGLE);
    zwxaccess::Name(m_elements, box->GetLabel());
    colours->Add(m_elements, 0, wxEXPAND | wxALL, kBorder);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(0);
    m_background = new wxColourPickerCtrl(box, ID_BACKGROUND, m_backgroundColour);
    m_foreground = new wxColourPickerCtrl(box, ID_FOREGROUND, m_foregroundColour);
    // Walks both caption and picker pairs, so that each picker gets the visible caption beside it
    // and the same words as its accessible name.
    for (const auto& [caption, picker] : {std::pair<const char*, wxColourPickerCtrl*>{"Background Color", m_background},
                                          {"Foreground Color", m_foreground}}) {
        grid->Add(new wxStaticText(box, wxID_STATIC, caption), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
        grid->Add(picker, 0, wxALL, kBorder);
        zwxaccess::Name(picker, caption);
    }
    colours->Add(grid, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(box, ID_APPLY_COLOUR, "Apply Color"), 0, wxALL, kBorder);
    buttons->Add(new wxButton(box, ID_DEFAULT_COLOURS, "Default Colors"), 0, wxALL, kBorder);
    colours->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    // Selecting a row from code sends no selection event, so the pickers are filled by a direct
    // call. With an empty list they keep the colours they were made with.
    if (m_elements->GetCount() > 0) {
        m_elements->SetSelection(0);
        ShowElementColours();
    }

    wxStaticBoxSizer* desktop = Group(page, top, "Desktop background");
    m_desktopBitmap = new wxCheckBox(desktop->GetStaticBox(), ID_DESKTOP_BITMAP, "Insert a bitmap as a Desktop background");
    desktop->Add(m_desktopBitmap, 0, wxALL, kBorder);
    m_desktopFile = new wxFilePickerCtrl(desktop->GetStaticBox(), ID_DESKTOP_FILE, m_settings.desktopPicturePath,
                                         "Load a bitmap as desktop background", wxFileSelectorDefaultWildcardStr,
                                         wxDefaultPosition, wxDefaultSize,
                                         wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    zwxaccess::Name(m_desktopFile, desktop->GetStaticBox()->GetLabel());
    // With no picture yet its chooser opens in the documents folder, not the program's own.
    if (m_settings.desktopPicturePath.empty())
        m_desktopFile->SetInitialDirectory(wxStandardPaths::Get().GetDocumentsDir());
    m_desktopFile->SetToolTip("Load a bitmap as desktop background");
    m_desktopFile->SetHelpText("Load a bitmap as desktop background");
    desktop->Add(m_desktopFile, 0, wxEXPAND | wxALL, kBorder);

    page->SetSizer(top);
    return page;
}

wxWindow* SettingsDialog::CreateGraphsPage(wxWindow* book) {
    auto* page = new wxPanel(book, ID_GRAPHS);
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Puts the caption in the first column and the control in the second. A separate static text
    // is not tied to its control, so the label is also given to the control as its accessible
    // name.
    auto addRow = [](wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* control) {
        grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
        zwxaccess::Name(control, label);
    };

    wxStaticBoxSizer* axes = Group(page, top, "Axes Scale");
    auto* axesGrid = new wxFlexGridSizer(2, 2, 0, 0);
    const wxString ranges[] = {"+20dB / -20dB ", " +20dB / -60dB"};
    const wxString phases[] = {"None ", " Active Cell ", " All Cells"};
    // The row numbers of both radio boxes are the stored values of magnitudeRange and phasePlot,
    // so the rows cannot be reordered without changing what saved settings mean. Their own titles
    // are empty because addRow puts a caption beside them.
    m_magnitude = new wxRadioBox(axes->GetStaticBox(), ID_MAGNITUDE, wxString(), wxDefaultPosition, wxDefaultSize, 2,
                                 ranges, 1, wxRA_SPECIFY_COLS);
    m_phase = new wxRadioBox(axes->GetStaticBox(), ID_PHASE, wxString(), wxDefaultPosition, wxDefaultSize, 3, phases, 1,
                             wxRA_SPECIFY_COLS);
    addRow(axesGrid, axes->GetStaticBox(), "Magnitude Range:", m_magnitude);
    addRow(axesGrid, axes->GetStaticBox(), "Phase Plot:", m_phase);
    axes->Add(axesGrid);

    auto* global = Group(page, top, "Global Graph Settings");
    // Both the sizer and its box are kept, because UpdateControls shows, hides and enables this
    // group according to the user's access.
    m_graphGroup = global;
    m_graphBox = global->GetStaticBox();
    auto* flags = new wxFlexGridSizer(3, 2, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // The id is computed, so ID_GRAPH_INPUT, ID_GRAPH_OUTPUT and ID_GRAPH_GAINS must be
        // consecutive and in this order. The box has no text of its own, as the words stand in the
        // next column, hence the accessible name.
        m_graphFlags[i] = new wxCheckBox(m_graphBox, ID_GRAPH_INPUT + i, wxString());
        zwxaccess::Name(m_graphFlags[i], kGraphFlagLabels[i]);
        flags->Add(m_graphFlags[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
        flags->Add(new wxStaticText(m_graphBox, wxID_STATIC, kGraphFlagLabels[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   kBorder);
    }
    global->Add(flags);

    wxStaticBoxSizer* colours = Group(page, top, "Colors");
    // Three rows hold the pickers, and the button takes the first cell of the fourth.
    auto* colourGrid = new wxFlexGridSizer(4, 2, 0, 0);
    for (int i = 0; i < 3; ++i) {
        m_graphColourValues[i] = m_settings.plotColours[kGraphColourRows[i].plotColour];
        m_graphColours[i] = new wxColourPickerCtrl(colours->GetStaticBox(), kGraphColourRows[i].id, m_graphColourValues[i]);
        addRow(colourGrid, colours->GetStaticBox(), kGraphColourRows[i].label, m_graphColours[i]);
    }
    colourGrid->Add(new wxButton(colours->GetStaticBox(), ID_DEFAULT_GRAPH_COLOURS, "Default Colors"), 0, wxALL,
                    kBorder);
    colours->Add(colourGrid);

    wxStaticBoxSizer* drag = Group(page, top, "Eq. Drag Options");
    // Labels of their own: a click on the words ticks the box as a click on the box does.
    m_frequencyDrag = new wxCheckBox(drag->GetStaticBox(), ID_FREQUENCY_DRAG, "Frequency Drag");
    m_gainDrag = new wxCheckBox(drag->GetStaticBox(), ID_GAIN_DRAG, "Gain Drag");
    drag->Add(m_frequencyDrag, 0, wxALL, kBorder);
    drag->Add(m_gainDrag, 0, wxALL, kBorder);

    page->SetSizer(top);
    return page;
}

// The controls' events travel up from their page to the dialog, so all are bound here by id.
// Several bindings cover a range of ids: those ids must stay consecutive, and an unrelated control
// of the same event type must not be given an id inside a range.
void SettingsDialog::BindEvents() {
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnStartOfflineClick, this, ID_START_OFFLINE);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnGroupLinkClick, this, ID_GROUP_LINK);
    Bind(wxEVT_COMBOBOX, &SettingsDialog::OnShapeSelected, this, ID_SHAPE);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnBigIconsClick, this, ID_BIG_ICONS);
    Bind(wxEVT_RADIOBUTTON, &SettingsDialog::OnToolBarTextSelected, this, ID_ICONS, ID_ICONS_TEXT);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnCountWarningClick, this, ID_COUNT_WARNING);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnLockModeClick, this, ID_LOCK);
    Bind(wxEVT_RADIOBOX, &SettingsDialog::OnLockLevelSelected, this, ID_LOCK_LEVEL);
    Bind(wxEVT_BUTTON, &SettingsDialog::OnChangePasswordClick, this, ID_CHANGE_PASSWORD);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnAdvancedModeClick, this, ID_ADVANCED);
    Bind(wxEVT_LISTBOX, &SettingsDialog::OnElementSelected, this, ID_ELEMENTS);
    Bind(wxEVT_COLOURPICKER_CHANGED, &SettingsDialog::OnElementColourChanged, this, ID_BACKGROUND, ID_FOREGROUND);
    Bind(wxEVT_BUTTON, &SettingsDialog::OnApplyColourClick, this, ID_APPLY_COLOUR);
    Bind(wxEVT_BUTTON, &SettingsDialog::OnDefaultColoursClick, this, ID_DEFAULT_COLOURS);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnDesktopBitmapClick, this, ID_DESKTOP_BITMAP);
    Bind(wxEVT_FILEPICKER_CHANGED, &SettingsDialog::OnDesktopBitmapChanged, this, ID_DESKTOP_FILE);
    Bind(wxEVT_RADIOBOX, &SettingsDialog::OnGraphRangeSelected, this, ID_MAGNITUDE, ID_PHASE);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnGraphFlagClick, this, ID_GRAPH_INPUT, ID_GRAPH_GAINS);
    Bind(wxEVT_CHECKBOX, &SettingsDialog::OnGraphFlagClick, this, ID_FREQUENCY_DRAG, ID_GAIN_DRAG);
    Bind(wxEVT_COLOURPICKER_CHANGED, &SettingsDialog::OnGraphColourChanged, this, ID_GRID_COLOUR, ID_PHASE_COLOUR);
    Bind(wxEVT_BUTTON, &SettingsDialog::OnDefaultGraphColoursClick, this, ID_DEFAULT_GRAPH_COLOURS);
}

// ---------------------------------------------------------------- showing the state

void SettingsDialog::UpdateControls() {
    // Shows the stored state in the controls, and runs again after a lock or advanced mode
    // question, which puts back a tick the user did not confirm. Setting a check box from code
    // sends no click event, so the toggling handlers do not run.
    const CSettings& s = m_settings;
    m_startOffline->SetValue(s.startOffline != 0);
    m_groupLink->SetValue(s.groupLink != 0);
    m_shape->SetSelection(Clamp(s.filterShapeMode, 2));
    m_bigIcons->SetValue(s.bigToolBar != 0);
    if (s.toolBarText != 0)
        m_iconsText->SetValue(true);
    else
        m_icons->SetValue(true);
    // Only the value 1 ticks this box. The other flags count any non-zero value as on, but a 2
    // here shows as off.
    m_countWarning->SetValue(s.deviceCountWarning == 1);
    m_magnitude->SetSelection(Clamp(s.magnitudeRange, 2));
    m_phase->SetSelection(Clamp(s.phasePlot, 3));
    const uint8_t graph[3] = {s.graphInputEqs, s.graphOutputEqs, s.graphOutputGains};
    for (int i = 0; i < 3; ++i) m_graphFlags[i]->SetValue(graph[i] != 0);
    m_frequencyDrag->SetValue(s.frequencyDrag != 0);
    m_gainDrag->SetValue(s.gainDrag != 0);
    m_desktopBitmap->SetValue(s.desktopPicture != 0);
    m_desktopFile->Enable(s.desktopPicture != 0);
    // With no stored path the picker is left as it is.
    if (!s.desktopPicturePath.empty()) m_desktopFile->SetPath(s.desktopPicturePath);

    const bool shown = GraphGroupShown();
    m_graphGroup->ShowItems(shown);
    m_graphBox->Show(shown);
    m_graphBox->Enable(GraphGroupEnabled());
    // Before the dialog shows, its own layout places the page: laid out now, at no size yet, the
    // page's boxes keep allocations GTK refuses.
    if (IsShown()) m_graphBox->GetParent()->Layout();

    // Comes last and covers the lock controls, which follow the options and not the settings.
    UpdateSecureControls();
}

bool SettingsDialog::GraphGroupShown() const { return zaccess::GraphGroupShown(m_options); }

bool SettingsDialog::GraphGroupEnabled() const { return zaccess::GraphGroupEnabled(m_options); }

void SettingsDialog::UpdateSecureControls() {
    // The level, the password button and the description can be used only while the lock is on.
    // The stored level stays visible when it is off, so the user sees what switching it on will
    // bring.
    const bool on = m_options.lock != 0;
    m_lock->SetValue(on);
    m_lockLevel->Enable(on);
    m_changePassword->Enable(on);
    m_levelText->Enable(on);
    m_lockLevel->SetSelection(zaccess::LockLevelItem(m_options.lockLevel));
    ShowLockLevelText(m_options.lockLevel);

    const zaccess::AdvancedView v = zaccess::AdvancedViewOf(m_options);
    // When the view says "as built", neither the check box nor a banner is touched. Otherwise at
    // most one banner shows: a value of 2 shows only m_banners[1], and 0 shows none.
    if (!v.boxAsBuilt) {
        m_advanced->Show(v.boxShown);
        m_advanced->Enable(v.boxEnabled);
        m_advanced->SetValue(v.boxChecked);
        for (int i = 0; i < 3; ++i) {
            m_banners[i]->Show(v.banner == i + 1);
            m_banners[i]->Enable(v.bannerEnabled);
        }
    }
    // Showing or hiding the box and banners changes the space they need, so the page is arranged
    // again.
    m_securePage->Layout();
}

void SettingsDialog::ShowLockLevelText(int level) {
    const zaccess::LockLevelInfo* info = zaccess::LockLevel(level);
    if (!info) return;   // another level keeps the text shown
    // With the lock off, the text turns dark grey on light grey to look disabled, since an HTML
    // page draws its own colours.
    const bool on = m_options.lock != 0;
    const wxColour text = on ? *wxBLACK : wxColour(100, 100, 100);
    const wxColour back = on ? *wxWHITE : wxColour(230, 230, 230);
    wxString html(info->description);
    // The colours are written into the page by replacing a plain "<body>" tag. A description whose
    // tag already has attributes would not match and would keep its own colours.
    html.Replace("<body>", "<body text=\"" + HexColour(text) + "\" bgcolor=\"" + HexColour(back) + "\">");
    m_levelText->SetBackgroundColour(back);
    m_levelText->SetPage(html);
}

// ---------------------------------------------------------------- "General"

void SettingsDialog::OnStartOfflineClick(wxCommandEvent&) {
    // Flips the stored value and then sets the box from it, so the two agree afterwards whatever
    // the box showed. Any non-zero value becomes 0, and 0 becomes 1.
    m_settings.startOffline = m_settings.startOffline ? 0 : 1;
    m_startOffline->SetValue(m_settings.startOffline != 0);
}

void SettingsDialog::OnGroupLinkClick(wxCommandEvent&) {
    m_settings.groupLink = m_settings.groupLink ? 0 : 1;
    m_groupLink->SetValue(m_settings.groupLink != 0);
    // The frame is refreshed only after the new link value is stored, so that anything it reads is
    // current.
    m_frame.RefreshStatusBar();
    m_frame.UpdateToolBarState();
    m_frame.ShowMultiDeviceWarning();
}

void SettingsDialog::OnShapeSelected(wxCommandEvent&) {
    // A combo box without a selection reports -1, which must not be stored as a mode.
    if (m_shape->GetSelection() >= 0) m_settings.filterShapeMode = m_shape->GetSelection();
}

void SettingsDialog::OnBigIconsClick(wxCommandEvent&) { m_settings.bigToolBar = m_bigIcons->GetValue() ? 1 : 0; }

void SettingsDialog::OnToolBarTextSelected(wxCommandEvent& event) {
    // Both radio buttons arrive here through one id range, and the sender's id decides: ID_ICONS
    // stores 0 and ID_ICONS_TEXT stores 1.
    m_settings.toolBarText = event.GetId() == ID_ICONS_TEXT ? 1 : 0;
}

void SettingsDialog::OnCountWarningClick(wxCommandEvent&) {
    m_settings.deviceCountWarning = m_countWarning->GetValue() ? 1 : 0;
}

// ---------------------------------------------------------------- "Secure Lock"

void SettingsDialog::PropagateAccess(int kind) {
    // Devices and group controls take the new access first, then the status bar and tool bar are
    // brought up to date. The kind goes unchanged to both update calls.
    m_frame.Devices().UpdateAccessAll(kind);
    m_frame.GroupControls().UpdateAccessAll(kind);
    m_frame.RefreshStatusBar();
    m_frame.UpdateToolBarState();
}

void SettingsDialog::OnLockModeClick(wxCommandEvent&) {
    // The old state is taken before the password dialog runs, because the dialog is given the
    // options and may change the lock. PropagationKind later compares the states before and after.
    m_lockBefore = m_options.lock != 0;
    m_lockClicked = m_lock->GetValue();
    NewUserPassword dialog(this, m_options, m_frame.IsOnline());
    if (dialog.ShowModal() == wxID_OK) {
        // The shadow is rebuilt from the options after the dialog, so a later level change starts
        // from the level now stored.
        m_level = zaccess::LevelShadow(m_options.lockLevel);
        PropagateAccess(zaccess::PropagationKind(m_lockBefore, m_options.lock != 0));
    }
    // Runs after OK and after Cancel alike. On Cancel the tick goes back to what the options hold.
    UpdateControls();
    m_securePage->Refresh();
}

void SettingsDialog::OnLockLevelSelected(wxCommandEvent&) {
    const int level = m_lockLevel->GetSelection();
    // The picked level is held in the shadow and its text is shown while the password is asked.
    // Conclude then returns the level to store, and the radio box and text are set again from that
    // result. Devices hear of it only when the password was confirmed.
    m_level.Select(level);
    ShowLockLevelText(level);
    UserPassword dialog(this, m_options);
    const bool confirmed = dialog.ShowModal() == wxID_OK;
    m_options.lockLevel = m_level.Conclude(confirmed);
    if (confirmed) PropagateAccess(1);
    m_lockLevel->SetSelection(zaccess::LockLevelItem(m_options.lockLevel));
    ShowLockLevelText(m_options.lockLevel);
    m_securePage->Refresh();
}

void SettingsDialog::OnChangePasswordClick(wxCommandEvent&) {
    ChangeUserPassword dialog(this, m_options, m_frame.IsOnline());
    // A cancelled dialog changes no access, so nothing is passed on.
    if (dialog.ShowModal() == wxID_OK) PropagateAccess(1);
}

void SettingsDialog::OnAdvancedModeClick(wxCommandEvent&) {
    m_advancedClicked = m_advanced->GetValue();
    // Only switching advanced mode on needs the password. Switching it off goes straight to the
    // question, and a refused password skips the question altogether.
    bool ask = true;
    if (m_advancedClicked) {
        AdvancedModePassword dialog(this, m_options);
        ask = dialog.ShowModal() == wxID_OK;
    }
    if (ask) {
        const bool online = m_frame.IsOnline();
        // The answer and the online state together choose the step. Keep leaves the mode as it
        // was. Any other step accepts the clicked state, and a rescan or a clearing of the device
        // list runs before the new mode is stored.
        const zaccess::AdvancedStep step = zaccess::AfterAdvancedQuestion(
            Services().AskYesNoCancel(zaccess::kAdvancedQuestion, "Advanced Mode", IServices::IconError), online);
        if (step == zaccess::AdvancedStep::Rescan) m_frame.Rescan();
        if (step == zaccess::AdvancedStep::ClearDevices) m_frame.ClearDeviceList();
        if (step != zaccess::AdvancedStep::Keep) {
            m_advancedAccepted = m_advancedClicked;
            m_options.advanced = m_advancedAccepted ? 1 : 0;
        }
    }
    // Done on every path, so that a refused or cancelled click shows the stored mode again.
    UpdateControls();
    m_frame.UpdateMenus(m_frame.IsOnline());
    m_frame.RefreshStatusBar();
    m_frame.UpdateToolBarState();
    Refresh();
}

// ---------------------------------------------------------------- "Colours"

int SettingsDialog::SelectedElement() const {
    // No selection counts as the first element, so callers can index the colours array without a
    // test of their own.
    const int i = m_elements->GetSelection();
    return i == wxNOT_FOUND ? 0 : i;
}

void SettingsDialog::ShowElementColours() {
    // Copies the selected element's colours into the members and then into the pickers. It must be
    // called again whenever the selection or the stored colours change.
    const CElement_colour& e = m_settings.colours[SelectedElement()];
    m_backgroundColour = e.background;
    m_foregroundColour = e.foreground;
    m_background->SetColour(m_backgroundColour);
    m_foreground->SetColour(m_foregroundColour);
}

void SettingsDialog::OnElementSelected(wxCommandEvent&) { ShowElementColours(); }

void SettingsDialog::OnElementColourChanged(wxColourPickerEvent& event) {
    // The new colour goes into the selected element at once, but the frame is asked to use it only
    // when "Apply Color" is pressed.
    CElement_colour& e = m_settings.colours[SelectedElement()];
    if (event.GetId() == ID_BACKGROUND) {
        m_backgroundColour = event.GetColour();
        e.background = m_backgroundColour;
    } else {
        m_foregroundColour = event.GetColour();
        e.foreground = m_foregroundColour;
    }
}

void SettingsDialog::OnApplyColourClick(wxCommandEvent&) { m_frame.ApplyColours(); }

void SettingsDialog::OnDefaultColoursClick(wxCommandEvent&) {
    const CSettings defaults = CSettings::FactoryDefaults();
    // Runs over all valid elements and not just the offered ones: with a colourCount of 5,
    // elements 0 to 4 are reset although the list shows three. The second bound keeps a larger
    // count inside the array.
    for (int i = 0; i < m_settings.colourCount && i < CSettings::kColourElements; ++i)
        m_settings.colours[i].Assign(defaults.colours[i]);
    m_frame.ApplyColours();
    ShowElementColours();
}

bool SettingsDialog::ProbePicture(const wxString& path) const {
    // The image is decoded only to learn whether it can be, and is then dropped. LoadBackground is
    // called separately by the handlers.
    wxImage picture;
    bool loaded = false;
    {
        wxLogNull quiet;   // our own words below, not wx's
        loaded = wxFileExists(path) && picture.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    // Must stay outside the block above: while the wxLogNull object lives, this message would be
    // swallowed too.
    if (!loaded) wxLogError("Couldn't load image from '%s'.", path);
    return loaded;
}

void SettingsDialog::OnDesktopBitmapClick(wxCommandEvent&) {
    const bool on = m_desktopBitmap->GetValue();
    m_settings.desktopPicture = on ? 1 : 0;
    m_desktopFile->Enable(on);
    if (on) {
        // With no path yet, ticking the box only enables the picker, and the background waits
        // until a file is chosen. A path that fails the probe is reported and the background is
        // not reloaded.
        if (!m_settings.desktopPicturePath.empty() && ProbePicture(m_settings.desktopPicturePath))
            m_frame.LoadBackground();
        return;
    }
    // Switching off also forgets the path, so ticking the box again starts without a picture. The
    // path is cleared before the frame reloads its background.
    m_settings.desktopPicturePath.clear();
    m_desktopFile->SetPath(wxString());
    m_frame.LoadBackground();
}

void SettingsDialog::OnDesktopBitmapChanged(wxFileDirPickerEvent& event) {
    const wxString path = event.GetPath();
    // A new path is stored only when the option is on and the file loads as an image. Otherwise
    // the earlier path remains in force.
    if (m_settings.desktopPicture && !path.empty() && ProbePicture(path)) {
        m_settings.desktopPicturePath = path;
        m_frame.LoadBackground();
        return;
    }
    // Ignored or refused: the picker shows the path that stays.
    m_desktopFile->SetPath(m_settings.desktopPicturePath);
}

// ---------------------------------------------------------------- "Drawing Graphs"

void SettingsDialog::OnGraphRangeSelected(wxCommandEvent& event) {
    if (event.GetId() == ID_MAGNITUDE)
        m_settings.magnitudeRange = m_magnitude->GetSelection();
    else
        m_settings.phasePlot = m_phase->GetSelection();
}

void SettingsDialog::OnGraphFlagClick(wxCommandEvent& event) {
    // Finds the setting that belongs to the sender, then flips it. An unknown id returns early, so
    // the pointer is always set when it is used below.
    uint8_t* flag = nullptr;
    switch (event.GetId()) {
        case ID_GRAPH_INPUT: flag = &m_settings.graphInputEqs; break;
        case ID_GRAPH_OUTPUT: flag = &m_settings.graphOutputEqs; break;
        case ID_GRAPH_GAINS: flag = &m_settings.graphOutputGains; break;
        case ID_FREQUENCY_DRAG: flag = &m_settings.frequencyDrag; break;
        case ID_GAIN_DRAG: flag = &m_settings.gainDrag; break;
        default: return;
    }
    *flag = *flag ? 0 : 1;
    // The box is looked up by id and set from the stored flag, so both show the same state after
    // the flip.
    if (auto* box = wxDynamicCast(FindWindow(event.GetId()), wxCheckBox)) box->SetValue(*flag != 0);
}

void SettingsDialog::OnGraphColourChanged(wxColourPickerEvent& event) {
    for (int i = 0; i < 3; ++i)
        if (kGraphColourRows[i].id == event.GetId()) {
            // The row's own copy and the settings slot are changed together. The slot comes from
            // the table, as the row number is not the index into plotColours.
            m_graphColourValues[i] = event.GetColour();
            m_settings.plotColours[kGraphColourRows[i].plotColour] = m_graphColourValues[i];
        }
}

void SettingsDialog::OnDefaultGraphColoursClick(wxCommandEvent&) {
    const CSettings defaults = CSettings::FactoryDefaults();
    // Resets just the three slots this page offers, and the other plot colours keep their values.
    // The pickers are set by hand, as they do not follow the settings themselves.
    for (int i = 0; i < 3; ++i) {
        const int k = kGraphColourRows[i].plotColour;
        m_settings.plotColours[k] = defaults.plotColours[k];
        m_graphColourValues[i] = defaults.plotColours[k];
        m_graphColours[i]->SetColour(m_graphColourValues[i]);
    }
}
