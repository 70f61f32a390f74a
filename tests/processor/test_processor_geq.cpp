// SPDX-License-Identifier: MIT
// The graphic equaliser editor and its page on units built from the templates: the writes of
// the faders, "Flat", "On", the type and the preset menu, the events the page hears, the ganged
// copies to the other input and the graph that follows the editor.
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/xml/xml.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include "model/blocks/blockxml.h"
#include "panels/core/blockmenu.h"
#include "panels/graph_panels.h"
#include "processor/geq_pages.h"
#include "processor/geq_panel.h"
#include "tests/panels/paint_wait.h"
#include "tests/processor/tq_page_fixture.h"
#include "tests/support/screenshot.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"

using tqcore::EditPage;

namespace {

// The register pages of the equalisers of input A and input B. Within a page, as the tests below
// expect it, register 0 is the type, 1 the bypass, 2 the flat command and 3 + n the gain of band
// n. Band 7 is therefore register 10. Gains are steps of 0.2 dB with 0 dB at 76.
constexpr int kPageA = 0x010A, kPageB = 0x020A;

// The editor alone in a frame that records what reaches the page.
class GeqPanelTest : public TqPageTest {
protected:
    wxFrame* frame = nullptr;
    GeqPanel* panel = nullptr;
    // Points into the unit's own data, so a test sees at once what the panel stores and can change
    // values behind its back.
    CGeq28* block = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        TqPageTest::SetUp();
        CDeviceNode* node = Unit(64);
        block = &Data(node).inputs[0].geq;
        frame = new wxFrame(nullptr, wxID_ANY, "geq");
        // The panel's command events travel up to its parent, so the frame hears what the page
        // would hear, in the order it was sent.
        frame->Bind(EVT_GEQ_CHANGED, [this](wxCommandEvent& e) { events.push_back(e.GetString().ToStdString()); });
        frame->Bind(EVT_GEQ_BAND_CHANGED,
                    [this](wxCommandEvent& e) { events.push_back(nodefakes::Fmt("band %d", e.GetInt())); });
        panel = new GeqPanel(frame, wxID_ANY, block, node, 3);
    }
    void TearDown() override {
        // The panel is a child of the frame and goes with it, so it is not deleted separately.
        frame->Destroy();
        TqPageTest::TearDown();
    }
    // Raises the button's event without a real press, so the button's state afterwards is the
    // panel's doing.
    void Click(int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(panel->FindWindow(id));
        panel->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
    }
    // The fader is moved first and the event raised after it. The event carries no number, so the
    // panel has to take the value from the fader.
    void Move(int band, int value) {
        zwxFader* f = panel->GetStrip(band)->GetFader();
        f->SetValue(float(value));
        wxCommandEvent e(wxEVT_SLIDER, f->GetId());
        e.SetEventObject(f);
        f->GetEventHandler()->ProcessEvent(e);
    }
    // A preset document with the given gains of bands 0 and 1, type and bypass.
    wxString Preset(int g0, int g1, int type, int bypass) {
        // Works on a copy, so the unit's block keeps its values and a later load or paste has
        // something to change.
        CGeq28 copy = *block;
        copy.bands[0].gain.value = g0;
        copy.bands[1].gain.value = g1;
        // Each remaining band gets a gain of its own, 82 for band 2 up to 107 for band 27, so a
        // mix-up of bands would show in the writes.
        for (int n = 2; n < CGeq28::kBands; ++n) copy.bands[n].gain.value = 80 + n;
        copy.type.value = type;
        copy.bypass.value = bypass;
        wxXmlDocument doc;
        EXPECT_TRUE(zxml::WriteXml(doc, copy));
        return zxml::DocumentText(doc);
    }
};

