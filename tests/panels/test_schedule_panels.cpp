// SPDX-License-Identifier: MIT
#include "tests/panels/panel_fixture.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/odcombo.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include "model/blocks/scene.h"
#include "panels/ase_panels.h"
#include "panels/row_table.h"
#include "panels/rowlook.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels_core/schedule_rig.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"
#include "tests/support/x_screen.h"

using schedrig::EntrySent;
using schedrig::NameSent;

namespace {

using Row = SingleScenePanel;

// A folder of its own for the files a test writes, removed afterwards.
struct TempDir {
    wxString path;
    TempDir() {
        char name[] = "/tmp/zendal-schedule-XXXXXX";
        path = ::mkdtemp(name) ? wxString(name) : wxString();
    }
    ~TempDir() {
        if (!path.empty()) wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    wxString Path(const wxString& file) const { return path + "/" + file; }
};

struct Keyword {
    wxEventType type;
    wxString text;
    int number;
    bool operator==(const Keyword& o) const { return type == o.type && text == o.text && number == o.number; }
};

std::ostream& operator<<(std::ostream& os, const Keyword& k) {
    return os << (k.type == EVT_ASE_CHANGED ? "ase " : k.type == EVT_SCENE_CHANGED ? "scene " : "entry ") << k.text
              << " " << k.number;
}

class SchedulePanelTest : public PanelTest {
protected:
    FakeServices services;
    std::vector<Keyword> keywords;

    void SetUp() override {
        PanelTest::SetUp();
        std::setlocale(LC_TIME, "C");
        for (wxEventType t : {wxEventType(EVT_ASE_CHANGED), wxEventType(EVT_SCENE_CHANGED), wxEventType(EVT_SINGLE_SCENE_CHANGED)})
            frame->Bind(wxEventTypeTag<wxCommandEvent>(t),
                        [this, t](wxCommandEvent& e) { keywords.push_back({t, e.GetString(), e.GetInt()}); });
    }

    // The manager's program list is a native combo box, the rows' lists are drawn ones.
    static wxItemContainer* List(wxWindow* panel, int id) { return dynamic_cast<wxItemContainer*>(Child(panel, id)); }
    static void Choose(wxWindow* panel, int id, int position) {
        wxWindow* w = Child(panel, id);
        List(panel, id)->SetSelection(position);
        wxCommandEvent e(wxEVT_COMBOBOX, id);
        e.SetInt(position);
        w->GetEventHandler()->ProcessEvent(e);
    }
    static std::vector<wxString> Items(wxWindow* panel, int id) {
        wxItemContainer* c = List(panel, id);
        std::vector<wxString> out;
        for (unsigned i = 0; i < c->GetCount(); ++i) out.push_back(c->GetString(i));
        return out;
    }
    static int Selection(wxWindow* panel, int id) { return List(panel, id)->GetSelection(); }

    // A unit whose data outlives the test's windows: a table draws its rows from the entries
    // themselves, and a paint may still come while the frame goes at the end.
    schedrig::Processor& Unit(int type = 64, bool isVirtual = false) {
        units.push_back(std::make_unique<schedrig::Processor>(type, isVirtual));
        return *units.back();
    }
    std::vector<std::unique_ptr<schedrig::Processor>> units;

