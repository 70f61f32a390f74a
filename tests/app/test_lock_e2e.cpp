// SPDX-License-Identifier: MIT
// The user lock against the real daemon and simulator: setting it in the settings dialog writes
// page 1 registers 28 and 29 and the password to both satellites, which hold them and report
// them in their next configuration; removing it leaves lock 0, level 3 and a blank password.
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include "app/access_dialogs.h"
#include "app/settings_dialog.h"
#include "maps/nodefactory_rows.h"
#include "model/families/devicedata.h"
#include "online_fixture.h"

using namespace kframe;

namespace {

class LockE2E : public OnlineE2E {
protected:
    ModalDriver modal;

    // The lock check box clicked on the "Secure Lock" page, the password typed into its dialog.
    void ClickLock(SettingsDialog* dialog, bool on, const wxString& password) {
        modal.answer = [password](wxDialog* d) {
            auto* p = dynamic_cast<NewUserPassword*>(d);
            if (!p) return int(wxID_CANCEL);
            p->Field()->SetValue(password);
            p->CheckAndStore();
            return p->GetReturnCode();
        };
        auto* box = wxDynamicCast(dialog->FindWindow(SettingsDialog::ID_LOCK), wxCheckBox);
        ASSERT_NE(box, nullptr);
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, SettingsDialog::ID_LOCK);
        e.SetInt(on);
        dialog->GetEventHandler()->ProcessEvent(e);
    }

    static std::string Held(int node, int reg, const char* value) {
        return "node " + std::to_string(node) + ": write page 1 register " + std::to_string(reg) + ": " + value +
               ", holds " + value;
    }
    static std::string PasswordDump(int node) { return "node " + std::to_string(node) + ": dump write 42: 12 bytes"; }
};

wxString Password(const CDeviceData* d) {
    const uint8_t* p = d->GetPasswordBytes();
    return p ? wxString(reinterpret_cast<const char*>(p), 12) : wxString();
}

TEST_F(LockE2E, TheLockReachesTheSatellitesAndComesBackInTheirConfiguration) {
    RegisterLoudspeakerNodeRows();
    BuildOnline(0);
    std::vector<std::string> args = GoOnlineForSimulator({"5:0", "6:1"});
    ASSERT_FALSE(args.empty());
    args.insert(args.begin(), "-v");   // each write it takes, in its output
    DevsimProcess sim(args);
    ASSERT_TRUE(sim.Running());
    std::string output;
    auto drained = [&](const std::function<bool()>& done) {
        return [&, done] {
            output = sim.Output();   // the simulator must never wait on a full pipe
            return done();
        };
    };
    auto readAll = [&] {
        if (frame->Devices().GetCount() != 2 || frame->IsProgressOpen()) return false;
        for (int id : {5, 6})
            if (frame->Devices().FindNode(id)->GetDeviceName().empty()) return false;
        return true;
    };
    ASSERT_TRUE(PumpUntil(drained(readAll), 40)) << "devices found: " << frame->Devices().GetCount();
    for (int id : {5, 6}) ASSERT_FALSE(frame->Devices().FindNode(id)->GetData()->IsLocked()) << id;

    // Found, each device's writes seen from `mark` on (discovery itself sends the access state).
    size_t mark = 0;
    auto written = [&](const char* lock, const char* level) {
        for (int id : {5, 6})
            if (output.find(Held(id, 28, lock), mark) == std::string::npos ||
                output.find(Held(id, 29, level), mark) == std::string::npos ||
                output.find(PasswordDump(id), mark) == std::string::npos)
                return false;
        return true;
    };
    auto* dialog = new SettingsDialog(*frame, SettingsDialog::kSecurePage);
    output = sim.Output();
    mark = output.size();
    ClickLock(dialog, true, "e2e-lock");
    ASSERT_EQ(options.lock, 1);
    ASSERT_TRUE(PumpUntil(drained([&] { return written("01", "02"); }), 10)) << output;

    // A copy of the program without the lock reads the satellites: they report the lock, level
    // and password they hold, and it may not change them.
    options.lock = 0;
    const size_t before = output.size();
    for (int id : {5, 6}) {
        CDeviceData* d = frame->Devices().FindNode(id)->GetData();
        d->SetLocked(false);
        d->SetAccessLevel(3);
        frame->Devices().FindNode(id)->RequestPresetAndConfig();
    }
    auto lockedAgain = [&] {
        for (int id : {5, 6})
            if (!frame->Devices().FindNode(id)->GetData()->IsLocked()) return false;
        return true;
    };
    ASSERT_TRUE(PumpUntil(drained(lockedAgain), 10));
    for (int id : {5, 6}) {
        CDeviceNode* node = frame->Devices().FindNode(id);
        EXPECT_EQ(node->GetData()->GetAccessLevel(), 2) << id;
        EXPECT_EQ(Password(node->GetData()), "e2e-lock    ") << id;
        EXPECT_FALSE(node->IsEditable()) << id;
    }
    EXPECT_EQ(output.find("write page 1 register 28", before), std::string::npos) << "nothing written back";

    // Removing the lock with its password: lock 0, level 3 and blanks on both.
    options.lock = 1;
    frame->Devices().UpdateAccessAll(1);
    output = sim.Output();
    mark = output.size();
    ClickLock(dialog, false, "e2e-lock");
    ASSERT_EQ(options.lock, 0);
    ASSERT_TRUE(PumpUntil(drained([&] { return written("00", "03"); }), 10)) << output;
    for (int id : {5, 6}) frame->Devices().FindNode(id)->RequestPresetAndConfig();
    auto unlocked = [&] {
        for (int id : {5, 6}) {
            const CDeviceData* d = frame->Devices().FindNode(id)->GetData();
            if (d->IsLocked() || d->GetAccessLevel() != 3 || Password(d) != "            ") return false;
        }
        return true;
    };
    EXPECT_TRUE(PumpUntil(drained(unlocked), 10));
    dialog->Destroy();
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

}  // namespace