TEST_F(GeqPanelTest, ControlsIdsSizesAndTexts) {
    EXPECT_NE(dynamic_cast<zwxComboBox*>(panel->FindWindow(kGeqType)), nullptr);
    EXPECT_NE(dynamic_cast<zwxButton*>(panel->FindWindow(kGeqFlat)), nullptr);
    EXPECT_NE(dynamic_cast<zwxCheckButton*>(panel->FindWindow(kGeqOn)), nullptr);
    EXPECT_EQ(panel->GetStrip(0)->GetFader()->GetId(), kGeqFader);
    EXPECT_EQ(panel->GetStrip(0)->FaderRect().GetSize(), wxSize(58, 200));
    // Band 0 is wider than the others because it also carries the scale.
    EXPECT_EQ(panel->GetStrip(13)->FaderRect().GetSize(), wxSize(24, 200));
    EXPECT_EQ(panel->GetStrip(0)->GetBandLabel(), "31.5");
    EXPECT_EQ(panel->GetStrip(27)->GetBandLabel(), "16k0");
    EXPECT_EQ(panel->GetStrip(5)->GetValueText(), "0.0");
    EXPECT_EQ(panel->GetTypeChoice()->GetCount(), 3u);
    // The wheel over the type choice is taken by the panel and never reaches the choice.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // One notch downwards, which would move the selection if it reached the choice.
    wheel.m_wheelRotation = -120;
    wheel.SetEventObject(panel->GetTypeChoice());
    EXPECT_TRUE(panel->GetTypeChoice()->GetEventHandler()->ProcessEvent(wheel));
    // Still the first entry: the choice did not see the wheel.
    EXPECT_EQ(panel->GetTypeChoice()->GetSelection(), 0);
    // The menu ids are pinned to their numbers, so a change of the constants does not pass
    // unnoticed.
    EXPECT_EQ(panelcore::kMenuCopy, 5032);
    EXPECT_EQ(panelcore::kMenuPaste, 5033);
    EXPECT_EQ(panelcore::kMenuSaveFile, 5003);
    EXPECT_EQ(panelcore::kMenuLoadFile, 5000);
}

TEST_F(GeqPanelTest, AFaderWritesItsBandClampedAndTellsThePage) {
    Move(7, 96);
    // Band 7 is register 3 + 7 = 10, and 96 reads as (96 - 76) * 0.2 = 4.0 dB.
    EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 10, 96)}));
    EXPECT_EQ(block->bands[7].gain.value, 96);
    EXPECT_EQ(panel->GetStrip(7)->GetValueText(), "4.0");
    EXPECT_EQ(events, (std::vector<std::string>{"band 7"}));
}

// Each band is one window: its frequency drawn over the fader and its gain under it, side by
// side within its width; a frequency that changes in the record shows its new text at the next
// refresh, the fader staying where it was.
TEST_F(GeqPanelTest, TheBandDrawsItsFrequencyFaderAndGainInOneWindow) {
    for (int n = 0; n < CGeq28::kBands; ++n) {
        GeqlnCtrlPanel* band = panel->GetStrip(n);
        EXPECT_TRUE(band->GetChildren().empty()) << n;
        const wxRect all(band->GetClientSize()), label = band->LabelRect(), fader = band->FaderRect(),
            gain = band->GainRect();
        EXPECT_TRUE(all.Contains(label) && all.Contains(fader) && all.Contains(gain)) << n;
        // GetBottom is the last row inside the rectangle, so the neighbour starts one below it:
        // the three parts meet without gap or overlap.
        EXPECT_EQ(label.GetBottom() + 1, fader.y) << n;
        EXPECT_EQ(fader.GetBottom() + 1, gain.y) << n;
        EXPECT_EQ(band->GetClientSize().y, label.height + 200 + gain.height) << n;
        // The gain reads under its own thumb, band 0's too (its scale takes the window's left).
        const zwxcore::FaderLogic& f = band->Logic();
        const int thumbMiddle = fader.x + f.ThumbX() + f.ThumbWidth() / 2;
        // One pixel is allowed, because halving odd widths rounds.
        EXPECT_LE(std::abs(gain.x + gain.width / 2 - thumbMiddle), 1) << n;
    }
    // Band 0's frequency ends at the right, over its track beside the scale.
    GeqlnCtrlPanel* first = panel->GetStrip(0);
    EXPECT_EQ(first->LabelRect().GetRight(), first->GetClientSize().x - 1);
    const wxRect fader = first->FaderRect();
    // Takes the last band's frequency, so the text to expect is already known from that band.
    block->bands[0].frequency.value = block->bands[27].frequency.value;
    first->UpdateControls();
    EXPECT_EQ(first->GetBandLabel(), "16k0");
    EXPECT_EQ(first->FaderRect(), fader);
    EXPECT_EQ(panel->GetStrip(27)->GetBandLabel(), "16k0");
}