    AsePanel* Build(schedrig::Processor& p) {
        return new AsePanel(frame, wxID_ANY, &p.ase(), p.node.get(), 0, p.data().outputCount);
    }
};

TEST_F(SchedulePanelTest, ManagerShowsItsProgramsClockAndSwitch) {
    schedrig::Processor& tq64 = Unit(64);
    tq64.ase().on.value = 0;
    env.online = true;
    AsePanel* p = Build(tq64);
    EXPECT_EQ(Items(p, AsePanel::ID_PROGRAM),
              (std::vector<wxString>{"1 - Weekdays    ", "2 - Weekend     ", "3 - Summer hours", "4 - Night       "}));
    EXPECT_EQ(Selection(p, AsePanel::ID_PROGRAM), 2);
    EXPECT_EQ(p->ClockText(), "Wed, 01-02-2012   09:05");
    EXPECT_FALSE(p->WarningShown());
    EXPECT_TRUE(tq64.sent().empty()) << "building sends nothing";

    Click(p, AsePanel::ID_ACTIVE);
    EXPECT_TRUE(p->WarningShown());
    EXPECT_TRUE(Child<zwxButton>(p, AsePanel::ID_ACTIVE)->GetValue());
    Click(p, AsePanel::ID_ACTIVE);
    EXPECT_FALSE(p->WarningShown());
    EXPECT_EQ(tq64.sent(), (std::vector<std::string>{schedrig::Write(0, 1), schedrig::Write(0, 0)}));

    tq64.sent().clear();
    Choose(p, AsePanel::ID_PROGRAM, 0);
    EXPECT_EQ(tq64.sent(), std::vector<std::string>{schedrig::Write(1, 0)});
    EXPECT_EQ(tq64.ase().scenes[0].active.value, 1);
    EXPECT_EQ(tq64.ase().scenes[2].active.value, 0);
    EXPECT_EQ(keywords, (std::vector<Keyword>{{EVT_ASE_CHANGED, "ACTIVE", 0},
                                              {EVT_ASE_CHANGED, "ACTIVE", 0},
                                              {EVT_ASE_CHANGED, "SCENECHOOSE", 0}}));

    env.online = false;
    p->UpdateDeviceClock();
    EXPECT_EQ(p->ClockText(), "dd/mm/yyyy   hh:mm");
    schedrig::Processor& virtual64 = Unit(64, true);
    env.online = true;
    EXPECT_EQ(Build(virtual64)->ClockText(), "dd/mm/yyyy   hh:mm");
}

// The manager's captions are drawn by it; "SPL Manager" goes and comes with the program list
// it names, as the rights decide.
TEST_F(SchedulePanelTest, TheManagersCaptionGoesWithItsList) {
    schedrig::Processor& tq64 = Unit(64);
    const auto caption = [](AsePanel* p, const wxString& text) -> const DrawnCaptions::Caption* {
        for (const DrawnCaptions::Caption& c : p->FixedCaptions().Captions())
            if (c.text == text) return &c;
        return nullptr;
    };
    for (const int show : {0, 1}) {
        tq64.ase().selectedScene.global.show = show;
        AsePanel* p = Build(tq64);
        for (const char* fixed : {"Current Device Date/Time:", "Load", "Store"}) {
            ASSERT_NE(caption(p, fixed), nullptr) << fixed;
            EXPECT_TRUE(caption(p, fixed)->cell->IsShown()) << fixed;
        }
        ASSERT_NE(caption(p, "SPL Manager"), nullptr);
        EXPECT_EQ(Child(p, AsePanel::ID_PROGRAM)->IsShown(), show == 1);
        EXPECT_EQ(caption(p, "SPL Manager")->cell->IsShown(), show == 1) << "the caption without its list";
        p->Destroy();
    }
}

TEST_F(SchedulePanelTest, RenamingAProgramRebuildsTheChoice) {
    schedrig::Processor& tq = Unit(65);
    AsePanel* p = Build(tq);
    ScenePanel* second = p->Editor(1);
    // The field takes twelve characters at most; a longer name set from elsewhere is cut.
    second->SetSceneName("Evening show 2026");
    EXPECT_EQ(tq.ase().scenes[1].GetName(), "Evening show");
    tq.sent().clear();
    TypeEnter(second, ScenePanel::ID_NAME, "Evening show");
    EXPECT_EQ(Text(second, ScenePanel::ID_NAME), "Evening show");
    EXPECT_EQ(Items(p, AsePanel::ID_PROGRAM)[1], "2 - Evening show");
    TypeEnter(second, ScenePanel::ID_NAME, "Jazz");
    EXPECT_EQ(Items(p, AsePanel::ID_PROGRAM)[1], "2 - Jazz        ");
    EXPECT_EQ(tq.sent(), (std::vector<std::string>{NameSent(1), NameSent(1)}));
    EXPECT_EQ(keywords, (std::vector<Keyword>{{EVT_ASE_CHANGED, "SCENEMODIF", 0}, {EVT_ASE_CHANGED, "SCENEMODIF", 0}}));

    tq.sent().clear();
    LeaveField(second, ScenePanel::ID_NAME);
    EXPECT_TRUE(tq.sent().empty()) << "leaving an unedited name sends nothing";
}

TEST_F(SchedulePanelTest, FilesAndClipboardApplyAWholeScheduleQuietly) {
    TempDir dir;
    schedrig::Processor& tq = Unit(64);
    AsePanel* p = Build(tq);
    const wxString path = dir.Path("evening.spm");
    env.saveAnswer = path;
    p->StoreToFile();
    EXPECT_EQ(env.asked.back(), ("save|Store SPLM Preset|*.spm|" + ProcessorPresetFolder()).ToStdString());
    ASSERT_TRUE(wxFileExists(path));

    CAse stored = schedrig::Schedule();
    ASSERT_TRUE(stored.LoadXmlFile(path));
    stored.on.value = 5;
    stored.selectedScene.value = 7;
    stored.scenes[3].name.SetName("Late");
    stored.scenes[0].entries[4].value.value = 60;  // input B level, beyond -30 dB + 12
    ASSERT_TRUE(stored.SaveXmlFile(path));

    env.openAnswer = path;
    EXPECT_TRUE(p->LoadFromFile());
    EXPECT_EQ(tq.ase().on.value, 1);
    EXPECT_EQ(tq.ase().selectedScene.value, 3);
    EXPECT_EQ(Selection(p, AsePanel::ID_PROGRAM), 3);
    EXPECT_EQ(Items(p, AsePanel::ID_PROGRAM)[3], "4 - Late        ");
    EXPECT_EQ(Text(p->Editor(0)->Row(4), Row::ID_VALUE), "-18.0 dB");
    EXPECT_EQ(tq.sent().size(), 2u + 4 * 17) << "switch, program, then each program's name and sixteen entries";
    EXPECT_TRUE(keywords.empty()) << "loading reports no keyword";
    EXPECT_EQ(services.busy, 0);

    // A file that is no schedule: the message, and the block as it was.
    const wxString bad = dir.Path("bad.spm");
    wxFFile(bad, "w").Write("<?xml version=\"1.0\"?><Eq/>");
    env.openAnswer = bad;
    tq.sent().clear();
    EXPECT_FALSE(p->LoadFromFile());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Error! Can't load the processor Preset ");
    EXPECT_EQ(services.messages[0].caption, "Load SPLM Preset");
    EXPECT_TRUE(tq.sent().empty());
    EXPECT_EQ(tq.ase().scenes[3].GetName(), "Late        ");

    // Plain text only: nothing at all; the schedule's own format: applied.
    env.clipboard.clear();
    env.clipboard["text"] = "<schedule/>";
    p->PasteFromClipboard();
    EXPECT_TRUE(tq.sent().empty());
    tq.ase().scenes[3].name.SetName("Changed");
    p->CopyToClipboard();
    ASSERT_EQ(env.clipboard.count("processor splm"), 1u);
    tq.ase().scenes[3].name.SetName("Other");
    p->PasteFromClipboard();
    EXPECT_EQ(tq.ase().scenes[3].GetName(), "Changed     ");
    EXPECT_EQ(tq.sent().size(), 2u + 4 * 17);

    env.clipboard["processor splm"] = "<?xml version=\"1.0\"?><Xover/>";
    p->PasteFromClipboard();
    EXPECT_EQ(services.LastMessage(), "Error! Can't paste processor Preset ");
    EXPECT_EQ(services.messages.back().caption, "Paste SPLM Preset");
    EXPECT_TRUE(keywords.empty());
}

TEST_F(SchedulePanelTest, EntryRowOnAFourOutputProcessor) {
    schedrig::Processor& tq = Unit(64);
    AsePanel* p = Build(tq);
    Row* row = p->Editor(0)->Row(2);  // Tue 12:15 "Out 1" muted
    CSingleScene& e = tq.ase().scenes[0].entries[2];
    EXPECT_EQ(Items(row, Row::ID_CHANNEL), (std::vector<wxString>{"In All", "In A", "In B", "Out All", "Out 1", "Out 2",
                                                                  "Out 3", "Out 4", "Preset"}));
    EXPECT_EQ(Selection(row, Row::ID_CHANNEL), 4);
    EXPECT_EQ(Text(row, Row::ID_VALUE), "On");

    Choose(row, Row::ID_CHANNEL, 8);
    EXPECT_EQ(e.channel.value, 10);
    EXPECT_EQ(e.parameter.value, 3);
    EXPECT_FALSE(Child(row, Row::ID_PARAMETER)->IsEnabled());
    EXPECT_EQ(Items(row, Row::ID_PARAMETER), (std::vector<wxString>{"Mute", "Level", "Thresh", "Number"}));
    EXPECT_EQ(Text(row, Row::ID_VALUE), " 1");

    Choose(row, Row::ID_CHANNEL, 5);
    EXPECT_EQ(Items(row, Row::ID_PARAMETER), (std::vector<wxString>{"Mute", "Level", "Thresh"}));
    EXPECT_EQ(Selection(row, Row::ID_PARAMETER), 0);
    EXPECT_TRUE(Child(row, Row::ID_PARAMETER)->IsEnabled());
    EXPECT_EQ(Text(row, Row::ID_VALUE), "Off");
    EXPECT_EQ(e.value.value, 0);

    Choose(row, Row::ID_PARAMETER, 1);
    TypeEnter(row, Row::ID_VALUE, "-6 dB");
    EXPECT_EQ(e.value.value, 120);
    EXPECT_EQ(Text(row, Row::ID_VALUE), "-6.0 dB");
    TypeEnter(row, Row::ID_VALUE, "+20");
    EXPECT_EQ(e.value.value, 225);
    EXPECT_EQ(Text(row, Row::ID_VALUE), "+15.0 dB");
    Spin(row, Row::ID_VALUE_SPIN, true);
    EXPECT_EQ(e.value.value, 225);
    TypeEnter(row, Row::ID_HOUR, "ab");
    EXPECT_EQ(Text(row, Row::ID_HOUR), "12");
    EXPECT_EQ(e.hour.value, 12);
    TypeEnter(row, Row::ID_MINUTE, "75");
    EXPECT_EQ(e.minute.value, 59);
    EXPECT_EQ(Text(row, Row::ID_MINUTE), "59");

    const std::vector<Keyword> expected{{EVT_SINGLE_SCENE_CHANGED, "CHAN", 2}, {EVT_SINGLE_SCENE_CHANGED, "CHAN", 2},
                                        {EVT_SINGLE_SCENE_CHANGED, "PAR", 2},  {EVT_SINGLE_SCENE_CHANGED, "VAL", 2},
                                        {EVT_SINGLE_SCENE_CHANGED, "VAL", 2},  {EVT_SINGLE_SCENE_CHANGED, "VAL", 2},
                                        {EVT_SINGLE_SCENE_CHANGED, "MIN", 2}};
    EXPECT_EQ(keywords, expected);
    EXPECT_EQ(schedrig::Kinds(tq.sent()), std::vector<std::string>(expected.size(), EntrySent(0, 2)))
        << "every change sends the entry; the refused hour sends nothing";

    // Switching the entry off sends it with enable 0 and greys its texts; its fields still take
    // edits.
    tq.sent().clear();
    auto* enable = Child<wxCheckBox>(row, Row::ID_ENABLE);
    enable->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, Row::ID_ENABLE);
    click.SetInt(0);
    enable->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(e.enable.value, 0);
    ASSERT_EQ(tq.sent().size(), 1u);
    EXPECT_EQ(tq.sent()[0], "SendSceneEntry 7 0 2 day 1");
    for (int id : {Row::ID_DAY, Row::ID_HOUR, Row::ID_MINUTE, Row::ID_CHANNEL, Row::ID_PARAMETER, Row::ID_VALUE}) {
        EXPECT_TRUE(Child(row, id)->IsEnabled()) << id;
        EXPECT_EQ(Child(row, id)->GetForegroundColour(), wxColour(200, 200, 200)) << id;
    }
    TypeEnter(row, Row::ID_HOUR, "9");
    EXPECT_EQ(e.hour.value, 9) << "a switched-off entry took no edit";
}

TEST_F(SchedulePanelTest, RowsSendUnderTheirProgramNumberAndCopyEntries) {
    schedrig::Processor& tq = Unit(64);
    CSingleScene& stored = tq.ase().scenes[0].entries[3];
    stored.channel.value = 8;  // output 5: none on a four-output device
    stored.day.value = 9;
    AsePanel* p = Build(tq);
    Row* odd = p->Editor(0)->Row(3);
    EXPECT_EQ(Selection(odd, Row::ID_CHANNEL), wxNOT_FOUND);
    EXPECT_EQ(Selection(odd, Row::ID_DAY), wxNOT_FOUND);
    EXPECT_EQ(stored.channel.value, 8) << "kept until the user chooses";

    Spin(p->Editor(2)->Row(5), Row::ID_HOUR_SPIN, true);
    ASSERT_EQ(tq.sent().size(), 1u);
    EXPECT_EQ(schedrig::Kinds(tq.sent())[0], EntrySent(2, 5));

    Row* muted = p->Editor(1)->Row(1);  // a Mute entry
    muted->SetEntry(schedrig::Entry(0, {2, 18, 0, 10, 3, 20, 1}));
    EXPECT_EQ(tq.ase().scenes[1].entries[1].value.value, 20);
}

TEST_F(SchedulePanelTest, PicturesOfTheManagerOnBothProcessors) {
    for (int type : {64, 65}) {
        schedrig::Processor& tq = Unit(type, true);
        frame->SetClientSize(wxSize(1000, 760));
        AsePanel* p = Build(tq);
        p->SetSize(frame->GetClientSize());
        HideOtherTopWindows(frame);
        frame->Raise();
        ASSERT_TRUE(PumpUntilPainted({p, p->Editor(3)}));
        EXPECT_GE(p->GetSize().x, p->GetBestSize().x);
        EXPECT_GE(p->GetSize().y, p->GetBestSize().y);
        const wxRect r(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize());
        ASSERT_TRUE(SaveTestPicture(GrabScreen(r), type == 64 ? "spl_manager_tq510.png" : "spl_manager_tq530.png"));
        p->Destroy();
        Pump();
    }
}

// A press of the left button at `at` in `w`, then its release, as wx sends them: both
// to the window pressed.
void PressAt(wxWindow* w, wxPoint at) {
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.m_leftDown = type == wxEVT_LEFT_DOWN;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
}

// Where row `row` of a program's table is, in the table.
wxRect RowIn(ScenePanel* editor, int row) { return editor->Table()->RowRect(row); }

// Sixty-four rows of native lists and fields froze the page and weighed on the dialog: each
// program's table draws its rows and holds one editor of real controls, made at its first use
// (the first program's at once: it lays out every table's rows), over the row the user works
// in; a press on a drawn row moves the editor there and does what it does on the controls.
TEST_F(SchedulePanelTest, EachTableDrawsItsRowsAndMovesOneEditorToTheRowPressed) {
    schedrig::Processor& tq = Unit(65);
    frame->SetClientSize(wxSize(1000, 760));
    AsePanel* p = Build(tq);
    p->SetSize(frame->GetClientSize());
    frame->Raise();
    ASSERT_TRUE(PumpUntilPainted({p, p->Editor(3)}));
    for (int e = 0; e < 4; ++e) {
        RowTable* table = p->Editor(e)->Table();
        int editors = 0;
        for (wxWindow* w : table->GetChildren()) editors += dynamic_cast<SingleScenePanel*>(w) != nullptr;
        EXPECT_EQ(editors, e == 0 ? 1 : 0) << "editor " << e;
        EXPECT_EQ(p->Editor(e)->EditedRow(), e == 0 ? 0 : -1);
        EXPECT_EQ(table->RowCount(), CScene::kEntries);
    }
    ScenePanel* second = p->Editor(1);
    RowTable* table = second->Table();
    const Row* model = p->Editor(0)->Row(0);
    // A point of the control `id` in drawn row `row` of the second table, as the table sees it.
    auto centre = [&](int row, int id) {
        const wxRect r = model->FindWindow(id)->GetRect();
        return wxPoint(r.x + r.width / 2, RowIn(second, row).y + r.y + r.height / 4);
    };
    auto upperArrow = [&](int row, int spinId) {
        const wxRect r = rowlook::ArrowsRect(ArrowsField(model, spinId));
        return wxPoint(r.x + r.width / 2, RowIn(second, row).y + r.y + r.height / 4);
    };

    // The enable box of a drawn row: the editor made there, the box switched and the entry sent.
    CSingleScene& third = tq.ase().scenes[1].entries[2];
    const int32_t was = third.enable.value;
    PressAt(table, centre(2, Row::ID_ENABLE));
    ASSERT_EQ(second->EditedRow(), 2);
    Row* editor = second->Row(2);
    EXPECT_EQ(editor->GetPosition().y, RowIn(second, 2).y);
    EXPECT_EQ(third.enable.value, was == 1 ? 0 : 1);
    EXPECT_EQ(Child<wxCheckBox>(editor, Row::ID_ENABLE)->GetValue(), was != 1);
    EXPECT_EQ(schedrig::Kinds(tq.sent()), std::vector<std::string>{EntrySent(1, 2)});
    EXPECT_EQ(keywords, (std::vector<Keyword>{{EVT_SINGLE_SCENE_CHANGED, "ENABLE", 2}}));
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), editor->FindWindow(Row::ID_ENABLE));

    // The upper hour arrow of the next row: the same editor moves there, one hour on, and the
    // hour field takes the focus.
    CSingleScene& fourth = tq.ase().scenes[1].entries[3];
    const int32_t hour = fourth.hour.value;
    tq.sent().clear();
    PressAt(table, upperArrow(3, Row::ID_HOUR_SPIN));
    ASSERT_EQ(second->EditedRow(), 3);
    EXPECT_EQ(second->Row(3), editor) << "one editor per table";
    EXPECT_EQ(fourth.hour.value, std::min(hour + 1, 23));
    EXPECT_EQ(Text(editor, Row::ID_HOUR), wxString::Format("%2d", int(fourth.hour.value)));
    EXPECT_EQ(schedrig::Kinds(tq.sent()), std::vector<std::string>{EntrySent(1, 3)});
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), editor->FindWindow(Row::ID_HOUR));

    // The value field: the editor there, focused, nothing sent.
    tq.sent().clear();
    PressAt(table, centre(4, Row::ID_VALUE));
    ASSERT_EQ(second->EditedRow(), 4);
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), editor->FindWindow(Row::ID_VALUE));
    EXPECT_TRUE(tq.sent().empty());

    // An hour typed and left uncommitted belongs to its row when the editor moves on.
    CSingleScene& fifth = tq.ase().scenes[1].entries[4];
    const int32_t typed = fifth.hour.value == 7 ? 8 : 7;
    auto* hourField = Child<zwxValueField>(editor, Row::ID_HOUR);
    hourField->ChangeValue(wxString::Format("%d", int(typed)));
    wxCommandEvent edited(wxEVT_TEXT, Row::ID_HOUR);
    edited.SetEventObject(hourField);
    hourField->GetEventHandler()->ProcessEvent(edited);

    // The day list: the editor there, focused and opened.
    PressAt(table, centre(5, Row::ID_DAY));
    ASSERT_EQ(second->EditedRow(), 5);
    EXPECT_EQ(fifth.hour.value, typed) << "the edit of the row left was lost";
    EXPECT_EQ(Text(editor, Row::ID_HOUR), wxString::Format("%2d", int(tq.ase().scenes[1].entries[5].hour.value)));
    auto* days = Child<wxOwnerDrawnComboBox>(editor, Row::ID_DAY);
    EXPECT_TRUE(days->IsPopupShown());
    days->Dismiss();
    // Space opens it again, as it opens a native list.
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    space.SetEventObject(days);
    days->GetEventHandler()->ProcessEvent(space);
    EXPECT_TRUE(days->IsPopupShown());
    days->Dismiss();
    EXPECT_EQ(p->Editor(2)->EditedRow(), -1) << "another table's editor was made";

    // A row asked for has the editor, with the entry's values.
    Row* last = p->Editor(2)->Row(15);
    EXPECT_EQ(p->Editor(2)->EditedRow(), 15);
    EXPECT_EQ(Text(last, Row::ID_HOUR), wxString::Format("%2d", int(tq.ase().scenes[2].entries[15].hour.value)));
    p->Destroy();
}