// The drawn gain under a fader follows every move; the rights hide it with its fader (the band
// then takes neither the focus nor any input) and show both again; the band's frequency stays.
TEST_F(GeqPanelTest, TheDrawnGainFollowsTheFaderAndItsRights) {
    GeqlnCtrlPanel* strip = panel->GetStrip(4);
    Move(4, 96);
    EXPECT_EQ(strip->GetValueText(), "4.0");
    Move(4, geqcore::kHardMin);
    // The lowest step is 16, and (16 - 76) * 0.2 gives -12.0 dB.
    EXPECT_EQ(strip->GetValueText(), "-12.0");
    // Set directly, with no slider event, and the drawn text must follow all the same.
    strip->SetValue(geqcore::kFlatGain);
    EXPECT_EQ(strip->GetValueText(), "0.0");
    EXPECT_EQ(strip->GetValue(), float(geqcore::kFlatGain));

    EXPECT_TRUE(strip->IsFaderShown());
    EXPECT_TRUE(strip->AcceptsFocus());
    block->bands[4].gain.global.show = 0;
    // Changing the right in the model has no effect by itself; the strip takes it over in this
    // call.
    strip->ApplyAccessRights(COptions(), 3);
    EXPECT_FALSE(strip->IsFaderShown());
    EXPECT_FALSE(strip->AcceptsFocus());
    EXPECT_TRUE(strip->IsLocked()) << "a hidden fader took input";
    EXPECT_TRUE(strip->IsShown()) << "the frequency went with the fader";
    EXPECT_EQ(strip->GetBandLabel(), "80");
    block->bands[4].gain.global.show = 1;
    strip->ApplyAccessRights(COptions(), 3);
    EXPECT_TRUE(strip->IsFaderShown());
    EXPECT_TRUE(strip->AcceptsFocus());
    EXPECT_FALSE(strip->IsLocked());
}

// The pointer and the keys reach the fader where the band draws it, below its frequency: a drag
// of the thumb follows the pointer on the track, the arrows and pages step it, and each change
// is written and told to the page.
TEST_F(GeqPanelTest, PointerAndKeysWorkTheFaderWhereTheBandDrawsIt) {
    // The panel needs its real size, since the pointer positions below are taken from where the
    // band draws its fader.
    frame->SetClientSize(panel->GetBestSize());
    frame->Show();
    GeqlnCtrlPanel* band = panel->GetStrip(9);
    band->SetFocus();
    const wxLongLong end = wxGetLocalTimeMillis() + 20000;
    // Focus arrives through the event loop, so the loop is run until the band has it and counts as
    // active. The 20 seconds end the wait if that never happens.
    while (!(wxWindow::FindFocus() == band && band->IsActive()) && wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    ASSERT_EQ(wxWindow::FindFocus(), band);
    const zwxcore::FaderLogic& logic = band->Logic();
    const wxPoint at = band->FaderRect().GetPosition();
    // Positions are given relative to the fader and shifted by its place in the band. The button
    // counts as held except on release, which makes the motion a drag.
    auto mouse = [&](wxEventType type, int x, int y) {
        wxMouseEvent e(type);
        e.m_x = at.x + x;
        e.m_y = at.y + y;
        e.m_leftDown = type != wxEVT_LEFT_UP;
        e.SetEventObject(band);
        band->HandleMouse(e);
    };
    // The thumb is taken at its middle, so the pointer's position and the thumb's middle stay
    // together during the drag.
    const int thumbX = logic.ThumbX() + logic.ThumbWidth() / 2, thumbY = logic.ThumbY() + logic.ThumbHeight() / 2;
    mouse(wxEVT_LEFT_DOWN, thumbX, thumbY);
    const int target = logic.Position(100);
    mouse(wxEVT_MOTION, thumbX, target);
    mouse(wxEVT_LEFT_UP, thumbX, target);
    EXPECT_EQ(band->GetValue(), 100.0f);
    EXPECT_EQ(block->bands[9].gain.value, 100);
    // Step 100 is (100 - 76) * 0.2 = 4.8 dB.
    EXPECT_EQ(band->GetValueText(), "4.8");

    const struct {
        int key;
        float value;
    } keys[] = {{WXK_DOWN, 99}, {WXK_UP, 100}, {WXK_PAGEDOWN, 95}, {WXK_PAGEUP, 100}, {WXK_RIGHT, 101}};
    for (const auto& k : keys) {
        wxKeyEvent e(wxEVT_CHAR);
        e.m_keyCode = k.key;
        e.SetEventObject(band);
        band->HandleChar(e);
        EXPECT_EQ(band->GetValue(), k.value) << k.key;
        EXPECT_EQ(block->bands[9].gain.value, int(k.value)) << k.key;
    }
    // Band 9 is register 12. Six writes for one drag and five keys: pressing and releasing the
    // button add none.
    EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 12, 100), Reg(kPageA, 12, 99), Reg(kPageA, 12, 100),
                                                  Reg(kPageA, 12, 95), Reg(kPageA, 12, 100), Reg(kPageA, 12, 101)}));
    EXPECT_EQ(events, std::vector<std::string>(6, "band 9"));
}

TEST_F(GeqPanelTest, FlatAsksThenWritesOnlyTheFlatCommand) {
    // One band is off zero, so the refused question can be seen to change nothing and the
    // confirmed one to flatten it.
    block->bands[3].gain.value = 100;
    services.answers = {false};
    Click(kGeqFlat);
    EXPECT_EQ(services.questions, (std::vector<wxString>{"Would you really flat all GEQ bands?"}));
    EXPECT_EQ(services.questionIcons, (std::vector<IServices::Icon>{IServices::IconWarning}));
    EXPECT_TRUE(Params().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(block->bands[3].gain.value, 100);

    services.answers = {true};
    Click(kGeqFlat);
    // One command flattens the device, so no band is written singly. The model and the faders are
    // set to 76 here, without further writes.
    EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 2, 76)}));
    for (int n = 0; n < CGeq28::kBands; ++n) {
        EXPECT_EQ(block->bands[n].gain.value, 76) << n;
        EXPECT_EQ(panel->GetStrip(n)->GetValue(), 76) << n;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"FLAT"}));
}

TEST_F(GeqPanelTest, OnTogglesTheBypass) {
    ASSERT_EQ(block->bypass.value, 1);  // the templates start bypassed
    panel->UpdateControls(256, 256, 256, 256);
    // The button shows the opposite of the register: bypass 1 means that "On" is up.
    EXPECT_FALSE(panel->GetOnButton()->GetValue());
    Click(kGeqOn);
    // Switching on writes 0, and the second click writes 1 again.
    EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 1, 0)}));
    EXPECT_TRUE(panel->GetOnButton()->GetValue());
    Click(kGeqOn);
    EXPECT_EQ(Params().back(), Reg(kPageA, 1, 1));
    EXPECT_FALSE(panel->GetOnButton()->GetValue());
    EXPECT_EQ(events, (std::vector<std::string>{"BYPASS", "BYPASS"}));
}

TEST_F(GeqPanelTest, ATypeFromTheDeviceOutsideTheListSelectsNothingAndWritesNothing) {
    // The choice has three entries, so 7 matches none. The refresh must show that without putting
    // a listed type in its place.
    block->type.value = 7;
    panel->UpdateControls(256, 256, 256, 256);
    EXPECT_EQ(panel->GetTypeChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(block->type.value, 7);
    EXPECT_TRUE(Params().empty());
    panel->GetTypeChoice()->SetSelection(2);
    wxCommandEvent e(wxEVT_COMBOBOX, kGeqType);
    panel->GetTypeChoice()->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 0, 2)}));
    // One register is written, but the type is stored in each band's record as well.
    for (const CGeqln& b : block->bands) EXPECT_EQ(b.type.value, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"TYPE"}));
}

TEST_F(GeqPanelTest, LoadWritesGainsThenTypeThenBypassClamped) {
    const wxString path = wxFileName::CreateTempFileName("geq");
    // The temporary file object closes at the end of the statement, so the text is on disk before
    // the load opens it.
    wxFile(path, wxFile::write).Write(Preset(200, 3, 1, 0));
    env.openAnswer = path;
    ASSERT_TRUE(panel->LoadPreset());
    EXPECT_EQ(env.asked.front(), "open|Load GEQ Preset|*.geq|" + ProcessorPresetFolder().ToStdString());
    // Both document values lie outside the range: 200 is cut to 136, which is +12 dB, and 3 is
    // raised to 16, which is -12 dB.
    std::vector<std::string> want{Reg(kPageA, 3, 136), Reg(kPageA, 4, 16)};
    for (int n = 2; n < CGeq28::kBands; ++n) want.push_back(Reg(kPageA, 3 + n, 80 + n));
    // Type and bypass follow the 28 gains.
    want.push_back(Reg(kPageA, 0, 1));
    want.push_back(Reg(kPageA, 1, 0));
    EXPECT_EQ(Params(), want);
    // 28 band events and two more. The page hears of the bypass before the type, although the type
    // is written first.
    ASSERT_EQ(events.size(), 30u);
    EXPECT_EQ(events[27], "band 27");
    EXPECT_EQ(events[28], "BYPASS");
    EXPECT_EQ(events[29], "TYPE");
    EXPECT_EQ(panel->GetStrip(0)->GetValueText(), "12.0");
    EXPECT_EQ(panel->GetStrip(1)->GetValueText(), "-12.0");
    EXPECT_TRUE(panel->GetOnButton()->GetValue());
    wxRemoveFile(path);
}