TEST_F(SchedulePanelTest, TabAndShiftTabWalkTheRowsThroughTheEditor) {
    schedrig::Processor& tq = Unit(64);
    frame->SetClientSize(wxSize(1000, 760));
    AsePanel* p = Build(tq);
    p->SetSize(frame->GetClientSize());
    frame->Raise();
    ASSERT_TRUE(PumpUntilPainted({p}));
    ScenePanel* first = p->Editor(0);

    // Tab from the first row's last control lands on the next row's switch.
    first->Row(0)->FindWindow(Row::ID_VALUE)->SetFocus();
    Pump();
    wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsForward);
    Pump();
    EXPECT_EQ(first->EditedRow(), 1);
    EXPECT_EQ(wxWindow::FindFocus(), first->Row(1)->FindWindow(Row::ID_ENABLE));

    // Tab runs on row after row, past the rows in view: the list follows the focus.
    auto* list = Child<wxScrolledWindow>(first, ScenePanel::ID_ENTRIES);
    int reached = 1;
    for (int i = 0; i < 300 && reached < CScene::kEntries - 1; ++i) {
        wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsForward);
        Pump();
        // The focus is in the editor's control, or in the native field a value field makes in itself.
        wxWindow* focus = wxWindow::FindFocus();
        bool inEditor = false;
        for (wxWindow* w = focus; w && !inEditor; w = w->GetParent()) inEditor = w == first->Table()->Editor();
        ASSERT_TRUE(inEditor) << "the focus left the rows after row " << reached;
        ASSERT_GE(first->EditedRow(), reached) << "the focus went back";
        reached = first->EditedRow();
    }
    EXPECT_EQ(reached, CScene::kEntries - 1);
    wxRect shown = first->Table()->Editor()->GetRect();
    shown.Offset(first->Table()->GetPosition());
    EXPECT_TRUE(wxRect(list->GetClientSize()).Contains(shown)) << "the focused row is in view";
    // Past the last row Tab leaves the table.
    wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsForward);
    Pump();
    for (int i = 0; i < 20 && wxWindow::FindFocus() && first->Table()->IsDescendant(wxWindow::FindFocus()) &&
                    first->EditedRow() == CScene::kEntries - 1;
         ++i) {
        wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsForward);
        Pump();
    }
    EXPECT_FALSE(first->Table()->IsDescendant(wxWindow::FindFocus())) << "Tab stayed in the table";

    // Shift+Tab from a row's switch lands on the last control of the row above it.
    ScenePanel* second = p->Editor(1);
    second->Row(6)->FindWindow(Row::ID_ENABLE)->SetFocus();
    Pump();
    wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsBackward);
    Pump();
    EXPECT_EQ(second->EditedRow(), 5);
    EXPECT_EQ(wxWindow::FindFocus(), second->Row(5)->FindWindow(Row::ID_VALUE));

    // Shift+Tab into a table from after it lands on its last row, Tab from before on its first.
    second->Row(9);
    wxWindow* name = p->Editor(2)->FindWindow(ScenePanel::ID_NAME);
    name->SetFocus();
    Pump();
    name->Navigate(wxNavigationKeyEvent::IsBackward);
    Pump();
    EXPECT_EQ(second->EditedRow(), CScene::kEntries - 1);
    EXPECT_EQ(wxWindow::FindFocus(), second->Row(CScene::kEntries - 1)->FindWindow(Row::ID_VALUE));
    wxWindow* ownName = second->FindWindow(ScenePanel::ID_NAME);
    ownName->SetFocus();
    Pump();
    ownName->Navigate(wxNavigationKeyEvent::IsForward);
    Pump();
    EXPECT_EQ(second->EditedRow(), 0);
    EXPECT_EQ(wxWindow::FindFocus(), second->Row(0)->FindWindow(Row::ID_ENABLE));
    p->Destroy();
}