TEST_F(GeqPanelTest, CancelledLoadAndStoreDoNothing) {
    // No answer is set for the file dialogs, which then count as cancelled: false is returned, but
    // no error is shown.
    EXPECT_FALSE(panel->LoadPreset());
    EXPECT_FALSE(panel->StorePreset());
    EXPECT_EQ(env.asked.size(), 2u);
    EXPECT_TRUE(Params().empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(GeqPanelTest, StoreThenPasteBackThroughTheClipboard) {
    const wxString path = wxFileName::CreateTempFileName("geq");
    env.saveAnswer = path;
    block->bands[4].gain.value = 120;
    ASSERT_TRUE(panel->StorePreset());
    panel->RunMenuCommand(panelcore::kMenuCopy);
    // The key is the clipboard format's name, and paste looks for the same one.
    ASSERT_EQ(env.clipboard.count("processor geq"), 1u);
    // Undone in the model only, so the gain of 120 can come back from nowhere but the clipboard.
    block->bands[4].gain.value = 76;
    panel->RunMenuCommand(panelcore::kMenuPaste);
    EXPECT_EQ(block->bands[4].gain.value, 120);
    // A paste writes the whole block: 28 gains, the type and the bypass.
    EXPECT_EQ(Params().size(), 30u);
    wxRemoveFile(path);
}

// The same document claiming to be another kind of block.
wxString OtherKind(wxString text) {
    // Changes the kind named in the document and leaves the values alone, so a refusal can only be
    // due to the kind.
    text.Replace(">geq<", ">peq<");
    return text;
}

TEST_F(GeqPanelTest, PasteRefusals) {
    struct Case {
        const char* format;
        wxString text;
        bool box;
    } cases[] = {
        {"processor peq", Preset(100, 100, 0, 0), false},  // not our format, whatever the text
        {"processor geq", "no document at all", false},
        {"processor geq", OtherKind(Preset(100, 100, 0, 0)), true},
    };
    for (const Case& c : cases) {
        // Removes the format of the case before, which would otherwise still be there to paste.
        env.clipboard.clear();
        env.clipboard[c.format] = c.text;
        services.messages.clear();
        panel->RunMenuCommand(panelcore::kMenuPaste);
        EXPECT_TRUE(Params().empty()) << c.format;
        EXPECT_EQ(block->bands[0].gain.value, 76);
        // Only a readable document of the wrong kind brings up a message; a foreign format or
        // plain text is passed over silently. The count is asserted before the message is indexed.
        ASSERT_EQ(services.messages.size(), c.box ? 1u : 0u) << c.text;
        if (c.box) {
            EXPECT_EQ(services.messages[0].text, "Error! Can't paste processor Preset ");
            EXPECT_EQ(services.messages[0].caption, "Paste GEQ Preset");
        }
    }
}

// The pages inside the edit dialog, input B ganged to A.
class GeqPageTest : public TqPageTest {
protected:
    CDeviceNode* node = nullptr;
    TqGeqPage* a = nullptr;
    TqGeqPage* b = nullptr;
    std::vector<int> chained;

    // Builds the unit, opens its dialog and fetches both pages. Ganging is set before the dialog
    // opens, and the recorded writes are cleared last so that a test sees only its own.
    void Build(int type, bool ganged) {
        node = Unit(type);
        CGanging& g = Data(node).inputGanging;
        g.enable.value = ganged ? 1 : 0;
        // Mask 3 holds bits 0 and 1, so both inputs are in one gang. With enable at 0 the masks
        // stay but must have no effect.
        g.masks[0].value = g.masks[1].value = 3;
        ASSERT_NE(Open(node), nullptr);
        a = PageOf<TqGeqPage>(EditPage::GeqA);
        b = PageOf<TqGeqPage>(EditPage::GeqB);
        ASSERT_TRUE(a && b);
        // Each model has its own event type, and its integer is the index of the input to refresh.
        const wxEventType event = type == 64 ? EVT_TQ51_GEQ_CHANGED : EVT_TQ53_GEQ_CHANGED;
        dialog->Bind(wxEventTypeTag<wxCommandEvent>(event), [this](wxCommandEvent& e) {
            chained.push_back(e.GetInt());
            e.Skip();
        });
        writes().clear();
    }
    // As in the panel's test, but through the page, so the ganged copy and the graph take part.
    void Move(TqGeqPage* page, int band, int value) {
        zwxFader* f = page->GetEditor()->GetStrip(band)->GetFader();
        f->SetValue(float(value));
        wxCommandEvent e(wxEVT_SLIDER, f->GetId());
        e.SetEventObject(f);
        f->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(GeqPageTest, ABandOnAIsCopiedToGangedBAndPageBShowsIt) {
    for (int type : {64, 65}) {
        Build(type, true);
        Move(a, 7, 100);
        // The own write goes first and then the same register on the page of input B.
        EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 10, 100), Reg(kPageB, 10, 100)})) << type;
        EXPECT_EQ(chained, (std::vector<int>{1}));
        EXPECT_EQ(b->GetEditor()->GetStrip(7)->GetValue(), 100);
        EXPECT_EQ(a->GetGraph()->SelectedBand(), 7);
        // The fixture lives through both rounds, so the list is emptied for the second model.
        chained.clear();
    }
}

TEST_F(GeqPageTest, WithoutGangingOnlyAIsWritten) {
    Build(64, false);
    // No label window for the graph's name, which is never shown.
    for (wxWindow* w : a->GetChildren()) EXPECT_EQ(dynamic_cast<wxStaticText*>(w), nullptr);
    Move(a, 7, 100);
    EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 10, 100)}));
    EXPECT_TRUE(chained.empty());
    EXPECT_EQ(b->GetEditor()->GetStrip(7)->GetValue(), 76);
}

TEST_F(GeqPageTest, GangedFlatWritesBothFlatCommandsAndFlattensBInTheModel) {
    Build(64, true);
    CTqDeviceData& d = Data(node);
    // B is off zero, so flattening it can be seen.
    d.inputs[1].geq.bands[9].gain.value = 120;
    services.answers = {true};
    wxCommandEvent click(wxEVT_BUTTON, kGeqFlat);
    a->GetEditor()->GetFlatButton()->GetEventHandler()->ProcessEvent(click);
    // B gets its flat command too, not 28 single gains.
    EXPECT_EQ(Params(), (std::vector<std::string>{Reg(kPageA, 2, 76), Reg(kPageB, 2, 76)}));
    EXPECT_EQ(d.inputs[1].geq.bands[9].gain.value, 76);
    EXPECT_EQ(chained, (std::vector<int>{1}));
}

TEST_F(GeqPageTest, GangedLoadCopiesEveryBandThenBypassAndType) {
    Build(65, true);
    // The document is made from a copy at 90, so the gains found in B afterwards have come through
    // the load and the copies from A.
    CGeq28 copy = Data(node).inputs[0].geq;
    for (CGeqln& band : copy.bands) band.gain.value = 90;
    wxXmlDocument doc;
    ASSERT_TRUE(zxml::WriteXml(doc, copy));
    const wxString path = wxFileName::CreateTempFileName("geq");
    ASSERT_TRUE(zxml::SaveDocument(doc, path));
    env.openAnswer = path;
    ASSERT_TRUE(a->GetEditor()->LoadPreset());
    // One request per event of the editor: 28 bands, the bypass and the type.
    EXPECT_EQ(chained.size(), 30u);
    EXPECT_EQ(Params().size(), 60u);  // 28 + 2 on A, as many on B
    for (const CGeqln& band : Data(node).inputs[1].geq.bands) EXPECT_EQ(band.gain.value, 90);
    wxRemoveFile(path);
}