// How the texts of an entry's controls are drawn in a picture of its row: for each control, how
// many of its pixels are of the dark blue ink and how many of the grey one.
struct Inks {
    int blue = 0, grey = 0;
};
std::map<int, Inks> InksOfRow(const wxImage& picture, const wxPoint& rowAt, const Row* model) {
    std::map<int, Inks> out;
    for (int id : {Row::ID_DAY, Row::ID_HOUR, Row::ID_MINUTE, Row::ID_CHANNEL, Row::ID_PARAMETER, Row::ID_VALUE}) {
        wxWindow* control = model->FindWindow(id);
        // Where the text stands: inside the frame, off a field's arrows and a list's button.
        wxRect area;
        if (auto* field = dynamic_cast<zwxValueField*>(control)) area = rowlook::TextRect(field);
        else if (auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(control))
            area = wxRect(list->GetPosition(), wxSize(list->GetSize().x - list->GetButtonSize().x, list->GetSize().y));
        area.Deflate(3);
        area.Offset(rowAt);
        Inks& inks = out[id];
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
            for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
                if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight()) continue;
                const int r = picture.GetRed(x, y), g = picture.GetGreen(x, y), b = picture.GetBlue(x, y);
                if (r < 90 && g < 90 && b >= 100 && b - r > 50) ++inks.blue;
                if (std::abs(r - 200) <= 6 && std::abs(g - 200) <= 6 && std::abs(b - 200) <= 6) ++inks.grey;
            }
    }
    return out;
}