TEST_F(GeqPageTest, TheFocusedFaderMarksItsBandInTheGraph) {
    Build(64, false);
    zwxFader* f = a->GetEditor()->GetStrip(12)->GetFader();
    wxFocusEvent in(wxEVT_SET_FOCUS, f->GetId());
    // The focus event is sent straight to the fader, so the test does not depend on the window
    // really getting the focus.
    f->GetEventHandler()->ProcessEvent(in);
    EXPECT_EQ(a->GetGraph()->SelectedBand(), 12);
    // A live reference: the same variable shows the plot again after the focus has gone.
    const zwxPlotCore& plot = a->GetGraph()->GetGraph()->GetPlot()->Core();
    ASSERT_EQ(plot.magnitudeCurves.size(), 1u);
    EXPECT_EQ(plot.magnitudeCurves[0].colour, (RgbColour{70, 70, 70}));
    EXPECT_FALSE(plot.sumMagnitude.empty());  // the totals stay
    wxFocusEvent out(wxEVT_KILL_FOCUS, f->GetId());
    f->GetEventHandler()->ProcessEvent(out);
    // -1 stands for no selected band, and the band's own curve is gone with it.
    EXPECT_EQ(a->GetGraph()->SelectedBand(), -1);
    EXPECT_TRUE(plot.magnitudeCurves.empty());
    EXPECT_FALSE(plot.sumMagnitude.empty());
}

TEST_F(GeqPageTest, TheGraphDrawsTheTotalWhileBypassed) {
    Build(64, false);
    CGeq28& geq = Data(node).inputs[0].geq;
    geq.bypass.value = 1;
    // 136 is the upper end, +12 dB; the check below asks only for more than 10, which leaves room
    // for the distance between the curve's points.
    geq.bands[10].gain.value = 136;
    a->RefreshAll();
    const zwxPointList& total = a->GetGraph()->TotalMagnitude();
    ASSERT_FALSE(total.empty());
    // Starts far below the curve, so the first point replaces it.
    double peak = -100;
    for (const zwxGraphicData& p : total) peak = std::max(peak, p.y);
    EXPECT_GT(peak, 10.0);
    EXPECT_TRUE(a->GetGraph()->GetGraph()->GetPlot()->Core().magnitudeCurves.empty());
}

TEST_F(GeqPageTest, HiddenByTheRightsNeitherGraphNorEditor) {
    // Does not use Build, because the right has to be withdrawn before the dialog opens.
    node = Unit(64);
    Data(node).inputs[0].geq.global.show = 0;
    ASSERT_NE(Open(node), nullptr);
    a = PageOf<TqGeqPage>(EditPage::GeqA);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->GetEditor()->IsShown());
    EXPECT_FALSE(a->GetGraph()->IsShown());
}

TEST_F(GeqPageTest, PictureOfAShapedCurve) {
    for (int type : {64, 65}) {
        node = Unit(type, 20 + type);
        CGeq28& geq = Data(node).inputs[0].geq;
        // From 50, which is -5.2 dB, to 100, which is +4.8 dB, so the picture shows both cuts and
        // boosts.
        const int shape[28] = {70, 72, 76, 80, 86, 90, 88, 82, 76, 72, 66, 62, 64, 70,
                               76, 76, 80, 84, 88, 92, 96, 100, 96, 88, 80, 72, 60, 50};
        for (int n = 0; n < 28; ++n) geq.bands[n].gain.value = shape[n];
        // The templates start bypassed; 0 shows the equaliser switched on.
        geq.bypass.value = 0;
        ASSERT_NE(Open(node), nullptr);
        ASSERT_TRUE(dialog->SelectPage(EditPage::GeqA));
        dialog->Move(0, 0);
        dialog->Show();
        HideOtherTopWindows(dialog);
        a = PageOf<TqGeqPage>(EditPage::GeqA);
        ASSERT_TRUE(PumpUntilPainted({dialog, a}));
        const wxRect r(dialog->GetScreenPosition(), dialog->GetSize());
        EXPECT_TRUE(SaveTestPicture(GrabScreen(r), wxString::Format("tq%d_edit_geq_a.png", type == 64 ? 510 : 530)));
        // The first and the last band stand for the row: neither fader may be squeezed below its
        // 200 pixels.
        for (int n : {0, 27}) {
            wxWindow* f = a->GetEditor()->GetStrip(n)->GetFader();
            EXPECT_GE(f->GetSize().y, 200) << n;
        }
    }
}

}  // namespace