// A switched-off entry reads as one at a glance: its day, hour, minute, channel, parameter and
// value drawn grey (200, 200, 200), in a drawn row and in the editor's real controls alike; a
// switched-on one in the fields' dark blue.
TEST_F(SchedulePanelTest, ASwitchedOffEntryIsDrawnGrey) {
    schedrig::Processor& tq = Unit(65);
    frame->SetClientSize(wxSize(1000, 760));
    AsePanel* p = Build(tq);
    p->SetSize(frame->GetClientSize());
    HideOtherTopWindows(frame);
    frame->Raise();
    ASSERT_TRUE(PumpUntilPainted({p, p->Editor(0), p->Editor(1)}));
    const Row* model = p->Editor(0)->Row(0);
    // The second program: entry 3 switched off, entry 1 on (a mute: every control takes it);
    // its rows drawn by its table.
    ASSERT_EQ(tq.ase().scenes[1].entries[3].enable.value, 0);
    ASSERT_EQ(tq.ase().scenes[1].entries[1].enable.value, 1);
    RowTable* table = p->Editor(1)->Table();
    const wxRect tableOnScreen(table->ClientToScreen(wxPoint(0, 0)), table->GetClientSize());
    const auto rowsInked = [&](const wxImage& picture) {
        for (const auto& [id, inks] : InksOfRow(picture, RowIn(p->Editor(1), 3).GetPosition(), model))
            if (inks.blue > 0 || inks.grey == 0) return false;
        for (const auto& [id, inks] : InksOfRow(picture, RowIn(p->Editor(1), 1).GetPosition(), model))
            if (inks.blue == 0) return false;
        return true;
    };
    const wxImage drawn = WaitUntilShownOnScreen(tableOnScreen, rowsInked);
    ASSERT_TRUE(SaveTestPicture(wxBitmap(drawn), "splm_rows_off_and_on.png"));
    for (const auto& [id, inks] : InksOfRow(drawn, RowIn(p->Editor(1), 3).GetPosition(), model)) {
        EXPECT_EQ(inks.blue, 0) << "control " << id << " of the switched-off row is drawn blue";
        EXPECT_GT(inks.grey, 0) << "control " << id << " of the switched-off row is drawn in no grey";
    }
    for (const auto& [id, inks] : InksOfRow(drawn, RowIn(p->Editor(1), 1).GetPosition(), model))
        EXPECT_GT(inks.blue, 0) << "control " << id << " of the switched-on row is not drawn blue";

    // The editor's own controls, switched off by its box.
    Row* editor = p->Editor(0)->Row(0);
    auto* enable = Child<wxCheckBox>(editor, Row::ID_ENABLE);
    ASSERT_TRUE(enable->GetValue());
    enable->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, Row::ID_ENABLE);
    click.SetInt(0);
    enable->GetEventHandler()->ProcessEvent(click);
    std::vector<wxWindow*> controls{editor};
    for (int id : {Row::ID_DAY, Row::ID_HOUR, Row::ID_MINUTE, Row::ID_CHANNEL, Row::ID_PARAMETER, Row::ID_VALUE})
        controls.push_back(editor->FindWindow(id));
    ASSERT_TRUE(PumpUntilPainted(controls));
    const wxRect editorOnScreen(editor->ClientToScreen(wxPoint(0, 0)), editor->GetClientSize());
    const wxImage off = WaitUntilShownOnScreen(editorOnScreen, [&](const wxImage& picture) {
        for (const auto& [id, inks] : InksOfRow(picture, wxPoint(0, 0), model))
            if (inks.blue > 0 || inks.grey == 0) return false;
        return true;
    });
    ASSERT_TRUE(SaveTestPicture(wxBitmap(off), "splm_editor_off.png"));
    for (const auto& [id, inks] : InksOfRow(off, wxPoint(0, 0), model)) {
        EXPECT_EQ(inks.blue, 0) << "control " << id << " of the switched-off editor is drawn blue";
        EXPECT_GT(inks.grey, 0) << "control " << id << " of the switched-off editor is drawn in no grey";
    }
    p->Destroy();
}
}  // namespace
